/*
 * Checks the stored settings and the XML event parser through what they return, write and log. The
 * settings tests share one process-wide store, which the fixture points at a fresh path under the
 * temporary directory; a test sets values, flushes, loads the same path again and reads them back.
 * The parser tests record events as strings and compare the whole list. Error cases capture log
 * lines through a replaceable sink, which has to be taken out again before the captured vector
 * dies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "io/FileUtils.h"
#include "io/SaxParser.h"
#include "io/UserDefaults.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefaults;

class EngineUserDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("veltrane-defaults-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        // Neither folder_ nor "sub" exists at this point, so a successful flush also shows that
        // the missing directories get created.
        path_ = (folder_ / "sub" / "defaults.xml").string();
        defaults().load(path_);
    }
    void TearDown() override {
        // The sink goes first: one installed by a test refers to a vector local to that test,
        // which is gone by now, and the load below could log into it.
        engine::setLogSink({});
        fs::remove_all(folder_);
        defaults().load(path_);
    }
    static UserDefaults& defaults() { return UserDefaults::instance(); }

    fs::path folder_;
    std::string path_;
};

TEST_F(EngineUserDefaults, ValuesOfEveryTypeSurviveAReload) {
    defaults().setBool("music", true);
    defaults().setBool("sound", false);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    defaults().setInt("level", -2147483647 - 1);
    // Neither 0.1f nor 1.0 / 3.0 is a short decimal in binary, and the checks compare exactly. The
    // text in the file therefore needs enough digits, up to 9 for a float and 17 for a double.
    defaults().setFloat("volume", 0.1f);
    defaults().setDouble("ratio", 1.0 / 3.0);
    defaults().setString("name", "  <勇者> & \"friends\"  ");
    defaults().setString("empty", "");
    ASSERT_TRUE(defaults().flush());

    defaults().load(path_);
    EXPECT_TRUE(defaults().getBool("music"));
    // The default is the opposite of the stored value, so a lost entry could not pass for a stored
    // false.
    EXPECT_FALSE(defaults().getBool("sound", true));
    EXPECT_EQ(defaults().getInt("level"), -2147483647 - 1);
    EXPECT_EQ(defaults().getFloat("volume"), 0.1f);
    EXPECT_EQ(defaults().getDouble("ratio"), 1.0 / 3.0);
    EXPECT_EQ(defaults().getString("name"), "  <勇者> & \"friends\"  ");
    EXPECT_TRUE(defaults().has("empty"));
    EXPECT_EQ(defaults().getString("empty", "x"), "");
    for (const auto& entry : fs::directory_iterator(folder_ / "sub")) {
        EXPECT_EQ(entry.path().filename(), "defaults.xml") << "no temporary file is left behind";
    }
}

TEST_F(EngineUserDefaults, MissingOrMistypedValuesGiveTheDefault) {
    defaults().setString("word", "12abc");
    // Above the int maximum of 2147483647: the caller's default comes back, not a clamped or
    // wrapped number. Likewise "12abc" does not count as 12.
    defaults().setString("big", "99999999999");
    defaults().setString("yes", "1");
    EXPECT_EQ(defaults().getInt("absent", 7), 7);
    EXPECT_EQ(defaults().getInt("word", 7), 7);
    EXPECT_EQ(defaults().getInt("big", 7), 7);
    EXPECT_EQ(defaults().getFloat("word", 2.5f), 2.5f);
    EXPECT_EQ(defaults().getDouble("", 4.5), 4.5);
    EXPECT_TRUE(defaults().getBool("yes", true));
    EXPECT_FALSE(defaults().getBool("yes", false));
    EXPECT_EQ(defaults().getString("absent", "dflt"), "dflt");
    defaults().remove("word");
    EXPECT_FALSE(defaults().has("word"));
}

TEST_F(EngineUserDefaults, UnflushedChangesAreLostAndACorruptFileStartsEmpty) {
    defaults().setInt("kept", 1);
    ASSERT_TRUE(defaults().flush());
    defaults().setInt("lost", 2);
    defaults().load(path_);
    EXPECT_EQ(defaults().getInt("kept"), 1);
    EXPECT_FALSE(defaults().has("lost"));

    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the load.
    std::ofstream(path_, std::ios::trunc) << "<userDefaults><entry key=\"a\">1</entr";
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    defaults().load(path_);
    EXPECT_FALSE(defaults().has("kept"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(path_), std::string::npos);
}

// Writes the events as one line each, so a whole document compares as a list.
class Recorder : public engine::SaxDelegate {
public:
    std::vector<std::string> events;
    void startElement(const std::string& name, const Attributes& attributes) override {
        std::string e = "<" + name;
        for (const auto& [k, v] : attributes) e += " " + k + "=" + v;
        events.push_back(e + ">");
    }
    void endElement(const std::string& name) override { events.push_back("</" + name + ">"); }
    void text(const std::string& text) override { events.push_back("'" + text + "'"); }
};

TEST(EngineSaxParser, EventsComeInDocumentOrderWithAttributesAndDecodedText) {
    Recorder r;
    const std::string xml =
        "<?xml version=\"1.0\"?><font color=\"#FF0000\" face=\"a&amp;b\">red <b>bold</b> &lt;x&gt;<br/>"
        "<![CDATA[<raw>]]></font>";
    ASSERT_TRUE(engine::SaxParser::parse(r, xml));
    // The declaration gives no event, an empty element gives a start and an end, and the CDATA
    // section is a text of its own.
    const std::vector<std::string> expected = {"<font color=#FF0000 face=a&b>",
                                               "'red '",
                                               "<b>",
                                               "'bold'",
                                               "</b>",
                                               "' <x>'",
                                               "<br>",
                                               "</br>",
                                               "'<raw>'",
                                               "</font>"};
    EXPECT_EQ(r.events, expected);
}

TEST(EngineSaxParser, MalformedDocumentsGiveNoEventsAndALogLineNamingTheOrigin) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // The first and last inputs begin with well-formed elements, so an empty event list means that
    // nothing is delivered before the whole document has been accepted.
    for (const char* bad : {"<a><b></a>", "", "<a attr=novalue/>", "just text", "<a></a><b></b>"}) {
        Recorder r;
        lines.clear();
        EXPECT_FALSE(engine::SaxParser::parse(r, bad, "menu.plist")) << bad;
        EXPECT_TRUE(r.events.empty()) << bad;
        ASSERT_FALSE(lines.empty()) << bad;
        EXPECT_NE(lines.back().find("menu.plist"), std::string::npos) << bad;
    }
    Recorder r;
    EXPECT_FALSE(engine::SaxParser::parseFile(r, "/nonexistent/menu.plist"));
    engine::setLogSink({});
}

}  // namespace

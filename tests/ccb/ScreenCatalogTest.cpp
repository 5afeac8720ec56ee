#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "ccb/ScreenCatalog.h"
#include "ccb/ScreenCatalogFixtures.h"
#include "io/FileUtils.h"
#include "scene/Node.h"
#include "screenfile/LayoutDecoder.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/CreateView.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "widget/Button.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VELTRANE_SAMPLE_ASSETS;
// The engine's own fixtures, which no game screen opens.
const std::vector<std::string> kEngineFixtures = {"ccb/test/widgets.ccbi"};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Asset names of the sample's screen layouts: every file under ccb/ that is not a style sheet.
std::vector<std::string> sampleLayouts() {
    engine::LayoutDecoder decoder(
        [](const std::string& name) -> std::optional<std::string> { return readAll(kAssets / name); });
    std::vector<std::string> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "ccb")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ccbi") continue;
        const std::string name = fs::relative(entry.path(), kAssets).generic_string();
        if (!decoder.decodeStyleSheet(name, readAll(entry.path()))) layouts.push_back(name);
    }
    return layouts;
}

// A small screen for proving the checks: a title read from the strings and a picture, both from its file, and a
// button; it can be told to read a key, bind a member its file lacks, or keep a node after each close.
class FixtureScreen : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"test", "catalogFixture"};
    static engine::Ref<FixtureScreen> createView() { return ::createView<FixtureScreen>(); }

    void onLoadCompleted() override {
        title->setString(Language::instance()->getText(titleKey.c_str(), ""));
        if (leaks) kept.push_back(engine::Node::create());
    }

    static inline std::string titleKey;
    static inline bool bindsExtra = false;
    static inline bool leaks = false;
    static inline std::vector<engine::Ref<engine::Node>> kept;

protected:
    void bind(engine::ScreenBindings& b) override {
        b.member("okButton", okButton);
        b.member("title", title);
        b.member("picture", picture);
        if (bindsExtra) b.member("extraButton", extraButton);
    }

private:
    engine::Button* okButton = nullptr;
    engine::Button* extraButton = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* picture = nullptr;
};

// The same screen with a file that nobody wrote.
class UnwrittenScreen : public FixtureScreen {
public:
    static constexpr ScreenFile kScreenFile{"test", "catalogUnwritten"};
    static engine::Ref<UnwrittenScreen> createView() { return ::createView<UnwrittenScreen>(); }
};

// A picture and a text key of the sample, which the sound fixture uses.
const std::string kSamplePicture = "ccb/ccbResources/PVP/pvp_top1.png";
const std::string kSampleKey = "UNLOCK_TYPE_8";

std::string fixtureLayout(const std::string& picture) {
    return R"(<layout>
  <Layer size="400,300">
    <Button name="okButton" pos="100,100" preferredSize="100,40"/>
    <Label name="title" text="" fontSize="20" pos="200,250"/>
    <Sprite name="picture" file=")" +
           picture + R"(" pos="200,150"/>
  </Layer>
</layout>)";
}

// The problems an open of the screen shows: its failure to open, a member or handler that does not bind, and a
// picture, screen file or text key that is missing.
std::vector<std::string> problemsOpening(const ScreenEntry& entry) {
    ui_testing::LogCapture log;
    engine::Ref<CCBBase> screen = entry.open();
    std::vector<std::string> problems;
    if (!screen) problems.push_back(entry.path + " did not open");
    for (const std::string& line : log.lines) {
        // The sprite packages are not installed here (the art archive is): the sprites screens show are the
        // journeys' to check.
        const bool sprite = line.find("ObjectManager::getObject") != line.npos;
        const bool problem = line.find("[Unbound]") != line.npos || (line.find("[Missing]") != line.npos && !sprite) ||
                             line.find("[Missing text]") != line.npos || line.find("not loaded") != line.npos;
        if (problem) problems.push_back(line);
    }
    return problems;
}

// The screen as the catalogue opens it: with its fixture's rows where it has one, bare otherwise.
const ScreenEntry& asOpened(const ScreenEntry& entry) {
    const catalogfixtures::FilledScreen* filled = catalogfixtures::filledScreen(entry);
    return filled ? filled->entry : entry;
}

// Opens the screen on a stage, runs a frame and closes it again, as a popup comes and goes.
bool openAndClose(const ScreenEntry& entry, engine::Node* stage) {
    engine::Ref<CCBBase> screen = entry.open();
    if (!screen) return false;
    stage->addChild(screen);
    ui_testing::runFrames(1);
    stage->removeChild(screen, true);
    screen = nullptr;
    engine::AutoreleasePool::instance().drain();
    return true;
}

// The engine objects left alive by a number of opens and closes, after a first one that fills the picture and text
// caches; nullopt when the screen does not open.
std::optional<int> leftAfterOpens(const ScreenEntry& entry, int opens) {
    engine::Ref<engine::Node> stage = engine::Node::create();
    if (!openAndClose(entry, stage)) return std::nullopt;
    const int before = engine::Object::liveCount();
    for (int i = 0; i < opens; ++i) openAndClose(entry, stage);
    return engine::Object::liveCount() - before;
}

class UiScreenCatalog : public ::testing::Test {
protected:
    UiScreenCatalog() {
        engine::FileUtils::instance().addSearchPath(kAssets.string() + "/", true);
        // The sample's strings, as a start of the game reads them, so that a key they lack shows.
        Language::readAnew();
        catalogfixtures::loadSampleTables();
        // Every screen opens as on the game's first start, whatever ran before in the process: a later start draws
        // the loading view's picture at random, and each new one stays in the picture cache until the next scene.
        GameCommon::resetFirstOpenCaches();
    }
    ~UiScreenCatalog() override {
        catalogfixtures::forgetFilledState();
        Language::emptyIfMade();
        TouchPriorityMgr::instance().setPriority(TouchPriorityMgr::kFirstPopupPriority);
    }
    ui_testing::ScreenFiles files;
};

TEST_F(UiScreenCatalog, EveryRegisteredScreenOpensWithAllItsMembersHandlersPicturesAndTexts) {
    ASSERT_FALSE(ScreenCatalog::all().empty());
    for (const ScreenEntry& entry : ScreenCatalog::all())
        for (const std::string& problem : problemsOpening(asOpened(entry)))
            ADD_FAILURE() << entry.path << ": " << problem;
}

// A fixture that stops filling its screen (a reply the screen no longer reads, rows it no longer builds) would
// leave the check above looking at a bare screen.
TEST_F(UiScreenCatalog, EachFixtureFillsItsScreenWithItsRows) {
    ui_testing::LogCapture quiet;
    for (const catalogfixtures::FilledScreen& filled : catalogfixtures::filledScreens()) {
        EXPECT_NE(ScreenCatalog::find(filled.entry.path), nullptr) << filled.entry.path << " is not registered";
        engine::Ref<CCBBase> screen = filled.entry.open();
        ASSERT_NE(screen, nullptr) << filled.entry.path;
        EXPECT_EQ(filled.rowsShown(*screen), filled.rows) << filled.entry.path;
    }
}

// A screen added to the catalogue without a fixture would open bare and hide what its rows lack: every registered
// screen is filled by a fixture or listed as handed nothing, with the reason, and never both.
TEST_F(UiScreenCatalog, EveryRegisteredScreenHasAFixtureOrSaysWhyItIsHandedNothing) {
    for (const ScreenEntry& entry : ScreenCatalog::all())
        EXPECT_NE(catalogfixtures::filledScreen(entry), nullptr)
            << entry.path << " has no fixture: fill it, or list it as bare with the reason";
    for (const catalogfixtures::FilledScreen& filled : catalogfixtures::filledScreens()) {
        EXPECT_EQ(catalogfixtures::filledScreen(filled.entry), &filled) << filled.entry.path << " is listed twice";
        EXPECT_EQ(filled.bareBecause.empty(), filled.rows > 0)
            << filled.entry.path << ": a filled screen counts what it shows, a bare one says why it is handed nothing";
    }
}

// A screen that keeps something alive after it closes (a cycle of holders, a node parked outside its tree) shows as
// a count of live objects that grows with each open.
TEST_F(UiScreenCatalog, AHundredOpensOfEachScreenLeaveNothingBehind) {
    constexpr int kOpens = 100;
    ui_testing::LogCapture quiet;
    for (const ScreenEntry& entry : ScreenCatalog::all()) {
        const std::optional<int> left = leftAfterOpens(asOpened(entry), kOpens);
        ASSERT_TRUE(left.has_value()) << entry.path;
        EXPECT_EQ(*left, 0) << entry.path << " after " << kOpens << " opens";
    }
    engine::TouchDispatcher::instance().removeAllDelegates();
}

// The checks above catch each kind of fault: a small screen, sound as written, is opened broken in one way at a time.
TEST_F(UiScreenCatalog, TheChecksCatchAMissingPictureScreenFileTextKeyUnboundMemberAndAnObjectLeftBehind) {
    files.write(FixtureScreen::kScreenFile.path(), fixtureLayout(kSamplePicture));
    FixtureScreen::titleKey = kSampleKey;
    const ScreenEntry sound = screenEntry<FixtureScreen>();
    ASSERT_TRUE(problemsOpening(sound).empty()) << problemsOpening(sound).front();
    EXPECT_EQ(leftAfterOpens(sound, 3), 0);

    const ScreenEntry unwritten = screenEntry<UnwrittenScreen>();
    struct Broken {
        const char* fault;
        const ScreenEntry& entry;
        std::function<void()> breakIt;
        const char* problem;
    };
    const std::vector<Broken> cases = {
        {"a missing picture", sound,
         [&] { files.write(FixtureScreen::kScreenFile.path(), fixtureLayout("nowhere.png")); }, "nowhere.png"},
        {"a missing screen file", unwritten, [] {}, "catalogUnwritten"},
        {"a missing text key", sound, [] { FixtureScreen::titleKey = "CATALOG_FIXTURE_NO_SUCH_KEY"; },
         "CATALOG_FIXTURE_NO_SUCH_KEY"},
        {"an unbound member", sound, [] { FixtureScreen::bindsExtra = true; }, "[Unbound] member extraButton"},
    };
    for (const Broken& broken : cases) {
        files.write(FixtureScreen::kScreenFile.path(), fixtureLayout(kSamplePicture));
        FixtureScreen::titleKey = kSampleKey;
        FixtureScreen::bindsExtra = false;
        broken.breakIt();
        const std::vector<std::string> problems = problemsOpening(broken.entry);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(broken.problem) != p.npos; }))
            << broken.fault << " was not caught";
    }
    FixtureScreen::titleKey = kSampleKey;
    FixtureScreen::bindsExtra = false;

    files.write(FixtureScreen::kScreenFile.path(), fixtureLayout(kSamplePicture));
    FixtureScreen::leaks = true;
    EXPECT_GT(leftAfterOpens(sound, 3).value_or(0), 0) << "a node kept after each close was not caught";
    FixtureScreen::leaks = false;
    FixtureScreen::kept.clear();
}

TEST_F(UiScreenCatalog, EverySampleScreenLayoutIsRegistered) {
    const std::vector<std::string> layouts = sampleLayouts();
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        if (std::find(kEngineFixtures.begin(), kEngineFixtures.end(), layout) != kEngineFixtures.end()) continue;
        EXPECT_NE(ScreenCatalog::find(layout), nullptr)
            << layout << " has no screen: add its class to the table in src/ccb/ScreenCatalog.cpp";
    }
}

}  // namespace

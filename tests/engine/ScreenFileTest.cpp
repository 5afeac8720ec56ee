/*
 * Checks that layout texts turn into node trees, with styles, rows and columns, nested files,
 * bound members, handlers and timelines. Most tests serve texts from a map in memory: the reader
 * asks for a file by name, builds nodes through the loaders of a library, binds them to a screen
 * object and returns the root, or null after logging the reason. Tests judge the result by the
 * tree and by the captured log lines. The log sink, resource paths and frame cache are shared by
 * the whole process, so the code that changes them also puts them back or clears its entries.
 * Timelines move only with tick, and only while their root is on the stage.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "action/ActionRunner.h"
#include "core/Log.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"
#include "screenfile/BoxLayout.h"
#include "screenfile/DefaultLoaders.h"
#include "screenfile/LayoutValues.h"
#include "screenfile/ScreenBindings.h"
#include "screenfile/ScreenFileReader.h"
#include "screenfile/TimelinePlayer.h"

namespace {

using engine::make;
using engine::Node;
using engine::Ref;

// The unnamed namespace keeps this function apart from the one of the same name in the node tree
// tests.
void tick(float dt) {
    engine::Scheduler::instance().update(dt);
    engine::ActionRunner::instance().update(dt);
}

// Gathers error lines while alive.
class LogCapture {
public:
    LogCapture() {
        // Lines are kept whatever their level, debug lines included. The sink holds this object's
        // address, so a capture must stay where it was made, and since the destructor clears the
        // sink altogether, two captures must not overlap.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // Looks for the part inside single lines; a text split over two lines is not found.
    bool has(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

// A stand-in control: keeps the handler of its one event.
class TestButton : public Node {
public:
    static Ref<TestButton> create() { return make<TestButton>(); }
    engine::ControlHandler onClick;
};

class TestButtonLoader : public engine::NodeLoader {
public:
    Ref<Node> createNode() override { return TestButton::create(); }
    // The cast relies on node having been made by createNode above. False tells the caller that
    // the control has no such event, and the handler is then dropped.
    bool bindHandler(Node* node, const std::string& event, engine::ControlHandler handler) override {
        if (event != "onClick") return false;
        static_cast<TestButton*>(node)->onClick = std::move(handler);
        return true;
    }
};

class TestBadge : public Node, public engine::BoundScreen {
public:
    static Ref<TestBadge> create() { return make<TestBadge>(); }
    // Points into the tree without owning: the node lives as long as the badge keeps it as a
    // descendant.
    Node* star = nullptr;

protected:
    void bind(engine::ScreenBindings& bindings) override { bindings.member("star", star); }
};

class TestScreen : public Node, public engine::BoundScreen {
public:
    static Ref<TestScreen> create() { return make<TestScreen>(); }
    // Takes the sender as a plain Object while onClose takes a TestButton, so both forms of
    // handler signature are covered.
    void onOk(engine::Object* sender, unsigned event) {
        ++clicks;
        lastSender = sender;
        lastEvent = event;
    }
    void onClose(TestButton* sender, unsigned) { closedBy = sender; }

    TestButton* okButton = nullptr;
    TestButton* closeButton = nullptr;
    engine::BoxLayout* menu = nullptr;
    Node* title = nullptr;
    TestBadge* badge = nullptr;
    TestButton* bar = nullptr;      // the layout's "bar" is a row: a wrong kind (optional)
    TestButton* missing = nullptr;  // not in the layout (optional)
    int clicks = 0;
    engine::Object* lastSender = nullptr;
    unsigned lastEvent = 0;
    TestButton* closedBy = nullptr;
    // Shared by all instances and never reset by the class, so a test that reads it must first set
    // it to 0.
    static inline int binds = 0;  // declarations made, by every screen of the class

protected:
    // Ties names in the layout to the pointers above. A name given to member must be found or the
    // screen is not made; one given to optional may be absent or of another kind and leaves its
    // pointer null.
    void bind(engine::ScreenBindings& bindings) override {
        ++binds;
        bindings.member("okButton", okButton);
        bindings.member("closeButton", closeButton);
        bindings.member("menu", menu);
        bindings.member("title", title);
        bindings.member("badge", badge);
        bindings.optional("bar", bar);
        bindings.optional("missing", missing);
        bindings.handler("onOk", &TestScreen::onOk);
        bindings.handler("onClose", &TestScreen::onClose);
    }
};

// The members of TestScreen that every file loaded as one must offer, besides its okButton.
const char* const kOtherMembers = R"(<Button name="closeButton"/><Column name="menu"/><Node name="title"/>
    <File name="badge" src="ccb/test/badge.ccbi" class="TestBadge"/>)";

// The texts by file name. main includes styles, nests panel without a class, so that its
// closeButton belongs to the enclosing screen, and nests badge with a class, so that star belongs
// to the badge. Tests change a copy, never this map.
const std::map<std::string, std::string> kFiles = {
    {"ccb/test/styles.ccbi", R"(<layout>
  <style name="Button" size="80,30" anchor="0.5,0.5"/>
  <style name="wide" size="120,30"/>
</layout>)"},
    {"ccb/test/panel.ccbi", R"(<layout>
  <Node size="200,100">
    <Button name="closeButton" pos="190,90" onClick="onClose"/>
  </Node>
</layout>)"},
    {"ccb/test/badge.ccbi", R"(<layout>
  <Node size="20,20"><Node name="star" pos="10,10"/></Node>
</layout>)"},
    {"ccb/test/main.ccbi", R"(<layout>
  <include src="ccb/test/styles.ccbi"/>
  <Node class="TestScreen" size="400,300">
    <Column name="menu" pos="50%,50%" anchor="0.5,0.5" spacing="10" padding="5">
      <Button name="okButton" onClick="onOk"/>
      <Button name="wideButton" style="wide"/>
    </Column>
    <Row name="bar" spacing="4">
      <Node name="a" size="10,20"/>
      <Node name="b" size="30,10" anchor="0.5,0.5"/>
    </Row>
    <File name="panel" src="ccb/test/panel.ccbi" pos="10,10"/>
    <File name="badge" src="ccb/test/badge.ccbi" class="TestBadge" pos="300,20"/>
    <Node name="title" pos="200,280" opacity="0"/>
  </Node>
  <timeline name="enter" length="1" autoplay="true">
    <track node="title" opacity="0:0 1:255" position="0:200,280:instant 0.5:200,300"/>
  </timeline>
  <timeline name="leave" length="0.5">
    <track node="." scale="0:1 0.5:0"/>
  </timeline>
</layout>)"},
};

class EngineScreenFile : public ::testing::Test {
protected:
    // The reader is built from library, so library must stay declared before it: members are made
    // in that order and destroyed in reverse.
    EngineScreenFile() : reader(library) {
        library.registerLoader("Button", make<TestButtonLoader>());
        library.registerLoader("TestScreen", engine::ClassLoader<TestScreen>::loader());
        library.registerLoader("TestBadge", engine::ClassLoader<TestBadge>::loader());
        // The map is searched at each call, not copied, so a test may edit files between two
        // builds and the reader sees the new text.
        reader.setFileReader([this](const std::string& file) -> std::optional<std::string> {
            if (auto it = files.find(file); it != files.end()) return it->second;
            return std::nullopt;
        });
    }
    engine::LoaderLibrary library;
    engine::ScreenFileReader reader;
    std::map<std::string, std::string> files = kFiles;
};

// The assertion for a null node leaves this helper but not the calling test, so callers that go on
// to use the pointer themselves assert it first.
void expectAt(const Node* node, float x, float y) {
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_FLOAT_EQ(node->getPositionY(), y);
}

TEST_F(EngineScreenFile, BuildsStylesRowsColumnsAndNestedFiles) {
    LogCapture log;
    Ref<Node> root = reader.readNodeGraph("ccb/test/main.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    ASSERT_NE(screen, nullptr);

    // Column of 80x30 and 120x30 (type style, then the named style), spacing 10, padding 5: 130x80, first child on
    // top, both centred across.
    ASSERT_NE(screen->menu, nullptr);
    // Width is the wider child plus padding, 120 + 2 * 5 = 130; height is 30 + 10 + 30 + 2 * 5 =
    // 80.
    EXPECT_EQ(screen->menu->getContentSize(), engine::Size(130, 80));
    // Percentages are taken of the parent's size: half of 400 by 300.
    expectAt(screen->menu, 200, 150);
    // Both buttons are anchored at their centres by the type style. From the top, 80 - 5 - 15 = 60
    // for this one; the next lies 15 + 10 + 15 lower, at 20.
    expectAt(screen->okButton, 65, 60);
    // The named style gives a size alone, so it replaces the 80 by 30 of the type style while the
    // anchor from that style still holds.
    const Node* wide = screen->menu->getChildren()[1].get();
    EXPECT_EQ(wide->getName(), "wideButton");
    EXPECT_EQ(wide->getContentSize(), engine::Size(120, 30));
    expectAt(wide, 65, 20);

    // Row of 10x20 and 30x10 (anchored at its centre), spacing 4, centred across a height of 20.
    const Node* row = root->getChildren()[1].get();
    EXPECT_EQ(row->getContentSize(), engine::Size(44, 20));
    expectAt(row->getChildren()[0].get(), 0, 0);
    // The position is that of the anchor: 10 + 4 puts the left edge at 14, and half the width of
    // 30 makes 29.
    expectAt(row->getChildren()[1].get(), 29, 10);

    // A plain nested file takes the referencing element's attributes and binds to the enclosing screen.
    const Node* panel = root->getChildren()[2].get();
    EXPECT_EQ(panel->getName(), "panel");
    expectAt(panel, 10, 10);
    EXPECT_EQ(panel->getContentSize(), engine::Size(200, 100));
    ASSERT_NE(screen->closeButton, nullptr);
    // The button was bound by the screen although its parent is the root of the nested file, so
    // binding reaches through a file without a class.
    EXPECT_EQ(screen->closeButton->getParent(), panel);

    // A nested file with a class of its own binds its own members.
    ASSERT_NE(screen->badge, nullptr);
    expectAt(screen->badge, 300, 20);
    ASSERT_NE(screen->badge->star, nullptr);
    expectAt(screen->badge->star, 10, 10);

    // The name exists but names a row, so the pointer stays null rather than being cast to the
    // wrong type, and the log marks it as unbound.
    EXPECT_EQ(screen->bar, nullptr);
    EXPECT_TRUE(log.has("[Unbound] member bar"));
    EXPECT_EQ(screen->missing, nullptr);
    // An optional member may be absent: a debug line, not a problem.
    EXPECT_TRUE(log.has("member missing of"));
    EXPECT_FALSE(log.has("[Unbound] member missing"));
    EXPECT_TRUE(log.has("ccb/test/main.ccbi"));
    EXPECT_FALSE(log.has("[Unbound] member okButton"));
    EXPECT_FALSE(log.has("[Unbound] member closeButton"));
}

TEST_F(EngineScreenFile, HandlersReachTheScreenWhileItLives) {
    Ref<Node> root = reader.readNodeGraph("ccb/test/main.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    ASSERT_NE(screen, nullptr);
    // The handler is a function object, so calling it while empty would throw; it is checked
    // before use.
    ASSERT_TRUE(screen->okButton && screen->okButton->onClick);
    // Stands in for a press. The sender and the event number must arrive at the member function
    // unchanged.
    screen->okButton->onClick(screen->okButton, 32);
    EXPECT_EQ(screen->clicks, 1);
    EXPECT_EQ(screen->lastSender, screen->okButton);
    EXPECT_EQ(screen->lastEvent, 32u);
    ASSERT_TRUE(screen->closeButton->onClick);
    screen->closeButton->onClick(screen->closeButton, 32);
    EXPECT_EQ(screen->closedBy, screen->closeButton);

    // A control that outlives its screen calls nothing.
    Ref<TestButton> kept(screen->okButton);
    kept->removeFromParent();
    root = nullptr;
    engine::AutoreleasePool::instance().drain();
    kept->onClick(kept, 32);

    // The class a screen is loaded as may come from the caller instead of the file.
    files["ccb/test/plain.ccbi"] =
        std::string(R"(<layout><Node><Button name="okButton" onClick="onOk"/>)") + kOtherMembers + "</Node></layout>";
    Ref<Node> plain = reader.readNodeGraph("ccb/test/plain.ccbi", "TestScreen");
    auto* typed = dynamic_cast<TestScreen*>(plain.get());
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(typed->okButton, nullptr);
    typed->okButton->onClick(typed->okButton, 1);
    EXPECT_EQ(typed->clicks, 1);
    // The same file without a class from the caller gives a plain node: its root names no class,
    // and the class of the build before does not stick.
    EXPECT_EQ(dynamic_cast<TestScreen*>(reader.readNodeGraph("ccb/test/plain.ccbi").get()), nullptr);
}

TEST_F(EngineScreenFile, TimelinesWaitPlayByNameAndMayRemoveTheirNode) {
    const int before = engine::Object::liveCount();
    {
        auto scene = make<Node>();
        Ref<Node> root = reader.readNodeGraph("ccb/test/main.ccbi");
        ASSERT_NE(root, nullptr);
        // The player is found through the root. The pointer does not own it, so it is good only
        // while root is held.
        engine::TimelinePlayer* player = engine::TimelinePlayer::of(root);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->getTimelineNames(), (std::vector<std::string>{"enter", "leave"}));
        // Autoplay has already chosen the timeline, though it does not advance until the root
        // enters the stage.
        EXPECT_EQ(player->getRunningTimeline(), "enter");
        Node* title = static_cast<TestScreen*>(root.get())->title;

        tick(0.5f);  // off stage: nothing moves
        EXPECT_EQ(title->getOpacity(), 0);
        expectAt(title, 200, 280);

        std::vector<std::string> ended;
        // The callback replaces itself while it runs and then still reads the captured player, so
        // the player has to keep the running callback alive until it returns. The inner callback
        // uses nothing but locals of the test, which outlast it.
        player->setCompletedCallback([&, player](const std::string& name) {
            ended.push_back(name);
            player->setCompletedCallback([&](const std::string& next) {
                ended.push_back(next);
                root->removeFromParent();  // the root removes itself from inside its own timeline
            });
            player->runTimeline("leave");
        });
        scene->addChild(root);
        scene->onEnter();
        // Whatever its dt, this frame counts as time 0, so the steps after it add up from there.
        // They are 0.25 and 0.5, which a float holds exactly, so a key is met on its time and not
        // just missed.
        tick(0.016f);  // the first frame starts the timeline at 0
        tick(0.25f);
        EXPECT_EQ(title->getOpacity(), 64);  // 255 * 0.25 = 63.75
        expectAt(title, 200, 280);           // the first position key holds until the next
        tick(0.25f);
        // Half of 255 is 127.5, which rounds up to 128.
        EXPECT_EQ(title->getOpacity(), 128);
        expectAt(title, 200, 300);
        tick(0.5f);
        EXPECT_EQ(title->getOpacity(), 255);
        EXPECT_EQ(ended, std::vector<std::string>{"enter"});
        // The second timeline was started from inside the end of the first, and reporting that end
        // must not clear it.
        EXPECT_EQ(player->getRunningTimeline(), "leave");

        // The new timeline also spends its first frame at 0, so the next step of 0.25 is half of
        // its 0.5 and the scale falls from 1 to 0.5.
        tick(0.016f);
        tick(0.25f);
        EXPECT_FLOAT_EQ(root->getScale(), 0.5f);
        tick(0.25f);
        EXPECT_EQ(ended, (std::vector<std::string>{"enter", "leave"}));
        EXPECT_FLOAT_EQ(root->getScale(), 0);
        // The callback has taken the root out of the scene, but the reference in root still keeps
        // it and its player, so the calls below are valid.
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_FALSE(player->runTimeline("nope"));
        root = nullptr;
        // A frame after the last reference of the test is gone: nothing left in the scheduler or
        // the runner may touch the root.
        tick(0.1f);
        engine::AutoreleasePool::instance().drain();
    }
    // The scene itself is gone by now; this drain drops what its end may have left in the pool, so
    // that the counts can match.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::Object::liveCount(), before);
}

// The size of the main screen's okButton as the reader builds it now; -1 by -1 when it builds none.
engine::Size okButtonSize(engine::ScreenFileReader& reader) {
    Ref<Node> root = reader.readNodeGraph("ccb/test/main.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    // The size is returned by value, so it stays good after root lets the screen go.
    return screen && screen->okButton ? screen->okButton->getContentSize() : engine::Size(-1, -1);
}

// A file made again and again is decoded once, yet every build follows the file's current text and that of the style
// files it includes, and a class given for the root of one build is not the class of the next.

TEST_F(EngineScreenFile, BuildsAgainFollowTheCurrentTextsOfTheFileAndItsStyles) {
    const auto okSize = [this] { return okButtonSize(reader); };
    EXPECT_EQ(okSize(), engine::Size(80, 30));
    EXPECT_EQ(okSize(), engine::Size(80, 30));
    // The style "wide" stays declared, though empty, because the main file names it and an unknown
    // style makes the build fail.
    files["ccb/test/styles.ccbi"] = R"(<layout><style name="Button" size="60,30"/><style name="wide"/></layout>)";
    EXPECT_EQ(okSize(), engine::Size(60, 30));
    std::string& main = files["ccb/test/main.ccbi"];
    // 23 is the length of the text searched for, so exactly the start of the element is replaced.
    // The size written on the element must then win over the 60 by 30 of the type style.
    main.replace(main.find(R"(<Button name="okButton")"), 23, R"(<Button name="okButton" size="70,20")");
    EXPECT_EQ(okSize(), engine::Size(70, 20));
    // A broken style file must fail the build; falling back on the styles read before would hide
    // the change.
    files["ccb/test/styles.ccbi"] = "<layout>";
    EXPECT_EQ(reader.readNodeGraph("ccb/test/main.ccbi"), nullptr);

    EXPECT_NE(dynamic_cast<TestBadge*>(reader.readNodeGraph("ccb/test/badge.ccbi", "TestBadge").get()), nullptr);
    Ref<Node> plain = reader.readNodeGraph("ccb/test/badge.ccbi");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<TestBadge*>(plain.get()), nullptr);
}

// A reader that keeps its texts builds what it read first, style files included, however the files change after; a
// fresh reader sees the change. Each screen built declares its bindings once, for its members and its handlers, those
// of a nested plain file included.
TEST_F(EngineScreenFile, AReaderThatKeepsItsTextsBuildsFromItsFirstReadAndEachScreenBindsOnce) {
    reader.keepReadTexts();
    TestScreen::binds = 0;
    EXPECT_EQ(okButtonSize(reader), engine::Size(80, 30));
    EXPECT_EQ(TestScreen::binds, 1);
    files["ccb/test/styles.ccbi"] = R"(<layout><style name="Button" size="60,30"/><style name="wide"/></layout>)";
    // The edited style would give 60 by 30, so 80 by 30 shows that the kept text was used for the
    // included file as well.
    EXPECT_EQ(okButtonSize(reader), engine::Size(80, 30));
    files["ccb/test/main.ccbi"] = "<layout>";
    Ref<Node> root = reader.readNodeGraph("ccb/test/main.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    ASSERT_NE(screen, nullptr);
    // One for each of the three builds so far. The handler in the nested panel comes from the same
    // declaration and adds none; the badge declares its own and is not counted here.
    EXPECT_EQ(TestScreen::binds, 3);
    ASSERT_TRUE(screen->okButton->onClick && screen->closeButton->onClick);
    screen->okButton->onClick(screen->okButton, 32);
    EXPECT_EQ(screen->clicks, 1);

    // Shares the library but not the kept texts, so it meets the broken main file and builds
    // nothing.
    engine::ScreenFileReader fresh(library);
    fresh.setFileReader([this](const std::string& file) -> std::optional<std::string> {
        if (auto it = files.find(file); it != files.end()) return it->second;
        return std::nullopt;
    });
    EXPECT_EQ(fresh.readNodeGraph("ccb/test/main.ccbi"), nullptr);
}

// Libraries share the engine's own loaders, but what one library registers or takes away stays with it; the digit
// label's loader, which holds each label's text until its children are built, is each library's own.
TEST(EngineLoaderLibrary, RegistrationsAndRemovalsStayWithTheirLibrary) {
    // sprite is a plain pointer to a loader both libraries hold. Replacing it in one leaves the
    // other's reference, so the pointer is still good when it is compared again below.
    engine::LoaderLibrary one, other;
    engine::NodeLoader* sprite = one.find("Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(other.find("Sprite"), sprite);
    const Ref<engine::NodeLoader> own = make<TestButtonLoader>();
    one.registerLoader("Sprite", own);
    one.unregisterLoader("Layer");
    EXPECT_EQ(one.find("Sprite"), own.get());
    EXPECT_EQ(one.find("Layer"), nullptr);
    EXPECT_EQ(other.find("Sprite"), sprite);
    EXPECT_NE(other.find("Layer"), nullptr);
    // A name that was taken away can be registered again, and one loader may serve two names.
    one.registerLoader("Layer", own);
    EXPECT_EQ(one.find("Layer"), own.get());
    EXPECT_NE(one.find("LabelAtlas"), other.find("LabelAtlas"));
}

// Plain decimals take a quicker reader than the other spellings the C library accepts; both must give what it gives.
TEST(EngineLayoutValues, NumbersInEverySpellingTheCLibraryReads) {
    // An empty value means that the text is refused.
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The whole text has to be a number: "3px" and "4 " are refused, though a blank in front is
    // skipped. "nan" is refused too, although strtof would read it.
    const Case cases[] = {
        {"12", 12.0f},         {"-37", -37.0f},      {"2.84", 2.84f},
        {"-0.5", -0.5f},       {"1.", 1.0f},         {".25", 0.25f},
        {"0", 0.0f},           {"1e2", 100.0f},      {"+3", 3.0f},
        {" 4", 4.0f},          {"0x10", 16.0f},      {"", std::nullopt},
        {"-", std::nullopt},   {".", std::nullopt},  {"1.2.3", std::nullopt},
        {"3px", std::nullopt}, {"4 ", std::nullopt}, {"nan", std::nullopt},
        {"--1", std::nullopt},
    };
    // Decimals with more digits than a float holds whole, or more places than its exact powers of ten.
    const Case longer[] = {
        {"16777217", 16777216.0f}, {"123456.7", 123456.7f}, {"0.1", 0.1f}, {"0.00000000001", 1e-11f}, {"-0", -0.0f},
    };
    // Compared exactly, so both ways of reading must round alike. 16777217 is 2^24 + 1, where
    // floats are 2 apart; it lies halfway, and the tie goes to the even 16777216.
    for (const Case& c : longer) EXPECT_EQ(engine::layoutvalues::number(c.text), c.value) << '"' << c.text << '"';
    for (const Case& c : cases) EXPECT_EQ(engine::layoutvalues::number(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(engine::layoutvalues::pair("90,22"), engine::Point(90, 22));
    // The percentage is taken of the matching part of the second argument, 50% of 200 = 100, while
    // a plain number ignores it, so -1.5 stays.
    EXPECT_EQ(engine::layoutvalues::pair("50%,-1.5", {200, 10}), engine::Point(100, -1.5f));
}

// The resource files themselves: a file whose status is as it was is not read again, yet a build follows every change
// of it, quick rewrites of the same length and one that puts the old modification time back included.
TEST(EngineScreenFileOnDisk, BuildsFollowTheFileAsItChanges) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("veltrane-screens-" + std::to_string(::getpid()));
    fs::create_directories(root / "ccb/test");
    engine::FileUtils& files = engine::FileUtils::instance();
    // The file access object is shared with the other tests of the process, so its root and search
    // paths are saved here and put back at the end.
    const std::string savedRoot = files.getResourceRoot();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setResourceRoot(root.string() + "/");
    files.setSearchPaths({});
    const fs::path file = root / "ccb/test/disk.ccbi";
    const auto put = [&](int side) {
        // The stream is a temporary, closed at the end of the statement, so the text is on file
        // before the next build looks. Each side used below has two digits, which keeps the length
        // the same.
        std::ofstream(file) << R"(<layout><Node size=")" << side << "," << side << R"("/></layout>)";
    };
    // Makes a new library and reader at each call, so nothing kept inside one reader can carry
    // over to the next build. Gives -1 when the build fails.
    const auto side = [] {
        engine::LoaderLibrary library;
        engine::ScreenFileReader reader(library);
        Ref<Node> root = reader.readNodeGraph("ccb/test/disk.ccbi");
        return root ? root->getContentSize().width : -1.0f;
    };
    const timespec old{::time(nullptr) - 3600, 0};
    // Access time first, then modification time; both are set an hour back.
    const timespec times[2] = {old, old};
    put(10);
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(side(), 10);
    EXPECT_EQ(side(), 10);
    // Two rewrites of the same length in quick succession, within one step of the file times.
    put(20);
    EXPECT_EQ(side(), 20);
    put(30);
    EXPECT_EQ(side(), 30);
    put(40);
    // Length and modification time are now those of the file first read as 10, so a check of these
    // two alone would take the old text for current.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(side(), 40);
    fs::remove(file);
    // A text read earlier must not stand in for a file that is gone.
    EXPECT_EQ(side(), -1);
    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
    fs::remove_all(root);
}

TEST_F(EngineScreenFile, MalformedLayoutsGiveNullAndNameTheFile) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a part of the expected log line, mostly the very word or value that is wrong.
    // The odd spellings postion and Sprit are meant: unknown attributes and elements must be
    // refused, not skipped.
    const Case cases[] = {
        {"<layout><Node>", "not well-formed"},
        {"<screen><Node/></screen>", "<layout>"},
        {"<layout><Node/><Node/></layout>", "one root"},
        {"<layout/>", "no root"},
        {R"(<layout><Node postion="1,2"/></layout>)", "postion"},
        {R"(<layout><Node pos="1,x"/></layout>)", "1,x"},
        {R"(<layout><Node opacity="300"/></layout>)", "300"},
        {R"(<layout><Sprit/></layout>)", "Sprit"},
        {R"(<layout><Node style="nope"/></layout>)", "nope"},
        {R"(<layout><include src="ccb/test/none.ccbi"/><Node/></layout>)", "ccb/test/none.ccbi"},
        {R"(<layout><Node><File src="ccb/test/none.ccbi"/></Node></layout>)", "ccb/test/none.ccbi"},
        {R"(<layout><Node><File src="ccb/test/bad.ccbi"/></Node></layout>)", "contains itself"},
        {R"(<layout><Node><Node name="x"/><Node name="x"/></Node></layout>)", "used twice"},
        {R"(<layout><Node class="TestScreen"><Button name="okButton"/><Button name="closeButton"/><Column name="menu"/>
            <Node name="title"/><File name="badge" src="ccb/test/badge.ccbi" class="TestBadge"/>
            <Node onClick="onOk"/></Node></layout>)",
         "no event onClick"},
        {R"(<layout><Node/><timeline name="t" length="1"><track node="who" opacity="0:0"/></timeline></layout>)",
         "who"},
        {R"(<layout><Node name="n"/><timeline name="t" length="1"><track node="n" opacity="2:0"/></timeline></layout>)",
         "out of the timeline"},
        {R"(<layout><Node name="n"/><timeline name="t" length="1"><track node="n" tint="0:0"/></timeline></layout>)",
         "tint"},
        // A screen without a member it requires is not made, here or nested in another file.
        {R"(<layout><Node class="TestBadge"/></layout>)", "[Unbound] member star"},
        {R"(<layout><Node><File src="ccb/test/starless.ccbi" class="TestBadge"/></Node></layout>)",
         "ccb/test/starless.ccbi: a required member is missing"},
    };
    // Its root has no child named star, which TestBadge requires.
    files["ccb/test/starless.ccbi"] = "<layout><Node/></layout>";
    for (const Case& c : cases) {
        // Each text is stored under the same name, so a text that nests bad.ccbi nests itself, and
        // one reader goes from failure to failure without keeping a trace of the last.
        files["ccb/test/bad.ccbi"] = c.text;
        // Made anew for each case, so a line from an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_EQ(reader.readNodeGraph("ccb/test/bad.ccbi"), nullptr) << c.text;
        EXPECT_TRUE(log.has("ccb/test/bad.ccbi")) << c.text;
        EXPECT_TRUE(log.has(c.reason)) << c.text << " gave " << (log.lines.empty() ? "" : log.lines.back());
    }
    LogCapture log;
    EXPECT_EQ(reader.readNodeGraph("ccb/test/absent.ccbi"), nullptr);
    EXPECT_TRUE(log.has("ccb/test/absent.ccbi"));
}

}  // namespace

#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "support/engine/GlTestContext.h"
#include "text/Label.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

class WidgetScreen : public engine::Layer, public engine::BoundScreen {
public:
    static Ref<WidgetScreen> create() {
        auto screen = make<WidgetScreen>();
        // When init fails the result is null, and the only reference to the new screen is dropped
        // with it.
        return screen->init() ? screen : nullptr;
    }
    void onOk(engine::Button* sender, unsigned event) {
        pressedBy = sender;
        lastEvent = event;
    }
    engine::Button* okButton = nullptr;
    engine::Sprite* hero = nullptr;
    engine::ScrollView* list = nullptr;
    engine::Button* pressedBy = nullptr;
    unsigned lastEvent = 0;

protected:
    // The pointers have the types of the real widgets, so a name that belongs to another kind of
    // widget would count as unbound.
    void bind(engine::ScreenBindings& bindings) override {
        bindings.member("okButton", okButton);
        bindings.member("hero", hero);
        bindings.member("list", list);
        bindings.handler("onOk", &WidgetScreen::onOk);
    }
};

class EngineScreenFileWidgets : public GlTestContext {};

TEST_F(EngineScreenFileWidgets, DefaultLoadersBindWidgetsPlayFramesAndReportMissingPictures) {
    Ref<engine::Texture> texture = engine::Texture::createEmpty(32, 16);
    auto& frames = engine::SpriteFrameCache::instance();
    // Each frame is one half of the 32 by 16 texture, told apart later by its x of 0 or 16. The
    // names must match those in the layout below.
    frames.addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 16, 16}), "test/hero_1");
    frames.addSpriteFrame(engine::SpriteFrame::create(texture, {16, 0, 16, 16}), "test/hero_2");
    engine::LoaderLibrary library;
    // The class loader builds on the layer loader because the root element also sets an attribute
    // of a layer, touchPriority.
    library.registerLoader("WidgetScreen", engine::ClassLoader<WidgetScreen, engine::LayerLoader>::loader());
    engine::ScreenFileReader reader(library);
    // Gives the same layout for whatever name is asked, so the name in the read below serves just
    // as a label.
    reader.setFileReader([](const std::string&) -> std::optional<std::string> {
        return R"(<layout>
  <Layer class="WidgetScreen" size="320,240" touchPriority="-5">
    <Sprite name="hero" frame="test/hero_1" pos="40,40"/>
    <Sprite name="ghost" file="test/no_such_picture.png"/>
    <Button name="okButton" title="OK" titleColor="#ffe080" titleFontSize="30" preferredSize="100,40" onClick="onOk"/>
    <ScrollView name="list" viewSize="100,50" size="100,200" direction="vertical" bounce="false"/>
    <LayerColor name="shade" fill="#10203080" size="50,40"/>
    <Label name="caption" text="Hello" fontSize="20" color="#ff0000" stroke="#000000,1.5"/>
    <Scale9Sprite file="test/no_such_frame.png" size="90,30"/>
    <LabelAtlas text="123" charMap="test/no_such_digits.png" itemSize="10,16" startChar="0"/>
  </Layer>
  <timeline name="walk" length="1" autoplay="true">
    <track node="hero" frame="0:test/hero_1 0.5:test/hero_2"/>
  </timeline>
</layout>)";
    });
    LogCapture log;
    Ref<Node> root = reader.readNodeGraph("ccb/test/widgets.ccbi");
    auto* screen = dynamic_cast<WidgetScreen*>(root.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTouchPriority(), -5);
    // A picture that cannot be found is logged but does not fail the build, unlike an unknown
    // attribute. Its node is still made, so the child indices used below count it.
    EXPECT_TRUE(log.has("[Missing] test/no_such_picture.png"));
    EXPECT_TRUE(log.has("[Missing] test/no_such_frame.png"));
    EXPECT_TRUE(log.has("[Missing] test/no_such_digits.png"));
    auto* shade = dynamic_cast<engine::LayerColor*>(screen->getChildren()[4].get());
    ASSERT_NE(shade, nullptr);
    // The fill holds red, green, blue and alpha in hexadecimal: 10, 20, 30 are 16, 32, 48, and 80
    // is an opacity of 128.
    EXPECT_EQ(shade->getColor(), (engine::Color3B{16, 32, 48}));
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_EQ(shade->getContentSize(), engine::Size(50, 40));
    auto* caption = dynamic_cast<engine::Label*>(screen->getChildren()[5].get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Hello");
    EXPECT_FLOAT_EQ(caption->getFontSize(), 20);
    EXPECT_EQ(caption->getColor(), (engine::Color3B{255, 0, 0}));
    // The exact width depends on the font, so the test asks just that the text was measured.
    EXPECT_GT(caption->getContentSize().width, 0);
    // The size comes from the attribute and holds even though the picture is missing.
    EXPECT_EQ(screen->getChildren()[6]->getContentSize(), engine::Size(90, 30));
    EXPECT_FALSE(log.has("[Unbound]"));

    ASSERT_NE(screen->okButton, nullptr);
    EXPECT_EQ(screen->okButton->getTitleForState(engine::ControlState::Normal), "OK");
    EXPECT_EQ(screen->okButton->getTitleColorForState(engine::ControlState::Normal), (engine::Color3B{255, 224, 128}));
    // The label is reached as a plain node, and the cast checks its kind before the font size is
    // read.
    auto* titleLabel = dynamic_cast<engine::Label*>(screen->okButton->getTitleLabel());
    ASSERT_NE(titleLabel, nullptr);
    EXPECT_FLOAT_EQ(titleLabel->getFontSize(), 30);
    // Sends the event through the button itself, so the path from the control to the bound member
    // function is tested whole.
    screen->okButton->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(screen->pressedBy, screen->okButton);
    EXPECT_EQ(screen->lastEvent, engine::ControlEvent::TouchUpInside);

    ASSERT_NE(screen->list, nullptr);
    EXPECT_EQ(screen->list->getViewSize(), engine::Size(100, 50));
    EXPECT_EQ(screen->list->getDirection(), engine::ScrollDirection::Vertical);
    EXPECT_FALSE(screen->list->isBounceable());

    ASSERT_NE(screen->hero, nullptr);
    EXPECT_EQ(screen->hero->getTextureRect(), engine::Rect(0, 0, 16, 16));
    // The root has no parent here, so it is put on the stage by hand; without that the timeline
    // would stand still.
    screen->onEnter();
    tick(0.016f);
    // The frame before set the time to 0, so this one reaches 0.6, past the key at 0.5 that
    // switches to the second picture.
    tick(0.6f);
    EXPECT_EQ(screen->hero->getTextureRect(), engine::Rect(16, 0, 16, 16));
    screen->onExit();
    // The frame cache outlives the test, so its two entries are taken out again and later tests do
    // not find them.
    frames.removeSpriteFrameByName("test/hero_1");
    frames.removeSpriteFrameByName("test/hero_2");
}

}  // namespace

namespace {

TEST(EngineBoxLayout, RowsAndColumnsAlignAcrossAndSkipHiddenChildren) {
    // a and b are the expected positions of the two visible children, each measured at the child's
    // own anchor.
    struct Case {
        engine::BoxLayout::Direction direction;
        engine::BoxLayout::Align align;
        engine::Size size;
        engine::Point a, b;
    };
    using D = engine::BoxLayout::Direction;
    using A = engine::BoxLayout::Align;
    // a is 10x10 anchored at its corner, b 20x20 anchored at its centre; padding 2,3 and spacing 5.
    const Case cases[] = {
        {D::Row, A::End, {39, 26}, {2, 13}, {27, 13}},
        {D::Row, A::Start, {39, 26}, {2, 3}, {27, 13}},
        {D::Column, A::Start, {24, 41}, {2, 28}, {12, 13}},
        {D::Column, A::Center, {24, 41}, {7, 28}, {12, 13}},
    };
    // For the row, the width is 2 + 10 + 5 + 20 + 2 = 39 and the height 3 + 20 + 3 = 26. At End a
    // sits at 26 - 3 - 10 = 13, at Start at 3. b fills the height inside the padding, so the
    // alignment moves a alone.
    for (const Case& c : cases) {
        auto box = engine::BoxLayout::create(c.direction);
        box->setAlign(c.align);
        box->setPadding({2, 3});
        box->setSpacing(5);
        auto a = make<Node>(), b = make<Node>(), hidden = make<Node>();
        a->setContentSize({10, 10});
        b->setContentSize({20, 20});
        b->setAnchorPoint({0.5f, 0.5f});
        // Large and placed between the two others: if it were counted, the row would grow by 100
        // and one more spacing, from 39 to 144.
        hidden->setContentSize({100, 100});
        hidden->setVisible(false);
        box->addChild(a);
        box->addChild(hidden);
        box->addChild(b);
        // Sizes, anchors and visibility have to be set before this call, which works out the
        // positions from them.
        box->layout();
        EXPECT_EQ(box->getContentSize(), c.size);
        expectAt(a, c.a.x, c.a.y);
        // In the column a is on top, at 41 - 3 - 10 = 28. Below it come the spacing of 5 and half
        // of b, so the centre of b is at 28 - 5 - 10 = 13.
        expectAt(b, c.b.x, c.b.y);
    }
}

}  // namespace

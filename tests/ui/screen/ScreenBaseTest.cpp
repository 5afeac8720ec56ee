/*
 * Builds screens from small layout files and checks how names in a layout are tied to C++ members
 * and handlers, and how popups share one touch priority counter. The fixture writes the layouts
 * first, createView() then loads one and runs the screen's bind(), and putting a popup on the
 * entered stage makes it take a counter step. Leaving the stage or starting a scaled exit gives
 * that step back. The counter sits in a singleton, so it outlives each test and the fixture has to
 * reset it.
 */
#include <gtest/gtest.h>

#include "scene/Scene.h"
#include "support/engine/TouchDriver.h"
#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

using engine::Point;
using engine::Ref;

// A panel whose file offers a button, a sprite where the screen wants an optional label, and a handler it lacks.
class TestPanel : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"test", "uiPanel"};
    static Ref<TestPanel> createView() { return ::createView<TestPanel>(); }

    void onLoadCompleted() override { ++loadsCompleted; }
    void onOk(engine::Button*, unsigned) { ++oks; }

    engine::Button* okButton = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* notInFile = nullptr;
    int loadsCompleted = 0;
    int oks = 0;

protected:
    // A name given to member() must exist with the right type, or createView() returns null. A
    // name given to optional() may be absent or of another type: the pointer then stays null and
    // the load goes on. The handler name is matched against onClick in the layout.
    void bind(engine::ScreenBindings& b) override {
        b.member("okButton", okButton);
        b.optional("title", title);
        b.optional("notInFile", notInFile);
        b.handler("onOk", &TestPanel::onOk);
    }
};

// Three mismatches with bind() are deliberate: "title" is a Sprite while the field is a Label, no
// node is called "notInFile", and "onMissing" has no handler. Only okButton fits fully.
const char* const kPanel = R"(<layout>
  <Layer size="400,300">
    <Button name="okButton" pos="100,100" preferredSize="100,40" onClick="onOk"/>
    <Sprite name="title" pos="200,250"/>
    <Button name="other" pos="300,100" preferredSize="100,40" onClick="onMissing"/>
  </Layer>
</layout>)";

// A popup with one button in the middle of the screen and a box of plain nodes around a button further down.
class TestPopup : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"test", "uiPopup"};
    static Ref<TestPopup> createView() { return ::createView<TestPopup>(); }
    void onClose(engine::Button*, unsigned) { ++closes; }

    engine::Button* closeButton = nullptr;
    engine::Button* deepButton = nullptr;
    int closes = 0;

protected:
    void bind(engine::ScreenBindings& b) override {
        b.member("closeButton", closeButton);
        b.member("deepButton", deepButton);
        b.handler("onClose", &TestPopup::onClose);
    }
};

// closeButton is centred on (533, 320) and 200 by 64, so it covers x 433 to 633 and y 288 to 352.
// deepButton sits two plain nodes down, which shows that the priority passes through nodes that
// take no touches themselves.
const char* const kPopup = R"(<layout>
  <Layer size="100%,100%">
    <Button name="closeButton" pos="533,320" anchor="0.5,0.5" preferredSize="200,64" onClick="onClose"/>
    <Node pos="0,0">
      <Node><Button name="deepButton" pos="533,100" anchor="0.5,0.5" preferredSize="200,64"/></Node>
    </Node>
  </Layer>
</layout>)";

class UiScreen : public ::testing::Test {
protected:
    // The layouts must be written before the first createView(). Entering the stage here means
    // that a popup added later enters at once and takes its step.
    UiScreen() {
        files.write("ccb/test/uiPanel.ccbi", kPanel);
        files.write("ccb/test/uiPopup.ccbi", kPopup);
        stage = engine::Scene::create();
        stage->onEnter();
    }
    // The children go first, while the stage is still entered, so popups left open leave it in the
    // normal way. Setting the counter afterwards keeps a test that stopped halfway from shifting
    // the priorities of the next one.
    ~UiScreen() override {
        stage->removeAllChildren();
        stage->onExit();
        TouchPriorityMgr::instance().setPriority(TouchPriorityMgr::kFirstPopupPriority);
    }
    Ref<TestPopup> openPopup() {
        Ref<TestPopup> popup = TestPopup::createView();
        stage->addChild(popup);
        return popup;
    }
    int counter() const { return TouchPriorityMgr::instance().getPriority(); }

    ui_testing::ScreenFiles files;
    Ref<engine::Scene> stage;
    testing_support::TouchDriver finger;
};

TEST_F(UiScreen, MembersAndHandlersBindByNameAndLoadCompletesOnce) {
    ui_testing::LogCapture log;
    Ref<TestPanel> panel = TestPanel::createView();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->okButton, nullptr);
    EXPECT_EQ(panel->okButton->getName(), "okButton");
    EXPECT_EQ(panel->loadsCompleted, 1);
    // Fires the button's event directly, without a touch, so this checks the binding alone and not
    // the touch priorities.
    panel->okButton->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(panel->oks, 1);
    EXPECT_FALSE(log.has("[Unbound] member okButton"));
}

TEST_F(UiScreen, AnOptionalMemberOfTheWrongKindIsLoggedWithItsPlaceAndTheLoadGoesOn) {
    ui_testing::LogCapture log;
    Ref<TestPanel> panel = TestPanel::createView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, nullptr);
    EXPECT_NE(panel->okButton, nullptr);
    ASSERT_EQ(log.count("[Unbound] member title of"), 1u);
    // The ASSERT_EQ above has already found one such line, so the search cannot end at end() and
    // the result can be dereferenced.
    const std::string line = *std::find_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
        return l.find("[Unbound] member title") != l.npos;
    });
    EXPECT_NE(line.find("engine::Sprite, not engine::Label"), line.npos) << line;
    // The log entry carries the place of the bind() call, so renaming this file or changing how
    // bind() spells its parameter breaks these two checks.
    EXPECT_NE(line.find("ScreenBaseTest.cpp function:"), line.npos) << line;
    EXPECT_NE(line.find("bind(engine::ScreenBindings&) line:"), line.npos) << line;
    // An optional name that is simply absent gets a line of its own kind, not an "[Unbound]
    // member" entry as a wrong type does.
    EXPECT_EQ(log.count("TestPanel: not in ccb/test/uiPanel.ccbi"), 1u);
    EXPECT_FALSE(log.has("[Unbound] member notInFile"));
    EXPECT_EQ(log.count("[Unbound] handler onMissing of"), 1u);
}

TEST_F(UiScreen, ARequiredMemberMissingOrOfTheWrongKindFailsTheScreenWithItsNameAndFile) {
    const char* const layouts[] = {
        R"(<layout><Layer size="400,300"><Sprite name="title"/></Layer></layout>)",
        R"(<layout><Layer size="400,300"><Sprite name="okButton"/></Layer></layout>)",
    };
    // The first layout lacks okButton, the second has it as a Sprite. The capture is made anew in
    // each round, so a message from the first layout cannot satisfy the checks for the second.
    for (const char* layout : layouts) {
        files.write("ccb/test/uiPanel.ccbi", layout);
        ui_testing::LogCapture log;
        EXPECT_EQ(TestPanel::createView(), nullptr) << layout;
        EXPECT_TRUE(log.has("[Unbound] member okButton of")) << layout;
        EXPECT_TRUE(log.has("ccb/test/uiPanel.ccbi")) << layout;
    }
}

TEST_F(UiScreen, AMissingFileGivesNoScreen) {
    // The layout breaks off after its opening tags, so it cannot be read; the result is null and
    // the log names the path.
    files.write("ccb/test/uiPanel.ccbi", "<layout><Layer>");
    ui_testing::LogCapture log;
    EXPECT_EQ(TestPanel::createView(), nullptr);
    EXPECT_TRUE(log.has("ccb/test/uiPanel.ccbi"));
}

TEST_F(UiScreen, PopupsTakeCounterStepsAndGiveThemBackOnce) {
    EXPECT_EQ(counter(), -1);
    // Each popup takes the counter's present value and moves it down by one: the first gets -1 and
    // leaves -2, the second gets -2 and leaves -3.
    Ref<TestPopup> first = openPopup();
    Ref<TestPopup> second = openPopup();
    EXPECT_EQ(first->getTouchPriority(), -1);
    EXPECT_EQ(second->getTouchPriority(), -2);
    EXPECT_EQ(counter(), -3);

    // A counter, not a stack: closing the first lets the next share -2 with the second.
    first->removeFromParent();
    EXPECT_EQ(counter(), -2);
    Ref<TestPopup> third = openPopup();
    EXPECT_EQ(third->getTouchPriority(), -2);
    second->removeFromParent();
    third->removeFromParent();
    EXPECT_EQ(counter(), -1);

    // The step is taken on entering the stage, not on creation, so a popup that is dropped unshown
    // has nothing to give back.
    Ref<TestPopup> neverShown = TestPopup::createView();
    neverShown = nullptr;
    EXPECT_EQ(counter(), -1);
}

TEST_F(UiScreen, AScaledExitGivesTheStepBackWhenItStartsAndNotAgain) {
    Ref<TestPopup> popup = openPopup();
    EXPECT_EQ(counter(), -2);
    // The step returns at once while the popup is still shrinking. After four frames it is still
    // on the stage, after eight it is gone, and the counter must still read -1: a second return on
    // removal would make it 0.
    popup->doScaleActionOnExit();
    EXPECT_EQ(counter(), -1);
    EXPECT_FALSE(popup->holdsPriorityStep());
    ui_testing::runFrames(4);
    EXPECT_EQ(popup->getParent(), stage.get());  // still closing
    ui_testing::runFrames(4);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(counter(), -1);
}

TEST_F(UiScreen, TheScaledEnterStartsSmallAndGrowsOnStage) {
    Ref<TestPopup> popup = TestPopup::createView();
    // May be called before the popup has a parent: the scale drops to 0.01 immediately, and the
    // growth runs once the popup is on the stage.
    popup->doScaleActionOnEnter();
    EXPECT_FLOAT_EQ(popup->getScale(), 0.01f);
    stage->addChild(popup);
    ui_testing::runFrames(7);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

TEST_F(UiScreen, DescendantsTakeThePopupsPriorityAndScrollViewsOneLessAlsoWhenAddedLater) {
    Ref<TestPopup> first = openPopup();
    // A second popup is used so that the expected -2 differs from the counter's starting value of
    // -1.
    Ref<TestPopup> popup = openPopup();
    EXPECT_EQ(popup->closeButton->getTouchPriority(), -2);
    EXPECT_EQ(popup->deepButton->getTouchPriority(), -2);

    Ref<engine::ScrollView> table = engine::ScrollView::create(engine::Size(100, 100));
    Ref<engine::Button> row = engine::Button::create();
    table->addChild(row);
    // The subtree arrives after the popup took its step, so the priority has to be handed on at
    // this moment. The scroll view gets -2 - 1 = -3, while the button inside it goes back to the
    // popup's own -2.
    popup->addChild(table);
    EXPECT_EQ(table->getTouchPriority(), -3);
    EXPECT_EQ(row->getTouchPriority(), -2);
    EXPECT_EQ(row->getTouchMode(), engine::TouchMode::OneByOne);
}

TEST_F(UiScreen, OnlyTheTopmostPopupIsTouchedAndClosingAllRestoresTheCounter) {
    // An ordinary screen's button under both popups, at the same place as theirs.
    Ref<TestPopup> screen = TestPopup::createView();
    Ref<engine::Layer> plain = engine::Layer::create();
    stage->addChild(plain);
    Ref<engine::Button> under = engine::Button::create();
    under->setPreferredSize(engine::Size(200, 64));
    under->setPosition(533, 320);
    int underPresses = 0;
    under->addHandler(engine::ControlEvent::TouchUpInside, [&](engine::Object*, unsigned) { ++underPresses; });
    plain->addChild(under);

    Ref<TestPopup> lower = openPopup();
    Ref<TestPopup> upper = openPopup();
    finger.tap(Point(533, 320));
    finger.tap(Point(50, 600));  // on no button: the upper popup swallows it
    EXPECT_EQ(upper->closes, 1);
    EXPECT_EQ(lower->closes, 0);
    EXPECT_EQ(underPresses, 0);

    // With the upper popup gone the same point reaches the lower one, and once that is gone too,
    // the plain button.
    upper->removeFromParent();
    finger.tap(Point(533, 320));
    EXPECT_EQ(lower->closes, 1);
    lower->removeFromParent();
    finger.tap(Point(533, 320));
    EXPECT_EQ(underPresses, 1);
    EXPECT_EQ(counter(), -1);
}

TEST_F(UiScreen, CheckClickDragLayerAnswersFalse) {
    Ref<TestPopup> popup = TestPopup::createView();
    // The points are a corner, a spot on the button and one far outside the screen; none of them
    // changes the answer.
    for (Point p : {Point(0, 0), Point(533, 320), Point(-5, 9999)}) EXPECT_FALSE(popup->checkClickDragLayer(p));
}

}  // namespace

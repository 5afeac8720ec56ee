/*
 * Runs a developer scene's menu entries by name and checks what they place in the display layer,
 * what they log and where cards move. The fixture creates and enters the scene with the log
 * redirected into lines. A test then calls subTestSelected and reads the outcome through shown,
 * linesAfter and logged. Timed moves are driven by feeding fixed frames to the action runner, so
 * no test waits for real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "action/ActionRunner.h"
#include "app/action/Action.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBPopupTest1.h"
#include "ccb/test/CCBTableMenu.h"
#include "ccb/test/CCBTest1.h"
#include "ccb/test/CCBTest2.h"
#include "core/Log.h"
#include "devtools/ui/SimpleUITest.h"
#include "scene/LayerColor.h"
#include "support/ui/SampleScreenContext.h"
#include "ui/screen/CCBInitHelper.h"

namespace {

// The widget tests' scene on stage, with the log lines written meanwhile.
class DevtoolsWidgets : public SampleScreenContext {
protected:
    static constexpr float kFrame = 1.0f / 30;

    void SetUp() override {
        SampleScreenContext::SetUp();
        // The sink is set before the scene exists, so lines also holds what its creation logs.
        // Tests that compare exact output therefore note the size first and use linesAfter.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
        test = SimpleUITest::create();
        ASSERT_TRUE(test);
        test->onEnter();
        ASSERT_NE(test->getView(), nullptr);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when an assertion in SetUp failed, so the scene may be
        // null here.
        if (test) test->onExit();
        // The scene is released while the sink and the sample context still work. The sink has to
        // be cleared afterwards because it captures this fixture.
        test = nullptr;
        engine::setLogSink({});
        SampleScreenContext::TearDown();
    }
    // What the display area holds of a kind, in order of placing.
    template <class View>
    std::vector<View*> shown() const {
        std::vector<View*> views;
        for (const auto& child : test->getView()->getDisplayLayer()->getChildren()) {
            // The cast picks out one kind and skips other children. The pointers do not own the
            // views, so the list must be fetched again after a view has been removed.
            if (auto* view = dynamic_cast<View*>(child.get())) views.push_back(view);
        }
        return views;
    }
    std::vector<std::string> linesAfter(std::size_t from) const { return {lines.begin() + from, lines.end()}; }
    static void advance(float seconds) {
        // Whole frames are run until the time is reached, so slightly more may pass: 0.55 s takes
        // 17 frames, or 0.567 s. An action spends its first frame starting at progress 0, which
        // leaves 16 frames, or 0.533 s, of movement. Only actions advance here; scheduler timers
        // do not.
        for (float t = 0; t < seconds; t += kFrame) engine::ActionRunner::instance().update(kFrame);
    }
    // Positions come from float steps, so half a unit of difference on either axis is accepted.
    static bool near(const engine::Point& a, const engine::Point& b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
    }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    engine::Ref<SimpleUITest> test;
    std::vector<std::string> lines;
};

TEST_F(DevtoolsWidgets, TheMenuListsTheEntriesAndANameRunsWithoutRegardToCase) {
    const std::vector<std::string>& names = test->getTestNames();
    ASSERT_EQ(names.size(), 31u);
    // The first, a middle and the last name pin the order of the list as well as its length.
    EXPECT_EQ(names.front(), "addSprite");
    EXPECT_EQ(names[16], "uiloading");
    EXPECT_EQ(names.back(), "addChangeLeaderView");
    EXPECT_EQ(test->getView()->getTableMenu()->getRowCount(), 31);

    test->subTestSelected("ADDccbtest1");
    EXPECT_EQ(shown<CCBPopupTest1>().size(), 3u);
    // Neither an unknown name nor "addDropBoxReward" may add or remove a child, so the count taken
    // here has to hold after both.
    const std::size_t before = test->getView()->getDisplayLayer()->getChildrenCount();
    test->subTestSelected("no such entry");
    test->subTestSelected("addDropBoxReward");
    EXPECT_EQ(test->getView()->getDisplayLayer()->getChildrenCount(), before);
}

TEST_F(DevtoolsWidgets, TheLoggingChecksSplitAndSortAsTheyShould) {
    struct Case {
        const char* entry;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"testGameEvent", {"23", "1234", "134", "23pp1234pp134"}},
        {"addDropBoxView", {"3", "2", "1"}},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so each one compares only the lines written after its
        // own start. The match is exact: one extra line from an entry fails it. In the first case
        // the last line is the whole text and the others are its pieces between "pp".
        const std::size_t from = lines.size();
        test->subTestSelected(c.entry);
        EXPECT_EQ(linesAfter(from), c.lines) << c.entry;
    }
}

TEST_F(DevtoolsWidgets, CardsAreLaidOutInTwoRowsAndMoveOnlyOnceMade) {
    // Before any card exists the card entries do nothing.
    for (const char* entry : {"moveCard", "moveBack", "exchangeCard"}) test->subTestSelected(entry);
    EXPECT_TRUE(test->getCards().empty());

    test->subTestSelected("initDropBox");
    const auto& cards = test->getCards();
    ASSERT_EQ(cards.size(), 11u);
    // Six cards stand at y 500 from x 83 in steps of 180. The other five stand at y 220 and begin
    // half a step further in, at 83 + 90 = 173, so card 7 is at 173 + 180 = 353.
    const std::vector<engine::Point> targets = {{83, 500},  {263, 500}, {443, 500}, {623, 500}, {803, 500}, {983, 500},
                                                {173, 220}, {353, 220}, {533, 220}, {713, 220}, {893, 220}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->getMovingTarget(), targets[i]) << i;
        EXPECT_EQ(cards[i]->getDefaultPosition(), SimpleUITest::kCardHome) << i;
        EXPECT_EQ(cards[i]->getPosition(), SimpleUITest::kCardHome) << i;
        EXPECT_EQ(cards[i]->getTag(), static_cast<int>(100 * i)) << i;
        EXPECT_FALSE(cards[i]->isFrontShown()) << i;
    }
    EXPECT_EQ(shown<CCBDropBox>().size(), 11u);

    // Card 0 arrives after 0.5 s, card 10 only after 1.0 s; back home takes 0.5 s for all.
    test->subTestSelected("moveCard");
    // This falls between the two arrival times: card 0 has finished its 0.5 s, while card 10 is
    // only about halfway through its 1.0 s.
    advance(0.55f);
    EXPECT_TRUE(near(cards[0]->getPosition(), targets[0]));
    EXPECT_FALSE(near(cards[10]->getPosition(), targets[10]));
    advance(0.5f);
    EXPECT_TRUE(near(cards[10]->getPosition(), targets[10]));
    test->subTestSelected("moveBack");
    advance(0.55f);
    EXPECT_TRUE(near(cards[10]->getPosition(), SimpleUITest::kCardHome));

    // Running the entry again adds eleven cards to those already kept, it does not replace them.
    test->subTestSelected("initDropBox");
    EXPECT_EQ(test->getCards().size(), 22u);
}

TEST_F(DevtoolsWidgets, AnExecutedActionOpensAPopupNamedView1) {
    Action action(1);
    test->actionDidExecute(&action);
    EXPECT_TRUE(logged("actionDidExecute: type=1"));
    const std::vector<CCBPopupTest1*> popups = shown<CCBPopupTest1>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getName(), "View1");
}

TEST_F(DevtoolsWidgets, ThePopupsRowsAreReplacedAndItsButtonClosesOnlyItself) {
    test->subTestSelected("addCCBTest1");
    std::vector<CCBPopupTest1*> popups = shown<CCBPopupTest1>();
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[1]->getName(), "View2");
    // The three popups stand 150 apart in x, so the second is at 150 and the third at 300.
    EXPECT_EQ(popups[1]->getPosition(), engine::Point(150, 0));
    EXPECT_EQ(popups[2]->getPosition(), engine::Point(300, 0));
    CCBTableMenuSmall* rows = popups[1]->getTableMenu();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->getRowCount(), 6);
    EXPECT_EQ(rows->listener, nullptr);
    // A refresh replaces the rows: the 6 at the start give way to 10, and a second refresh leaves
    // 10 rather than 20.
    popups[1]->onRefreshPressed(nullptr, 0);
    popups[1]->onRefreshPressed(nullptr, 0);
    EXPECT_EQ(rows->getRowCount(), 10);
    EXPECT_EQ(TestListPopup::refreshedRows().back(), "new test 0");

    popups[1]->onButtonPressed(nullptr, 0);
    EXPECT_TRUE(logged("View2 onBGPressed"));
    // The old list still contains the closed popup, so it is fetched again before use. View1 and
    // View3 keep their order.
    popups = shown<CCBPopupTest1>();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->getName(), "View1");
    EXPECT_EQ(popups[1]->getName(), "View3");
}

TEST_F(DevtoolsWidgets, TheTwinPopupLoadsTheSameScreenWithItsOwnLoader) {
    engine::Ref<CCBTest1> twin = CCBTest1::createView();
    ASSERT_TRUE(twin);
    ASSERT_NE(twin->getTableMenu(), nullptr);
    EXPECT_EQ(twin->getTableMenu()->getRowCount(), 6);
}

// The glue screen binds nothing, prints what its file names and leaves the recorder empty for the next screen.
TEST_F(DevtoolsWidgets, TheGlueScreenPrintsItsFilesNamesAndBindsNothing) {
    // The glue is a developer's text: it goes to the log's debug level, which the log's receiver here sees.
    CCBInitHelper::instance().clear();
    // The mark is taken just before the screen is created, so printed holds only what this
    // creation logs.
    const std::size_t before = lines.size();
    engine::Ref<CCBTest2> glue = CCBTest2::createView();
    std::string printed;
    // The lines are joined so that the searches below work whether the text comes as one log line
    // or several.
    for (const std::string& line : linesAfter(before)) printed += line + "\n";
    ASSERT_TRUE(glue);
    EXPECT_NE(printed.find("engine::Label* m_titleLabel;"), std::string::npos) << printed;
    EXPECT_NE(printed.find("onOkPressed"), std::string::npos) << printed;
    EXPECT_NE(printed.find("CCBTest2"), std::string::npos) << printed;
    // The recorder is a shared instance, so names left in it would turn up in the record of the
    // next screen that uses it.
    EXPECT_TRUE(CCBInitHelper::instance().members().empty());
    EXPECT_TRUE(CCBInitHelper::instance().selectors().empty());
    // This looks at everything logged since SetUp, so it also covers the scene's own view, not
    // just the glue screen.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("[Unbound]") != std::string::npos; }));
}

}  // namespace

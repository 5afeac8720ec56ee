/*
 * Checks small displays of the town screen: the experience bar, the chat strip, the city name
 * banner and the world map frame. The bar is tested as plain numbers, tick by tick, without a
 * view. The other tests build the real views, for which the fixture supplies the sample files.
 * Time is fed by hand, through update or runFrames, so each change falls on a known tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ccb/chat/CCBChatText.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBWorldMapFrame.h"
#include "io/FileUtils.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "widget/ScrollView.h"

namespace {

// The percentages a bar shows, tick by tick, from a start towards a target.
std::vector<int> climb(int start, int target, int ticks) {
    ExpBarAnimation bar;
    bar.fullHeight = 100;
    bar.shown = start;
    // With a full height of 100 one percent is one point, and the bar begins at rest at its start
    // value.
    bar.visibleHeight = bar.restHeight(start);
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
        bar.tick(target);
        shown.push_back(bar.shown);
    }
    return shown;
}

// The share is cut down to a whole percent, so 1 of 3 gives 33. Results stay within 0 to 100: 150
// of 100 gives 100, while a negative experience or a requirement of 0 gives 0. The last case needs
// more than 32 bits.
TEST(TownHudTeamIcon, TargetIsThePercentageOfTheNextLevelClampedAndGuarded) {
    struct Case {
        long long exp, next;
        int target;
    };
    const Case cases[] = {
        {0, 100, 0},     {50, 100, 50}, {1, 3, 33},   {100, 100, 100},
        {150, 100, 100}, {10, 0, 0},    {-5, 100, 0}, {5'000'000'000'000LL, 10'000'000'000'000LL, 50},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpBarAnimation::targetOf(c.exp, c.next), c.target) << c.exp << "/" << c.next;
}

// The last step is cut short to land on the target: from 0 towards 5 the bar shows 2, 4 and 5, not
// 6. A target below the shown value is taken as a level-up, so the bar fills and starts again from
// 0 instead of running backwards.
TEST(TownHudTeamIcon, BarClimbsByTwoRunsThroughALevelUpAndRestsAtAFullTarget) {
    EXPECT_EQ(climb(0, 5, 4), (std::vector<int>{2, 4, 5, 5}));
    // A level-up while 90 % shows: up to 100, then 0, then up to the new level's share.
    EXPECT_EQ(climb(90, 4, 9), (std::vector<int>{92, 94, 96, 98, 100, 0, 2, 4, 4}));
    // Experience equal to the next level's requirement shows 100 % and stays there.
    EXPECT_EQ(climb(96, 100, 4), (std::vector<int>{98, 100, 100, 100}));
}

// The cover's height is the share not yet shown. At a full height of 50 one percent is half a
// point, so 1 % leaves 49.5. From 99 a step of two would pass 100; the bar stops there and the
// cover ends at 0, not below.
TEST(TownHudTeamIcon, CoverShrinksWithTheShownShareAndNeverBelowTheTarget) {
    ExpBarAnimation bar;
    bar.fullHeight = 50;
    bar.visibleHeight = 50;
    bar.tick(1);
    EXPECT_EQ(bar.shown, 1);
    EXPECT_FLOAT_EQ(bar.visibleHeight, 49.5f);
    bar.shown = 99;
    bar.visibleHeight = 0.5f;
    bar.tick(100);
    EXPECT_EQ(bar.shown, 100);
    EXPECT_FLOAT_EQ(bar.visibleHeight, 0);
}

class TownHudBadges : public ::testing::Test {
protected:
    TownHudBadges() { engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true); }
    ~TownHudBadges() override { ChatMgr::instance()->clean(); }
    ui_testing::ScreenFiles files_;
};

// Messages that arrive together scroll in half a second apart, the newest under the one before it.
TEST_F(TownHudBadges, ChatStripShowsTwoMessagesASecondAtMost) {
    engine::Ref<CCBChatText> strip = CCBChatText::createView();
    ASSERT_NE(strip, nullptr);
    for (const char* text : {"first", "second", "third"}) {
        auto chat = engine::make<ChatData>();
        chat->channel = ChatData::kWorld;
        chat->senderName = "Ann";
        chat->text = text;
        ChatMgr::instance()->addAllChat(chat.get());
    }
    std::vector<std::string> seen;
    // Two quarter-second updates make one half-second slot: nothing after tick 1, one message
    // after tick 2, two after tick 4, three after tick 6, and no more at ticks 7 and 8.
    for (int tick = 1; tick <= 8; ++tick) {
        strip->update(0.25f);
        const std::string& current = strip->getCurrentText();
        const bool changed = seen.empty() ? !current.empty() : current != seen.back();
        if (changed) seen.push_back(current);
        const std::size_t expected = std::min(tick / 2, 3);
        EXPECT_EQ(seen.size(), expected) << "after " << tick * 0.25 << " s";
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].find("first"), std::string::npos);
    EXPECT_NE(seen[2].find("third"), std::string::npos);
    EXPECT_EQ(strip->getPreviousText(), seen[1]);
    EXPECT_TRUE(ChatMgr::instance()->getAllChat().empty());
}

// Where each line of the strip's messages stands once they have scrolled in: the bottom and top of every line shown,
// in the strip's view, and the number of lines left out.
struct StripLines {
    float viewHeight = 0;
    std::vector<std::pair<float, float>> shown;
    int leftOut = 0;
};

// Takes the first scroll view among the strip's direct children and reads the lines of each label
// in it. A line's bottom is its label's height plus its own within the label. Without a scroll
// view the result is empty, with a view height of 0.
StripLines linesOf(CCBChatText& strip) {
    const engine::ScrollView* view = nullptr;
    for (const engine::Ref<engine::Node>& child : strip.getChildren())
        if (!view) view = dynamic_cast<const engine::ScrollView*>(child.get());
    StripLines lines;
    if (!view || !view->getContainer()) return lines;
    lines.viewHeight = view->getViewSize().height;
    for (const engine::Ref<engine::Node>& label : view->getContainer()->getChildren()) {
        for (const engine::Ref<engine::Node>& line : label->getChildren()) {
            const float bottom = label->getPositionY() + line->getPositionY();
            if (line->isVisible())
                lines.shown.emplace_back(bottom, bottom + line->getContentSize().height);
            else
                ++lines.leftOut;
        }
    }
    return lines;
}

// The strip shows whole lines: a two-row message pushes the one before it out rather than cutting it, and a message
// taller than the strip shows its first rows.
TEST_F(TownHudBadges, ChatStripShowsOnlyWholeLines) {
    const std::string shortText = "hello";
    const std::string twoRows = "a message long enough to run over the end of the strip's first row and on";
    const std::string fiveRows = twoRows + " " + twoRows + " " + twoRows;
    struct Case {
        std::string before, newest;
        std::size_t shown;
        int leftOut;
    };
    // Two rows fit at most. A two-row message therefore leaves whole when a short one arrives, and
    // one line shows; three copies of the long text make five rows, of which two show and three
    // are left out. Lines of a message pushed out do not count in leftOut.
    const Case cases[] = {
        {shortText, shortText, 2, 0}, {shortText, twoRows, 2, 0},  {twoRows, shortText, 1, 0},
        {twoRows, twoRows, 2, 0},     {shortText, fiveRows, 2, 3},
    };
    engine::Ref<engine::Scene> stage = engine::Scene::create();
    stage->onEnter();
    for (const Case& c : cases) {
        engine::Ref<CCBChatText> strip = CCBChatText::createView();
        ASSERT_NE(strip, nullptr);
        stage->addChild(strip.get());
        for (const std::string& text : {c.before, c.newest}) {
            auto chat = engine::make<ChatData>();
            chat->channel = ChatData::kWorld;
            chat->senderName = "Ann";
            chat->text = text;
            // Goes straight to the strip, past the chat manager's queue and the half-second pacing
            // of update.
            strip->addChatView(chat.get());
        }
        ui_testing::runFrames(30);
        const StripLines lines = linesOf(*strip);
        const std::string label = c.before.substr(0, 12) + " / " + c.newest.substr(0, 12);
        EXPECT_EQ(lines.shown.size(), c.shown) << label;
        EXPECT_EQ(lines.leftOut, c.leftOut) << label;
        for (const auto& [bottom, top] : lines.shown) {
            EXPECT_GE(bottom, 0) << label;
            EXPECT_LE(top, lines.viewHeight) << label;
        }
        stage->removeAllChildren();
    }
    stage->onExit();
}

// A name wider than the banner stays centred, its end pieces outside the banner's own width.
TEST_F(TownHudBadges, CityNameCentresAnyLengthBetweenItsEndPieces) {
    engine::Ref<CCBCityNameBG> banner = CCBCityNameBG::createView();
    ASSERT_NE(banner, nullptr);
    const float width = banner->getContentSize().width;
    for (const std::string name : {"Oak", "Brightwater by the Long Silver Sea of Evening Mists"}) {
        banner->setCityName(name);
        const float w = banner->getNameLabel()->getContentSize().width;
        // For a banner 200 wide and a name 60 wide the ends stand at 70 and 130; a name 300 wide
        // puts them at -50 and 250, outside the banner.
        EXPECT_FLOAT_EQ(banner->getLeft()->getPosition().x, width / 2 - w / 2) << name;
        EXPECT_FLOAT_EQ(banner->getRight()->getPosition().x, width / 2 + w / 2) << name;
        EXPECT_NEAR(banner->getMiddle()->getContentSize().width * banner->getMiddle()->getScaleX(), w, 0.01) << name;
    }
    // The long name comes last in the loop and is still set here.
    EXPECT_LT(banner->getLeft()->getPosition().x, 0);
    EXPECT_GT(banner->getRight()->getPosition().x, width);
    EXPECT_TRUE(banner->isVisible());
    banner->setCityName("");
    EXPECT_FALSE(banner->isVisible());
    banner->setCityName("Oak");
    banner->setOpacity(100);
    EXPECT_EQ(banner->getNameLabel()->getOpacity(), 100);
    EXPECT_EQ(banner->getLeft()->getOpacity(), 100);
}

// The banner grows out from its middle in 0.5 s, stays 1.5 s and fades in 0.3 s; it stays in its parent.
TEST_F(TownHudBadges, CityNameAppearsStaysAndFadesInItsParent) {
    engine::Ref<engine::Scene> stage = engine::Scene::create();
    stage->onEnter();
    engine::Ref<CCBCityNameBG> banner = CCBCityNameBG::createView();
    ASSERT_NE(banner, nullptr);
    stage->addChild(banner.get());
    banner->setCityName("Brightwater");
    banner->startApearAni();
    EXPECT_FLOAT_EQ(banner->getScaleX(), 0);
    ui_testing::runFrames(18);  // 0.6 s
    EXPECT_FLOAT_EQ(banner->getScaleX(), 1);
    EXPECT_EQ(banner->getOpacity(), 255);
    // These 54 frames come on top of the first 18: 2.4 s is past the 2.3 s that growing, staying
    // and fading take together.
    ui_testing::runFrames(54);  // 2.4 s
    EXPECT_EQ(banner->getOpacity(), 0);
    EXPECT_EQ(banner->getNameLabel()->getOpacity(), 0);
    EXPECT_EQ(banner->getParent(), stage.get());
    stage->removeAllChildren();
    stage->onExit();
}

TEST_F(TownHudBadges, WorldMapFrameMarksTheRowAndColumnOfAPage) {
    engine::Ref<CCBWorldMapFrame> frame = CCBWorldMapFrame::createView();
    ASSERT_NE(frame, nullptr);
    struct Case {
        int row, col;
        std::vector<bool> rows, columns;
    };
    // A row below 0 marks the first row and no column; column 5 lies past the markers, so no
    // column is marked. A column below 0, as in (1, -3), marks the last row with the first column.
    const Case cases[] = {
        {1, 1, {false, true, false}, {false, true, false}},   {0, 5, {true, false, false}, {false, false, false}},
        {-1, 0, {true, false, false}, {false, false, false}}, {2, 0, {false, false, true}, {true, false, false}},
        {1, -3, {false, false, true}, {true, false, false}},
    };
    for (const Case& c : cases) {
        frame->selectPage(c.row, c.col);
        // The unmarked ones are checked too, because one frame serves all cases and an old mark
        // must go out.
        for (int i = 0; i < CCBWorldMapFrame::kMarkers; ++i) {
            EXPECT_EQ(frame->isSelected(frame->rowMarker(i)), c.rows[static_cast<std::size_t>(i)])
                << c.row << "," << c.col << " row " << i;
            EXPECT_EQ(frame->isSelected(frame->columnMarker(i)), c.columns[static_cast<std::size_t>(i)])
                << c.row << "," << c.col << " column " << i;
        }
    }
}

}  // namespace

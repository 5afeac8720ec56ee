#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "ccb/miniGame/CCBBoxAnimation.h"
#include "ccb/miniGame/CCBCatAnimation.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "modes/arena/ArenaFixture.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "support/ui/Contrast.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using arenatest::payloadOf;
using arenatest::takeQueued;

constexpr int kCatFrames = 60 * 4;

// A month from Wednesday (column 3) of 30 days, today the 10th: the first nine days are known, every other one
// signed.
pb::PbCheckinStatus month(int checkinTimes, bool rowReward) {
    pb::PbCheckinStatus status;
    status.set_checkintimes(checkinTimes);
    for (int day = 1; day <= 9; ++day) status.add_status(day % 2 == 1);
    status.set_firstsunday(28);
    status.set_monthfirstdayofweek(4);
    status.set_monthdaycount(30);
    status.set_nowdate(10);
    status.set_checkininarow(3);
    status.set_inarowrewadstatus(rowReward);
    return status;
}

// The answer to a check-in with one reward for each grade given.
pb::PbCheckinStatus answer(pb::PbCheckinStatus status, const std::vector<int>& grades, int inARow, bool rowReward) {
    status.set_checkintimes(0);
    status.set_checkininarow(inARow);
    status.set_inarowrewadstatus(rowReward);
    for (int grade : grades) {
        status.add_rewardvaluegrade(grade);
        status.add_currencytype(1);
        status.add_currencynum(100 * grade);
    }
    return status;
}

int signedMarks(engine::Node* node) {
    int marks = 0;
    for (const auto& child : node->getChildren()) {
        if (child->getTag() == CCBPopupCheckInView::kSignedMarkTag && dynamic_cast<engine::Sprite*>(child.get()))
            ++marks;
        marks += signedMarks(child.get());
    }
    return marks;
}

class MinigameCheckInViews : public ::testing::Test {
protected:
    MinigameCheckInViews() : driver(stage, journey::sampleAssets()) {
        driver.step(1);
        parent = engine::Layer::create();
        stage.scene->addChild(parent.get());
        takeQueued();
    }
    ~MinigameCheckInViews() override {
        parent->removeFromParent();
        driver.step(1);
    }
    CCBPopupCheckInView* open(const pb::PbCheckinStatus& status) {
        calendar = CCBPopupCheckInView::createView();
        EXPECT_TRUE(calendar);
        if (!calendar) return nullptr;
        parent->addChild(calendar.get());
        calendar->initCheckinView(status);
        driver.step(1);
        return calendar.get();
    }
    static std::vector<int> sentCheckIns() {
        std::vector<int> types;
        for (const pb::Command& command : takeQueued())
            if (command.cmd() == pb::CmdTypeDailyCheckInDo)
                types.push_back(payloadOf<pb::NumCmdObj>(command).numvalue());
        return types;
    }
    static void press(engine::Button* button) {
        button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    }

    datatest::SampleStrings strings;
    arenatest::ArenaState network;
    journey::EmptyStage stage;
    journey::Driver driver;
    engine::Ref<engine::Layer> parent;
    engine::Ref<CCBPopupCheckInView> calendar;
};

// The header and five rows of seven cells, today's sign button with the glow over it, a mark on each signed day,
// and the in-a-row button as the status has it; with no check-in left today has no button and no glow.
TEST_F(MinigameCheckInViews, TheCalendarShowsTheMonthTodayAndTheSignedDays) {
    const std::size_t before = CCBPopupCheckInView::createView()->getChildren().size();
    ASSERT_TRUE(open(month(1, false)));
    EXPECT_EQ(calendar->getTodayWeekday(), 5);
    EXPECT_EQ(calendar->getChildren().size(), before + 7 + 5 * 7) << "the header and the cells";
    ASSERT_NE(calendar->getSignButton(), nullptr);
    EXPECT_EQ(calendar->getSignButton()->getCurrentTitle(), "sign");
    EXPECT_TRUE(calendar->getSignAni()->isVisible());
    auto* number = calendar->getSignAni()->getChildByTag<engine::Label>(CCBPopupCheckInView::kSignAniLabelTag);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "10");
    EXPECT_EQ(signedMarks(calendar.get()), 5);
    EXPECT_FALSE(calendar->getInARowButton()->isEnabled());
    EXPECT_EQ(calendar->getSignedCount(), 3);

    calendar->removeFromParent();
    ASSERT_TRUE(open(month(0, true)));
    EXPECT_EQ(calendar->getSignButton(), nullptr);
    EXPECT_FALSE(calendar->getSignAni()->isVisible());
    EXPECT_TRUE(calendar->getInARowButton()->isEnabled());
}

void collectDayNumbers(engine::Node* node, std::vector<engine::Label*>& numbers) {
    for (const auto& child : node->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && dynamic_cast<engine::Sprite*>(node) && !label->getString().empty() &&
            std::all_of(label->getString().begin(), label->getString().end(),
                        [](unsigned char c) { return std::isdigit(c) != 0; }))
            numbers.push_back(label);
        collectDayNumbers(child.get(), numbers);
    }
}

// Every day of the month reads on its cell: the number in the colour the calendar gives it (yellow at the week's
// ends, white between) stands out from the middle of its cell's picture by 3 to 1 at least, on the days gone (the
// 1st to the 9th), today (the 10th, not signed yet) and the days to come. The days of the months around stay dim on
// purpose and are left out.
TEST_F(MinigameCheckInViews, EveryDaysNumberReadsOnItsCell) {
    ASSERT_TRUE(open(month(0, false)));
    const engine::Color4B gone = uitest::middleOf("ccb/ccbResources/reward/reward_day1.png");
    const engine::Color4B coming = uitest::middleOf("ccb/ccbResources/reward/reward_day2.png");
    const engine::Color4B today = uitest::middleOf("ccb/ccbResources/reward/reward_day3.png");
    std::vector<engine::Label*> numbers;
    collectDayNumbers(calendar.get(), numbers);
    int checked = 0;
    for (engine::Label* number : numbers) {
        const engine::Color3B& ink = number->getColor();
        if (ink == engine::Color3B{74, 74, 74}) continue;
        const int day = std::stoi(number->getString());
        const engine::Color4B& cell = day < 10 ? gone : day == 10 ? today : coming;
        EXPECT_GE(uitest::contrast(uitest::luminance(ink.r, ink.g, ink.b), uitest::luminance(cell.r, cell.g, cell.b)),
                  3.0)
            << "day " << day;
        ++checked;
    }
    EXPECT_EQ(checked, 30) << "each day of the month";
}

// Signing opens the reward page over the hidden calendar and sends the check-in of type 1. Its answer with three
// grades starts three cats; the boxes appear only when the third has arrived, one for each reward. Back shows the
// calendar with today signed and its button gone, the bar counting the row, and forgets the page.
TEST_F(MinigameCheckInViews, SigningGivesACatForEachRewardThenTheBoxesAndBackMarksToday) {
    ASSERT_TRUE(open(month(1, false)));
    press(calendar->getSignButton());
    CCBRewardCatView* page = calendar->getRewardView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParent(), parent.get());
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(page->getCheckinType(), CCBRewardCatView::kSign);
    EXPECT_EQ(page->getRewardType(), 11) << "a Friday pays honor";
    EXPECT_EQ(page->getRewardName()->getString(), "Honour");
    EXPECT_EQ(page->getRemain()->getString(), "Check-ins left: 1");
    ASSERT_TRUE(page->getRewardButton()->isEnabled());
    press(page->getRewardButton());
    EXPECT_EQ(sentCheckIns(), std::vector<int>{1});

    calendar->refreshDailyCheckInView(answer(month(1, false), {1, 2, 3}, 7, true));
    EXPECT_EQ(page->getActionNode()->getChildren().size(), 3u);
    EXPECT_EQ(page->getCatsRunning(), 3);
    EXPECT_TRUE(page->getTip()->isVisible());
    EXPECT_FALSE(page->getRewardButton()->isEnabled());
    for (int frame = 0; frame < kCatFrames && !page->getActionNode()->getChildren().empty(); ++frame) {
        EXPECT_TRUE(page->getBoxAniNode()->getChildren().empty()) << "no box before the last cat";
        driver.step(1);
    }
    EXPECT_TRUE(page->getActionNode()->getChildren().empty());
    EXPECT_FALSE(page->getTip()->isVisible());
    EXPECT_EQ(page->getBoxAniNode()->getChildren().size(), 3u);
    EXPECT_TRUE(page->getResultView()->isVisible());
    EXPECT_FALSE(page->getPreView()->isVisible());

    const int marks = signedMarks(calendar.get());
    page->onBackPressed();
    EXPECT_EQ(calendar->getRewardView(), nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->getSignButton(), nullptr);
    EXPECT_FALSE(calendar->getSignAni()->isVisible());
    EXPECT_EQ(signedMarks(calendar.get()), marks + 1);
    EXPECT_EQ(calendar->getSignedCount(), CCBPopupCheckInView::kBarDays);
    EXPECT_TRUE(calendar->getInARowButton()->isEnabled());
    EXPECT_EQ(parent->getChildren().size(), 1u) << "only the calendar is left";
}

// The in-a-row reward sends type 2; its answer is shown, but back leaves today to be signed. An answer that comes
// with no page open is not applied.
TEST_F(MinigameCheckInViews, TakingOnlyTheInARowRewardLeavesTodayToSign) {
    ASSERT_TRUE(open(month(1, true)));
    calendar->action();
    CCBRewardCatView* page = calendar->getRewardView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getCheckinType(), CCBRewardCatView::kInARowReward);
    press(page->getRewardButton());
    EXPECT_EQ(sentCheckIns(), std::vector<int>{2});
    pb::PbCheckinStatus taken = answer(month(1, true), {3}, 3, false);
    taken.set_checkintimes(1);
    calendar->refreshDailyCheckInView(taken);
    EXPECT_EQ(page->getRemain()->getString(), "Check-ins left: 0");
    page->onBackPressed();
    EXPECT_EQ(calendar->getRewardView(), nullptr);
    ASSERT_NE(calendar->getSignButton(), nullptr);
    EXPECT_TRUE(calendar->getSignAni()->isVisible());
    EXPECT_FALSE(calendar->getInARowButton()->isEnabled());

    calendar->refreshDailyCheckInView(answer(month(1, false), {1}, 9, true));
    EXPECT_EQ(calendar->getStatus()->checkininarow(), 3);
    EXPECT_FALSE(calendar->getInARowButton()->isEnabled());
}

// A page without a calendar or status, as a developer screen opens it, and a cat without a page: each works on
// its own and only removes itself.
TEST_F(MinigameCheckInViews, PagesAndCatsOnTheirOwnOnlyRemoveThemselves) {
    engine::Ref<CCBRewardCatView> page = CCBRewardCatView::createView();
    ASSERT_TRUE(page);
    parent->addChild(page.get());
    page->refresh();
    page->showResultView();
    page->onBackPressed();
    EXPECT_EQ(page->getParent(), nullptr);
    // Where an earlier test of the process installed the item table, the page shows the check-in gift's icon, which
    // this rig's empty art archive lacks.
    std::vector<std::string> problems = driver.takeProblems();
    std::erase(problems, "[Missing] art archive: i_180090.png");
    EXPECT_EQ(problems, std::vector<std::string>{});

    ASSERT_TRUE(open(month(1, false)));
    engine::Ref<CCBPopupCheckInView> bare = CCBPopupCheckInView::createView();
    ASSERT_TRUE(bare);
    parent->addChild(bare.get());
    bare->onClickSign();
    EXPECT_EQ(bare->getRewardView(), nullptr);

    for (const auto& [mode, timeline] : std::vector<std::pair<int, std::string>>{{0, CCBCatAnimation::kSlow},
                                                                                 {1, CCBCatAnimation::kMid},
                                                                                 {2, CCBCatAnimation::kQuick},
                                                                                 {5, CCBCatAnimation::kMid}})
        EXPECT_EQ(CCBCatAnimation::timelineOf(mode), timeline) << mode;
    engine::Ref<CCBCatAnimation> cat = CCBCatAnimation::createView();
    ASSERT_TRUE(cat);
    parent->addChild(cat.get());
    cat->initRewardGrade(2);
    cat->startAnimation(5);
    EXPECT_EQ(engine::TimelinePlayer::of(cat.get())->getRunningTimeline(), CCBCatAnimation::kMid);
    driver.await([&] { return cat->getParent() == nullptr; }, kCatFrames);
    EXPECT_EQ(cat->getParent(), nullptr);
}

// Box pictures and amounts: gems show the gift-gem icon, an unknown kind keeps the file's pictures and shows no
// amount, an item shows x1 whatever its count; grades choose the box pictures.
TEST_F(MinigameCheckInViews, BoxesShowTheRewardsPictureAndAmount) {
    EXPECT_EQ(CCBBoxAnimation::getCurrencyFileBy(2, 50), "ccb/ccbResources/stat/t19.png");
    EXPECT_EQ(CCBBoxAnimation::getCurrencyFileBy(12, 5), "ccb/ccbResources/stat/t20.png");
    EXPECT_EQ(CCBBoxAnimation::getCurrencyFileBy(7, 5), "");
    EXPECT_EQ(CCBBoxAnimation::getCurrencyFileBy(0, 999999), "");
    EXPECT_EQ(rewardbox::closedPicture(3), "ccb/ccbResources/reward/reward_box6.png");
    EXPECT_EQ(rewardbox::openPicture(1), "ccb/ccbResources/reward/reward_box1.png");
    EXPECT_EQ(rewardbox::closedPicture(9), "ccb/ccbResources/reward/reward_box0.png");
    EXPECT_EQ(CCBRewardCatView::getCurrencyFileBy(2, 0), "ccb/ccbResources/stat/t19.png");
    EXPECT_EQ(CCBRewardCatView::getCurrencyFileBy(12, 0), "ccb/ccbResources/stat/t_exp.png");
    EXPECT_EQ(CCBRewardCatView::getCurrencyDescBy(4), "");

    datatest::useSampleTables();
    ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
    // No pictures: the art index is built again over no art, which forgets an archive a test before left indexed (the
    // sample's, a journey's) and the pictures it handed out, and the pictures decoded before are dropped.
    RandomReaderMgr::instance().initArtReader();
    engine::TextureCache::instance().removeAllTextures();
    struct Case {
        int type, value;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{1, 500, "x500"}, {7, 5, ""}, {0, 7001, "x1"}}) {
        engine::Ref<CCBBoxAnimation> box = CCBBoxAnimation::createView();
        ASSERT_TRUE(box);
        parent->addChild(box.get());
        box->initAnimation(c.type, c.value, 2, 0);
        EXPECT_EQ(box->getValue()->getString(), c.shown) << c.type;
        box->setScheduleToStart(0);
        driver.await([&] { return engine::TimelinePlayer::of(box.get())->getRunningTimeline() == "rewardUp"; }, 60);
        EXPECT_EQ(engine::TimelinePlayer::of(box.get())->getRunningTimeline(), CCBBoxAnimation::kRewardUp);
    }
    // Only the tables are installed here: the item's icon is not found in the empty art archive.
    EXPECT_EQ(driver.takeProblems(), std::vector<std::string>{"[Missing] art archive: i_7001.png"});
}

}  // namespace

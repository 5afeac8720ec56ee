/*
 * Drives the fight result view and its character panel by hand and checks pictures, layout, timing
 * and the exp bar. The fixture puts one view on a private stage and fills the roster with known
 * values. Its tests hand the view a protobuf result through refreshViewBy and then call update
 * frame by frame. The layout can be checked straight after the refresh, while icons, hints and the
 * close button appear as the step counter grows. The roster holds the state before the fight and
 * the result the state after it, so a test must set the roster before it fills a panel.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/world/World.h"
#include "ccb/stat/CCBStatItem.h"
#include "ccb/stat/CCBStatNum.h"
#include "ccb/stat/CCBStatPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/ui/SampleScreenContext.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

constexpr int kPotion = 7001;

// The grade is the same for all characters; what differs between tests is the job, the level and
// the exp.
pb::PlayerCharacterInfo characterOf(int job, int level, long long exp, long long next) {
    pb::PlayerCharacterInfo info;
    info.set_characherid(job);
    info.set_level(level);
    info.set_exp(exp);
    info.set_nextlevelreqexp(next);
    info.set_grade(1);
    return info;
}

// A won fight with the given number of characters and reward entries. Passing 0 leaves the list
// empty, so the same helper serves tests without panels or without icons.
pb::FightItem wonItem(int characters, int items) {
    pb::FightItem item;
    item.set_status(1);
    item.set_grade(3);
    item.set_exp(40);
    item.set_coin(120);
    item.set_coinadded(60);
    item.set_teamexp(20);
    // Jobs count from 1 and carry the roster's own values, level 3 with 10 of 100 exp, so these
    // characters gain nothing and no level-up disturbs the layout and step tests.
    for (int i = 0; i < characters; ++i) *item.mutable_characterstatus()->add_infos() = characterOf(i + 1, 3, 10, 100);
    // The entries share one id and differ in their amount, 1, 2, 3 and so on. A view that merged
    // equal ids would show too few icons and fail the count.
    for (int i = 0; i < items; ++i) {
        pb::ObjData* data = item.add_itemdata();
        data->set_id(kPotion);
        data->set_num(i + 1);
    }
    return item;
}

// The result view on a stage of its own, with the roster of jobs 1 to 6 at level 3 with 10 of 100 exp.
class ChapterStatView : public SampleScreenContext {
protected:
    void SetUp() override {
        SampleScreenContext::SetUp();
        battletest::useSampleBattleData();
        for (int job = 1; job <= 6; ++job) setRoster(job, 3, 10, 100);
        stage_ = engine::Scene::create();
        stage_->onEnter();
        view = CCBStatView::createView();
        // A fatal failure in SetUp skips the test body, so the tests can use the view without
        // checking it again.
        ASSERT_NE(view, nullptr);
        stage_->addChild(view);
    }
    void TearDown() override {
        // Actions are stopped while the tree is still whole. Once the stage is released, there is
        // no root left to walk from.
        stopAll(stage_);
        stage_->onExit();
        stage_.reset();
        view.reset();
        SampleScreenContext::TearDown();
    }
    // Creates the job's entry if it is missing and overwrites it otherwise, so a test can change
    // the values that SetUp gave.
    static void setRoster(int job, int level, long long exp, long long next) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
        if (!info) {
            engine::Ref<PlayerInfo> made = engine::make<PlayerInfo>();
            made->job = job;
            PlayerInfoMgr::instance()->addPlayInfo(made);
            // Looked up again after adding, so that the writes below go to the entry the manager
            // hands out.
            info = PlayerInfoMgr::instance()->getPlayerInfo(job);
        }
        info->level = level;
        info->exp = exp;
        info->nextLevelReqExp = next;
    }
    // stopAllActions is called on one node at a time, so the walk goes down through the children
    // to reach the whole tree.
    static void stopAll(engine::Node* node) {
        node->stopAllActions();
        for (engine::Node* child : node->getChildren()) stopAll(child);
    }
    // Frames of the sequence until the step is reached; each frame advances it by one.
    void stepTo(int step) {
        // The loop also ends when the data is not ready or after 2000 frames, so a stuck sequence
        // fails the expectation that follows instead of hanging. A step already passed runs no
        // frame, so a test must ask for its steps in rising order.
        for (int guard = 0; guard < 2000 && view->getStep() < step && view->isDataReady(); ++guard) view->update(0.02f);
    }
    // Searches depth first, the node itself before its children, and gives the first match, or
    // null when no node has the name.
    static const engine::Node* named(const engine::Node* node, const std::string& name) {
        if (node->getName() == name) return node;
        for (const engine::Node* child : node->getChildren())
            if (const engine::Node* found = named(child, name)) return found;
        return nullptr;
    }
    // The position is relative to the node's parent. A missing name gives (-1, -1), which then
    // shows up as a failed comparison and not as a crash.
    engine::Point memberPosition(const char* name) const {
        const engine::Node* node = named(view, name);
        return node ? node->getPosition() : engine::Point{-1, -1};
    }

    engine::Ref<CCBStatView> view;

private:
    engine::Ref<engine::Scene> stage_;
};

// Grades -2 to 5 cover both ends: 0 and 5 have no rating picture, and a bonus picture starts at
// grade 2. Where there is none, the result must be an empty string, as EXPECT_STREQ tells null
// from "".
TEST(ChapterStatPictures, RatingResultBonusAndTimeAsTheFightGivesThem) {
    struct Rating {
        int grade;
        const char* rating;
        const char* bonus;
    };
    for (const Rating& r :
         {Rating{-2, "def.png", ""}, Rating{-1, "esc.png", ""}, Rating{0, "", ""}, Rating{1, "b.png", ""},
          Rating{2, "a.png", "battle_reward1.png"}, Rating{3, "s.png", "battle_reward2.png"},
          Rating{4, "s_plus.png", "battle_reward3.png"}, Rating{5, "", ""}}) {
        EXPECT_STREQ(CCBStatView::ratingPicture(r.grade), r.rating) << r.grade;
        EXPECT_STREQ(CCBStatView::bonusPicture(r.grade), r.bonus) << r.grade;
    }
    EXPECT_STREQ(CCBStatView::resultPicture(-2), "defeated.png");
    EXPECT_STREQ(CCBStatView::resultPicture(-1), "ret.png");
    EXPECT_STREQ(CCBStatView::resultPicture(0), "complete.png");
    EXPECT_STREQ(CCBStatView::resultPicture(1), "complete.png");
    // 3725 s are 62 minutes and 5 seconds; the hours are dropped.
    EXPECT_EQ(CCBStatView::timeText(3725), "2;5<");
    EXPECT_EQ(CCBStatView::timeText(59), "0;59<");
}

// One character stands 303 right of the first place; the fourth starts a second row 113 down, and then the
// numbers are not raised by the row the panels leave free.
TEST_F(ChapterStatView, PanelsLieInRowsOfThreeAndTheNumbersRiseWhenOneRowIsEnough) {
    // Both places are read before the refresh, so they stand for the layout before the numbers are
    // raised.
    const engine::Point first = memberPosition("statPlayer1");
    const engine::Point coin = memberPosition("statNum1");
    pb::FightItem one = wonItem(1, 0);
    view->refreshViewBy(&one);
    ASSERT_EQ(view->getPanels().size(), 1u);
    EXPECT_FLOAT_EQ(view->getPanels()[0]->getPosition().x, first.x + 303);
    ASSERT_NE(view->getCoinNum(), nullptr);
    EXPECT_FLOAT_EQ(view->getCoinNum()->getPosition().y, coin.y + 113);

    // This view is not on the stage. The positions compared are relative to the parent, so the
    // places read from the first view still apply.
    engine::Ref<CCBStatView> four = CCBStatView::createView();
    pb::FightItem item = wonItem(4, 0);
    four->refreshViewBy(&item);
    ASSERT_EQ(four->getPanels().size(), 4u);
    EXPECT_FLOAT_EQ(four->getPanels()[1]->getPosition().x, first.x + 303);
    EXPECT_FLOAT_EQ(four->getPanels()[3]->getPosition().x, first.x);
    EXPECT_FLOAT_EQ(four->getPanels()[3]->getPosition().y, first.y - 113);
    EXPECT_FLOAT_EQ(four->getCoinNum()->getPosition().y, coin.y);
}

// Reward icons come one every six steps from step 61; the sixth ends the first row, the row move runs at the next
// reward step and the seventh icon follows it. However many icons there are, each is shown before the close button.
TEST_F(ChapterStatView, EveryRewardIconIsShownAndTheRowWrapsAfterTheSixth) {
    // 16 entries and the honor give 17 icons, enough to pass the end of the first row by far.
    pb::FightItem item = wonItem(1, 16);
    item.set_honor(5);
    view->refreshViewBy(&item);
    const std::vector<engine::Ref<engine::Node>>& icons = view->getShowing();
    ASSERT_EQ(icons.size(), 17u);
    const engine::Point rowStart = icons[0]->getPosition();
    EXPECT_FLOAT_EQ(icons[5]->getPosition().x, rowStart.x + 5 * 105);
    EXPECT_FLOAT_EQ(icons[6]->getPosition().x, rowStart.x);
    EXPECT_FLOAT_EQ(icons[6]->getPosition().y, rowStart.y - 100);
    // The row breaks once. Icon 12 is the seventh of the second row and stands at 6 * 105, not at
    // the start of a third row.
    EXPECT_FLOAT_EQ(icons[12]->getPosition().x, rowStart.x + 6 * 105);

    stepTo(61);
    EXPECT_TRUE(icons[0]->isVisible());
    EXPECT_FALSE(icons[1]->isVisible());
    // Icon 5 comes at 61 + 6 * 5 = 91. Step 97 is spent on the row move, so icon 6 waits until
    // 103.
    stepTo(91);
    EXPECT_TRUE(icons[5]->isVisible());
    stepTo(97);
    EXPECT_FALSE(icons[6]->isVisible());
    stepTo(103);
    EXPECT_TRUE(icons[6]->isVisible());
    // The row move costs one reward step, so icon 16 comes at 61 + 6 * (16 + 1) = 163. The close
    // button must still be hidden then.
    stepTo(61 + 6 * 17);
    for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_TRUE(icons[i]->isVisible()) << i;
    EXPECT_FALSE(view->isCloseShown());
    // One reward step after the last icon, at 169, the sequence is through, and the next frame
    // shows the button.
    stepTo(61 + 6 * 18);
    view->update(0.02f);
    EXPECT_TRUE(view->isCloseShown());
    EXPECT_TRUE(view->getCloseButton()->isVisible());
}

// A lost fight shows no panels, numbers or rewards; the three hints drop in at steps 37, 43 and 49 and the close
// button follows one frame after step 61.
TEST_F(ChapterStatView, ALostFightShowsItsHintsAndThenTheCloseButton) {
    pb::FightItem item;
    item.set_status(-2);
    item.set_grade(-2);
    item.set_coin(0);
    view->refreshViewBy(&item);
    EXPECT_TRUE(view->getPanels().empty());
    EXPECT_TRUE(view->getShowing().empty());
    EXPECT_EQ(view->getCoinNum(), nullptr);
    ASSERT_EQ(view->getHints().size(), 3u);
    stepTo(37);
    EXPECT_TRUE(view->getHints()[0]->isVisible());
    EXPECT_FALSE(view->getHints()[1]->isVisible());
    stepTo(49);
    EXPECT_TRUE(view->getHints()[2]->isVisible());
    stepTo(61);
    EXPECT_FALSE(view->isCloseShown());
    view->update(0.02f);
    EXPECT_TRUE(view->isCloseShown());
}

// The close button stands on the result's panel, not across its edge.
TEST_F(ChapterStatView, TheCloseButtonLiesOnThePanel) {
    const engine::Node* close = named(view, "butClose");
    ASSERT_NE(close, nullptr);
    const engine::Node* panel = nullptr;
    // The panel is taken to be the widest sprite beside the button. As both have the same parent,
    // their bounding boxes share one coordinate space and can be compared directly.
    for (const engine::Node* sibling : close->getParent()->getChildren()) {
        if (dynamic_cast<const engine::Sprite*>(sibling) &&
            (!panel || sibling->getContentSize().width > panel->getContentSize().width))
            panel = sibling;
    }
    ASSERT_NE(panel, nullptr);
    const engine::Rect box = close->boundingBox(), frame = panel->boundingBox();
    EXPECT_GE(box.minX(), frame.minX());
    EXPECT_LE(box.maxX(), frame.maxX());
    EXPECT_GE(box.minY(), frame.minY());
    EXPECT_LE(box.maxY(), frame.maxY());
}

// Two level-ups from 40 % to 25 %: 40 → 100 % (level + 1), 0 → 100 % (level + 1), 0 → 25 %, a second each.
// A level that needs no exp shows an empty bar.
TEST_F(ChapterStatView, TheExpBarRunsThroughEachLevelGained) {
    // Must come before setInfo, since the panel starts from the roster's level 5 and 40 of 100 exp
    // and runs towards the values passed in.
    setRoster(1, 5, 40, 100);
    engine::Ref<CCBStatPlayer> panel = CCBStatPlayer::createView();
    ASSERT_NE(panel, nullptr);
    panel->setInfo(characterOf(1, 7, 25, 100), 300);
    EXPECT_FLOAT_EQ(panel->getCurrentFraction(), 0.4f);
    EXPECT_EQ(panel->getPercentLabel()->getString(), "40%");
    EXPECT_EQ(panel->getLevelLabel()->getString(), "Lv 5");
    panel->doExpChangeAni();
    EXPECT_FLOAT_EQ(panel->getTargetFraction(), 1.0f);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) panel->update(0.02f);
    };
    // Frames of 0.02 s make 50 a second. The checks fall at 0.9, 1.1, 1.9 and 2.1 s, a little
    // before and after each level change, so rounding in the summed time cannot tip them. The last
    // run ends at 3.3 s, past the third second.
    run(45);
    EXPECT_EQ(panel->getShownLevel(), 5);
    run(10);
    EXPECT_EQ(panel->getShownLevel(), 6);
    EXPECT_LT(panel->getCurrentFraction(), 0.2f);
    run(40);
    EXPECT_EQ(panel->getShownLevel(), 6);
    run(10);
    EXPECT_EQ(panel->getShownLevel(), 7);
    EXPECT_FLOAT_EQ(panel->getTargetFraction(), 0.25f);
    run(60);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_FLOAT_EQ(panel->getCurrentFraction(), 0.25f);
    EXPECT_EQ(panel->getLevelLabel()->getString(), "Lv 7");

    // With 0 exp needed, the fraction cannot be had by dividing 40 by 0. Both the fraction and the
    // drawn width of the bar must be 0.
    setRoster(2, 5, 40, 0);
    engine::Ref<CCBStatPlayer> empty = CCBStatPlayer::createView();
    empty->setInfo(characterOf(2, 5, 30, 0), 0);
    EXPECT_FLOAT_EQ(empty->getCurrentFraction(), 0.0f);
    EXPECT_FLOAT_EQ(empty->getBar()->getTextureRect().size.width, 0.0f);
}

}  // namespace

/*
 * Tests the pieces of the battle HUD one by one. The width and threshold sums are called as static
 * functions without a stage; the panels, portraits, skill buttons and the support bar run on the
 * HudStage fixture. There a test sets units or world state by hand, calls the event method itself
 * and reads back states, overlays and positions. Some of what is shown follows only in an update,
 * so update(0) is called before such values are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "ccb/game/CCBAssistantView.h"
#include "ccb/game/CCBGameHpBar.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/game/UseSkillSprite.h"
#include "chapter/HudFixture.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "protocol/FightProto.pb.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"

namespace {

using hudtest::HudStage;

TEST(ChapterHpBar, HpIsCutToItsShareAndClampedAndMpFillsThreeBands) {
    struct HpCase {
        long long hp;
        int max;
        float width;
    };
    // The width is the HP's share of the maximum: 250 of 1000 on a bar of 100 gives 25. HP above
    // the maximum stops at 100 and negative HP at 0. A maximum of zero or less gives 0, whatever
    // the HP.
    for (const HpCase& c : {HpCase{1000, 1000, 100}, HpCase{250, 1000, 25}, HpCase{1500, 1000, 100},
                            HpCase{-20, 1000, 0}, HpCase{500, 0, 0}, HpCase{500, -3, 0}})
        EXPECT_FLOAT_EQ(CCBGameHpBar::hpWidth(100, c.hp, c.max), c.width) << c.hp << "/" << c.max;
    struct MpCase {
        int mp;
        float bands[3];
    };
    // Each band stands for 100 MP and is 80 wide when full. So 250 MP fill two bands and half of
    // the third, 80, 80 and 40, while 320 MP fill all three and the 20 left over are not drawn.
    for (const MpCase& c :
         {MpCase{250, {80, 80, 40}}, MpCase{150, {80, 40, 0}}, MpCase{320, {80, 80, 80}}, MpCase{0, {0, 0, 0}}}) {
        for (int band = 0; band < 3; ++band)
            EXPECT_FLOAT_EQ(CCBGameHpBar::bandWidth(c.mp, band), c.bands[band]) << c.mp << " band " << band;
    }
}

// The limit itself does not count as low: 300 of 1000 is exactly 30 per cent and stays normal, 299
// is low. The pair with a maximum of 10 shows that the share decides and not a fixed amount of HP.
TEST(ChapterPlayerIcon, LowHpStartsJustBelowThirtyPerCent) {
    EXPECT_FALSE(CCBGamePlayerIcon::isLowHp(300, 1000));
    EXPECT_TRUE(CCBGamePlayerIcon::isLowHp(299, 1000));
    EXPECT_FALSE(CCBGamePlayerIcon::isLowHp(3, 10));
    EXPECT_TRUE(CCBGamePlayerIcon::isLowHp(0, 10));
}

// The width is 204 times the gauge over its maximum: 50 of 100 gives 102, 1 of 3 gives 68, and 500
// of 100 is cut to 204. With the maximum of zero taken as one, a gauge of 1 is already full and a
// gauge of 0 stays empty, without a division by zero.
TEST(ChapterSupportBar, TheGaugeIsDrawnUpTo204PointsAndAMaximumOfZeroCountsAsOne) {
    EXPECT_EQ(CCBAssistantView::barWidthOf(50, 100), 102);
    EXPECT_EQ(CCBAssistantView::barWidthOf(500, 100), 204);
    EXPECT_EQ(CCBAssistantView::barWidthOf(0, 100), 0);
    EXPECT_EQ(CCBAssistantView::barWidthOf(0, 0), 0);
    EXPECT_EQ(CCBAssistantView::barWidthOf(1, 0), 204);
    EXPECT_EQ(CCBAssistantView::barWidthOf(1, 3), 68);
}

// Gives the tests below a suite name of their own; addMember and world come from the stage.
class ChapterHudPanel : public HudStage {};

TEST_F(ChapterHudPanel, AFallenMemberHandsTheSkillEffectToItsReserve) {
    Model* member = addMember(1, 1, 300);
    engine::Ref<Model> reserve = Model::create();
    reserve->setMonsterID(kPlayerModelBase + 4);
    reserve->initNewPlayer(1, static_cast<PLAYER_JOB>(4), 0);
    reserve->property().maxHp = 1000;
    reserve->setHP(1000);
    engine::Ref<CCBGameStatView> panel = CCBGameStatView::createView();
    ASSERT_NE(panel, nullptr);
    // The reserve is handed straight to the panel here; the next test lets the panel find it
    // through the world's lists instead.
    panel->initWith(member, reserve, 1);
    EXPECT_EQ(panel->getMemberIcon()->getState(), PLAYER_STATE_ACTIVE);
    EXPECT_EQ(panel->getReserveIcon()->getState(), PLAYER_STATE_WAITING);
    EXPECT_TRUE(panel->getReserveIcon()->getOverlay(PLAYER_STATE_WAITING)->isVisible());
    ASSERT_NE(panel->getMemberBar(), nullptr);
    ASSERT_NE(panel->getReserveBar(), nullptr);
    // No time passes in this call; it is made so that the effect takes its place by the active
    // portrait.
    panel->update(0);
    EXPECT_FLOAT_EQ(panel->getUseSkillSprite()->getPosition().x, 9);
    EXPECT_FALSE(panel->getUseSkillSprite()->getIntroEffect()->getFlipX());

    member->setHP(0);
    // checkDie runs on the unit before the panel is told, so the panel meets a member already
    // dealt with as fallen.
    member->checkDie();
    panel->changeToDieStatu(member);
    EXPECT_EQ(panel->getMemberIcon()->getState(), PLAYER_STATE_LEAVE);
    EXPECT_TRUE(panel->getMemberIcon()->getOverlay(PLAYER_STATE_LEAVE)->isVisible());
    EXPECT_EQ(panel->getReserveIcon()->getState(), PLAYER_STATE_ACTIVE);
    EXPECT_FALSE(panel->getReserveIcon()->getOverlay(PLAYER_STATE_WAITING)->isVisible());
    // The effect goes with the active unit: from x 9 on the member's side to x 231 on the
    // reserve's, where it is also mirrored.
    panel->update(0);
    EXPECT_TRUE(panel->getUseSkillSprite()->isVisible());
    EXPECT_FLOAT_EQ(panel->getUseSkillSprite()->getPosition().x, 231);
    EXPECT_FLOAT_EQ(panel->getUseSkillSprite()->getPosition().y, -9);
    EXPECT_TRUE(panel->getUseSkillSprite()->getIntroEffect()->getFlipX());
}

TEST_F(ChapterHudPanel, AnEmptyReserveSlotShowsEmptyAndAUnitArrivingThereGetsABar) {
    Model* member = addMember(2, 2, 300);
    engine::Ref<CCBGameStatView> panel = CCBGameStatView::createView();
    // A null reserve is allowed: the portrait goes to EMPTY with its picture hidden, and no
    // reserve bar is made until a unit arrives.
    panel->initWith(member, nullptr, 2);
    EXPECT_EQ(panel->getReserveIcon()->getState(), PLAYER_STATE_EMPTY);
    EXPECT_TRUE(panel->getReserveIcon()->getOverlay(PLAYER_STATE_EMPTY)->isVisible());
    EXPECT_FALSE(panel->getReserveIcon()->getIcon()->isVisible());
    EXPECT_EQ(panel->getReserveBar(), nullptr);

    engine::Ref<Model> reserve = Model::create();
    reserve->setMonsterID(kPlayerModelBase + 5);
    reserve->initNewPlayer(2, static_cast<PLAYER_JOB>(5), 0);
    // Positions count from one and the world's lists from zero, so position 2 is index 1.
    // playerDidChanged takes no unit, so the list must be filled before the call.
    world->units().reserves[1] = reserve;
    panel->playerDidChanged();
    EXPECT_EQ(panel->getReserveIcon()->getState(), PLAYER_STATE_WAITING);
    ASSERT_NE(panel->getReserveBar(), nullptr);
    EXPECT_EQ(panel->getReserveBar()->getModel(), reserve.get());
    EXPECT_TRUE(panel->getReserveBar()->isVisible());
    // A position left without anyone hides the panel.
    world->units().members[1] = nullptr;
    world->units().reserves[1] = nullptr;
    panel->playerDidChanged();
    EXPECT_FALSE(panel->isVisible());
    // The bar is hidden and not removed, so it can still be asked for after the position is empty.
    EXPECT_FALSE(panel->getMemberBar()->isVisible());
}

TEST_F(ChapterHudPanel, ASkillReleaseCoolsThePortraitDownOutsideAStory) {
    Model* member = addMember(1, 1, 300);
    engine::Ref<CCBGamePlayerIcon> icon = CCBGamePlayerIcon::createView();
    icon->initWith(member, 1, PLAYER_STATE_ACTIVE, 1);
    // The same release is sent twice, and only story mode differs: within a story the portrait
    // stays active, outside it starts cooling.
    world->setStoryMode(true);
    icon->skillDidRelease(member);
    EXPECT_EQ(icon->getState(), PLAYER_STATE_ACTIVE);
    world->setStoryMode(false);
    icon->skillDidRelease(member);
    EXPECT_EQ(icon->getState(), PLAYER_STATE_COOLING);
    icon->coolCompleted();
    EXPECT_EQ(icon->getState(), PLAYER_STATE_ACTIVE);
    // A unit that fell during its cool-down stays fallen.
    icon->skillDidRelease(member);
    // coolCompleted may turn only a cooling portrait back to active. If it ignored the present
    // state, a unit that fell meanwhile would look active again once its cool-down ran out.
    icon->changeState(PLAYER_STATE_LEAVE);
    icon->coolCompleted();
    EXPECT_EQ(icon->getState(), PLAYER_STATE_LEAVE);
}

TEST_F(ChapterHudPanel, TeamSkillButtonsSitAStepApartAndCoolDownTogether) {
    TeamSkillDataMgr::instance().loadDataFromFile();
    TeamSkillMgr::Status first, second;
    first.set_skillid(3);
    second.set_skillid(12);
    // The null in the middle is skipped and leaves no gap: the second button stands one step of
    // 105 from the first, not two steps at 210.
    engine::Ref<TeamSkillView> row = TeamSkillView::create({&first, nullptr, &second});
    ASSERT_EQ(row->getIcons().size(), 2u);
    EXPECT_FLOAT_EQ(row->getIcons()[0]->getPosition().x, 0);
    EXPECT_FLOAT_EQ(row->getIcons()[1]->getPosition().x, 105);
    EXPECT_EQ(row->getIcons()[1]->getSkillID(), 12);

    CCBTeamSkillIcon* icon = row->getIcons()[0];
    icon->setState(TEAM_SKILL_ICON_NO_MP);
    EXPECT_TRUE(icon->getOverlay(TEAM_SKILL_ICON_NO_MP)->isVisible());
    // No status for the skill: the overlays stay as they were.
    icon->setState(TEAM_SKILL_ICON_NONE);
    EXPECT_TRUE(icon->getOverlay(TEAM_SKILL_ICON_NO_MP)->isVisible());

    // This starts the animation and shows the bar on both buttons. Their state and overlay are
    // checked only after the update below, which sets them to cooling.
    row->coolTimeAni();
    for (const auto& button : row->getIcons()) {
        EXPECT_TRUE(button->isAnimating());
        EXPECT_TRUE(button->getCoolTimeBar()->isVisible());
    }
    row->update(0);
    for (const auto& button : row->getIcons()) {
        EXPECT_EQ(button->getState(), TEAM_SKILL_ICON_COOLING);
        EXPECT_TRUE(button->getOverlay(TEAM_SKILL_ICON_COOLING)->isVisible());
    }
    // Ending the cool-down on one button stops its animation and hides its bar.
    icon->endCoolTime();
    EXPECT_FALSE(icon->isAnimating());
    EXPECT_FALSE(icon->getCoolTimeBar()->isVisible());
}

TEST_F(ChapterHudPanel, StartingTheSkillReadyEffectTwiceKeepsTheBurstRunning) {
    engine::Ref<UseSkillSprite> effect = UseSkillSprite::create();
    ASSERT_NE(effect->getIntroEffect(), nullptr);
    effect->playSkillAttackReadySpr();
    EXPECT_EQ(effect->getIntroEffect()->getState(), Sprite::State::kPlaying);
    effect->update();
    effect->update();
    // Two updates have carried the burst past frame 0, so a restart by the second play call would
    // show as a smaller index.
    const int frame = effect->getIntroEffect()->getCurrentFrameIndex();
    EXPECT_GT(frame, 0);
    effect->playSkillAttackReadySpr();
    EXPECT_EQ(effect->getIntroEffect()->getCurrentFrameIndex(), frame);
    // Once the burst reaches its end, the loop takes over.
    for (int i = 0; i < 20; ++i) effect->update();
    EXPECT_EQ(effect->getLoopEffect()->getState(), Sprite::State::kPlaying);
    // One stop call must leave both effects stopped, whichever of them was playing.
    effect->stopSkillAttackReadySpr();
    EXPECT_EQ(effect->getIntroEffect()->getState(), Sprite::State::kStopped);
    EXPECT_EQ(effect->getLoopEffect()->getState(), Sprite::State::kStopped);
}

TEST_F(ChapterHudPanel, SupportLevelsShowTheirMarks) {
    engine::Ref<CCBAssistantView> bar = CCBAssistantView::createView();
    ASSERT_NE(bar, nullptr);
    struct Step {
        int level;
        bool shown[3];
    };
    // The order matters, since one bar goes through all the steps: falling from 2 to 1 must hide
    // the second mark, rising from 1 to 3 must show two at once, and 0 must clear the marks and
    // stop the effect. A mark shows when its number, counted from 1, is not above the level.
    for (const Step& s : {Step{1, {true, false, false}}, Step{2, {true, true, false}}, Step{1, {true, false, false}},
                          Step{3, {true, true, true}}, Step{0, {false, false, false}}}) {
        bar->playPowerAniWith(s.level);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->getLevelIcon(i + 1)->isVisible(), s.shown[i]) << s.level << " " << i;
        EXPECT_EQ(bar->getPowerEffect()->getState(), s.level > 0 ? Sprite::State::kPlaying : Sprite::State::kStopped);
    }
}

// A call with nothing to call says why, on the scene the fight runs in: first the team without a support hero, then
// one whose gauge has not reached its first mark. Nothing is called either time.
TEST_F(ChapterHudPanel, ACallThatBringsNoHelpSaysWhy) {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    // The bar is not added to any scene, so its message can only reach this one by its being the
    // running scene.
    engine::Director::instance().runWithScene(scene);
    engine::Ref<CCBAssistantView> bar = CCBAssistantView::createView();
    ASSERT_NE(bar, nullptr);
    SupportSkillMgr& support = *SupportSkillMgr::instance();
    // The manager is shared by the whole process; emptying it makes sure the first call finds no
    // support hero.
    support.clean();
    // Looks the toast up anew at each call and gives an empty text when there is none, so a
    // missing toast fails the comparison and does not crash.
    const auto toastOf = [&]() -> std::string {
        auto* toast = dynamic_cast<ZNTextView*>(scene->getChildByTag(ViewHelper::kFadeToastTag));
        return toast ? toast->getText() : std::string();
    };
    bar->action(nullptr, 0);
    // rfind with a start of 0 can match only at the beginning, so this tests the prefix and the
    // message may go on after it.
    EXPECT_EQ(toastOf().rfind("No support hero fights beside this team", 0), 0u) << toastOf();
    pb::FightInfo fight;
    pb::ObjData* skill = fight.add_supportskillstatus();
    skill->set_id(3);
    skill->set_num(1);
    // Now a support hero is set but nothing has filled the gauge, so the second call must give the
    // other reason.
    support.setSkillStatus(&fight);
    bar->action(nullptr, 0);
    EXPECT_EQ(toastOf().rfind("The support gauge is not full yet", 0), 0u) << toastOf();
    EXPECT_EQ(support.getSupportLevel(), 0);
    // The skill and the toast are cleared away so that neither is carried into a later test.
    support.clean();
    scene->removeAllChildren();
}

}  // namespace

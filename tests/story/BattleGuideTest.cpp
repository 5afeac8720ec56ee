#include <gtest/gtest.h>

#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/drop/ItemObj.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "ccb/common/CCBGuideDialog.h"
#include "modes/chapter/ChapterRecords.h"
#include "story/GuideStage.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/SprAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

using S = BattleGuideMgr;
constexpr float kGround = 528;

// A tutorial fight on the sample field: three members, the drag marks at keys 87 and 89 and the screen-drag mark
// at 88, and the current sub-chapter's guide type as each test sets it.
class StoryBattleGuide : public storytest::GuideStage {
protected:
    void SetUp() override {
        GuideStage::SetUp();
        world = battletest::worldOnMap("field_1.m2");
        Camera& camera = Camera::instance();
        camera.setScreenSize({1066, 640});
        camera.setMapCamera(0, 0, 1);
        camera.updateViewRect();
        ChapterMgr::instance().setCurChapter(101);
        for (int slot = 1; slot <= 3; ++slot) addMember(slot, 200.0f * slot);
        ChapterObjMgr::instance().addLocation({600, kGround}, 87);
        ChapterObjMgr::instance().addLocation({700, kGround}, 88);
        ChapterObjMgr::instance().addLocation({900, kGround}, 89);
        GuideMgr::instance().setUserStatus(GuideMgr::USER_STATUS_FIRST);
    }
    void TearDown() override {
        ChapterObjMgr::instance().cleanLoactionData();
        world->cleanChapter();
        GuideStage::TearDown();
    }
    void setGuideType(int type) {
        if (SubChapter* sub = ChapterMgr::instance().getCurSubChapterData()) sub->mGuideType = type;
    }
    Model* addMember(int slot, float x) {
        engine::Ref<Model> unit = Model::create();
        unit->setMonsterID(kPlayerModelBase);
        unit->initNewPlayer(slot, PLAYER_JOB_1, 0);
        unit->property().maxHp = 1000;
        unit->setHP(1000);
        unit->changeState(MODEL_STATE_STAND);
        unit->setPosition(x, kGround);
        unit->setOnGround(true);
        world->units().members[static_cast<size_t>(slot - 1)] = unit;
        world->addModel(unit, false);
        return unit;
    }
    engine::Ref<Model> monster() {
        engine::Ref<Model> unit = world->createModel(1001, {800, kGround}, MODEL_TYPE_MONSTER, 0);
        unit->setHP(100);
        return unit;
    }
    // Frames of the battle scene's tutorial step with the scene's actions, until the state is reached.
    bool runTo(int state, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (guide.mGuideStep == state) return true;
            step();
        }
        return guide.mGuideStep == state;
    }
    void step() {
        frame();
        Camera::instance().update(storytest::kFrame);
        if (guide.isInGuide()) guide.updateGuide(storytest::kFrame);
    }
    Model* member(int slot) const { return world->getMyModel(slot); }

    BattleGuideMgr& guide = BattleGuideMgr::instance();
    World* world = nullptr;
};

TEST_F(StoryBattleGuide, GatesFollowTheState) {
    struct Case {
        int state;
        bool slot1, slot3, autoButton, camera, drag;
    };
    const Case cases[] = {
        {S::E_GS_NONE, true, true, true, true, true}, {4, true, true, false, false, false},
        {13, true, true, false, false, false},        {48, true, true, false, false, false},
        {57, true, true, false, false, false},        {40, false, true, false, false, false},
        {42, false, true, false, false, false},       {11, false, false, false, false, true},
        {18, false, false, false, false, true},       {55, false, false, false, false, true},
        {44, false, false, false, true, false},       {5, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        guide.mGuideStep = c.state;
        EXPECT_EQ(guide.canTouchPlayerButton(1), c.slot1) << c.state;
        EXPECT_EQ(guide.canTouchPlayerButton(3), c.slot3) << c.state;
        EXPECT_EQ(guide.canTouchAutoButton(), c.autoButton) << c.state;
        EXPECT_EQ(guide.canMoveCamera(), c.camera) << c.state;
        EXPECT_EQ(guide.canDragModel(), c.drag) << c.state;
    }
    guide.mGuideStep = 16;
    guide.mCanDragScreen = false;
    EXPECT_FALSE(guide.canMoveCamera());
    guide.mCanDragScreen = true;
    EXPECT_TRUE(guide.canMoveCamera());
    guide.mGuideStep = S::E_GS_NONE;
}

TEST_F(StoryBattleGuide, StartingPicksTheTutorialByChapterAndGuideType) {
    guide.startGuideBy(3);
    guide.startGuideBy(203);
    EXPECT_FALSE(logged("startGuideBy"));
    EXPECT_FALSE(guide.isGuide());

    setGuideType(3);  // neither form: a tutorial fight without a state
    guide.startGuideBy(1);
    EXPECT_TRUE(guide.isGuide());
    EXPECT_FALSE(guide.isInGuide());
    EXPECT_TRUE(member(1)->attack().noAttack);  // everyone is held all the same

    guide.cleanBattleGuide();
    EXPECT_FALSE(member(1)->attack().noAttack);
    setGuideType(2);
    guide.startGuideBy(1);
    EXPECT_EQ(guide.mGuideStep, S::E_GS_SHORT_START);
    ASSERT_NE(guide.hintSprite(1), nullptr);
    EXPECT_EQ(guide.hintSprite(1)->getState(), Sprite::State::kStopped);

    guide.cleanBattleGuide();
    log.clear();
    guide.startGuideBy(2);
    EXPECT_EQ(guide.mGuideStep, S::E_GS_START4);
    EXPECT_EQ(guide.mCurChaperGuide, S::TUTORIAL_CHAPTER_2);
    EXPECT_FALSE(logged("E_GS_START4"));  // the state is entered without its entry actions
    EXPECT_EQ(guide.hintSprite(1), nullptr);
}

// The long first-stage tutorial from the first frame to its end, one wrong drag included.
TEST_F(StoryBattleGuide, TheLongFormTeachesContactSkillCoinDragsAndTheScreen) {
    setGuideType(1);
    guide.startGuideBy(1);
    ASSERT_EQ(guide.mGuideStep, S::E_GS_START);
    for (int i = 0; i < 38; ++i) step();  // 1.27 s: still holding everyone back
    EXPECT_EQ(guide.mGuideStep, S::E_GS_START);
    ASSERT_TRUE(runTo(S::E_GS_INTRO, 3));
    auto* dialog = dynamic_cast<CCBGuideDialog*>(guide.existingGuideDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->mTouchToNext);
    EXPECT_EQ(guideEvents(), std::vector<std::string>{"Step_012=开始第一关教程"});
    step();
    EXPECT_EQ(guide.mGuideStep, S::E_GS_INTRO);  // waits for the tap
    dialog->nextStep(nullptr, 0);
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_WAIT_CONTACT);
    EXPECT_FALSE(member(1)->attack().noAttack);
    EXPECT_TRUE(member(1)->attack().skipOneAttack);
    member(1)->attack().skipOneAttack = false;  // the hero's AI met a monster
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_TOUCH_SKILL_BUTTON_WAIT);
    EXPECT_TRUE(member(1)->attack().noAttack);
    guide.mSkillUsed = true;
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_MONSTER1_DIE_WAIT);
    engine::Ref<Model> first = monster();
    guide.setMonster1(first.get());
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(guide.mGuideStep, S::E_GS_MONSTER1_DIE_WAIT);
    first->setHP(0);
    step();
    step();  // 6 passes in its first frame
    ASSERT_EQ(guide.mGuideStep, S::E_GS_ITEM_DROP_WAIT);
    engine::Ref<ItemObj> coin = ItemObj::initWithMoney(10, {650, kGround});
    guide.setMoneyObj(coin.get());
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_ITEM_INTRO);
    EXPECT_TRUE(coin->getFlash());
    EXPECT_TRUE(dialog->getTipsWindow()->isVisible());
    guide.guideNextStep();
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_ITEM_PICK_WAIT);
    EXPECT_TRUE(member(1)->motion().movable);
    coin->picked();
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_DRAG_INTRO);
    EXPECT_EQ(guide.getItemObj(), nullptr);
    ASSERT_TRUE(runTo(S::E_GS_DRAG_WAIT));  // the tip's entrance ends a second later
    EXPECT_TRUE(guide.canDragModel());
    EXPECT_EQ(guide.hintSprite(1)->getState(), Sprite::State::kPlaying);
    const engine::Point start = member(1)->getPosition();

    member(1)->setPosition(600 + 96, kGround);  // dropped just outside the mark: put back
    member(1)->setHP(10);
    step();
    EXPECT_EQ(guide.mGuideStep, S::E_GS_DRAG_WAIT);
    EXPECT_FLOAT_EQ(member(1)->getPosition().x, start.x);
    EXPECT_EQ(member(1)->getHP(), 1000);
    member(1)->setPosition(600 - 95, kGround);
    step();
    EXPECT_FLOAT_EQ(member(1)->getPosition().x, 600);
    ASSERT_EQ(guide.mGuideStep, S::E_GS_DRAG_DONE);
    step();  // the entrance of state 10 has ended long ago
    ASSERT_EQ(guide.mGuideStep, S::E_GS_TOUCH_SKILL_BUTTON_WAIT2);
    EXPECT_EQ(guide.hintSprite(1)->getState(), Sprite::State::kStopped);
    guide.mSkillUsed = true;
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_MONSTER2_DIE_WAIT);
    engine::Ref<Model> second = monster();
    guide.setMonster2(second.get());
    second->setHP(0);
    ASSERT_TRUE(runTo(S::E_GS_DRAG_SCREEN));
    step();
    EXPECT_TRUE(guide.canMoveCamera());
    Camera::instance().setX(700);
    step();
    ASSERT_TRUE(runTo(S::E_GS_DRAG_WAIT2));
    member(1)->setPosition(900, kGround);
    ASSERT_TRUE(runTo(S::E_GS_NONE));
    EXPECT_TRUE(logged("第十步，完成新手引导"));
    EXPECT_FALSE(guide.isGuide());
    EXPECT_FALSE(member(1)->attack().noAttack);
    EXPECT_EQ(guideEvents(),
              (std::vector<std::string>{"Step_012=开始第一关教程", "Step_014=第一关教程-拾起金币",
                                        "Step_015=第一关教程-第一次拖动完成", "Step_016=第一关教程-释放技能完成",
                                        "Step_017=第一关教程-拖动屏幕完成", "Step_018=第一关教程-第二次拖动完成"}));
}

TEST_F(StoryBattleGuide, TheDragMarkIsWiderInTheShortForm) {
    struct Case {
        int state;
        float offset;
        bool done;
    };
    const Case cases[] = {{11, 95, true},  {11, 96, false},  {11, 100, false}, {55, 100, true},
                          {55, 130, true}, {55, 131, false}, {55, -130, true}};
    for (const Case& c : cases) {
        guide.mGuideStep = c.state;
        guide.mDragPoint1 = {200, kGround};
        guide.mDragPoint2 = {600, kGround};
        member(1)->setPosition(600 + c.offset, kGround);
        EXPECT_EQ(guide.updateDragPlayerWait(member(1)), c.done) << c.state << " " << c.offset;
    }
    member(1)->changeState(MODEL_STATE_DRAG);  // still held by the finger: not judged
    guide.mGuideStep = 11;
    member(1)->setPosition(600, kGround);
    EXPECT_FALSE(guide.updateDragPlayerWait(member(1)));
    guide.mGuideStep = S::E_GS_NONE;
}

// A carry hint's hand starts where the state puts the hint, over the hero, and its last step ends at the mark
// where the drop is taken, however far the hero stands from it: the sample's hands travel 240 points (the first
// carry's) and 300 points (the second's) at scales 0.81 and 0.74, so the last step stands the sprite that much
// short of the mark.
TEST_F(StoryBattleGuide, ACarryHintsHandEndsAtTheMarkWhereTheDropIsTaken) {
    struct Case {
        int before;
        int hint;
        float heroX;
        float firstX, firstY;
        float lastX;
    };
    const Case cases[] = {
        {S::E_GS_DRAG_INTRO, 1, 200, 200, kGround - 70, 600 - 0.81f * 240},
        {S::E_GS_DRAG_INTRO, 1, 800, 800, kGround - 70, 600 - 0.81f * 240},
        {S::E_GS_DRAG_INTRO2, 2, 200, 200, kGround, 900 - 0.74f * 300},
        {S::E_GS_DRAG_INTRO2, 2, 650, 650, kGround, 900 - 0.74f * 300},
    };
    // The hints are read at the game's own scale, not from data cached at the fixture's.
    ConfigManager::instance()->setInverseContentScale(1.0f);
    ResourceManager::instance().releaseUnusedResource();
    setGuideType(1);
    guide.startGuideBy(1);
    for (const Case& c : cases) {
        member(1)->setPosition(c.heroX, kGround);
        guide.mGuideStep = c.before;
        guide.initNextStep();
        Sprite* hint = guide.hintSprite(c.hint);
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(hint->getCurrentAnimation(), nullptr);
        EXPECT_FLOAT_EQ(hint->getPosition().x, c.firstX) << c.hint << " " << c.heroX;
        EXPECT_FLOAT_EQ(hint->getPosition().y, c.firstY) << c.hint << " " << c.heroX;
        const int last = static_cast<int>(hint->getCurrentAnimation()->steps.size()) - 1;
        for (int i = 0; i < 60 && hint->getCurrentFrameIndex() != last; ++i) step();
        ASSERT_EQ(hint->getCurrentFrameIndex(), last);
        EXPECT_NEAR(hint->getPosition().x, c.lastX, 0.01f) << c.hint << " " << c.heroX;
        EXPECT_FLOAT_EQ(hint->getPosition().y, c.firstY) << c.hint << " " << c.heroX;
    }
    guide.cleanBattleGuide();
    ConfigManager::instance()->setInverseContentScale(0);
    ResourceManager::instance().releaseUnusedResource();
}

// The map dragged past its mark settles on the mark, not back where the camera started, and at once (the move
// takes a tenth of a second), however far past the mark a fling has carried it. The battle's zoom 1.1 and its
// limits (192 points of the map's sides unseen) make the difference: the camera's own x given as the screen
// centre's map x would send it back to the left limit. The map is wide enough for the view to pass the centre's
// map x, (700 + 533) / 1.1 = 1120.9.
TEST_F(StoryBattleGuide, TheMapDraggedPastItsMarkSettlesOnTheMark) {
    Camera& camera = Camera::instance();
    camera.setZ(1.1f);
    camera.setLeft(192);
    camera.setRight(3000 - 192);
    camera.setTop(96);
    camera.setBottom(2000);
    setGuideType(1);
    guide.startGuideBy(1);
    constexpr int kDetectedMovedAndSpare = 5;
    for (const float dragged : {750.0f, 1200.0f}) {
        guide.mGuideStep = S::E_GS_MONSTER2_DIE;
        guide.initNextStep();
        ASSERT_EQ(guide.mGuideStep, S::E_GS_DRAG_SCREEN);
        camera.stopMove();
        camera.setX(dragged);  // past the mark at 700
        for (int i = 0; i < kDetectedMovedAndSpare; ++i) step();
        EXPECT_TRUE(logged("拖屏完成"));
        EXPECT_NEAR(camera.getX(), 700, 0.01f) << "dragged to " << dragged;
        EXPECT_FALSE(camera.isMoving()) << "dragged to " << dragged;
    }
    guide.cleanBattleGuide();
    camera.setLeft(0);
    camera.setRight(0);
    camera.setTop(0);
    camera.setBottom(0);
}

// Without a coin the introduction shows nothing and the pick-up passes at once, so the hero can fight again.
TEST_F(StoryBattleGuide, WithoutACoinTheTutorialGoesOn) {
    guide.startGuideBy(1);
    guide.mGuideStep = S::E_GS_ITEM_DROP_WAIT;
    for (int i = 0; i < 145; ++i) step();  // 4.83 s: still waiting
    EXPECT_EQ(guide.mGuideStep, S::E_GS_ITEM_DROP_WAIT);
    ASSERT_TRUE(runTo(S::E_GS_ITEM_INTRO, 10));
    const auto* overlay = dynamic_cast<CCBGuideDialog*>(guide.existingGuideDialog());
    EXPECT_FALSE(overlay && overlay->getTipsWindow()->isVisible());
    ASSERT_TRUE(runTo(S::E_GS_DRAG_INTRO, 200));
}

TEST_F(StoryBattleGuide, TheChapterTwoTourAndTheThirdHerosSkill) {
    guide.startGuideBy(2);
    ASSERT_TRUE(runTo(S::E_GS_CAMERA_TOUR));
    ASSERT_TRUE(runTo(S::E_GS_TOUCH_SKILL_BUTTON_WAIT3));
    EXPECT_EQ(guideEvents(), std::vector<std::string>{"Step_031=第四关教程开始"});
    member(3)->setHP(0);
    step();
    EXPECT_EQ(member(3)->getHP(), 1000);  // restored in the frame it died
    // The second member has left the fight: the skill still completes the state.
    world->units().members[1] = nullptr;
    guide.mSkillUsed = true;
    step();
    ASSERT_EQ(guide.mGuideStep, S::E_GS_FOLLOW_MEMBER3);
    EXPECT_FALSE(member(1)->attack().noAttack);
    EXPECT_TRUE(member(3)->attack().noAttack);
    ASSERT_TRUE(runTo(S::E_GS_TOUCH_SKILL_BUTTON_WAIT4, 250));
    guide.mSkillUsed = true;
    ASSERT_TRUE(runTo(S::E_GS_MONSTER_HINT, 200));
    EXPECT_TRUE(guide.canMoveCamera());
    ASSERT_TRUE(runTo(S::E_GS_NONE, 200));
    EXPECT_EQ(guideEvents(),
              (std::vector<std::string>{"Step_031=第四关教程开始", "Step_032=第四关教程-第一次释放技能",
                                        "Step_033=第四关教程-第二次释放技能", "Step_034=第四关教程完成"}));
}

// The third member leaves while its skill is awaited: the tutorial ends, and the frame stops there.
TEST_F(StoryBattleGuide, AMissingThirdMemberEndsTheChapterTwoTutorial) {
    guide.startGuideBy(2);
    ASSERT_TRUE(runTo(S::E_GS_TOUCH_SKILL_BUTTON_WAIT3));
    world->units().members[2] = nullptr;
    guide.mSkillUsed = true;
    step();
    EXPECT_EQ(guide.mGuideStep, S::E_GS_NONE);
    EXPECT_FALSE(guide.isGuide());
    EXPECT_EQ(guideEvents(), std::vector<std::string>{"Step_031=第四关教程开始"});
}

// Nothing in the fight waits for the tutorial, so the fight may be decided while a state still waits for the player
// (the carry's, the chapter 2 map hint's): the tutorial then ends there, its tip and hands go and its units are let
// go, whether the team has won or lost.
TEST_F(StoryBattleGuide, AFightDecidedWhileAStateWaitsEndsTheTutorialAndClosesItsTip) {
    struct Case {
        int tutorial;
        int waiting;
        bool won;
    };
    const Case cases[] = {{1, S::E_GS_DRAG_WAIT, true}, {1, S::E_GS_DRAG_WAIT, false}, {2, S::E_GS_MONSTER_HINT, true}};
    for (const Case& c : cases) {
        setGuideType(1);
        guide.startGuideBy(c.tutorial);
        guide.mGuideStep = c.waiting - 2;
        guide.initNextStep();
        guide.initNextStep();
        ASSERT_EQ(guide.mGuideStep, c.waiting);
        step();
        ASSERT_EQ(guide.mGuideStep, c.waiting) << "the state does not wait";
        const engine::Node* tip = guide.existingGuideDialog()->getSpeechBox();
        ASSERT_TRUE(tip->isVisible()) << c.waiting;
        if (c.tutorial == 1) {
            ASSERT_NE(guide.hintSprite(1), nullptr);
        }
        (c.won ? world->flags().won : world->flags().lost) = true;
        step();
        EXPECT_EQ(guide.mGuideStep, S::E_GS_NONE) << c.waiting << " " << c.won;
        EXPECT_FALSE(guide.isGuide()) << c.waiting << " " << c.won;
        EXPECT_FALSE(tip->isVisible()) << c.waiting << " " << c.won;
        EXPECT_EQ(guide.hintSprite(1), nullptr) << c.waiting << " " << c.won;
        EXPECT_FALSE(member(1)->attack().noAttack) << c.waiting << " " << c.won;
        world->flags().won = world->flags().lost = false;
    }
}

TEST_F(StoryBattleGuide, CleaningLetsGoOfEverythingButTheOverlay) {
    setGuideType(1);
    guide.startGuideBy(1);
    engine::Ref<Model> m = monster();
    engine::Ref<ItemObj> coin = ItemObj::initWithMoney(10, {650, kGround});
    guide.setMonster1(m.get());
    guide.setMonster2(m.get());
    guide.setMonster3(m.get());
    guide.setItemObj(coin.get());
    guide.setDropBox(m.get());
    EXPECT_EQ(guide.getChestBox(), m.get());
    guide.getGuideDialog();
    guide.mGuideStep = 8;
    guide.setMoneyObj(nullptr);  // not a coin state: ignored
    EXPECT_EQ(guide.getItemObj(), coin.get());
    guide.cleanBattleGuide();
    EXPECT_TRUE(logged("release mMonster1"));
    for (Model* held : {guide.getMonster1(), guide.getMonster2(), guide.getMonster3(), guide.getChestBox()})
        EXPECT_EQ(held, nullptr);
    EXPECT_EQ(guide.getItemObj(), nullptr);
    EXPECT_EQ(guide.hintSprite(1), nullptr);
    EXPECT_NE(guide.existingGuideDialog(), nullptr);
    guide.setDropBox(m.get());  // no tutorial fight: not kept
    EXPECT_EQ(guide.getChestBox(), nullptr);
}

}  // namespace

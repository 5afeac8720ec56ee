// The battle tutorial's states: what each does when it is entered, what it waits for each frame, and what it does
// when it completes. The short first-stage form (45 to 57) runs the long form's state kShortFormOffset below it.
#include "app/common/GameCommon.h"
#include "battle/drop/ItemObj.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "player/UserData.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "story/GuideOverlay.h"
#include "ui/sprite/Sprite.h"

namespace {

using S = BattleGuideMgr;

// Waits in seconds, checked against the frame times summed in mTimeCounter.
constexpr float kStartWait = 1.3f;
constexpr float kChapter2StartWait = 1.5f;
constexpr float kTourPause = 0.3f;
constexpr float kFollowSeconds = 6;
constexpr float kSkillDoneWait = 3.3f;
constexpr float kMonsterHintSeconds = 4;
constexpr float kTourWidth = 1066;
constexpr float kTourSeconds = 0.5f;
constexpr float kTourBackSeconds = 1.0f;
constexpr engine::Point kSkillPointer{120, 150};
constexpr engine::Point kThirdSkillPointer{720, 150};
constexpr int kDragTargetKey = 87, kScreenDragKey = 88, kSecondDragTargetKey = 89;
constexpr float kHint1Scale = 0.81f, kHint2Scale = 0.74f;
constexpr int kEntranceTop = 2, kEntranceBottom = 6;

World* world() { return World::instance(); }
Model* member(int n) { return world() ? world()->getMyModel(n) : nullptr; }

void holdMember(Model* unit) {
    if (!unit) return;
    unit->attack().noAttack = true;
    unit->motion().movable = false;
}
void releaseMember(Model* unit) {
    if (!unit) return;
    unit->attack().noAttack = false;
    unit->motion().movable = true;
}
void holdAll() {
    if (world()) world()->setAllModelNotAttack();
}
void releaseAll() {
    if (world()) world()->resetAllModelNotAttack();
}
// Takes the key first, while the GuideMgr call takes the value first; the two are swapped here.
void event(const char* key, const char* value) {
    GuideMgr::instance().sendAnalyticsGuideEventAfterRegister(value, key);
}

void showHintAt(Sprite* hint, engine::Point at, float scale) {
    if (!hint) return;
    hint->setPosition(at);
    hint->setScale(scale, scale);
    hint->setCurrentAnimation(0, true, Sprite::kNoFollowUp);
}
void hideHint(Sprite* hint) {
    if (hint) hint->setState(Sprite::State::kStopped);
}

}  // namespace

// mGuideStep is written before enterState runs, because the entered state can end the tutorial at
// once through cleanBattleGuide, and a later write would undo that. The numbering does not
// separate the tutorials: 44 + 1 is 45, the start of the short form, so a last state has to be
// recognised by isDoneStep.
void BattleGuideMgr::initNextStep() {
    const int next = isDoneStep() ? E_GS_DONE : mGuideStep + 1;
    mGuideStep = next;
    enterState(next);
}

void BattleGuideMgr::updateGuide(float dt) {
    // Nothing in the fight waits for the tutorial: the heroes it does not hold fight on and may win (or lose) while
    // a state still waits for the player. The tutorial then ends as after its last state, and its tip, pointer and
    // hands go with it, so that none stays over the reward cards or the result.
    if (isInGuide() && world() && world()->isGameOver()) {
        engine::logDebug("the fight is over, the battle tutorial ends in state %d", mGuideStep);
        // cleanBattleGuide keeps the overlay, so the tip has to be taken off it separately.
        removeGuideView();
        cleanBattleGuide();
        return;
    }
    updateSprite(dt);
    if (!stepState(dt)) return;
    // Has to come before initNextStep: completeState picks its clean-up by mGuideStep, which still
    // names the state just finished.
    completeState();
    initNextStep();
}

namespace {

// A tip with its entrance: the speech box in the bottom-right corner, brought in from the left.
void tip(BattleGuideMgr& mgr, const char* file, int entrance) {
    GuideOverlay* dialog = mgr.getGuideDialog();
    if (!dialog) return;
    dialog->initWithImage(GameCommon::getCcbResroucePath(GuideMgr::kTipFolder, file).c_str(), 4, true, false);
    mgr.startGuideHintAni(dialog->getSpeechBox(), entrance);
}

// Uses an overlay that exists already and makes none, so it has to follow tip, which fetches it
// through getGuideDialog.
void pointer(BattleGuideMgr& mgr, engine::Point at) {
    if (GuideOverlay* dialog = mgr.existingGuideDialog()) dialog->setGuideImagePoint(at, 0);
}

// The flag is cleared before the player is asked, so an earlier skill does not count. The hold
// taken here is given back by releaseAll in completeState.
void skillTip(BattleGuideMgr& mgr) {
    mgr.mSkillUsed = false;
    holdAll();
    tip(mgr, UserData::instance()->getGender() == 0 ? "tipsvv_15_5.png" : "tipsvv_15_8.png", kEntranceBottom);
    pointer(mgr, kSkillPointer);
}

}  // namespace

// The short form shares the long form's cases by subtracting 44: state 48 becomes 4 and 55 becomes
// 11. Its last state, 57, becomes 13, so cases 14 to 19 belong to the long form alone.
void BattleGuideMgr::enterState(int state) {
    const bool shortForm = state >= E_GS_SHORT_START && state <= E_GS_SHORT_LAST;
    const int base = shortForm ? state - kShortFormOffset : state;
    Model* first = member(1);
    switch (base) {
        case E_GS_NONE:
        case E_GS_DONE:
            engine::logDebug("第十步，完成新手引导");
            cleanBattleGuide();
            engine::logDebug("Guide nextStep is E_GS_NONE || E_GS_DONE");
            return;
        case E_GS_INTRO:
            if (!first) return cleanBattleGuide();
            // A request left over from before would satisfy stepState at its first check, and the
            // tip would vanish unread.
            mNextRequested = false;
            tip(*this, "tipsvv_15_1.png", kEntranceTop);
            if (GuideOverlay* dialog = existingGuideDialog()) {
                dialog->mTouchToNext = true;
                dialog->addClickTips();
            }
            return event("Step_012", "开始第一关教程");
        case E_GS_WAIT_CONTACT:
            // The same flag ends the state: stepState waits for as long as skipOneAttack stays
            // set, and passes at once when the hero is absent.
            if (first) first->attack().skipOneAttack = true;
            return;
        case E_GS_TOUCH_SKILL_BUTTON_WAIT:
            engine::logDebug("111 初始化，等待点击放必杀");
            return skillTip(*this);
        case E_GS_MONSTER1_DIE_WAIT:
            return engine::logDebug("初始化，等待怪物1死亡");
        case E_GS_MONSTER1_DIE:
            // No tip comes in here whose entrance could raise the flag, yet stepState waits for
            // it, so it is raised by hand and the state passes at its next check.
            mAniDone = true;
            holdMember(first);
            return engine::logDebug("初始化，怪物1死亡");
        case E_GS_ITEM_DROP_WAIT:
            holdMember(first);
            return engine::logDebug("初始化，等待金币掉落");
        case E_GS_ITEM_INTRO:
            engine::logDebug("初始化，金币介绍界面，等待点击下一步");
            return initIntroView();
        case E_GS_ITEM_PICK_WAIT:
            // Gives back movement alone: the hero can walk to the coin, while the attack hold
            // taken in E_GS_ITEM_DROP_WAIT is not lifted here.
            if (first) first->motion().movable = true;
            return engine::logDebug("初始化，等待拾取金币");
        case E_GS_DRAG_INTRO:
            holdMember(first);
            engine::logDebug("初始化，拖动介绍文字，等待动画结束");
            // The flag can still be raised from E_GS_MONSTER1_DIE; unless it is cleared before the
            // tip comes in, the wait for the entrance would be over at the first check.
            mAniDone = false;
            return tip(*this, "tipsvv_15_4.png", kEntranceBottom);
        case E_GS_DRAG_WAIT: {
            engine::logDebug("初始化，等待拖动角色");
            if (first) mDragPoint1 = first->getPosition();
            mDragPoint2 = ChapterObjMgr::instance().getLocation(kDragTargetKey);
            // With the hero at (300, 200) the hint stands at (310, 160) in the short form and at
            // (300, 130) in the long one.
            const engine::Point at = shortForm ? engine::Point{mDragPoint1.x + 10, mDragPoint1.y - 40}
                                               : engine::Point{mDragPoint1.x, mDragPoint1.y - 70};
            return showCarryHint(1, at, kHint1Scale);
        }
        case E_GS_DRAG_DONE:
        case E_GS_DRAG_DONE2:
            // The second drag lets the units go on entry, without waiting for the clean-up in
            // completeState; the hold it ends was taken in E_GS_DRAG_SCREEN. The first drag
            // releases nothing here.
            if (base == E_GS_DRAG_DONE2) {
                releaseAll();
                releaseMember(first);
            }
            return engine::logDebug("初始化，停止播放动画");
        case E_GS_TOUCH_SKILL_BUTTON_WAIT2:
            engine::logDebug("初始化，等待点击放必杀");
            return skillTip(*this);
        case E_GS_MONSTER2_DIE_WAIT:
            return engine::logDebug("初始化，等待怪物2死亡");
        case E_GS_MONSTER2_DIE:
            return engine::logDebug("初始化，怪物2死亡");
        case E_GS_DRAG_SCREEN: {
            engine::logDebug("初始化，拖屏");
            mDragScreenX = ChapterObjMgr::instance().getLocation(kScreenDragKey).x;
            holdAll();
            tip(*this, "tipsvv_15_6.png", kEntranceBottom);
            const engine::Point centre = GameCommon::getCenter();
            // Hints are drawn inside the camera's map transform, so a point chosen on the screen,
            // 160 off the centre in y, is converted to map coordinates first.
            return showHintAt(hintSprite(3), Camera::instance().screenToMap({centre.x, centre.y - 160}), 1);
        }
        case E_GS_DRAG_INTRO2:
            engine::logDebug("初始化，拖动介绍文字，等待动画结束");
            return tip(*this, "tipsvv_15_7.png", kEntranceBottom);
        case E_GS_DRAG_WAIT2:
            engine::logDebug("初始化，等待拖动角色");
            if (first) mDragPoint1 = first->getPosition();
            mDragPoint2 = ChapterObjMgr::instance().getLocation(kSecondDragTargetKey);
            engine::logDebug("E_GS_DRAG_WAIT2 1111 point2 = %f, mDragPoint1.x = %f", mDragPoint2.x, mDragPoint1.x);
            return showCarryHint(2, mDragPoint1, kHint2Scale);
        default:
            // Gets the raw state, not base. E_GS_START and its short twin, 45, also land here and
            // match no case, so they are entered without any action.
            return enterChapter2State(state);
    }
}

void BattleGuideMgr::enterChapter2State(int state) {
    Model* first = member(1);
    Model* third = member(3);
    Camera& camera = Camera::instance();
    switch (state) {
        case E_GS_START4:
            engine::logDebug("初始化，E_GS_START4");
            if (!first || !third) return cleanBattleGuide();
            mAniDone = true;
            return;
        case E_GS_CAMERA_TOUR:
            if (!first || !third) return cleanBattleGuide();
            // E_GS_START4 ends with the counter above 1.5; carried over, it would already exceed
            // the 0.3 pause, and the camera would turn back as soon as it arrived.
            mTimeCounter = 0;
            mSavedCameraX = camera.getX();
            // The target x shrinks as the camera's z grows: 1066 at z 1, 533 at z 2. The x to
            // return to is saved above, before the camera leaves it.
            camera.moveCameraToX(kTourWidth / camera.getZ(), kTourSeconds);
            return event("Step_031", "第四关教程开始");
        case E_GS_CAMERA_BACK:
            return camera.moveCameraToX(mSavedCameraX, kTourBackSeconds);
        case E_GS_TOUCH_SKILL_BUTTON_WAIT3:
        case E_GS_TOUCH_SKILL_BUTTON_WAIT4:
            engine::logDebug(state == E_GS_TOUCH_SKILL_BUTTON_WAIT3 ? "初始化，E_GS_TOUCH_SKILL_BUTTON_WAIT3"
                                                                    : "初始化，等待点击放必杀");
            // At the second request the flag is still true from the first, and waitThirdSkill
            // would take that for a new skill.
            mSkillUsed = false;
            tip(*this, state == E_GS_TOUCH_SKILL_BUTTON_WAIT3 ? "tipsvv_18_1.png" : "tipsvv_18_2.png", kEntranceTop);
            return pointer(*this, kThirdSkillPointer);
        case E_GS_FOLLOW_MEMBER3:
            if (world()) world()->lockCameraTo(third);
            return;
        case E_GS_MONSTER_HINT:
            engine::logDebug("初始化，E_GS_MONSTER_HINT");
            mCanDragScreen = true;
            mNextRequested = false;
            mTimeCounter = 0;
            return tip(*this, "tipsvv_18_3.png", kEntranceTop);
        default:
            return;
    }
}

namespace {

// The timed states: hold or not, count, and pass strictly after the wait.
bool timerPassed(BattleGuideMgr& mgr, float dt, float wait) {
    // The counter is shared by the timed states and is not reset here; resets are placed in state
    // entries and in completeState. With a wait of 1.5 and frames of 0.25, the sixth frame brings
    // exactly 1.5 and does not pass; the seventh, at 1.75, does.
    mgr.mTimeCounter += dt;
    return mgr.mTimeCounter > wait;
}

}  // namespace

// Uses the same mapping as enterState. Outside a tutorial E_GS_NONE falls through to the default
// of stepChapter2State, which returns false, so no state is completed or entered.
bool BattleGuideMgr::stepState(float dt) {
    const bool shortForm = mGuideStep >= E_GS_SHORT_START && mGuideStep <= E_GS_SHORT_LAST;
    const int base = shortForm ? mGuideStep - kShortFormOffset : mGuideStep;
    Model* first = member(1);
    switch (base) {
        case E_GS_START:
            holdAll();
            return timerPassed(*this, dt, kStartWait);
        case E_GS_INTRO:
            return mNextRequested;
        case E_GS_WAIT_CONTACT:
            return !first || !first->attack().skipOneAttack;
        case E_GS_TOUCH_SKILL_BUTTON_WAIT:
        case E_GS_TOUCH_SKILL_BUTTON_WAIT2:
            return updateTouchPlayerButtonWait();
        case E_GS_MONSTER1_DIE_WAIT:
            return updateMonster1Die();
        case E_GS_MONSTER1_DIE:
            engine::logDebug("第三步，111111");
            return mAniDone;
        case E_GS_ITEM_DROP_WAIT:
            return updateWaitItemDrop(dt);
        case E_GS_ITEM_INTRO:
            return updateItemIntroView(dt);
        // Without a coin there is nothing to pick up, and waiting for one would keep the hero from attacking
        // for the rest of the fight: the state passes at once.
        case E_GS_ITEM_PICK_WAIT:
            return !mItemObj || mItemObj->hasPicked();
        case E_GS_DRAG_INTRO:
        case E_GS_DRAG_DONE:
        case E_GS_MONSTER2_DIE:
        case E_GS_DRAG_INTRO2:
        case E_GS_DRAG_DONE2:
            return mAniDone;
        case E_GS_DRAG_WAIT:
        case E_GS_DRAG_WAIT2:
            return updateDragPlayerWait(first);
        case E_GS_MONSTER2_DIE_WAIT:
            return updateMonster2Die();
        case E_GS_DRAG_SCREEN:
            return updateDragScreen(dt);
        default:
            return stepChapter2State(dt);
    }
}

bool BattleGuideMgr::stepChapter2State(float dt) {
    Camera& camera = Camera::instance();
    switch (mGuideStep) {
        case E_GS_START4:
            holdAll();
            return timerPassed(*this, dt, kChapter2StartWait);
        case E_GS_CAMERA_TOUR:
            // The order matters: while the camera moves the right side is not evaluated, so the
            // 0.3 s pause counts from its arrival.
            return !camera.isMoving() && timerPassed(*this, dt, kTourPause);
        case E_GS_CAMERA_BACK:
            return !camera.isMoving();
        case E_GS_TOUCH_SKILL_BUTTON_WAIT3:
            return waitThirdSkill(true);
        case E_GS_FOLLOW_MEMBER3:
            return timerPassed(*this, dt, kFollowSeconds);
        case E_GS_TOUCH_SKILL_BUTTON_WAIT4:
            return waitThirdSkill(false);
        case E_GS_SKILL_DONE:
            return timerPassed(*this, dt, kSkillDoneWait);
        case E_GS_MONSTER_HINT:
            return timerPassed(*this, dt, kMonsterHintSeconds);
        default:
            return false;
    }
}

// The third hero's skill: the first time the others fight on while the third is held for the camera to follow;
// the second time everyone fights. The third hero cannot die while the tutorial waits for it.
bool BattleGuideMgr::waitThirdSkill(bool firstTime) {
    Model* third = member(3);
    if (firstTime && (!member(1) || !third)) {
        cleanBattleGuide();
        // False keeps updateGuide from completing and advancing a tutorial that has just been
        // ended.
        return false;
    }
    if (mSkillUsed) {
        if (firstTime) {
            releaseMember(member(1));
            releaseMember(member(2));
            holdMember(third);
        } else {
            releaseAll();
        }
        removeGuideView();
        if (firstTime) {
            event("Step_032", "第四关教程-第一次释放技能");
        } else {
            event("Step_033", "第四关教程-第二次释放技能");
        }
    }
    // Also runs in the frame the skill is used. The null check is needed for the second wait,
    // which does not end the tutorial when the third hero is missing.
    if (third && third->isDie()) third->recover();
    return mSkillUsed;
}

void BattleGuideMgr::completeState() {
    const bool shortForm = mGuideStep >= E_GS_SHORT_START && mGuideStep <= E_GS_SHORT_LAST;
    const int base = shortForm ? mGuideStep - kShortFormOffset : mGuideStep;
    switch (base) {
        // E_GS_INTRO gives back the hold that E_GS_START took, the skill wait the one from
        // skillTip.
        case E_GS_INTRO:
        case E_GS_TOUCH_SKILL_BUTTON_WAIT:
            removeGuideView();
            return releaseAll();
        case E_GS_ITEM_INTRO:
            return removeGuideView();
        case E_GS_ITEM_PICK_WAIT:
            setItemObj(nullptr);
            return event("Step_014", "第一关教程-拾起金币");
        case E_GS_DRAG_DONE:
            removeGuideView();
            // The number has to match the hint shown on entry: 1 for the first carry, 2 for the
            // second, 3 for the screen drag.
            hideHint(hintSprite(1));
            return event("Step_015", "第一关教程-第一次拖动完成");
        case E_GS_TOUCH_SKILL_BUTTON_WAIT2:
            removeGuideView();
            releaseAll();
            return event("Step_016", "第一关教程-释放技能完成");
        case E_GS_DRAG_SCREEN:
            removeGuideView();
            hideHint(hintSprite(3));
            return event("Step_017", "第一关教程-拖动屏幕完成");
        case E_GS_DRAG_DONE2:
            removeGuideView();
            hideHint(hintSprite(2));
            releaseMember(member(1));
            return event("Step_018", "第一关教程-第二次拖动完成");
        case E_GS_FOLLOW_MEMBER3:
            // The counter is above 6 here and E_GS_SKILL_DONE does not reset it on entry; left
            // alone, it would pass that state's 3.3 s wait in the first frame.
            mTimeCounter = 0;
            if (world()) world()->cancelLockCamera();
            return;
        case E_GS_SKILL_DONE:
            mTimeCounter = 0;
            return event("Step_034", "第四关教程完成");
        case E_GS_MONSTER_HINT:
            mTimeCounter = 0;
            removeGuideView();
            return engine::logDebug("2222，E_GS_MONSTER_HINT");
        default:
            return;
    }
}

/*
 * Drives the guided battles of two tutorial chapters as a step machine: mGuideStep says where the
 * lesson stands, and the touch, camera and drag queries answer from it what the player may do.
 * startGuideBy picks the opening step and then loads the hint sprites; the update functions return
 * true when a step's wait is over; cleanBattleGuide returns to no step and lets go of the battle
 * objects. Hints advance in updateSprite and appear in drawSprite, which draws only in the steps
 * that ask for a drag. The battle objects are held by reference, so they stay valid while a step
 * still looks at them.
 */
#include "story/BattleGuideMgr.h"

#include <cmath>
#include <optional>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "battle/drop/ItemObj.h"
#include "battle/touch/MapTouchHandler.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "modes/chapter/ChapterMgr.h"
#include "modes/chapter/ChapterRecords.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/GuideOverlay.h"
#include "ui/sprite/Frame.h"
#include "ui/sprite/SprAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

// Greatest distance in x from the drop point that still counts as a hit. With the drop point at
// 600, an x strictly between 504 and 696 is accepted; the short form's tolerance widens that to
// between 469 and 731.
constexpr float kDragTolerance = 96;
constexpr float kShortDragTolerance = 131;
constexpr float kEntranceSeconds = 0.4f;
constexpr float kEntranceWait = 0.6f;
constexpr engine::Point kEntranceStart{-460, 90};  // from the screen centre
constexpr float kScreenDragSeconds = 0.1f;
// Serves two waits: the longest wait for a coin to drop, and the time the coin's tip stands before
// the lesson goes on by itself.
constexpr float kCoinWaitSeconds = 5;
constexpr engine::Point kCoinTipShift{-60, -40};
// The carry's mark is the tutorial's pointer arrow, its fingertip (the frame's mount point) on the drop place.
constexpr const char* kCarryMarkFile = "arrow.spr";
constexpr int kFingertipPoint = 0;

// Where a tip's entrance ends, by type.
engine::Point entranceTarget(int type) {
    switch (type) {
        case 1:
            return {0, 460};
        case 2:
            return {40, 460};
        case 3:
            return {60, 460};
        case 4:
            return {60, 0};
        case 5:
            return {20, 0};
        case 6:
            return {140, -30};
        default:
            return {0, 0};
    }
}

// Setting the object already held changes nothing; another object replaces the held reference, and
// null lets it go.
template <class T>
void hold(engine::Ref<T>& field, T* object) {
    if (field.get() == object) return;
    field = object;
}

// Hiding a hint means stopping its sprite, since drawSprite passes over stopped ones. Null is
// accepted, so callers need not check whether the hint was loaded.
void showHint(Sprite* hint, bool shown) {
    if (!hint) return;
    if (shown) {
        hint->setCurrentAnimation(0, true, Sprite::kNoFollowUp);
    } else {
        hint->setState(Sprite::State::kStopped);
    }
}

// The x of the hand (the first piece) in the step that ends the hint's animation, in the file's points.
float lastHandX(const Sprite& hint) {
    const SprAnimation* animation = hint.getCurrentAnimation();
    if (!animation || animation->steps.empty()) return 0;
    const Frame* last = hint.getFrameFromSpriteFramePart(animation->steps.back().frameNumber);
    return last && !last->pieces.empty() ? last->pieces.front().x : 0;
}

// The fingertip of a frame of the arrow, in the file's points; the origin when the frame marks none.
engine::Point fingertip(const Frame* frame) {
    const DirectedPosition* tip = frame ? frame->getDirectedPosition(kFingertipPoint) : nullptr;
    return tip ? engine::Point(tip->x, tip->y) : engine::Point();
}

// The fingertip of the arrow's first step: the arrow stands with it on its target and bobs back from there.
engine::Point restingFingertip(const Sprite& arrow) {
    const SprAnimation* animation = arrow.getCurrentAnimation();
    if (!animation || animation->steps.empty()) return {};
    return fingertip(arrow.getFrameFromSpriteFramePart(animation->steps.front().frameNumber));
}

// Shown and hidden at once: animation 0 is already chosen, and the hint waits stopped until a step
// shows it.
engine::Ref<Sprite> makeHint(const char* file) {
    engine::Ref<Sprite> hint = Sprite::createWithFile(file);
    showHint(hint.get(), true);
    showHint(hint.get(), false);
    return hint;
}

// The reference lives in a function static, so destroyInstance can empty it and a later instance()
// makes a new manager with fresh state.
engine::Ref<BattleGuideMgr>& theBattleGuideMgr() {
    static engine::Ref<BattleGuideMgr> mgr;
    return mgr;
}

}  // namespace

BattleGuideMgr& BattleGuideMgr::instance() {
    engine::Ref<BattleGuideMgr>& mgr = theBattleGuideMgr();
    if (!mgr) mgr = engine::Ref<BattleGuideMgr>(new BattleGuideMgr());
    return *mgr;
}

void BattleGuideMgr::destroyInstance() { theBattleGuideMgr() = nullptr; }

BattleGuideMgr::BattleGuideMgr() = default;

// The overlay can be kept alive by its scene after the manager is gone, so it is taken out and its
// way back here is cut. The delegate is cleared only while it still points to this object, which
// leaves one set by somebody else in place.
BattleGuideMgr::~BattleGuideMgr() {
    if (!mGuideDialog) return;
    if (mGuideDialog->getDelegate() == this) mGuideDialog->setDelegate(nullptr);
    mGuideDialog->removeFromParent();
}

void BattleGuideMgr::setMonster1(Model* monster) { hold(mMonster1, monster); }
void BattleGuideMgr::setMonster2(Model* monster) { hold(mMonster2, monster); }
void BattleGuideMgr::setMonster3(Model* monster) { hold(mMonster3, monster); }
void BattleGuideMgr::setItemObj(ItemObj* coin) { hold(mItemObj, coin); }
void BattleGuideMgr::setChestBox(Model* box) { hold(mChestBox, box); }

// Takes a coin only in the two steps that wait for a drop. A coin from any other moment would make
// updateWaitItemDrop pass at once, as that only asks whether one is held.
void BattleGuideMgr::setMoneyObj(ItemObj* coin) {
    if (mGuideStep != E_GS_ITEM_DROP_WAIT && mGuideStep != E_GS_SHORT_ITEM_DROP_WAIT) return;
    engine::logDebug("setMoneyObj =====");
    setItemObj(coin);
}

void BattleGuideMgr::setDropBox(Model* box) {
    if (mIsGuide) setChestBox(box);
}

Sprite* BattleGuideMgr::hintSprite(int n) const {
    switch (n) {
        case 1:
            return mHintSprite1.get();
        case 2:
            return mHintSprite2.get();
        case 3:
            return mHintSprite3.get();
        default:
            return nullptr;
    }
}

void BattleGuideMgr::startGuideBy(int chapterId) {
    if (chapterId == kIgnoredChapter || chapterId == kIgnoredEliteChapter) return;
    engine::logDebug("startGuideBy: index = %d", chapterId);
    mTimeCounter = 0;
    if (chapterId == TUTORIAL_FIRST_STAGE) {
        // The sub-chapter decides between the long and the short form. Without one, or with
        // another guide type, mGuideStep keeps the value it had.
        if (const SubChapter* sub = ChapterMgr::instance().getCurSubChapterData()) {
            if (sub->mGuideType == kLongForm) mGuideStep = E_GS_START;
            if (sub->mGuideType == kShortForm) mGuideStep = E_GS_SHORT_START;
        }
        mIsGuide = true;
        mCurChaperGuide = TUTORIAL_FIRST_STAGE;
    } else if (chapterId == TUTORIAL_CHAPTER_2) {
        // The state is set without its entry actions: the first frame checks for the members.
        mGuideStep = E_GS_START4;
        mIsGuide = true;
        mCurChaperGuide = TUTORIAL_CHAPTER_2;
    } else {
        mIsGuide = false;
    }
    if (World* world = World::instance()) world->setAllModelNotAttack();
    initSprite();
}

void BattleGuideMgr::initSprite() {
    if (mCurChaperGuide != TUTORIAL_FIRST_STAGE) return;
    mHintSprite1 = makeHint(mGuideStep == E_GS_START ? "novice1.spr" : "novice6.spr");
    mHintSprite2 = makeHint("novice3.spr");
    mHintSprite3 = makeHint("novice2.spr");
    mCarryMark = Sprite::createWithFile(kCarryMarkFile);
    if (mCarryMark) mCarryMark->setCurrentAnimation(0, true, Sprite::kNoFollowUp);
}

// Follows the frame now showing, so the point moves as the arrow bobs, while drawSprite places the
// arrow by the fingertip of its first step. There is no value unless a carry is being waited for.
std::optional<engine::Point> BattleGuideMgr::drawnCarryMark() const {
    if (!mCarryMark || !isWaitDragStep()) return std::nullopt;
    return mCarryMark->getDrawnPoint(fingertip(mCarryMark->getCurrentFrame()));
}

// Starts hint n with its hand at the given point, on its way to mDragPoint2, which must be set by
// then. The start and the scale are kept because updateSprite places the hint again after each
// advance. A number without a sprite changes nothing.
void BattleGuideMgr::showCarryHint(int n, engine::Point at, float scale) {
    Sprite* hint = hintSprite(n);
    if (!hint) return;
    mCarryHint = n;
    mCarryFrom = at;
    mCarryScale = scale;
    hint->setScale(scale, scale);
    hint->setCurrentAnimation(0, true, Sprite::kNoFollowUp);
    placeCarryHint();
}

// The hand is drawn at the sprite's position plus its piece's x at the sprite's scale; the position is chosen so
// that the hand has come the same share of the way to the mark as the piece has of the sprite's own travel.
void BattleGuideMgr::placeCarryHint() {
    Sprite* hint = hintSprite(mCarryHint);
    const Frame* frame = hint ? hint->getCurrentFrame() : nullptr;
    if (!frame || frame->pieces.empty()) return;
    const float travel = lastHandX(*hint);
    const float pieceX = frame->pieces.front().x;
    // A hand that ends at x 0 in its file has no travel to share out; 0 then avoids the division.
    const float share = travel == 0 ? 0 : pieceX / travel;
    // For example, from 100 to a mark at 400, with a travel of 200, the piece at 50 and scale 1.5:
    // the share is 0.25, the sprite goes to 100 + 75 - 75 = 100, and the hand is drawn at 100 +
    // 1.5 * 50 = 175, a quarter of the way.
    hint->setPosition({mCarryFrom.x + (mDragPoint2.x - mCarryFrom.x) * share - mCarryScale * pieceX, mCarryFrom.y});
}

// Logs where the hand is drawn in the first and the last step of the animation, and again only
// when that place has changed. An animation of a single step counts as the end, not the start.
void BattleGuideMgr::narrateHand(int n, const Sprite& hint) {
    const SprAnimation* animation = hint.getCurrentAnimation();
    if (!animation || animation->steps.empty() || n < 1 || n > 3) return;
    const int step = hint.getCurrentFrameIndex();
    const bool last = step == static_cast<int>(animation->steps.size()) - 1;
    if (step != 0 && !last) return;
    const std::optional<engine::Point> drawn = hint.getDrawnFirstPiece();
    if (!drawn) return;
    const engine::Point window = engine::Director::instance().convertDesignToView(*drawn);
    std::string place = std::to_string(std::lround(window.x)) + ", " + std::to_string(std::lround(window.y));
    // Two entries for each hint, start then end: the end of hint 2 is at (2 - 1) * 2 + 1 = 3. The
    // check of n above keeps the index between 0 and 5.
    std::string& narrated = mNarratedHands[static_cast<size_t>((n - 1) * 2 + (last ? 1 : 0))];
    if (narrated == place) return;
    engine::logDebug("tutorial hint %d hand %s at window (%s)", n, last ? "ends" : "starts", place.c_str());
    narrated = std::move(place);
}

// Ends the lesson and releases what it held of the battle. The overlay is not dropped here, as
// getGuideDialog uses it again. With the step back at E_GS_NONE the touch, camera and drag queries
// all allow the player's actions.
void BattleGuideMgr::cleanBattleGuide() {
    mCarryHint = 0;
    mNarratedHands = {};
    mGuideStep = E_GS_NONE;
    mSkillUsed = false;
    mStartGuideFight = false;
    mCurChaperGuide = TUTORIAL_NONE;
    mIsGuide = false;
    if (mMonster1) engine::logDebug("release mMonster1");
    mMonster1.reset();
    mMonster2.reset();
    mMonster3.reset();
    mHintSprite1.reset();
    mHintSprite2.reset();
    mHintSprite3.reset();
    mCarryMark.reset();
    mItemObj.reset();
    mChestBox.reset();
    // Lifts the bar on attacks that startGuideBy put on the models.
    if (World* world = World::instance()) world->resetAllModelNotAttack();
}

// Made once and then reused. When the overlay has no parent it joins the scene running now, which
// also covers a scene change that detached it. The view is reset at each call, so a tip never
// shows the remains of the one before; null comes back only when the overlay could not be made.
GuideOverlay* BattleGuideMgr::getGuideDialog() {
    if (!mGuideDialog) mGuideDialog = GuideOverlay::make();
    if (!mGuideDialog) return nullptr;
    if (!mGuideDialog->getParent()) {
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            scene->addChild(mGuideDialog.get(), kOverlayZOrder);
        mGuideDialog->setDelegate(this);
    }
    mGuideDialog->resetGuideDialogView();
    return mGuideDialog.get();
}

// The overlay stays in the scene for the next tip and only its view is reset. The request is
// cleared even without an overlay, so that one left from an old tip cannot end the next.
void BattleGuideMgr::removeGuideView() {
    mNextRequested = false;
    if (!mGuideDialog) return;
    mGuideDialog->resetGuideDialogView();
    mTimeCounter = 0;
}

// mAniDone stays false until aniDone is called at the end of the sequence; without animation the
// node is placed and the flag set at once.
void BattleGuideMgr::startGuideHintAni(engine::Node* node, int type, bool animated) {
    if (!node) return;
    mAniDone = false;
    const engine::Point target = entranceTarget(type);
    if (!animated) {
        node->setPosition(target);
        mAniDone = true;
        return;
    }
    const engine::Point centre = GameCommon::getCenter();
    node->setVisible(true);
    node->setPosition({centre.x + kEntranceStart.x, centre.y + kEntranceStart.y});
    // Opacity has to cascade, or the node's children would be fully visible while the node itself
    // fades in.
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    // The action belongs to the node, which can outlive the manager; through the weak reference a
    // late callback finds the manager gone and does nothing.
    engine::Weak<BattleGuideMgr> self(this);
    node->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(kEntranceSeconds, target),
                                                         engine::FadeIn::create(kEntranceSeconds)}),
                                  engine::DelayTime::create(kEntranceWait), engine::CallFunc::create([self] {
                                      if (BattleGuideMgr* alive = self.get()) alive->aniDone();
                                  })})
            .get());
}

void BattleGuideMgr::updateSprite(float dt) {
    for (Sprite* hint : {mHintSprite1.get(), mHintSprite2.get(), mHintSprite3.get()})
        if (hint) hint->update(dt);
    if (mCarryMark) mCarryMark->update(dt);
    // Comes after the sprites have advanced, because the place is worked out from the current
    // frame; placed earlier, the hand would be one update behind its picture.
    placeCarryHint();
}

bool BattleGuideMgr::isWaitDragStep() const {
    return mGuideStep == E_GS_DRAG_WAIT || mGuideStep == E_GS_DRAG_WAIT2 || mGuideStep == E_GS_SHORT_DRAG_WAIT;
}

bool BattleGuideMgr::isDoneStep() const {
    return mGuideStep == E_GS_DRAG_DONE2 || mGuideStep == E_GS_MONSTER_HINT || mGuideStep == E_GS_SHORT_LAST;
}

void BattleGuideMgr::drawSprite() {
    if (!isWaitDragStep() && mGuideStep != E_GS_DRAG_SCREEN) return;
    // While a carry waits, the mark stands where the hero is to be dropped, the hand's last place, which the hand
    // itself reaches only as it fades.
    if (mCarryMark && isWaitDragStep()) {
        const engine::Point tip = restingFingertip(*mCarryMark);
        // Shifts the sprite so that its fingertip, not its origin, falls on the drop place: with
        // the drop at x 500 and the tip at 20, the sprite stands at 480.
        mCarryMark->setPosition({mDragPoint2.x - tip.x, mDragPoint2.y - tip.y});
        mCarryMark->drawSprite();
    }
    for (int n = 1; n <= 3; ++n) {
        Sprite* hint = hintSprite(n);
        if (!hint || hint->getState() == Sprite::State::kStopped) continue;
        hint->drawSprite();
        narrateHand(n, *hint);
    }
}

// In two of the skill steps only slot 3 answers, and in the other listed steps any slot does. A
// step that is not listed blocks the buttons, so a new step that needs them has to be added here.
bool BattleGuideMgr::canTouchPlayerButton(int slot) const {
    switch (mGuideStep) {
        case E_GS_NONE:
        case E_GS_TOUCH_SKILL_BUTTON_WAIT:
        case E_GS_TOUCH_SKILL_BUTTON_WAIT2:
        case E_GS_SHORT_TOUCH_SKILL_BUTTON_WAIT:
        case E_GS_SHORT_LAST:
            return true;
        case E_GS_TOUCH_SKILL_BUTTON_WAIT3:
        case E_GS_TOUCH_SKILL_BUTTON_WAIT4:
            return slot == 3;
        default:
            return false;
    }
}

bool BattleGuideMgr::canTouchAutoButton() const { return mGuideStep == E_GS_NONE; }

// While the screen drag is being taught, the camera is free only once updateDragScreen has run and
// until the mark is reached.
bool BattleGuideMgr::canMoveCamera() const {
    if (mGuideStep == E_GS_NONE || mGuideStep == E_GS_MONSTER_HINT) return true;
    if (mGuideStep == E_GS_DRAG_SCREEN) return mCanDragScreen;
    return false;
}

bool BattleGuideMgr::canDragModel() const { return mGuideStep == E_GS_NONE || isWaitDragStep(); }

void BattleGuideMgr::resetDragWait(Model* model) {
    model->setPosition(mDragPoint1);
    model->recover();
}

// Polled while a hero is to be carried to mDragPoint2; true ends the wait. A missing hero also
// ends it, so the lesson cannot hang on one that is not there.
bool BattleGuideMgr::updateDragPlayerWait(Model* model) {
    if (!model) {
        engine::log("updateDragPlayerWait error model is nil");
        return true;
    }
    // Judged only once the hero has been let go and stands on the ground; before that its position
    // is not final.
    if (model->isOnGround() && model->getState() != MODEL_STATE_DRAG) {
        const float x = model->getPosition().x;
        if (x > mDragPoint1.x) engine::logDebug("updateDragPlayer1Wait: x = %f, targetX = %f", x, mDragPoint2.x);
        const float tolerance = mGuideStep == E_GS_SHORT_DRAG_WAIT ? kShortDragTolerance : kDragTolerance;
        if (mDragPoint2.x - tolerance < x && x < mDragPoint2.x + tolerance) {
            mTimeCounter = 0;
            engine::logDebug("拖角色1完成");
            // Snapped to the exact point, so the next step starts from a known place whatever the
            // tolerance let through.
            model->setPosition(mDragPoint2);
            return true;
        }
        resetDragWait(model);
        // After a miss the hero is back at the start and must stay there for the next try instead
        // of walking off.
        model->motion().movable = false;
    }
    // A hero who dies during the wait is put back and recovered, and the wait goes on.
    if (model->isDie()) resetDragWait(model);
    return false;
}

// Waits until the skill has been used, then lets the first member move and attack again. The
// member is recovered at each call, so damage does not wear it down while the player is still
// looking for the button.
bool BattleGuideMgr::updateTouchPlayerButtonWait() {
    Model* member = World::instance() ? World::instance()->getMyModel(1) : nullptr;
    if (mSkillUsed) {
        engine::logDebug("点击播放技能");
        if (member) {
            member->motion().movable = true;
            member->attack().noAttack = false;
        }
    }
    if (member) member->recover();
    return mSkillUsed;
}

bool BattleGuideMgr::updateDragScreen(float) {
    mCanDragScreen = true;
    Camera& camera = Camera::instance();
    if (camera.getX() < mDragScreenX) return false;
    engine::logDebug("拖屏完成");
    // The mark is compared with the camera's x, the view's left edge, but a move names the map x that is to come to
    // the screen centre: the mark is given as that x, so the view settles on the mark the player dragged it to
    // instead of running back to the left limit.
    camera.moveCameraToX((mDragScreenX + Camera::kHalfDesignWidth) / camera.getZ(), kScreenDragSeconds);
    mTimeCounter = 0;
    showHint(mHintSprite3.get(), false);
    mCanDragScreen = false;
    // The finger that dragged the screen may still be down; ending its touch keeps the rest of
    // that drag out of the next step.
    MapTouchHandler::instance().cancelCurTouch();
    return true;
}

// A monster that was never set counts as alive, so the step waits instead of passing; the second
// monster is treated the same way.
bool BattleGuideMgr::updateMonster1Die() {
    if (!mMonster1 || !mMonster1->isDie()) return false;
    engine::logDebug("怪物1死亡");
    return true;
}

bool BattleGuideMgr::updateMonster2Die() {
    if (!mMonster2 || !mMonster2->isDie()) return false;
    engine::logDebug("怪物2死亡");
    return true;
}

// Passes at once when a coin is held, otherwise after more than five seconds, so a battle without
// a drop does not stop the lesson. In the second case mItemObj is still null, and initIntroView
// then shows nothing.
bool BattleGuideMgr::updateWaitItemDrop(float dt) {
    if (mItemObj) return true;
    mTimeCounter += dt;
    if (mTimeCounter <= kCoinWaitSeconds) return false;
    mTimeCounter = 0;
    return true;
}

void BattleGuideMgr::initIntroView() {
    if (!mItemObj) return;
    const engine::Point screen = Camera::instance().mapToScreen(mItemObj->getPosition());
    // The tip stands beside the coin: one seen at 500, 300 on the screen gets its tip at 440, 260.
    engine::Point point{screen.x + kCoinTipShift.x, screen.y + kCoinTipShift.y};
    mItemObj->setFlash(true);
    mTimeCounter = 0;
    // Cleared before the tip opens, or a request left from an earlier one would close it on the
    // first update.
    mNextRequested = false;
    if (GuideOverlay* dialog = getGuideDialog()) dialog->initBattleViewGuide(point);
}

// Ends on the player's request or after more than five seconds. Both ways resume the game.
bool BattleGuideMgr::updateItemIntroView(float dt) {
    World* world = World::instance();
    if (mNextRequested) {
        mTimeCounter = 0;
        if (world) world->resumeGame();
        return true;
    }
    mTimeCounter += dt;
    if (mTimeCounter <= kCoinWaitSeconds) return false;
    mTimeCounter = 0;
    // Set as though the player had asked, so both ways out leave the same state behind;
    // removeGuideView clears it.
    mNextRequested = true;
    if (world) world->resumeGame();
    return true;
}

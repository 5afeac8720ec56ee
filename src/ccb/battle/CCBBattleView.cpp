/*
 * Turns touches into walking orders and camera pans, and steps the marker and camera once per
 * frame. A touch start stores a gesture, a copy of the camera and whether the tile can be crossed;
 * later moves work from the first two, the frame step from the third. The leader is looked up on
 * load and held weakly, so the code here tests it before use.
 */
#include "ccb/battle/CCBBattleView.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattlePlayer.h"
#include "modes/classic/BattleTouchLayer.h"
#include "ui/draw/ClickSprite.h"
#include "ui/input/GestureRecognizer.h"
#include "widget/Button.h"

CCBBattleView::CCBBattleView() {
    engine::Ref<BattleTouchLayer> touches = BattleTouchLayer::create();
    // If the layer can't be made, the view is still built, but no touch handler is registered
    // here.
    if (!touches) return;
    touches->setContentSize({kTouchLayerWidth, kTouchLayerHeight});
    touches->setTouchHandler(this);
    addChild(touches);
}

CCBBattleView::~CCBBattleView() = default;

void CCBBattleView::bind(engine::ScreenBindings& b) { b.handler("actionBack", &CCBBattleView::actionBack); }

void CCBBattleView::onLoadCompleted() {
    leader_ = BattleMgr::instance()->getTeamLeader();
    // A marker made by an earlier load is kept; only the leader is looked up again.
    if (touchMarker_) return;
    touchMarker_ = ClickSprite::create();
    if (touchMarker_) touchMarker_->setDrawMode(ClickSprite::kWithoutCamera);
}

void CCBBattleView::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    engine::Ref<GestureRecognizer> gesture = engine::make<GestureRecognizer>();
    gesture->initWithTouches(&touches);
    gesture_ = gesture;
    // Copied by value, so later changes to the shared camera leave the snapshot as it was at
    // touch-down.
    cameraSnapshot_ = BattleCamera::instance();
    // An empty list still renews the gesture and the snapshot, but gives no point to walk to.
    if (touches.empty()) return;
    BattleMgr* map = BattleMgr::instance();
    const engine::Point mapPoint = BattleCamera::instance().screenToMap(touches.front()->getLocation());
    const engine::Point tile = map->mapToTilePoint(mapPoint);
    // The casts drop any fraction: a tile of (3.7, 5.2) would be tested as (3, 5), while the
    // leader is given the uncast point.
    lastTouchCrossable_ = map->canCrossWith(static_cast<int>(tile.x), static_cast<int>(tile.y));
    engine::logDebug("touch tile point (%f,%f)", static_cast<double>(tile.x), static_cast<double>(tile.y));
    if (BattlePlayer* leader = leader_.get(); leader && lastTouchCrossable_) leader->setMovingTileTarget(tile);
    if (touchMarker_) touchMarker_->playClickSprite(mapPoint, lastTouchCrossable_);
}

void CCBBattleView::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!gesture_ || gesture_->calcGestureType(&touches) != GestureRecognizer::kPan) return;
    engine::logDebug("GESTURE_TYPE_PAN move");
    const engine::Point t = gesture_->getPanTransation();
    engine::logDebug("translation =%f,%f", static_cast<double>(t.x), static_cast<double>(t.y));
    BattleCamera& camera = BattleCamera::instance();
    // Working from the snapshot instead of the current camera keeps repeated moves from adding up.
    // With a snapshot at (200, 100) and a translation of (30, 10) the camera goes to (170, 110).
    camera.setX(cameraSnapshot_.getX() - t.x);
    camera.setY(cameraSnapshot_.getY() + t.y);
}

// Lifting a finger changes nothing: gesture and snapshot stay until the next touch start replaces
// them.
void CCBBattleView::onTouchesEnded(const std::vector<engine::Touch*>&) {}

void CCBBattleView::updateView(float dt) {
    BattlePlayer* leader = leader_.get();
    // While the leader stands, the stop is asked for on every frame.
    if (touchMarker_ && leader && leader->getState() == BattleModel::kStateStand)
        touchMarker_->stopClickSpriteWithOption(lastTouchCrossable_ ? ClickSprite::kStopNow : ClickSprite::kStopLater);
    if (touchMarker_) touchMarker_->update(dt);
    if (leader) updateCameraWithTeamLeader();
}

void CCBBattleView::updateCameraWithTeamLeader() {
    BattlePlayer* leader = leader_.get();
    if (!leader) return;
    BattleCamera& camera = BattleCamera::instance();
    const double z = camera.getZ();
    // Scaling by z and taking off half the screen puts the leader mid-screen: at x 500, z 2 and a
    // screen 800 wide, the camera's x is 1000 - 400 = 600.
    camera.setX(static_cast<float>(leader->getPosition().x * z - camera.getScreenWidth() * 0.5));
    camera.setY(static_cast<float>(leader->getPosition().y * z - camera.getScreenHeight() * 0.5));
}

void CCBBattleView::draw() {
    if (!touchMarker_) return;
    const BattleCamera& camera = BattleCamera::instance();
    // Begin and end have to stay paired around the marker, which is why the early return comes
    // before both.
    camera.cameraGLBegin();
    touchMarker_->draw();
    camera.cameraGLEnd();
}

void CCBBattleView::actionBack(engine::Button*, unsigned) {
    // The leader's model goes with the battle: forget it before anything can read it again.
    leader_.reset();
    BattleMgr::instance()->leaveBattle();
    ActionManager::instance()->addAction(ACTION_BATTLE_BACK);
}

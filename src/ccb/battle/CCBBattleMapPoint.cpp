/*
 * Shows one map as a button with a name, in a cleared or uncleared look, and reports a tap to its
 * target. initWithBattleInfo sets the row and the target, open or close then sets flag and
 * pictures together, and the weak target lets the map view go while points still exist.
 */
#include "ccb/battle/CCBBattleMapPoint.h"

#include "app/common/GameCommon.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "data/classic/BattleDataMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr const char* kPictureFolder = "battle";
}  // namespace

void CCBBattleMapPoint::bind(engine::ScreenBindings& b) {
    b.member("bt_button", btButton);
    b.member("lb_name", lbName);
    b.handler("action", &CCBBattleMapPoint::action);
}

void CCBBattleMapPoint::initWithBattleInfo(const BattleClassicInfo* info, engine::Object* target) {
    info_ = info;
    target_ = target;
    if (info) lbName->setString(info->battleName);
}

void CCBBattleMapPoint::open() {
    isSingleDone_ = true;
    setLook("map_b3.png", "map_b4.png");
}

void CCBBattleMapPoint::close() {
    isSingleDone_ = false;
    setLook("map_b1.png", "map_b2.png");
}

void CCBBattleMapPoint::setLook(const char* normal, const char* highlighted) {
    ViewHelper::setControlButtonBg(btButton, engine::ControlState::Normal,
                                   GameCommon::getCcbResroucePath(kPictureFolder, normal));
    ViewHelper::setControlButtonBg(btButton, engine::ControlState::Highlighted,
                                   GameCommon::getCcbResroucePath(kPictureFolder, highlighted));
}

// A centre of (100, 200) puts the node at (105, 230); getCenter takes the same offsets off again,
// so the two must change together.
void CCBBattleMapPoint::setCenter(engine::Point centre) {
    setPosition({centre.x + kCentreOffsetX, centre.y + kCentreOffsetY});
}

engine::Point CCBBattleMapPoint::getCenter() const {
    return {getPosition().x - kCentreOffsetX, getPosition().y - kCentreOffsetY};
}

// A target that is gone or is not a map view fails the cast, and the tap is dropped.
void CCBBattleMapPoint::action(engine::Button*, unsigned) {
    if (auto* view = dynamic_cast<CCBBattleMapView*>(target_.get())) view->buttonBeClicked(this);
}

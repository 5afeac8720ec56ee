#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "core/Ref.h"

// The popups the town scene keeps as its children, and the pieces its action and reply tables are made of.
//
// A town popup declares its tag (kTownTag) and, when replies reach it, its one receiver of replies
// (kTownReceiver, a member taking the reply). Opening, finding, feeding and closing it are then the same for
// every popup, so that a screen joins the town by rows alone:
//
//     {ACTION_OPEN_X, opens<CCBPopupX>()},      {ACTION_CLOSE_X, closes<CCBPopupX>()},
//     passOn({pb::CmdTypeX}, toPopup<CCBPopupX>()),
namespace town {

// How a popup comes onto the town.
struct Opening {
    bool closeHud = true;  // the HUD's own popup closes and the HUD hides first
    bool replace = false;  // an open popup under the tag leaves at once, before the new one is made
    bool scaleIn = true;   // the popup plays its scale-in
};

// The open popup of the class under its tag, or null.
template <class Popup>
Popup* popupOf(VillageScene& scene) {
    return scene.getChildByTag<Popup>(Popup::kTownTag);
}

// The one way a town popup opens: made, prepared before it joins the scene, tagged and added. Null when its
// screen cannot be made; the HUD has closed its own popup by then, as it does for any opening.
template <class Popup, class Prepare>
Popup* openPopup(VillageScene& scene, Opening how, Prepare&& prepare) {
    if (how.replace) {
        if (engine::Node* open = scene.getChildByTag(Popup::kTownTag)) open->removeFromParent();
    }
    if (how.closeHud) scene.getVillageView()->closeView(nullptr);
    engine::Ref<Popup> popup = Popup::createView();
    if (!popup) return nullptr;
    std::forward<Prepare>(prepare)(*popup);
    popup->setTag(Popup::kTownTag);
    scene.addChild(popup.get());
    if (how.scaleIn) popup->doScaleActionOnEnter();
    return popup.get();
}

template <class Popup>
Popup* openPopup(VillageScene& scene, Opening how = {}) {
    return openPopup<Popup>(scene, how, [](Popup&) {});
}

// The open popup of the class plays its exit animation and the HUD shows again.
template <class Popup>
void closePopup(VillageScene& scene) {
    Popup* popup = popupOf<Popup>(scene);
    if (!popup) return;
    popup->doScaleActionOnExit();
    scene.getVillageView()->closeView(popup);
}

// A receiver of replies takes the reply by pointer or by reference.
template <class Popup>
void receive(Popup& popup, void (Popup::*receiver)(pb::Result*), pb::Result& result) {
    (popup.*receiver)(&result);
}
template <class Popup>
void receive(Popup& popup, void (Popup::*receiver)(const pb::Result&), pb::Result& result) {
    (popup.*receiver)(result);
}
template <class Popup>
void receive(Popup& popup, void (Popup::*receiver)(pb::Result&), pb::Result& result) {
    (popup.*receiver)(result);
}

// --- rows of the action table ------------------------------------------------------------------------------------

// Opens the popup, prepared from the action.
template <class Popup, class Prepare>
VillageScene::ActionHandler opens(Opening how, Prepare prepare) {
    return [how, prepare](VillageScene& scene, Action& action) {
        openPopup<Popup>(scene, how, [&](Popup& popup) { prepare(popup, action); });
    };
}

template <class Popup>
VillageScene::ActionHandler opens(Opening how = {}) {
    return [how](VillageScene& scene, Action&) { openPopup<Popup>(scene, how); };
}

template <class Popup>
VillageScene::ActionHandler closes() {
    return [](VillageScene& scene, Action&) { closePopup<Popup>(scene); };
}

// A member of the HUD without arguments.
inline VillageScene::ActionHandler toHud(void (CCBVillage::*member)()) {
    return [member](VillageScene& scene, Action&) { (scene.getVillageView()->*member)(); };
}

// --- pieces of the reply table -----------------------------------------------------------------------------------

// The reply to the popup's receiver, when the popup is open.
template <class Popup>
VillageScene::ReplyHandler toPopup() {
    return [](VillageScene& scene, pb::Result& result) {
        if (Popup* popup = popupOf<Popup>(scene)) receive(*popup, Popup::kTownReceiver, result);
    };
}

// The reply to a forwarder of the HUD.
inline VillageScene::ReplyHandler toHud(void (CCBVillage::*forwarder)(pb::Result*)) {
    return [forwarder](VillageScene& scene, pb::Result& result) { (scene.getVillageView()->*forwarder)(&result); };
}

// A member of the scene.
template <void (VillageScene::*Handler)(pb::Result&)>
void member(VillageScene& scene, pb::Result& result) {
    (scene.*Handler)(result);
}

// The receivers one after another, in the order given.
inline VillageScene::ReplyHandler each(std::initializer_list<VillageScene::ReplyHandler> receivers) {
    return [all = std::vector<VillageScene::ReplyHandler>(receivers)](VillageScene& scene, pb::Result& result) {
        for (const VillageScene::ReplyHandler& receiver : all) receiver(scene, result);
    };
}

// Replies only passed on to the views that own them; the views test the code themselves.
inline VillageScene::ReplyRoute passOn(std::vector<int> commands, VillageScene::ReplyHandler handler) {
    return {std::move(commands), VillageScene::ReplyGate::kNone, std::move(handler)};
}

}  // namespace town

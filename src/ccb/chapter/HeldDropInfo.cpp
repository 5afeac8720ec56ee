/*
 * Hangs the held icon's item popup on the caller's popup under a fixed tag, so no pointer is kept
 * between show and close.
 */
#include "ccb/chapter/HeldDropInfo.h"

#include "app/common/GameCommon.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "player/item/Item.h"
#include "scene/Node.h"

namespace helddrop {

void show(engine::Node* popup, engine::Object* sender, ItemInfoDelegate* delegate) {
    auto* icon = dynamic_cast<engine::Node*>(sender);
    if (!popup || !icon) return;
    engine::Ref<Item> item = Item::createItem(icon->getTag(), 1);
    if (!item) return;
    const engine::Point centre = GameCommon::getCenter();
    // With the centre at x 480, an icon at 600 gives 372; one at 480 or less shifts right, so 300
    // gives 528.
    const float x = icon->getPositionX() > centre.x ? icon->getPositionX() - kShift : icon->getPositionX() + kShift;
    engine::Ref<CCBPopupItemInfo> info = CCBPopupItemInfo::createView();
    if (!info) return;
    info->initWithItem(item.get(), {x, centre.y});
    info->setDelegate(delegate);
    info->setTag(kTag);
    popup->addChild(info.get());
}

void close(engine::Node* popup) {
    if (!popup) return;
    // Finds nothing, and does nothing, if show returned early.
    if (engine::Node* info = popup->getChildByTag(kTag)) info->removeFromParent();
}

}  // namespace helddrop

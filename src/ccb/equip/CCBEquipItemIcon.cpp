/*
 * Shows a worn item by loading its frame and icon, and its count when there is more than one. It
 * binds three members of the screen file, which must happen before initWithItem uses them.
 */
#include "ccb/equip/CCBEquipItemIcon.h"

#include "app/text/TextFormat.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kCountColor{255, 239, 129};
constexpr engine::Color3B kCountStroke{0, 0, 0};
constexpr float kCountFontSize = 22;
constexpr float kCountStrokeWidth = 2;
constexpr int kSlotsPerPage = 16;

}  // namespace

void CCBEquipItemIcon::bind(engine::ScreenBindings& b) {
    b.member("iconSpr", iconSpr);
    b.member("levelLabel", levelLabel);
    b.member("qualitySpr", qualitySpr);
}

void CCBEquipItemIcon::initWithItem(Item* item) {
    item_ = item;
    if (!item) return;
    const std::string frame = item->getBagIconBgFile(false);
    if (!frame.empty()) ViewHelper::setSpriteTexture(qualitySpr, frame);
    ViewHelper::setSpriteTextureUsingRandomReader(iconSpr, item->getBagIconFile());
    // A count of 0 or 1 returns here and leaves the label as the screen file made it.
    if (item->count < 2) return;
    const std::string count = TextFormat::format("%d", {static_cast<long long>(item->count)});
    ViewHelper::setLabelProperty(levelLabel, count.c_str(), kCountColor, kCountStroke, kCountFontSize,
                                 kCountStrokeWidth);
}

// Slot 1003 gives 11, since 1003 = 62 * 16 + 11. Without an item the result is -1.
int CCBEquipItemIcon::getViewIndex() const { return item_ ? item_->slot % kSlotsPerPage : -1; }

/*
 * Fills a reward icon's picture, count and frame, and decides whether its new-equipment mark
 * shows.
 */
#include "ccb/stat/CCBStatItem.h"

#include "ccb/stat/StatFlyIn.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBStatItem::bind(engine::ScreenBindings& b) {
    b.member("iconImg", iconImg);
    b.member("levelLabel", levelLabel);
    b.member("imageBg", imageBg);
    b.member("newMark", newMark);
}

void CCBStatItem::setImage(const std::string& file, int count, bool fromArchive) {
    if (fromArchive)
        ViewHelper::setSpriteTextureUsingRandomReader(iconImg, file);
    else
        ViewHelper::setSpriteTexture(iconImg, file);
    // The count is always written, even for one: a count of 1 reads "X 1".
    ViewHelper::setLabelProperty(levelLabel, ("X " + std::to_string(count)).c_str(), engine::colors::white,
                                 engine::colors::black, kCountFontSize, kCountStroke);
}

void CCBStatItem::setItemBgImage(const std::string& file) { ViewHelper::setSpriteTexture(imageBg, file); }

// Needs setItemId first, since the item is built from the stored id. It only turns the mark on;
// with no item or no possible wearer the mark stays as it was.
void CCBStatItem::startInit() {
    engine::Ref<Item> item = Item::createItem(itemId_, 1);
    if (item && !item->getCanEquipPlayerList().empty()) newMark->setVisible(true);
}

// The sprite's visibility is the only record of the mark.
bool CCBStatItem::isNewEquipMark() const { return newMark->isVisible(); }

void CCBStatItem::showObjAni() { statfx::flyIn(this); }

/*
 * Fills one item slot with pictures and numbers and keeps its selection state in step with the
 * mark. The screen file supplies the sprites and labels through bind, so the other methods may run
 * only after binding; setOpacity alone copes with unbound members. initWithItem is the starting
 * point, and the remaining operations change what it put up. Both numbers, the stack count and the
 * upgrade level, go through writeNumber and so share one look.
 */
#include "ccb/equip/CCBDragItem.h"

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kCountColor{255, 239, 129};
constexpr engine::Color3B kCountStroke{0, 0, 0};
constexpr float kCountFontSize = 22;
constexpr float kCountStrokeWidth = 2;
constexpr const char* kStarFolder = "item";
constexpr const char* kMarkFolder = "FastBattle";
constexpr const char* kSelectedMark = "ss_button5.png";
constexpr const char* kUnselectedMark = "ss_button3.png";

void writeNumber(engine::Label* label, int value) {
    const std::string text = TextFormat::format("%d", {static_cast<long long>(value)});
    ViewHelper::setLabelProperty(label, text.c_str(), kCountColor, kCountStroke, kCountFontSize, kCountStrokeWidth);
}

}  // namespace

void CCBDragItem::bind(engine::ScreenBindings& b) {
    b.member("iconSpr", iconSpr);
    b.member("levelLabel", levelLabel);
    b.member("qualitySpr", qualitySpr);
    b.member("itemStarSpr", itemStarSpr);
    b.member("selectedImage", selectedImage);
    b.member("updateLevel", updateLevel);
}

// Item and index are stored before the null test, so a null item still records its index but
// leaves the pictures and labels as they were.
void CCBDragItem::initWithItem(Item* item, int index) {
    item_ = item;
    viewIndex_ = index;
    if (!item) return;
    const std::string frame = item->getBagIconBgFile(false);
    // An empty frame name keeps the picture that the screen file gave the frame.
    if (!frame.empty()) ViewHelper::setSpriteTexture(qualitySpr, frame);
    ViewHelper::setSpriteTextureUsingRandomReader(iconSpr, item->getBagIconFile());
    // The item table's star column is carried as the item's extra value.
    const int stars = item->extraValue;
    // A star value of 3 loads up_number3.png; zero or less loads nothing.
    if (stars >= 1) {
        const std::string file = TextFormat::format("up_number%d.png", {static_cast<long long>(stars)});
        ViewHelper::setSpriteTexture(itemStarSpr, GameCommon::getCcbResroucePath(kStarFolder, file.c_str()));
    }
    // A single item shows no number: a count of 1 leaves the label untouched, a count of 2 writes
    // "2".
    if (item->count >= 2) writeNumber(levelLabel, item->count);
}

void CCBDragItem::setDraging(bool dragging) {
    qualitySpr->setVisible(!dragging);
    levelLabel->setVisible(!dragging);
}

void CCBDragItem::showUpdateLevel(int level) {
    // The label sits inside a parent node, which has to be visible too or the number would not be
    // seen.
    if (engine::Node* parent = updateLevel->getParent()) parent->setVisible(true);
    writeNumber(updateLevel, level);
}

void CCBDragItem::setSelected(bool selected) {
    selected_ = selected;
    ViewHelper::setSpriteTexture(
        selectedImage, GameCommon::getCcbResroucePath(kMarkFolder, selected ? kSelectedMark : kUnselectedMark));
}

void CCBDragItem::showSelectedImage(bool visible) {
    // Resetting first means the mark comes up with the unselected picture, whatever was chosen
    // before.
    setSelected(false);
    selectedImage->setVisible(visible);
}

void CCBDragItem::setOpacity(uint8_t opacity) {
    // The screen file may give the root its opacity before the members are bound.
    for (engine::Node* node : {static_cast<engine::Node*>(iconSpr), static_cast<engine::Node*>(levelLabel),
                               static_cast<engine::Node*>(qualitySpr), static_cast<engine::Node*>(itemStarSpr)})
        if (node) node->setOpacity(opacity);
}

bool CCBDragItem::onTouchBegan(engine::Touch*) {
    engine::logDebug("CCBDragItem::onTouchBegan");
    return true;
}

void CCBDragItem::onTouchMoved(engine::Touch*) { engine::logDebug("CCBDragItem::onTouchMoved"); }

void CCBDragItem::onTouchEnded(engine::Touch*) { engine::logDebug("CCBDragItem::onTouchEnded"); }

#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Item;

// One item in a grid of item slots (bag, equipment, refining materials): icon, quality frame, stars, stack count,
// an optional upgrade level and a selection mark. It has no touch logic: the screen holding it hit-tests touches,
// decides what a tap or a drag means, and moves, dims or marks the slot through the operations below.
//
// The item is borrowed; the holder keeps it alive (normally through the bag) for as long as the slot shows it.
class CCBDragItem : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"equip", "DragItemView"};
    static constexpr int kNoIndex = -1;

    static engine::Ref<CCBDragItem> createView() { return ::createView<CCBDragItem>(); }

    void initWithItem(Item* item, int index);
    Item* getItem() const { return item_; }
    int getViewIndex() const { return viewIndex_; }
    // A dragged slot hides its quality frame and count.
    void setDraging(bool dragging);
    void showUpdateLevel(int level);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Clears the selection, then shows or hides the mark.
    void showSelectedImage(bool visible);
    // Reaches the icon, count, frame and stars; the mark and the upgrade level keep theirs.
    void setOpacity(uint8_t opacity) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::Sprite* getIcon() const { return iconSpr; }
    engine::Label* getCountLabel() const { return levelLabel; }
    engine::Sprite* getQualityFrame() const { return qualitySpr; }
    engine::Sprite* getStars() const { return itemStarSpr; }
    engine::Sprite* getSelectionMark() const { return selectedImage; }
    engine::Label* getUpdateLevelLabel() const { return updateLevel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    Item* item_ = nullptr;
    int viewIndex_ = kNoIndex;
    bool selected_ = false;
    engine::Sprite* iconSpr = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Sprite* qualitySpr = nullptr;
    engine::Sprite* itemStarSpr = nullptr;
    engine::Sprite* selectedImage = nullptr;
    engine::Label* updateLevel = nullptr;
};

using CCBDragItemLoader = CCBLoader<CCBDragItem>;

#pragma once

#include "core/Ref.h"
#include "player/item/Item.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class CCBPopupUnionWarehouse;

// One slot of the union's bag in the warehouse: the item's icon and count, or a lock for a slot that is not open.
// A tap selects or deselects it for giving, only when the viewer may give items; the warehouse keeps the selection
// and the count chosen for each.
class CCBItemButton : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"union", "itemButtonView"};
    static constexpr float kCountSize = 24;

    static engine::Ref<CCBItemButton> createView() { return ::createView<CCBItemButton>(); }
    void onLoadCompleted() override {}

    virtual Item* getItem() const { return item_.get(); }
    virtual void setItem(Item* item) { item_ = item; }

    void initWithParent(CCBPopupUnionWarehouse* warehouse, Item* item, bool locked);
    void setSelectedImage();
    void restoreSelectedImage();
    void touchedItem(engine::Button* sender, unsigned event);

    bool isLocked() const { return locked_; }
    bool getMayGive() const { return mayGive_; }
    void setMayGive(bool mayGive) { mayGive_ = mayGive; }
    int getChosenCount() const { return chosenCount_; }
    void setChosenCount(int count) { chosenCount_ = count; }

    engine::Button* getButton() const { return button; }
    engine::Sprite* getItemIcon() const { return itemIcon; }
    engine::Label* getNumLabel() const { return numLabel; }
    engine::Sprite* getSelectedSprite() const { return selectedImage; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button = nullptr;
    engine::Sprite* itemIcon = nullptr;
    engine::Label* numLabel = nullptr;
    engine::Sprite* selectedImage = nullptr;
    engine::Weak<CCBPopupUnionWarehouse> warehouse_;
    engine::Ref<Item> item_;
    bool locked_ = false;
    bool mayGive_ = false;
    int chosenCount_ = 0;
};

using CCBItemButtonLoader = CCBLoader<CCBItemButton>;

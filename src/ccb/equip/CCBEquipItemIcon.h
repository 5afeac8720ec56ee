#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class Item;

// One worn item on a screen that only shows a character's equipment (the character view, a friend's information):
// icon, quality frame and stack count. The display-only sibling of the draggable slot, from the same screen file.
// The item is borrowed from the holder's equipment.
class CCBEquipItemIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"equip", "DragItemView"};

    static engine::Ref<CCBEquipItemIcon> createView() { return ::createView<CCBEquipItemIcon>(); }

    void initWithItem(Item* item);
    Item* getItem() const { return item_; }
    // The item's slot modulo 16, with the sign of the slot.
    int getViewIndex() const;

    engine::Sprite* getIcon() const { return iconSpr; }
    engine::Label* getCountLabel() const { return levelLabel; }
    engine::Sprite* getQualityFrame() const { return qualitySpr; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    Item* item_ = nullptr;
    engine::Sprite* iconSpr = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Sprite* qualitySpr = nullptr;
};

using CCBEquipItemIconLoader = CCBLoader<CCBEquipItemIcon>;

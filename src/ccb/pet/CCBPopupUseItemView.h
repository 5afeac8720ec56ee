#pragma once

#include <functional>
#include <vector>

#include "core/Ref.h"
#include "player/item/EquipUpgradeData.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// A small chooser of up to eight gems, each with its icon and the number owned; a ninth button shows the gem chosen
// before (pressing it clears the choice) or only closes. It lies just above the popup that opened it, takes every
// touch, and goes away after a pick, a clear, a close or a touch outside it. The owner learns the outcome through
// its two callbacks.
class CCBPopupUseItemView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"pet", "useItemView"};
    static constexpr int kItemButtons = 8;
    static constexpr int kCurrentButton = 8;
    static constexpr int kAboveOpener = 5;
    static constexpr float kCountFontSize = 22;
    static constexpr float kCountInset = 8;

    using Callback = std::function<void(CCBPopupUseItemView*)>;

    static engine::Ref<CCBPopupUseItemView> createView() { return ::createView<CCBPopupUseItemView>(); }

    void initWithArray(const std::vector<engine::Ref<UseItemData>>& items, const engine::Point& position,
                       UseItemData* current);
    UseItemData* getSelectItem() const { return selected_.get(); }
    const std::vector<engine::Ref<UseItemData>>& getUseItems() const { return items_; }
    const Callback& getColseCallBack() const { return onClose_; }
    void setColseCallBack(Callback callback) { onClose_ = std::move(callback); }
    const Callback& getSelectCallBack() const { return onSelect_; }
    void setSelectCallBack(Callback callback) { onSelect_ = std::move(callback); }

    engine::Button* getButton(int tag) const;
    void selectedItem(engine::Object* sender, unsigned event);
    void cancelSelectedItem(engine::Object* sender, unsigned event);
    void closeView(engine::Object* sender, unsigned event);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addIcon(int iconId, engine::Button* button);
    void onPress(engine::Button* button, void (CCBPopupUseItemView::*action)(engine::Object*, unsigned));

    engine::Sprite* buttonNode = nullptr;
    std::vector<engine::Ref<UseItemData>> items_;
    engine::Ref<UseItemData> selected_;
    Callback onClose_;
    Callback onSelect_;
};

using CCBPopupUseItemViewLoader = CCBLoader<CCBPopupUseItemView>;

#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

// An equipment exchange panel that only lays out its texts: its buttons do nothing, it sends nothing and it stays
// until its parent removes it. Only the developer screens open it.
class CCBPopupEquipExchangeView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"equip", "equipExchangeView"};
    static constexpr int kShownRate = 99;

    static engine::Ref<CCBPopupEquipExchangeView> createView() { return ::createView<CCBPopupEquipExchangeView>(); }

    void onLoadCompleted() override;
    void update(float) override {}

    void action(engine::Object*, unsigned) {}
    void selectItem(engine::Object*, unsigned) {}
    void actionBack(engine::Object*, unsigned) {}
    void exchangeUseGem(engine::Object*, unsigned) {}
    void exchangeUseGold(engine::Object*, unsigned) {}
    void selectTarget(engine::Object*, unsigned) {}

    engine::Label* getGemRateLabel() const { return gemProLabel; }
    engine::Label* getGoldRateLabel() const { return goldProLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Layer* baglayer = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Label* gemProLabel = nullptr;
    engine::Label* goldProLabel = nullptr;
    engine::Label* rightTitle = nullptr;
    engine::Label* title2 = nullptr;
    engine::Button* selectBut = nullptr;
    engine::Button* useButton1 = nullptr;
    engine::Button* useButton2 = nullptr;
};

using CCBPopupEquipExchangeViewLoader = CCBLoader<CCBPopupEquipExchangeView>;

#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Object;
class Touch;
}  // namespace engine

class CCBRefiningEquip;
class UseItemData;

// Gems for a refining: two stock buttons, one per gem kind, and one chosen slot. A tap on a stock button moves one
// gem of its kind into the slot (switching the slot to that kind first, which hands the gems of the other kind
// back); a tap on the slot moves one back. At most five gems, and none once the rate has reached 100; the last one
// may carry it past. The popup edits the refining page's chosen gem in place and closes on a touch outside its
// buttons. Opened without gems it stays blank and its buttons do nothing.
class CCBPopupUseGem : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"equip", "useGemView"};
    static constexpr int kNoGem = -1;
    static constexpr int kMaxGems = 5;
    static constexpr int kFullRate = 100;
    static constexpr int kIconTag = -1000;
    static constexpr int kCountTag = -1001;
    static constexpr float kFlySeconds = 0.2f;
    static constexpr float kFlyScale = 0.5f;
    static constexpr float kReturnStep = 0.1f;

    using Gems = std::vector<engine::Ref<UseItemData>>;

    static engine::Ref<CCBPopupUseGem> createView() { return ::createView<CCBPopupUseGem>(); }
    CCBPopupUseGem();
    ~CCBPopupUseGem() override;

    void onLoadCompleted() override;
    void initWithArray(const Gems& gems, UseItemData* chosen, int baseRate);
    void setOwner(CCBRefiningEquip* owner);

    void addItem(engine::Object* sender, unsigned event);
    void reduceItem(engine::Object* sender, unsigned event);
    bool onTouchBegan(engine::Touch* touch) override;

    int rate() const;
    // What a test reads.
    const Gems& getGems() const { return gems_; }
    UseItemData* getChosen() const { return chosen_.get(); }
    engine::Button* getButton(int n) const;
    engine::Label* getPercentLabel() const { return pecentLabel; }
    // Gem icons in flight.
    int flyingIcons() const { return flying_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addViewToButton(engine::Button* button, const UseItemData& gem);
    void writeCount(engine::Button* button, int count);
    void refreshPercentLabel();
    void changeGem(UseItemData& kind);
    // Position 1 or 2 of the kind among the choices, 0 when it is not one.
    int positionOf(int itemId) const;
    engine::Point getButtonPos(int n) const;
    void fly(int iconId, const engine::Point& from, const engine::Point& to, float delay);

    Gems gems_;
    engine::Ref<UseItemData> chosen_;
    int baseRate_ = 0;
    engine::Weak<CCBRefiningEquip> owner_;
    int flying_ = 0;

    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Button* button3 = nullptr;
    engine::Label* pecentLabel = nullptr;
    engine::Label* label = nullptr;
};

using CCBPopupUseGemLoader = CCBLoader<CCBPopupUseGem>;

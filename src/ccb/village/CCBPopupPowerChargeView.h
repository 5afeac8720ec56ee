#pragma once

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbEnergyBuyStatus;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

// Energy bought with gems, a few times a day (the VIP level's limit): the purchases left, the energy against its
// maximum, and the buy button that asks first with the energy and the price the server names for the next one. A
// status that names no price or no energy, or a day's limit reached, leaves the button disabled for good: nothing
// is bought without an offer the server made.
class CCBPopupPowerChargeView : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "powerChargeView"};
    static constexpr int kConfirmBuy = 1;
    static constexpr const char* kBuyTimeline = "animation";

    static engine::Ref<CCBPopupPowerChargeView> createView() { return ::createView<CCBPopupPowerChargeView>(); }

    void onLoadCompleted() override;
    void initView();
    void requestChargeTimes();
    void powerCharge();
    void handleResponsePowerChargeUseGem(const pb::PbEnergyBuyStatus& status);
    void handleResponsePowerChargeDone(const pb::PbEnergyBuyStatus& status);
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    void onClickPowerCharge(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);

    int getTimes() const { return times_; }
    int getPrice() const { return price_; }
    int getEnergyAmount() const { return energy_; }
    // Whether the server named the next purchase: until then the buy button sends nothing.
    bool hasOffer() const { return offered_; }
    engine::Button* getBuyButton() const { return powerBtn; }
    engine::Label* getRemainLabel() const { return remainTimes; }
    engine::Label* getPowerLabel() const { return powerLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void handleChargeData(const pb::PbEnergyBuyStatus& status);
    void refreshView();
    void refreshLabels();
    int dailyLimit() const;

    int times_ = 0;
    int price_ = 0;
    int energy_ = 0;
    bool offered_ = false;

    engine::Label* title = nullptr;
    engine::Label* helpDesc = nullptr;
    engine::Label* remainTimes = nullptr;
    engine::Label* powerLabel = nullptr;
    engine::Button* powerBtn = nullptr;
    engine::Sprite* ani = nullptr;
    engine::LayerColor* bg = nullptr;
};

using CCBPopupPowerChargeViewLoader = CCBLoader<CCBPopupPowerChargeView>;

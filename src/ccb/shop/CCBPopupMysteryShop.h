#pragma once

#include <array>
#include <string>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBItemIcon;
class Item;

// The travelling merchant of the town: up to ten offers the server chooses and renews on a timer, three of whose
// places hold fixed offers leading to alchemy, the VIP entry and energy; the player's gems and coins; the time to
// the next stock; and a paid renewal now. Purchases go to the server, which decides; a gem purchase that went
// through is reported as a spend.
class CCBPopupMysteryShop : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"shop", "mysteryShop"};
    static constexpr int kTownTag = town::kTagMysteryShop;
    static constexpr std::size_t kSlots = 10;
    static constexpr int kConfirmExpandBag = 4;
    static constexpr int kRefreshKind = 1;

    static engine::Ref<CCBPopupMysteryShop> createView() { return ::createView<CCBPopupMysteryShop>(); }

    void onLoadCompleted() override;
    void update(float dt) override;
    void initShopItemView(const std::vector<engine::Ref<Item>>& goods, int seconds);
    void initOtherItemView();
    void handleNetworkData(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBPopupMysteryShop::handleNetworkData;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;
    // The slot whose purchase is on its way.
    void setBuyingSlot(CCBItemIcon* slot) { buyingSlot_ = slot; }
    // Leaves the town: the shop goes and the HUD comes back, or another service opens by its action.
    void leaveFor(int action);

    void onBackPressed(engine::Object* sender, unsigned event);
    void onRefreshPressed(engine::Object* sender, unsigned event);

    CCBItemIcon* getSlot(std::size_t index) const;
    float getTimeLeft() const { return timeLeft_; }
    engine::Label* getTimeLabel() const { return timeText; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void place(std::size_t index, Item* item);
    void onBought(pb::Result& result);
    void onExpandPrice(pb::Result& result);

    float timeLeft_ = 0;
    CCBItemIcon* buyingSlot_ = nullptr;  // one of the slots, or null
    int pendingGems_ = 0;
    std::string pendingName_;
    int expandIndex_ = 0;

    engine::Label* diamond = nullptr;
    engine::Label* money = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* title = nullptr;
    std::array<engine::Node*, kSlots> holders_{};
};

using CCBPopupMysteryShopLoader = CCBLoader<CCBPopupMysteryShop>;

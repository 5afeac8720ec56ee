#pragma once

#include <vector>

#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Layer;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBTableItemMenu;
class Item;

// The fixed shop of an NPC: a table of its offers with their prices, each bought for the shop the town was shown.
// A new list replaces the table; back closes the shop and brings the HUD back.
class CCBPopupNormalShop : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"shop", "normalShop"};
    static constexpr int kTownTag = town::kTagNormalShop;
    static constexpr const char* kBoughtText = "購買成功";

    static engine::Ref<CCBPopupNormalShop> createView() { return ::createView<CCBPopupNormalShop>(); }

    void onLoadCompleted() override;
    // The offers of the shop with that id, in place of any shown before.
    void initShopItemView(const std::vector<engine::Ref<Item>>& goods, int shopId);
    void handleNetworkData(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBPopupNormalShop::handleNetworkData;

    void onBackPressed(engine::Object* sender, unsigned event);

    CCBTableItemMenu* getTable() const { return table_; }
    int getShopId() const { return shopId_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    CCBTableItemMenu* table_ = nullptr;  // a child
    int shopId_ = 0;

    engine::Label* diamond = nullptr;
    engine::Layer* itemListLayer = nullptr;
    engine::Label* money = nullptr;
    engine::Label* title = nullptr;
};

using CCBPopupNormalShopLoader = CCBLoader<CCBPopupNormalShop>;

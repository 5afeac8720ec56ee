#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ccb/union/CCBItemButton.h"
#include "ccb/union/ContributeViewDelegate.h"
#include "ccb/union/InputNumberDelegate.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "player/ServerPlayerInfo.h"
#include "player/item/Bag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/ScrollView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbUnionBag;
class PbUnionBagItemUseLog;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBVillage;

// One row of the warehouse's log: union-bag items given to a member (type 1: the item and how many), or a payment
// into the warehouse (type 2: item 1 coins, 2 gems, and the amount).
class UnionBagItemUseLog : public engine::Object {
public:
    enum Type : int { kGift = 1, kPayment = 2 };
    UnionBagItemUseLog() = default;
    explicit UnionBagItemUseLog(const pb::PbUnionBagItemUseLog& message);

    int playerId = 0;
    std::string timeText;
    int itemId = 0;
    int count = 0;
    int type = 0;
};

// The union town's warehouse: the union's coins and gems with the contribution popup that pays into them, the day's
// log of gifts and payments, and the giving of union-bag items to one member (a count for each item, then the
// member picker) or to all (the server decides). The funds are kept in 64 bits, as the server sends them.
class CCBPopupUnionWarehouse : public CCBBasePopup,
                               public engine::TableViewDataSource,
                               public engine::TableViewDelegate,
                               public ContributeViewDelegate,
                               public InputNumberDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionWarehouseView"};
    static constexpr float kRowHeight = 50;
    static constexpr int kTextTag = 111;
    static constexpr int kTimeTag = 222;
    static constexpr int kWarehouse = 2;
    static constexpr int kCoin = 1;
    static constexpr int kGem = 2;
    static constexpr const char* kJustNow = "剛剛";
    static constexpr float kSlotWidth = 100;

    static engine::Ref<CCBPopupUnionWarehouse> createView() { return ::createView<CCBPopupUnionWarehouse>(); }
    ~CCBPopupUnionWarehouse() override;
    void onLoadCompleted() override;

    void initWithParent(CCBVillage* parent);
    void handleNetworkData(pb::Result* result);
    void contributeTouched(int coin, int gem) override;
    bool canContribute(int amount, int kind);

    // --- giving union-bag items ------------------------------------------------------------------------------
    // One button for every slot of the bag's pages, in a strip that scrolls sideways; slots beyond the bag's size
    // are locked, and only the union's leader may pick from the open ones. A new grid drops the old selection.
    void addItemView();
    engine::Point getPositionInScollView(int index) const;
    void touchedItem(CCBItemButton* button);
    void distribution();
    void autoDistribution();
    void inputNumberViewTouched(int button, int number) override;
    void distributionItem(int index);
    void cancelDistributionItem();

    std::string getDailyRecordText(const UnionBagItemUseLog& log) const;
    void filterLog();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    void onBackPressed(engine::Button* sender, unsigned event);
    void contribute(engine::Button* sender, unsigned event);
    void onDistribution(engine::Button* sender, unsigned event);
    void onAutoDistribution(engine::Button* sender, unsigned event);

    // What the warehouse holds, for its tests.
    std::int64_t getCoinTotal() const { return coinTotal_; }
    std::int64_t getGemTotal() const { return gemTotal_; }
    const std::vector<engine::Ref<UnionBagItemUseLog>>& getLog() const { return log_; }
    const std::vector<engine::Ref<ServerPlayerInfo>>* getMembers() const { return hasMembers_ ? &members_ : nullptr; }
    const std::vector<engine::Ref<CCBItemButton>>& getSelection() const { return selection_; }
    Bag& getUnionBag() { return *bag_; }
    engine::TableView* getTable() const { return table_.get(); }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Label* getMoneyLabel() const { return moneyLabel; }
    const std::vector<engine::Ref<CCBItemButton>>& getItemButtons() const { return itemButtons_; }
    engine::Button* getGiveButton() const { return giveButton; }
    engine::Button* getAutoGiveButton() const { return autoGiveButton; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void askNextCount();
    void openMemberPicker();
    void refreshFromBag(const pb::PbUnionBag& bag);
    void refreshTotals();
    void reload();
    void onPayment(const pb::Result& result);
    CCBItemButton* nextButtonNeedingCount() const;

    engine::Button* button = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Layer* tableLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Layer* itemLayer = nullptr;
    engine::Button* giveButton = nullptr;
    engine::Button* autoGiveButton = nullptr;

    CCBVillage* parent_ = nullptr;
    engine::Ref<engine::TableView> table_;
    engine::Ref<engine::ScrollView> itemScroll_;
    std::vector<engine::Ref<CCBItemButton>> itemButtons_;
    std::vector<engine::Ref<CCBItemButton>> selection_;
    engine::Ref<Bag> bag_ = engine::make<Bag>();
    std::vector<engine::Ref<UnionBagItemUseLog>> log_;
    std::int64_t coinTotal_ = 0;
    std::int64_t gemTotal_ = 0;
    std::vector<engine::Ref<ServerPlayerInfo>> members_;
    bool hasMembers_ = false;
    CCBItemButton* awaited_ = nullptr;
};

using CCBPopupUnionWarehouseLoader = CCBLoader<CCBPopupUnionWarehouse>;

/*
 * Runs the warehouse popup: it asks the server for the bag and the member list, and shows the
 * totals, the log and a strip of item buttons. The two replies may come in either order, and
 * hasMembers_ tells whether log rows can be matched to names yet. A gift passes from the selected
 * buttons through a count popup for each stack to the member picker, then out as one request; the
 * automatic way sends the selection at once. Each bag reply replaces totals, log and buttons
 * together, which also ends the selection. Payments are checked here first and added to the totals
 * when the server confirms them.
 */
#include "ccb/union/CCBPopupUnionWarehouse.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

using unionui::format;
using unionui::text;

namespace {

constexpr const char* kReceiver = "CCBPopupUnionWarehouse";
constexpr engine::Color3B kLogColour{250, 235, 137};
constexpr float kLogTextSize = 20;
// Kept free at the right of each row for the time: in a table 600 wide the text is created 500
// wide and the time starts at x 500.
constexpr float kTimeWidth = 100;
constexpr float kRowMargin = 10;
constexpr float kGiveTitleSize = 24;

void styleLabel(engine::Label* label, const std::string& line, float size) {
    ViewHelper::setLabelProperty(label, line.c_str(), unionui::kTitleColour, engine::colors::black, size,
                                 unionui::kStrokeWidth);
}

}  // namespace

UnionBagItemUseLog::UnionBagItemUseLog(const pb::PbUnionBagItemUseLog& message)
    : playerId(message.playerid()),
      timeText(message.timetext()),
      itemId(message.itemid()),
      count(message.itemnum()),
      type(message.type()) {}

CCBPopupUnionWarehouse::~CCBPopupUnionWarehouse() = default;

// The members start as null, and tableLayer, itemLayer and the two total labels are used later
// without a null test, so the names here must keep matching those in the screen file.
void CCBPopupUnionWarehouse::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("coinLabel", coinLabel);
    b.member("label2", label2);
    b.member("label1", label1);
    b.member("moneyLabel", moneyLabel);
    b.member("tableLayer", tableLayer);
    b.member("titleLabel", titleLabel);
    b.member("itemLayer", itemLayer);
    b.member("giveButton", giveButton);
    b.member("autoGiveButton", autoGiveButton);
    b.handler("onBackPressed", &CCBPopupUnionWarehouse::onBackPressed);
    b.handler("contribute", &CCBPopupUnionWarehouse::contribute);
    b.handler("distribution", &CCBPopupUnionWarehouse::onDistribution);
    b.handler("autoDistribution", &CCBPopupUnionWarehouse::onAutoDistribution);
}

void CCBPopupUnionWarehouse::onLoadCompleted() {
    table_ = engine::TableView::create(this, tableLayer->getContentSize());
    if (table_) {
        tableLayer->addChild(table_.get());
        table_->setDelegate(this);
        table_->setDirection(engine::ScrollDirection::Vertical);
        table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        table_->setAnchorPoint({0, 0});
        table_->setPosition(0, 0);
        table_->setTouchEnabled(true);
    }
    ViewHelper::initTitleWith(titleLabel, text("UNION_INFO_10").c_str());
    styleLabel(label1, text("UNION_INFO_28"), 24);
    ViewHelper::setControlButtonTitle(button, text("UNION_INFO_12"), unionui::kTitleColour, engine::colors::black, 28,
                                      unionui::kStrokeWidth);
    styleLabel(label2, text("UNION_INFO_13"), 26);
    // Both totals show this text until refreshTotals writes the real numbers after the first bag
    // reply.
    styleLabel(coinLabel, "99999", 26);
    styleLabel(moneyLabel, "99999", 26);
    for (auto [giving, key] :
         {std::pair{giveButton, "UNION_INFO_23"}, std::pair{autoGiveButton, "UNION_INFO_AUTO_GIVE"}})
        ViewHelper::setControlButtonTitle(giving, text(key), unionui::kTitleColour, engine::colors::black,
                                          kGiveTitleSize, unionui::kStrokeWidth);
    ViewHelper::addBackground(this);
}

// Without a current union both requests go out with union id 0. The old selection and log are
// dropped at once, so nothing from an earlier opening is mixed with the coming replies.
void CCBPopupUnionWarehouse::initWithParent(CCBVillage* parent) {
    parent_ = parent;
    selection_.clear();
    log_.clear();
    const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    const int unionId = city ? city->unionId : 0;
    ViewHelper::startLoading();
    Network::instance()->requestUnionBagData(unionId);
    Network::instance()->requestUnionPlayerList(unionId);
}

// --- the log -------------------------------------------------------------------------------------------------------

unsigned CCBPopupUnionWarehouse::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(log_.size());
}

engine::Size CCBPopupUnionWarehouse::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table->getViewSize().width, kRowHeight);
}

engine::Ref<engine::TableViewCell> CCBPopupUnionWarehouse::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    const float width = table->getViewSize().width;
    // Children are built once for a new cell and found again by tag when the cell is reused, so a
    // recycled row only has its two texts replaced.
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (engine::Ref<ZNTextView> line = ZNTextView::create(engine::Color4B{0, 0, 0, 0}, "text", width - kTimeWidth,
                                                              ViewHelper::getFontName(), kLogTextSize, kLogColour)) {
            line->setTag(kTextTag);
            line->setAnchorPoint({0, 0});
            line->setPosition(kRowMargin, kRowMargin);
            cell->addChild(line.get());
        }
        engine::Ref<engine::Label> time = engine::Label::create("test", ViewHelper::getFontName(), kLogTextSize);
        time->setColor(unionui::kTitleColour);
        time->setTag(kTimeTag);
        time->setAnchorPoint({0, 0});
        time->setPosition(width - kTimeWidth, kRowMargin);
        cell->addChild(time.get());
        if (engine::Ref<engine::Scale9Sprite> line =
                engine::Scale9Sprite::create(GameCommon::getCcbResroucePath("union", "line1.png"))) {
            const float height = line->getContentSize().height;
            line->setContentSize(engine::Size(width, height));
            line->setAnchorPoint({0, 0});
            // Centres the line on the row's upper edge: a picture 4 high is placed at y 48 and
            // reaches to 52 in a row of 50.
            line->setPosition(-1, kRowHeight - height / 2);
            cell->addChild(line.get());
        }
    }
    // log_ can shrink before the table is reloaded, as in initWithParent, so an index from the
    // older count is answered with a cell whose texts are left as they are.
    if (idx >= log_.size()) return cell;
    const UnionBagItemUseLog& entry = *log_[idx];
    if (auto* line = dynamic_cast<ZNTextView*>(cell->getChildByTag(kTextTag))) line->setText(getDailyRecordText(entry));
    if (auto* time = dynamic_cast<engine::Label*>(cell->getChildByTag(kTimeTag))) time->setString(entry.timeText);
    return cell;
}

// Joins three coloured parts: the member's name, the verb and what was moved. A gift of 3 pieces
// of an item named Sword ends in "SwordX3"; a payment of 500 coins ends in 500 followed by the
// currency's name. The result is empty while the member list has not come or when the player is
// not in it.
std::string CCBPopupUnionWarehouse::getDailyRecordText(const UnionBagItemUseLog& log) const {
    if (!hasMembers_) return {};
    auto member = std::find_if(members_.begin(), members_.end(),
                               [&](const auto& each) { return each->playerId == log.playerId; });
    if (member == members_.end()) return {};
    const bool gift = log.type == UnionBagItemUseLog::kGift;
    std::string what;
    if (gift)
        what = TextFormat::format("%sX%d",
                                  {ItemDataMgr::instance().getItemName(log.itemId), static_cast<long long>(log.count)});
    else if (log.itemId == kCoin)
        what = TextFormat::format("%d%s", {static_cast<long long>(log.count), text("CURRENCY_TYPE_1")});
    else
        what = format("UNION_INFO_31", {static_cast<long long>(log.count)});
    return GameCommon::createColorString((*member)->name, "0xffef81") +
           GameCommon::createColorString(text(gift ? "UNION_INFO_29" : "UNION_INFO_30"), "0xffffff") +
           GameCommon::createColorString(what, "0x00ffff");
}

// Drops the rows of players who are not in the member list, as no name could be shown for them. It
// must wait for hasMembers_: before the list arrives members_ is empty and every row would be
// lost.
void CCBPopupUnionWarehouse::filterLog() {
    if (!hasMembers_ || log_.empty()) return;
    auto notMember = [&](const engine::Ref<UnionBagItemUseLog>& entry) {
        return std::none_of(members_.begin(), members_.end(),
                            [&](const auto& member) { return member->playerId == entry->playerId; });
    };
    log_.erase(std::remove_if(log_.begin(), log_.end(), notMember), log_.end());
}

// Has to follow any change to log_ that should be seen, since the table takes its row count from
// there. The touch priorities are renewed after the cells have been rebuilt.
void CCBPopupUnionWarehouse::reload() {
    if (table_) table_->reloadData();
    updateChildrenTouchPriority();
}

void CCBPopupUnionWarehouse::refreshTotals() {
    coinLabel->setString(unionui::numText(coinTotal_));
    moneyLabel->setString(unionui::numText(gemTotal_));
}

// --- replies -------------------------------------------------------------------------------------------------------

void CCBPopupUnionWarehouse::handleNetworkData(pb::Result* result) {
    if (!result) return;
    switch (result->cmd()) {
        case pb::CmdTypeUnionBuildingUpgrade:
            reply::accepted(*result, reply::Busy::kHide);
            return;
        case pb::CmdTypeUnionRaiseFunds:
            return onPayment(*result);
        case pb::CmdTypeUnionBagData: {
            pb::PbUnionBag bag;
            if (!reply::take(*result, bag, kReceiver, reply::Busy::kHide)) return;
            refreshFromBag(bag);
            // If the bag comes before the members, the rows wait: the member list's own branch
            // filters and reloads them later. If it comes second, that is done here.
            if (hasMembers_) {
                filterLog();
                reload();
            }
            return;
        }
        case pb::CmdTypeUnionBagUse:
        case pb::CmdTypeUnionBagAutoUse: {
            pb::PbUnionBag bag;
            if (!reply::take(*result, bag, kReceiver, reply::Busy::kHide)) return;
            refreshFromBag(bag);
            ViewHelper::showZNToastText(text("UNION_INFO_20"));
            return reload();
        }
        case pb::CmdTypeUnionPlayerList: {
            pb::PbPlayerInfosList list;
            if (!reply::take(*result, list, kReceiver, reply::Busy::kHide)) return;
            members_.clear();
            for (const pb::PbPlayerInfos& player : list.playerinfos())
                members_.push_back(engine::make<ServerPlayerInfo>(&player));
            // Set even for an empty list, so that "no members" differs from "not yet received".
            hasMembers_ = true;
            filterLog();
            return reload();
        }
        default:
            return;
    }
}

// Rebuilds everything that comes from the bag. bag_ must be filled before addItemView, which reads
// its slots and size. The table is not reloaded here; that is left to the caller, who may have to
// filter the log first.
void CCBPopupUnionWarehouse::refreshFromBag(const pb::PbUnionBag& bag) {
    coinTotal_ = bag.coin();
    gemTotal_ = bag.gem();
    log_.clear();
    for (const pb::PbUnionBagItemUseLog& entry : bag.logs()) log_.push_back(engine::make<UnionBagItemUseLog>(entry));
    bag_->initUnionBagByData(&bag.pbunionitemlist());
    addItemView();
    refreshTotals();
}

void CCBPopupUnionWarehouse::onPayment(const pb::Result& result) {
    pb::ObjData paid;
    if (!reply::take(result, paid, kReceiver, reply::Busy::kHide)) return;
    // The reply holds the amounts paid, coins in id and gems in num, and not the new totals, so
    // they are added to the totals kept here.
    const int coins = paid.id();
    const int gems = paid.num();
    std::string notice;
    if (coins > 0) {
        notice += format("UNION_INFO_21", {static_cast<long long>(coins)});
        coinTotal_ = unionui::addedFunds(coinTotal_, coins);
    }
    if (gems > 0) {
        notice += format("UNION_INFO_22", {static_cast<long long>(gems)});
        gemTotal_ = unionui::addedFunds(gemTotal_, gems);
        // Only the gem part of a payment is reported as a purchase.
        host::AnalyticsItem::onPurchase(text("COST_UNION_CONTRIBUTE").c_str(), 1, gems);
    }
    ViewHelper::showZNToastText(format("UNION_INFO_21_1", {notice}));
    const int me = UserData::instance()->getPlayerId();
    auto addRow = [&](int currency, int amount) {
        auto row = engine::make<UnionBagItemUseLog>();
        row->type = UnionBagItemUseLog::kPayment;
        row->playerId = me;
        row->itemId = currency;
        row->count = amount;
        row->timeText = kJustNow;
        // New rows go to the top. For 500 coins and 20 gems the coin row is put in first, so the
        // gem row ends above it. These rows are made locally and last until the next bag reply
        // replaces the log.
        log_.insert(log_.begin(), row);
    };
    if (coins > 0) addRow(kCoin, coins);
    if (gems > 0) addRow(kGem, gems);
    refreshTotals();
    reload();
}

// --- payments ------------------------------------------------------------------------------------------------------

void CCBPopupUnionWarehouse::contribute(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    engine::Ref<CCBPopupContribute> popup = CCBPopupContribute::createView();
    if (!popup) return;
    addChild(popup.get());
    popup->setDelegate(this);
}

// A payment of nothing is refused as the empty entry is.
void CCBPopupUnionWarehouse::contributeTouched(int coins, int gems) {
    if (coins == 0 && gems == 0) {
        ViewHelper::showZNToastText(text("UNION_INFO_75"));
        return;
    }
    // Both amounts are checked before anything is sent, so a payment goes out whole or not at all.
    // Coins come first: if both would fail, only the message about coins is seen.
    if (!canContribute(coins, kCoin) || !canContribute(gems, kGem)) return;
    ViewHelper::startLoading();
    Network::instance()->requestRaiseFunds(coins, gems);
}

// A negative amount would take from the funds and is refused; the sums are taken in 64 bits.
bool CCBPopupUnionWarehouse::canContribute(int amount, int kind) {
    if (amount < 0) {
        ViewHelper::showZNToastText(text("UNION_INFO_75"));
        return false;
    }
    UserData* user = UserData::instance();
    if (kind == kCoin && user->status().coin < amount) {
        ViewHelper::showZNToastText(text("SHOP_INFO_6"));
        return false;
    }
    if (kind == kGem && user->getAllGem() < amount) {
        ViewHelper::showZNToastText(text("SHOP_INFO_7"));
        return false;
    }
    UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    UnionBuilding* warehouse = city ? city->getBuildingData(kWarehouse) : nullptr;
    // With no union or no warehouse building there is no level to read a limit from, so the
    // payment is refused without a toast.
    if (!warehouse) return false;
    if (kind == kCoin && !unionui::fitsInFunds(coinTotal_, amount, UnionMgr::instance()->getMax(2, warehouse->level))) {
        ViewHelper::showZNToastText(text("UNION_INFO_26"));
        return false;
    }
    if (kind == kGem && !unionui::fitsInFunds(gemTotal_, amount, UnionMgr::instance()->getMax(3, warehouse->level))) {
        ViewHelper::showZNToastText(text("UNION_INFO_27"));
        return false;
    }
    return true;
}

// --- giving --------------------------------------------------------------------------------------------------------

void CCBPopupUnionWarehouse::addItemView() {
    // The selection belongs to the old buttons and goes with them. awaited_ is a plain pointer to
    // one of them, so it is cleared before itemButtons_ lets them go.
    selection_.clear();
    awaited_ = nullptr;
    itemButtons_.clear();
    if (itemScroll_) itemScroll_->removeFromParent();
    itemScroll_ = nullptr;
    const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    const bool leader = city && city->memberType == UnionCityData::kLeader;
    const int slots = bag_->pageCount * Bag::kSlotsPerPage;
    engine::Ref<engine::Node> grid = engine::Node::create();
    for (int slot = 0; slot < slots; ++slot) {
        engine::Ref<CCBItemButton> itemButton = CCBItemButton::createView();
        if (!itemButton) continue;
        Item* item = bag_->getItemBySlot(slot);
        // A slot whose items were all given away stays in the bag with none left: it shows as empty.
        if (item && item->count <= 0) item = nullptr;
        // Slots from the bag's size upward are passed as locked: with a size of 8 and 12 slots on
        // its pages, slots 0 to 7 are open and 8 to 11 locked.
        itemButton->initWithParent(this, item, slot >= bag_->size);
        itemButton->setMayGive(leader);
        itemButton->setPosition(getPositionInScollView(slot));
        grid->addChild(itemButton.get());
        itemButtons_.push_back(itemButton);
    }
    const engine::Size view = itemLayer->getContentSize();
    // Never narrower than the visible strip: 12 slots make a grid 1200 wide, while 3 slots in a
    // strip of 700 still give 700.
    grid->setContentSize(engine::Size(std::max(view.width, static_cast<float>(slots) * kSlotWidth), view.height));
    itemScroll_ = engine::ScrollView::create(view, grid.get());
    if (!itemScroll_) return;
    itemScroll_->setDirection(engine::ScrollDirection::Horizontal);
    itemScroll_->setClippingToBounds(true);
    itemScroll_->setAnchorPoint({0, 0});
    itemScroll_->setPosition(0, 0);
    itemLayer->addChild(itemScroll_.get());
    updateChildrenTouchPriority();
}

// The lower left corner of a slot's button: side by side, centred in the strip's height.
engine::Point CCBPopupUnionWarehouse::getPositionInScollView(int index) const {
    // In a strip 160 high, slot 3 lies at x 300 and y 30. Without a layer the height equals the
    // slot's width, which gives y 0.
    const float height = itemLayer ? itemLayer->getContentSize().height : kSlotWidth;
    return engine::Point(static_cast<float>(index) * kSlotWidth, (height - kSlotWidth) / 2);
}

void CCBPopupUnionWarehouse::onDistribution(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    distribution();
}

// An empty hand-out would only be refused by the server: it is refused here as an empty gift is.
void CCBPopupUnionWarehouse::onAutoDistribution(engine::Button*, unsigned) {
    if (selection_.empty()) {
        ViewHelper::showZNToastText(text("UNION_INFO_16"));
        return;
    }
    autoDistribution();
}

// A touch toggles the button. Taking one out needs no item, but adding does, so empty slots never
// enter the selection. New buttons go to the end, and counts are asked for in that order.
void CCBPopupUnionWarehouse::touchedItem(CCBItemButton* itemButton) {
    if (!itemButton) return;
    auto at =
        std::find_if(selection_.begin(), selection_.end(), [&](const auto& each) { return each.get() == itemButton; });
    if (at != selection_.end()) {
        itemButton->restoreSelectedImage();
        selection_.erase(at);
        return;
    }
    if (!itemButton->getItem()) return;
    itemButton->setSelectedImage();
    selection_.emplace_back(itemButton);
}

// Finds the first selected stack that still needs a number. With stacks of 5, 1 and 3 it returns
// the first, then the third, then null; the single item is skipped because there is nothing to
// choose.
CCBItemButton* CCBPopupUnionWarehouse::nextButtonNeedingCount() const {
    for (const auto& each : selection_) {
        const Item* item = each->getItem();
        if (item && item->count > 1 && each->getChosenCount() == 0) return each.get();
    }
    return nullptr;
}

void CCBPopupUnionWarehouse::distribution() {
    if (selection_.empty()) {
        ViewHelper::showZNToastText(text("UNION_INFO_16"));
        return;
    }
    askNextCount();
}

// One step of the loop that gathers the counts: each confirmed number comes back through
// inputNumberViewTouched and leads here again, until no stack is left and the member picker opens.
void CCBPopupUnionWarehouse::askNextCount() {
    awaited_ = nextButtonNeedingCount();
    if (!awaited_) return openMemberPicker();
    const Item* item = awaited_->getItem();
    engine::Ref<CCBPopupInputNumber> input = CCBPopupInputNumber::createView();
    if (!input) return;
    const std::string name = ItemDataMgr::instance().getItemName(item->itemId);
    input->initWith(format("UNION_INFO_17", {name, static_cast<long long>(item->count)}).c_str(),
                    text("UNION_INFO_23").c_str(),
                    TextFormat::format("%d", {static_cast<long long>(item->count)}).c_str());
    input->setDelegate(this);
    addChild(input.get());
}

void CCBPopupUnionWarehouse::openMemberPicker() {
    engine::Ref<CCBPopupUnionMember> picker = CCBPopupUnionMember::createView();
    if (!picker) return;
    // The picker gets members_ in its present order, the same order in which distributionItem
    // reads its index.
    picker->initWithParent(this, members_);
    if (engine::Node* parent = getParent()) parent->addChild(picker.get());
}

// A negative count is taken as none chosen, so the item is asked for again rather than sent.
void CCBPopupUnionWarehouse::inputNumberViewTouched(int pressed, int number) {
    if (pressed != kConfirmed) return cancelDistributionItem();
    // The number is held between 0 and what the stack has: 9 entered for a stack of 5 becomes 5. A
    // 0 leaves the button without a count, so askNextCount finds it again.
    if (awaited_ && awaited_->getItem()) awaited_->setChosenCount(std::clamp(number, 0, awaited_->getItem()->count));
    askNextCount();
}

// Sends the whole selection to the one member at this index of members_. The index is tested
// against the present list, because a new member list may have replaced the earlier one.
void CCBPopupUnionWarehouse::distributionItem(int index) {
    if (index < 0 || index >= static_cast<int>(members_.size())) {
        engine::log("CCBPopupUnionWarehouse::distributionItem no member at %d", index);
        return;
    }
    pb::PbUseUnionItem use;
    use.set_playerid(members_[static_cast<std::size_t>(index)]->playerId);
    for (const auto& each : selection_) {
        const Item* item = each->getItem();
        if (!item) continue;
        use.add_idx(item->slot);
        use.add_itemid(item->itemId);
        // A count of 0 remains for single items, which were never asked about, and stands for one
        // piece. Slot, item id and number are added in the same pass, so equal positions in the
        // three lists describe one item.
        use.add_num(each->getChosenCount() == 0 ? 1 : each->getChosenCount());
    }
    ViewHelper::startLoading();
    Network::instance()->requestUnionBagUse(use);
}

// Names no player and sends each selected stack in full, whatever count was chosen for it. The
// test for an empty selection is made in onAutoDistribution, so a direct call would send an empty
// request.
void CCBPopupUnionWarehouse::autoDistribution() {
    GameSound::instance()->playSound(SOUND_BUTTON);
    pb::PbUseUnionItem use;
    for (const auto& each : selection_) {
        const Item* item = each->getItem();
        if (!item) continue;
        use.add_idx(item->slot);
        use.add_itemid(item->itemId);
        use.add_num(item->count);
    }
    ViewHelper::startLoading();
    Network::instance()->requestUnionBagAutoUse(use);
}

// Forgets the numbers but keeps the buttons selected, so the next distribution asks for every
// stack's count again.
void CCBPopupUnionWarehouse::cancelDistributionItem() {
    for (const auto& each : selection_) each->setChosenCount(0);
    awaited_ = nullptr;
}

void CCBPopupUnionWarehouse::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // A popup opened through initWithParent is closed by its village view; without one it takes
    // itself off the screen.
    if (parent_)
        parent_->closeView(this);
    else
        removeFromParent();
}

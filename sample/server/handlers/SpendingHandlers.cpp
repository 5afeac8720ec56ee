/*
 * Sells things to a role for coins or gems: alchemy, energy and the goods of two shops. Each
 * purchase runs inside onRole, checks its limit and the balance, changes the role's status and its
 * SpendRecord, and replies through withStatus so the new balances reach the client with the
 * answer. The show commands build their replies with the same helpers as the purchases, which
 * keeps shown and charged prices together. The merchant's stock also follows a clock, and
 * renewDueStock must bring it up to date before the stock is read or sold.
 */
#include "handlers/SpendingHandlers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "handlers/ArenaHandlers.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

// These numbers go to the client as an offer's currency type, so they are part of the protocol and
// not just a local choice.
enum Currency : int { kCoin = 1, kGem = 2 };
constexpr int kMysteryShop = -1;
constexpr int kSmithShop = 5;
constexpr int kMysteryRefreshKind = 1;
constexpr int kMysteryRefreshGems = 20;
// How long one stock of the merchant lasts; the first starts when the role first looks at the shop.
constexpr int kMysteryStockSeconds = 3725;

// The daily limits of a VIP level: its row of the limit table, whose energy and alchemy columns the game shows.
constexpr const char* kEnergyBuysPerDay = "energyBuys";
constexpr const char* kAlchemiesPerDay = "alchemyUses";

constexpr int kAlchemyGems = 10;
constexpr int kAlchemyExp = 60;
// A group is two alchemies for 18 gems, where two single ones cost 20.
constexpr int kGroupAlchemies = 2;
constexpr int kGroupGems = 18;

constexpr int kEnergyPerBuy = 60;
// The price of the day's first purchase and also the step: the nth costs 10 * n gems, so 10, 20,
// 30.
constexpr int kFirstEnergyGems = 10;

// The price is for the whole offer and not per piece: 5 of an item at price 500 cost 500 in all.
struct Offer {
    int itemId, num, price, currency;
};

// The merchant's two stocks, one after the other with every renewal: potions, gems, gear and refining goods, never
// the parts that monsters drop; and the smith's goods.
const std::array<std::vector<Offer>, 2> kMysteryStocks{{
    {{7001, 5, 500, kCoin},
     {7101, 1, 20, kGem},
     {1001, 1, 800, kCoin},
     {5001, 1, 30, kGem},
     {3011, 1, 1200, kCoin},
     {7301, 3, 300, kCoin}},
    {{2001, 1, 900, kCoin},
     {7001, 10, 900, kCoin},
     {6001, 1, 25, kGem},
     {4001, 1, 700, kCoin},
     {7101, 2, 40, kGem},
     {7201, 1, 30, kGem}},
}};
const std::vector<Offer> kSmithGoods{
    {7001, 1, 100, kCoin}, {7101, 1, 10, kGem}, {2001, 1, 300, kCoin}, {6001, 1, 400, kCoin}};

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// A VIP level without a row gives 0, which the callers read as no purchases allowed, not as
// unlimited.
int limitOf(const char* column, int vipLevel) {
    const world::TableRow* row = world::contentTable("VipLimitData.csv").find("level", vipLevel);
    return row ? row->integer(column) : 0;
}

// The coins of one alchemy at the exp: the cost column of the exchange table's row of the highest level reached,
// the level whose exp column is the highest one not above it, as the alchemy popup shows them.
int alchemyCoins(int exp) {
    // Starting below 0 lets a row at exp 0 count as reached. With no row reached at all, the
    // result is 0 coins.
    int reached = -1, coins = 0;
    for (const world::TableRow& row : world::contentTable("Buycoin_exp.csv").rows()) {
        const int from = row.integer("exp");
        // Skips rows above the exp and rows no higher than the best so far, so the table need not
        // be sorted. With rows at 0, 100 and 200 and an exp of 120, the row at 100 wins.
        if (from > exp || from <= reached) continue;
        reached = from;
        coins = row.integer("cost");
    }
    return coins;
}

// Runs a handler on the account's role; the handler sets the reply.
template <class Body>
std::optional<Reply> onRole(RequestContext& context, Body&& body) {
    // Stays empty until the body has run; an account without a role is answered with the refusal
    // below.
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) { reply = body(role); });
    if (!known) return noRole();
    return reply;
}

// The push is built from the status as it stands now, so call this after the last change to coins,
// gems or counters, or the client will be shown old values.
Reply withStatus(const google::protobuf::MessageLite& message, const world::Role& role) {
    Reply reply = Reply::success(message);
    reply.pushes.push_back(playerStatusPush(role.status));
    return reply;
}

// Takes the whole price or nothing, and false means the balance is untouched. Any currency other
// than coins is charged as gems, and the price is expected not to be negative.
bool pay(world::Role& role, int currency, int price) {
    pb::PlayerStatus& status = role.status;
    if (currency == kCoin) {
        if (status.coin() < price) return false;
        status.set_coin(status.coin() - price);
        return true;
    }
    if (status.chargegem() < price) return false;
    status.set_chargegem(status.chargegem() - price);
    return true;
}

// --- alchemy -------------------------------------------------------------------------------------------------------

pb::PbAlchemyStatus alchemyStatusOf(const world::Role& role, int rewardCoin) {
    const int exp = role.spending.alchemyExp;
    pb::PbAlchemyStatus status;
    status.set_usegem(kAlchemyGems);
    status.set_expvalue(exp);
    status.set_todaytimes(role.spending.alchemiesToday);
    // The coins just earned, for the reply to a finished alchemy; a plain show passes 0.
    status.set_rewardcoin(rewardCoin);
    status.set_groupgem(kGroupGems);
    int groupCoins = 0;
    // Adds up the group step by step, as alchemyDo will pay it: one alchemy at the present exp and
    // one at 60 more, which may already reach a better row of the table.
    for (int i = 0; i < kGroupAlchemies; ++i) groupCoins += alchemyCoins(exp + i * kAlchemyExp);
    status.set_groupcoin(groupCoins);
    status.set_grouptimes(kGroupAlchemies);
    return status;
}

std::optional<Reply> alchemyShow(RequestContext& context) {
    return onRole(context, [](world::Role& role) { return Reply::success(alchemyStatusOf(role, 0)); });
}

std::optional<Reply> alchemyDo(RequestContext& context) {
    pb::PbBooleanArg request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad alchemy");
    const int times = request.flag() ? kGroupAlchemies : 1;
    // The flag picks count and price together, so a group is charged 18 gems once and not per
    // alchemy.
    const int gems = request.flag() ? kGroupGems : kAlchemyGems;
    return onRole(context, [&](world::Role& role) {
        world::SpendRecord& spending = role.spending;
        // The whole group must fit the limit: with one alchemy left, a group of two is refused
        // before any gems are taken, and not cut down to one.
        if (spending.alchemiesToday + times > limitOf(kAlchemiesPerDay, role.status.viplevel()))
            return Reply::refusal(kCodeBadRequest, "No alchemy is left today");
        if (!pay(role, kGem, gems)) return Reply::refusal(kCodeBadRequest, "Not enough gems");
        int coins = 0;
        for (int i = 0; i < times; ++i) {
            // The coins are read before the exp grows, so each alchemy pays at the level it
            // started from and the second of a group gains from the first.
            coins += alchemyCoins(spending.alchemyExp);
            spending.alchemyExp += kAlchemyExp;
        }
        spending.alchemiesToday += times;
        role.status.set_coin(role.status.coin() + coins);
        // The count lives in the spending record and is copied to the status, so that the status
        // push carries it too.
        role.status.set_alchemytimes(spending.alchemiesToday);
        return withStatus(alchemyStatusOf(role, coins), role);
    });
}

// --- energy --------------------------------------------------------------------------------------------------------

pb::PbEnergyBuyStatus energyStatusOf(const world::Role& role) {
    pb::PbEnergyBuyStatus status;
    const int times = role.spending.energyBuysToday;
    status.set_times(times);
    // With the limit reached, price and amount stay unset and just the count is sent. Otherwise
    // the price is the next purchase's: after two purchases, 10 * 3 = 30 gems.
    if (times < limitOf(kEnergyBuysPerDay, role.status.viplevel())) {
        status.set_nextclickgem(kFirstEnergyGems * (times + 1));
        status.set_energynum(kEnergyPerBuy);
    }
    return status;
}

std::optional<Reply> energyShow(RequestContext& context) {
    return onRole(context, [](world::Role& role) { return Reply::success(energyStatusOf(role)); });
}

std::optional<Reply> energyDo(RequestContext& context) {
    return onRole(context, [](world::Role& role) {
        world::SpendRecord& spending = role.spending;
        if (spending.energyBuysToday >= limitOf(kEnergyBuysPerDay, role.status.viplevel()))
            return Reply::refusal(kCodeBadRequest, "No energy purchase is left today");
        // The same formula as the shown price, taken before the count goes up; counting first
        // would charge the price of the purchase after this one.
        if (!pay(role, kGem, kFirstEnergyGems * (spending.energyBuysToday + 1)))
            return Reply::refusal(kCodeBadRequest, "Not enough gems");
        ++spending.energyBuysToday;
        world::gainEnergy(role.status, kEnergyPerBuy);
        role.status.set_enerybuytimes(spending.energyBuysToday);
        // The status is built after the count has gone up, so the reply already shows the price of
        // the next purchase.
        return withStatus(energyStatusOf(role), role);
    });
}

// --- shops ---------------------------------------------------------------------------------------------------------

// Brings the merchant's stock to the server's second `now`: the first look starts its clock; once the time is up the
// next stock comes, every place open again, and the clock runs on to its next renewal. True when a stock came.
bool renewDueStock(world::SpendRecord& spending, std::int64_t now) {
    // A time of 0 means the clock has not started. The first look sets the renewal 3725 seconds
    // ahead and reports no change, so the first stock can be bought from right away.
    if (spending.mysteryStockAt == 0) {
        spending.mysteryStockAt = now + kMysteryStockSeconds;
        return false;
    }
    if (now < spending.mysteryStockAt) return false;
    // Counts the renewals missed, so the clock always lands after now. At 8000 seconds past the
    // time, 8000 / 3725 + 1 = 3, and three periods (11175) put the next renewal 3175 seconds
    // ahead.
    const std::int64_t due = (now - spending.mysteryStockAt) / kMysteryStockSeconds + 1;
    spending.mysteryStockAt += due * kMysteryStockSeconds;
    // One step however many periods have passed, so after a long absence the role still gets the
    // other stock and not the one it left.
    ++spending.mysteryRefreshes;
    // Bought places are positions in the old stock; kept, they would mark unrelated offers of the
    // new one as sold out.
    spending.mysteryBought.clear();
    return true;
}

const std::vector<Offer>& mysteryStock(const world::Role& role) {
    // The refresh count picks the stock by its remainder: 0 gives the first, 1 the second, 2 the
    // first again. Renewals by time and by gems move the same count.
    return kMysteryStocks[static_cast<std::size_t>(role.spending.mysteryRefreshes) % kMysteryStocks.size()];
}

// Null for an unknown shop, which callers must check. The pointer leads to constant tables that
// outlast the request, so nothing is copied or freed.
const std::vector<Offer>* goodsOf(const world::Role& role, int shopId) {
    if (shopId == kMysteryShop) return &mysteryStock(role);
    if (shopId == kSmithShop) return &kSmithGoods;
    return nullptr;
}

pb::ShopInfo shopOf(const world::Role& role, int shopId, const std::vector<Offer>& goods, std::int64_t now) {
    pb::ShopInfo shop;
    shop.set_shopid(shopId);
    // Relies on renewDueStock having run with the same now, which leaves the renewal in the future
    // and so a positive number of seconds. The smith's goods do not change, so his shop sends 0.
    shop.set_freshsecond(shopId == kMysteryShop ? static_cast<int>(role.spending.mysteryStockAt - now) : 0);
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const Offer& offer = goods[i];
        const int place = static_cast<int>(i);
        pb::SellItem* item = shop.add_sellitem();
        item->set_idx(place);
        item->set_itemid(offer.itemId);
        item->set_num(offer.num);
        item->set_price(offer.price);
        item->set_currencytype(offer.currency);
        // Sold-out offers stay in the list, switched off, so that places keep their numbers and a
        // purchase by index still means the same offer. The smith's offers can be bought again and
        // again.
        item->set_enable(shopId != kMysteryShop || role.spending.mysteryBought.count(place) == 0);
    }
    return shop;
}

std::optional<Reply> shopShow(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad shop");
    const int shopId = request.numvalue();
    const std::int64_t now = context.state.seconds();
    return onRole(context, [&](world::Role& role) {
        // Must come before goodsOf, which picks the stock by the refresh count that this may
        // raise.
        if (shopId == kMysteryShop) renewDueStock(role.spending, now);
        const std::vector<Offer>* goods = goodsOf(role, shopId);
        if (!goods) return Reply::refusal(kCodeBadRequest, "No such shop");
        return Reply::success(shopOf(role, shopId, *goods, now));
    });
}

std::optional<Reply> buyItem(RequestContext& context) {
    pb::ObjData request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad purchase");
    // Read once, so that the whole purchase is judged at one moment of the server's clock.
    const std::int64_t now = context.state.seconds();
    return onRole(context, [&](world::Role& role) {
        const bool mystery = request.id() == kMysteryShop;
        // An offer of a stock that has gone since the shop was shown is not sold in its place.
        if (mystery && renewDueStock(role.spending, now))
            return Reply::refusal(kCodeBadRequest, "The merchant has new stock");
        const std::vector<Offer>* goods = goodsOf(role, request.id());
        if (!goods) return Reply::refusal(kCodeBadRequest, "No such shop");
        const int place = request.index();
        // The place comes from the client and indexes the goods below, so both ends are checked,
        // against the size of the stock now on sale.
        if (place < 0 || place >= static_cast<int>(goods->size()))
            return Reply::refusal(kCodeBadRequest, "No such offer");
        if (mystery && role.spending.mysteryBought.count(place) != 0)
            return Reply::refusal(kCodeBadRequest, "Sold out");
        const Offer& offer = (*goods)[static_cast<std::size_t>(place)];
        // The balance is checked before the goods are handed over, because a failed payment
        // afterwards would leave them in the bag unpaid.
        const int held = offer.currency == kCoin ? role.status.coin() : role.status.chargegem();
        if (held < offer.price)
            return Reply::refusal(kCodeBadRequest, offer.currency == kCoin ? "Not enough coins" : "Not enough gems");
        // What the offer shows goes into the bag; with no room for it nothing is bought.
        if (!bag::give(bag::open(role), offer.itemId, offer.num))
            return Reply::refusal(kCodeBadRequest, "The bag is full");
        // The result can be ignored, since the check above compared the same balance with the same
        // price.
        pay(role, offer.currency, offer.price);
        // Marked last, so a purchase refused for lack of money or room leaves the offer open. The
        // smith's places are not recorded.
        if (mystery) role.spending.mysteryBought.insert(place);
        // The request itself goes back as the reply, which tells the client which shop and place
        // the purchase was for.
        return withStatus(request, role);
    });
}

std::optional<Reply> refreshPrice(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad refresh");
    // The arena's refresh shares this command and is told apart by its kind, so it is answered
    // before the check that refuses every kind but the merchant's.
    if (request.numvalue() == kArenaChallengeRefresh) return Reply::success(arenaChallengePrice());
    if (request.numvalue() != kMysteryRefreshKind)
        return Reply::refusal(kCodeBadRequest, "There is nothing to refresh here");
    pb::ObjData price;
    price.set_id(kMysteryRefreshKind);
    price.set_num(kMysteryRefreshGems);
    return Reply::success(price);
}

}  // namespace

// Brings the next stock at once for 20 gems, with every place open again. The renewal time is left
// as it is, so a paid refresh does not put off the next timed one.
std::optional<Reply> renewMysteryShop(RequestContext& context) {
    return onRole(context, [](world::Role& role) {
        if (!pay(role, kGem, kMysteryRefreshGems)) return Reply::refusal(kCodeBadRequest, "Not enough gems");
        ++role.spending.mysteryRefreshes;
        role.spending.mysteryBought.clear();
        pb::PbRefreshRet ret;
        ret.set_system(kMysteryRefreshKind);
        return withStatus(ret, role);
    });
}

// Registers the commands for a request with a session, whose account onRole dereferences. The paid
// refresh of the merchant is not among them; renewMysteryShop is open to outside callers instead.
void addSpendingHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeAlchemyShow, Access::NeedsSession, alchemyShow);
    router.add(pb::CmdTypeAlchemyDo, Access::NeedsSession, alchemyDo);
    router.add(pb::CmdTypeEnergyBuyShow, Access::NeedsSession, energyShow);
    router.add(pb::CmdTypeEnergyBuyDo, Access::NeedsSession, energyDo);
    router.add(pb::CmdTypeShopShow, Access::NeedsSession, shopShow);
    router.add(pb::CmdTypeBuyItem, Access::NeedsSession, buyItem);
    router.add(pb::CmdTypeRefreshUseMoney, Access::NeedsSession, refreshPrice);
}

}  // namespace standin

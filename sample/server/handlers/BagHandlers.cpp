/*
 * Serves the bag commands (showing, selling, sorting, page price and page purchase) and offers the
 * bag namespace through which items enter and leave a role's bag. Each handler does its work
 * inside updateRole and reaches the record through bag::open, which fills it on first use. A slot
 * is the index stored in an item, not its position in the vector. Stackable items share one slot
 * per id, while gear takes a slot for each piece. Slot changes are gathered in a MoveBagItem, and
 * what finds no room in receive goes to the role's mails.
 */
#include "handlers/BagHandlers.h"

#include <algorithm>

#include "core/Log.h"
#include "handlers/BattleHandlers.h"
#include "protocol/DataProto.pb.h"
#include "world/ContentTables.h"

namespace standin {

namespace {

struct Goods {
    int slot, id, num;
};

// The sample bag: consumables, gems, a spare blade and a cap, an egg, fragments, a ticket no merchant takes,
// refining stones and gems on the first page, and a chain on the second.
constexpr Goods kSampleBag[] = {{0, 180090, 3}, {1, 7001, 5},  {2, 7101, 2},   {3, 3011, 1}, {4, 1001, 1},
                                {5, 180070, 1}, {6, 8001, 4},  {7, 180060, 1}, {8, 7301, 1}, {9, 7301, 1},
                                {10, 7301, 1},  {11, 7201, 3}, {12, 7202, 2},  {20, 2001, 1}};

constexpr const char* kOverflowTitle = "Bag full";
constexpr const char* kOverflowText = "Your bag was full, so %s waits here for you";

// The part of a reward the bag had no room for, as a system mail of its own.
void mailOverflow(world::Role& role, int itemId, int count) {
    // The new id is one above the highest in use, so mails with 3 and 7 give 8, and an empty
    // mailbox gives 1.
    int logId = 1;
    for (const pb::PbSystemMailBox& mail : role.mails) logId = std::max(logId, mail.logid() + 1);
    pb::PbSystemMailBox& mail = role.mails.emplace_back();
    mail.set_logid(logId);
    mail.set_itemid(itemId);
    mail.set_itemnum(count);
    mail.set_currencytype(0);
    mail.set_currencyvalue(0);
    mail.set_name(kOverflowTitle);
    // The text is stored unformatted, with its %s still in it; the item itself is named by itemid
    // and itemnum.
    mail.set_desctext(kOverflowText);
    mail.set_icontype(0);
    engine::logDebug("[Server]the bag is full: %d of item %d wait in mail %d", count, itemId, logId);
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

template <class Message>
bool parsed(const RequestContext& context, Message& message) {
    // A command without an object fails here too, so callers need no separate test for it.
    return context.command.has_obj() && protocol::parsePartial(message, context.command.obj());
}

int gemsOf(const pb::PlayerStatus& status) { return status.chargegem() + status.giftgem(); }

// Gift gems go first and charged gems cover the rest: with 30 gift gems, a price of 50 leaves no
// gift gems and takes 20 charged ones. The caller must have checked gemsOf beforehand, because
// nothing here stops the charged gems from going below zero.
void spendGems(pb::PlayerStatus& status, int gems) {
    const int gift = std::min(gems, status.giftgem());
    status.set_giftgem(status.giftgem() - gift);
    status.set_chargegem(status.chargegem() - (gems - gift));
}

std::optional<Reply> showBag(RequestContext& context) {
    std::optional<Reply> reply;
    // Even showing the bag may change the role, since open fills a bag not yet started.
    const bool known = context.state.updateRole(
        *context.account, [&](world::Role& role) { reply = Reply::success(bag::wholeBag(bag::open(role))); });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> sell(RequestContext& context) {
    pb::PbNumArray slots;
    if (!parsed(context, slots) || slots.num_size() == 0) return Reply::refusal(kCodeBadRequest, "nothing to sell");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::BagRecord& bag = bag::open(role);
        int coins = 0;
        // This pass only prices the goods. An empty slot or an unsellable item refuses the whole
        // sale before any item or coin has moved.
        for (int slot : slots.num()) {
            const pb::ObjData* item = bag::at(bag, slot);
            const int price = item ? bag::sellPrice(item->id()) : 0;
            if (price <= 0) {
                reply = Reply::refusal(kCodeBadRequest, item ? "This item cannot be sold" : "That slot is empty");
                return;
            }
            coins += price * item->num();
        }
        pb::MoveBagItem move;
        // Each slot is sold with its full stack, so take empties it and records the removal in the
        // reply.
        for (int slot : slots.num())
            if (const pb::ObjData* item = bag::at(bag, slot)) bag::take(bag, slot, item->num(), move);
        role.status.set_coin(role.status.coin() + coins);
        reply = Reply::success(move);
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

// Sorting packs the goods into the first slots, in slot order.
std::optional<Reply> restore(RequestContext& context) {
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::BagRecord& bag = bag::open(role);
        // Slots must follow the old slot order, which the vector does not keep, as give appends
        // wherever a slot is free. In the untouched sample bag slots 0 to 12 stay and the item in
        // slot 20 moves to 13. Stacks are not merged.
        std::sort(bag.items.begin(), bag.items.end(),
                  [](const pb::ObjData& a, const pb::ObjData& b) { return a.index() < b.index(); });
        for (std::size_t i = 0; i < bag.items.size(); ++i) bag.items[i].set_index(static_cast<int>(i));
        reply = Reply::success(bag::wholeBag(bag));
    });
    if (!known) return noRole();
    return reply;
}

// The price of the next page: the page's number, the slots it adds, one ruby or the gems, and the size after it.
std::optional<Reply> expansionPrice(RequestContext& context) {
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const world::BagRecord& bag = bag::open(role);
        if (bag.size >= bag::kMaxSize) {
            reply = Reply::refusal(kCodeBadRequest, "The bag cannot grow any more");
            return;
        }
        pb::ObjData price;
        price.set_index(bag.size / bag::kSlotsPerPage + 1);
        price.set_totaltype(bag::kSlotsPerPage);
        price.set_num(1);
        price.set_id(7101);
        price.set_times(bag::kExpansionGems);
        price.set_total(bag.size + bag::kSlotsPerPage);
        reply = Reply::success(price);
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> expand(RequestContext& context) {
    pb::ObjData request;
    if (!parsed(context, request)) return Reply::refusal(kCodeBadRequest, "bad expansion");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::BagRecord& bag = bag::open(role);
        // The request must name the next page, the number expansionPrice sends as index. Once a
        // page is bought the expected number rises by one, so repeating the same request is
        // refused instead of charged again.
        if (request.id() != bag.size / bag::kSlotsPerPage + 1 || bag.size >= bag::kMaxSize) {
            reply = Reply::refusal(kCodeBadRequest, "That page is not for sale");
            return;
        }
        if (gemsOf(role.status) < bag::kExpansionGems) {
            reply = Reply::refusal(kCodeBadRequest, "Not enough gems");
            return;
        }
        spendGems(role.status, bag::kExpansionGems);
        bag.size += bag::kSlotsPerPage;
        reply = Reply::success(bag::wholeBag(bag));
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

namespace bag {

world::BagRecord& open(world::Role& role) {
    world::BagRecord& bag = role.bag;
    if (bag.started) return bag;
    // The flag, not emptiness, marks a filled bag, so one that has been sold empty is not stocked
    // again.
    bag.started = true;
    bag.items.clear();
    for (const Goods& goods : kSampleBag) {
        pb::ObjData& item = bag.items.emplace_back();
        item.set_id(goods.id);
        item.set_index(goods.slot);
        item.set_num(goods.num);
        item.set_level(1);
    }
    return bag;
}

pb::BagResult wholeBag(const world::BagRecord& bag) {
    pb::BagResult result;
    // The three figures differ: pages owned, slots occupied, and slots owned.
    result.set_bagnum(bag.size / kSlotsPerPage);
    result.set_playerbagsize(static_cast<int>(bag.items.size()));
    result.set_maxsize(bag.size);
    for (const pb::ObjData& item : bag.items) *result.add_datas() = item;
    return result;
}

// The pointer leads into the items vector, so adding or removing an item can invalidate it.
pb::ObjData* at(world::BagRecord& bag, int slot) {
    auto it = std::find_if(bag.items.begin(), bag.items.end(),
                           [slot](const pb::ObjData& item) { return item.index() == slot; });
    return it == bag.items.end() ? nullptr : &*it;
}

// Asking for as many as the stack holds, or more, removes the whole item without an error; an
// empty slot adds no change.
void take(world::BagRecord& bag, int slot, int count, pb::MoveBagItem& move) {
    pb::ObjData* item = at(bag, slot);
    if (!item) return;
    pb::ObjData* change = move.add_move();
    change->set_index(slot);
    if (item->num() > count) {
        item->set_num(item->num() - count);
        *change = *item;
        return;
    }
    // An id of -1 under the slot's index reports the slot as emptied; a reduced stack is reported
    // as a full copy instead.
    change->set_id(-1);
    std::erase_if(bag.items, [slot](const pb::ObjData& entry) { return entry.index() == slot; });
}

// Adds to an existing stack if the item is not gear, otherwise opens the lowest free slot. Returns
// null, with the bag unchanged, when no slot is free. Gear is never merged, so the caller passes a
// count of one for each piece.
pb::ObjData* give(world::BagRecord& bag, int itemId, int count) {
    for (pb::ObjData& item : bag.items) {
        if (item.id() != itemId || isGear(itemId)) continue;
        item.set_num(item.num() + count);
        return &item;
    }
    for (int slot = 0; slot < bag.size; ++slot) {
        if (at(bag, slot)) continue;
        pb::ObjData& item = bag.items.emplace_back();
        item.set_id(itemId);
        item.set_index(slot);
        item.set_num(count);
        item.set_level(1);
        return &item;
    }
    return nullptr;
}

// An existing stack takes any count, a new stack needs one free slot, and gear needs one per
// piece. The free count relies on no two items sharing a slot.
bool holds(const world::BagRecord& bag, int itemId, int count) {
    const bool stacks = !isGear(itemId);
    if (stacks && std::any_of(bag.items.begin(), bag.items.end(),
                              [itemId](const pb::ObjData& item) { return item.id() == itemId; }))
        return true;
    const int free = bag.size - static_cast<int>(bag.items.size());
    return free >= (stacks ? 1 : count);
}

// Gear is placed piece by piece, a stack in a single give. Three pieces of gear with one slot free
// put one in the bag and two in a mail; a stack is placed or mailed whole.
void receive(world::Role& role, int itemId, int count, pb::MoveBagItem& move) {
    if (count <= 0) return;
    world::BagRecord& bag = open(role);
    const int pieces = isGear(itemId) ? count : 1;
    int placed = 0;
    for (; placed < pieces; ++placed) {
        const pb::ObjData* slot = give(bag, itemId, isGear(itemId) ? 1 : count);
        // The item is copied into the move at once, because the next give may reallocate the
        // vector behind the pointer.
        if (!slot) break;
        *move.add_move() = *slot;
    }
    const int left = isGear(itemId) ? count - placed : (placed == 0 ? count : 0);
    if (left > 0) mailOverflow(role, itemId, left);
}

// An item missing from the table is priced 0, which sell treats as not for sale.
int sellPrice(int itemId) {
    const world::TableRow* item = world::contentTable("item.csv").find("id", itemId);
    return item ? item->integer("sellPrice") : 0;
}

}  // namespace bag

// The handlers dereference context.account without testing it, so they rely on a session being
// required.
void addBagHandlers(CommandRouter& router) {
    router.add(pb::CmdTypePlayerBagShow, CommandRouter::Access::NeedsSession, showBag);
    router.add(pb::CmdTypeSellItem, CommandRouter::Access::NeedsSession, sell);
    router.add(pb::CmdTypeRestoreBag, CommandRouter::Access::NeedsSession, restore);
    router.add(pb::CmdTypeExpandBagShow, CommandRouter::Access::NeedsSession, expansionPrice);
    router.add(pb::CmdTypeExpandBagDo, CommandRouter::Access::NeedsSession, expand);
}

}  // namespace standin

/*
 * Answers the requests about worn equipment: listing the pieces in the bag, putting one on or
 * taking it off, raising its level, and showing or carrying out an upgrade. A piece is either in a
 * bag slot or in its wearer's record, and each change moves it between the two within one
 * updateRole call. Checks come before changes, so a refusal leaves the role untouched. The
 * change's answer carries its result, and the pushes bring the heroes and, where coins or gems may
 * have moved, the player status.
 */
#include "handlers/EquipHandlers.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"
#include "world/EquipmentValues.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

// Sites and kinds of piece share these numbers, so a piece fits the site equal to its kind.
constexpr int kFirstSite = 1, kLastSite = 6;
// Bag slots are below this; the equipment slots the client names are 1000 + the site.
constexpr int kEquipSlotBase = 1000;
// Stands for "no free slot" as a search result, and for "now empty" as the item id in a bag move.
constexpr int kEmptyId = -1;
constexpr int kCoinCurrency = 1;
// A level-up costs the price of the piece's item value row at its level, up to the row's last level; the piece's
// values at its new level replace its old ones in the wearer's record. It is open once the town's equipment site
// is. An upgrade takes its line's materials and nothing else, as its page shows nothing else; its gems, when the
// player chooses them, stand in for the missing materials.
constexpr int kTownSites = 1, kEquipmentSite = 6, kPlayerLevelRule = 2;
// A flat price: it is the same whether one material is missing or all of them.
constexpr int kRecastingGems = 20;

// An upgrade line of the item upgrade table ("itemUpdate.csv", upgrade type 1): the piece it leads to and the
// materials it takes, as the upgrade page lists them.
constexpr int kEquipmentUpgrade = 1;
// The columns are numbered from 0, so the table is read from material0 and count0 to material19
// and count19.
constexpr int kMaterialColumns = 20;
struct Material {
    int itemId;
    int needed;
};
// The target piece and its materials, in the order of the table's columns. The list may be empty.
struct UpgradeLine {
    int next;
    std::vector<Material> materials;
};

// Empty for an item with no row, with another upgrade type or without a target, which callers
// treat as a piece that cannot be upgraded.
std::optional<UpgradeLine> upgradeLineOf(int itemId) {
    const world::TableRow* row = world::contentTable("itemUpdate.csv").find("itemId", itemId);
    if (!row || row->integer("upgradeType") != kEquipmentUpgrade || row->integer("targetItemId") <= 0)
        return std::nullopt;
    UpgradeLine line{row->integer("targetItemId"), {}};
    for (int k = 0; k < kMaterialColumns; ++k) {
        const std::string n = std::to_string(k);
        const Material material{row->integer("material" + n), row->integer("count" + n)};
        // A column without an item id or a count is skipped, and later columns are still read, so
        // gaps in a row do no harm.
        if (material.itemId > 0 && material.needed > 0) line.materials.push_back(material);
    }
    return line;
}

// Where a material drops, for the where-to-find popup: rubies on the meadow path and in the goblin camp, which the
// sample role can play, and in the bat cave, which it cannot yet; red potions on the training field.
struct Source {
    int section;
    bool open;
};
// Other items have no listed source, and the popup's lists stay empty for them.
std::vector<Source> sourcesOf(int itemId) {
    constexpr int kRuby = 7101, kRedPotion = 7001;
    if (itemId == kRuby) return {{101, true}, {102, true}, {103, false}};
    if (itemId == kRedPotion) return {{1, true}};
    return {};
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// The thousands of the id are the kind: 3041 gives 3, a weapon, while 7101 gives 7, which is no
// site, and so 0. Callers take 0 to mean that the item is not equipment.
int kindOf(int itemId) {
    const int kind = itemId / 1000;
    return kind >= kFirstSite && kind <= kLastSite ? kind : 0;
}

using world::wear;
using world::wornAt;
using Worn = world::WornPiece;

// Null when the role has no hero of that job. The pointer leads into the role's list, so changes
// through it are changes to the role.
pb::PlayerCharacterInfo* characterOf(world::Role& role, int job) {
    auto it = std::find_if(role.characters.begin(), role.characters.end(),
                           [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
    return it == role.characters.end() ? nullptr : &*it;
}

// Searches by the slot number stored in the entry, as the list's order is not the slot order. The
// result is compared with role.bag.items.end() by the caller, which needs open to hand back that
// same list.
std::vector<pb::ObjData>::iterator bagSlot(world::Role& role, int slot) {
    std::vector<pb::ObjData>& items = bag::open(role).items;
    return std::find_if(items.begin(), items.end(), [slot](const pb::ObjData& e) { return e.index() == slot; });
}

// The lowest unused slot below the bag's size: with 0, 1 and 3 in use it is 2. A bag with each
// slot in use gives kEmptyId.
int firstFreeSlot(const world::Role& role) {
    std::set<int> used;
    for (const pb::ObjData& entry : role.bag.items) used.insert(entry.index());
    for (int slot = 0; slot < role.bag.size; ++slot)
        if (!used.count(slot)) return slot;
    return kEmptyId;
}

// One bag slot as it stands after a move. The count is 1 because a piece is moved singly; an id of
// kEmptyId tells the client that the slot is now empty.
pb::ObjData moved(int slot, int itemId, int level) {
    pb::ObjData entry;
    entry.set_index(slot);
    entry.set_id(itemId);
    entry.set_num(1);
    entry.set_level(level);
    return entry;
}

std::optional<Reply> equipmentBag(RequestContext& context) {
    pb::PbObjDataArray array;
    // bag::open takes a role it can change, so even this listing runs within updateRole.
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        for (const pb::ObjData& entry : bag::open(role).items)
            if (kindOf(entry.id()) != 0) *array.add_datas() = entry;
    });
    if (!known) return noRole();
    return Reply::success(array);
}

// Puts the bag slot's piece on; what was worn there takes its slot. Empty when it was done, else the refusal.
std::string putOn(world::Role& role, pb::PlayerCharacterInfo& hero, int site, int slot, pb::MoveBagItem& move) {
    auto entry = bagSlot(role, slot);
    if (entry == role.bag.items.end()) return "Nothing in that bag slot";
    if (kindOf(entry->id()) != site) return "This item is not worn there";
    // Read before the new piece goes on, as wear replaces the record. Putting the blade of slot 7
    // on over another leaves the old blade in slot 7 with its own level, so an exchange needs no
    // free slot.
    const Worn before = wornAt(hero, site);
    wear(hero, site, {entry->id(), entry->level()});
    if (before.id > 0) {
        *entry = moved(slot, before.id, before.level);
        *move.add_move() = *entry;
    } else {
        // Nothing was worn, so the slot becomes free: the entry leaves the bag, and the client is
        // told by an empty slot.
        role.bag.items.erase(entry);
        *move.add_move() = moved(slot, kEmptyId, 0);
    }
    return {};
}

std::string takeOff(world::Role& role, pb::PlayerCharacterInfo& hero, int site, pb::MoveBagItem& move) {
    const Worn worn = wornAt(hero, site);
    if (worn.id <= 0) return "Nothing is worn there";
    // The slot is found before anything changes, so with a full bag the piece stays on.
    const int slot = firstFreeSlot(role);
    if (slot == kEmptyId) return "The bag is full";
    role.bag.items.push_back(moved(slot, worn.id, worn.level));
    *move.add_move() = role.bag.items.back();
    // Id 0 and level 0 are how an empty site is written.
    wear(hero, site, {0, 0});
    return {};
}

std::optional<Reply> changeEquipment(RequestContext& context) {
    pb::ObjData change;
    if (!context.command.has_obj() || !protocol::parsePartial(change, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad equipment change");
    const int site = change.index();
    if (site < kFirstSite || site > kLastSite) return Reply::refusal(kCodeBadRequest, "No such equipment place");
    // A take-off names no bag slot, or names the equipment slot itself.
    const bool wearing = change.has_id() && change.id() >= 0 && change.id() < kEquipSlotBase;
    // Carries the outcome out of the lambda: empty means that the change was made.
    std::string refusal;
    pb::MoveBagItem move;
    // Filled only after a change that went through. The two checks after updateRole return early
    // in the other cases, so it holds a value where it is read below.
    std::optional<pb::Result> heroes;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerCharacterInfo* hero = characterOf(role, change.characterid());
        if (!hero) {
            refusal = "No such character";
            return;
        }
        refusal = wearing ? putOn(role, *hero, site, change.id(), move) : takeOff(role, *hero, site, move);
        if (refusal.empty()) heroes = characterStatusPush(role);
    });
    if (!known) return noRole();
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    Reply reply = Reply::success(move);
    reply.pushes.push_back(*heroes);
    return reply;
}

// Sums over all stacks of the item, since one may be spread over several slots: stacks of 3 and 4
// count as 7.
int heldCount(world::Role& role, int itemId) {
    int held = 0;
    for (const pb::ObjData& entry : bag::open(role).items)
        if (entry.id() == itemId) held += entry.num();
    return held;
}

// Empty when the command has no body or the body does not parse; each caller turns that into a
// refusal of its own.
std::optional<pb::UseItemOp> useOf(const RequestContext& context) {
    pb::UseItemOp op;
    if (!context.command.has_obj() || !protocol::parsePartial(op, context.command.obj())) return std::nullopt;
    return op;
}

// The worn piece the request names: its character, and the piece at the site is the one named.
pb::PlayerCharacterInfo* wearerOf(world::Role& role, const pb::UseItemOp& op) {
    // Null when the hero or the site does not exist, or when the site holds another item than the
    // one named. The last test stops a request made for a piece that was exchanged in the meantime
    // from acting on its successor.
    pb::PlayerCharacterInfo* hero = characterOf(role, op.characterid());
    if (!hero || op.idx() < kFirstSite || op.idx() > kLastSite) return nullptr;
    return wornAt(*hero, op.idx()).id == op.itemid() ? hero : nullptr;
}

std::optional<Reply> levelUp(RequestContext& context) {
    const std::optional<pb::UseItemOp> op = useOf(context);
    if (!op) return Reply::refusal(kCodeBadRequest, "bad level-up");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerCharacterInfo* hero = wearerOf(role, *op);
        // Each refusal in the lambda sets the reply and leaves; the cast to void lets both fit in
        // one return. Nothing of the role is changed until the last check has passed.
        if (!hero) return (void)(reply = Reply::refusal(kCodeBadRequest, "That piece is not worn there"));
        const world::TableRow* rule = world::unlockRule(kTownSites, kEquipmentSite);
        // Without a rule, or with a rule of another type, the level needed is 0 and the site
        // counts as open.
        const int opens = rule && rule->integer("unlockType") == kPlayerLevelRule ? rule->integer("unlockValue") : 0;
        if (role.status.level() < opens)
            return (void)(reply = Reply::refusal(kCodeBadRequest,
                                                 "Equipment opens at player level " + std::to_string(opens)));
        const Worn worn = wornAt(*hero, op->idx());
        const std::optional<world::LevelUpPrice> price = world::levelUpPrice(worn.id, worn.level);
        // A piece may reach its wearer's level but not pass it: on a hero of level 5, a piece
        // rises from 4 to 5 and is refused at 5. The row's last level caps it in the same way, and
        // a piece without a price cannot rise at all.
        if (!price || worn.level >= hero->level() || worn.level >= price->lastLevel)
            return (void)(reply = Reply::refusal(kCodeBadRequest, "This piece cannot rise further now"));
        if (role.status.coin() < price->coins)
            return (void)(reply = Reply::refusal(kCodeBadRequest, "Not enough coins"));
        role.status.set_coin(role.status.coin() - price->coins);
        wear(*hero, op->idx(), {worn.id, worn.level + 1});
        // The board's count is raised before the pushes are built, so they are taken from the role
        // with all its changes made.
        countBoardMission(role, kBoardEquipmentLevelUp);
        reply = Reply::success(world::characterStatusOf(role));
        reply->pushes.push_back(playerStatusPush(role.status));
        reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> upgradeInformation(RequestContext& context) {
    const std::optional<pb::UseItemOp> request = useOf(context);
    if (!request) return Reply::refusal(kCodeBadRequest, "bad upgrade request");
    const pb::UseItemOp& op = *request;
    // A copy of the role: heldCount opens the bag through it, and nothing done here reaches the
    // stored role.
    std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    pb::UpdateItemInfo info;
    info.set_recastingitemflag(false);
    info.set_recastinggemnum(kRecastingGems);
    const pb::PlayerCharacterInfo* hero = wearerOf(*role, op);
    // An upgrade keeps the level, so the next piece is shown at the worn one's, and at 1 if that
    // is lower or the named piece is not worn.
    info.set_nextequlevel(hero ? std::max(1, wornAt(*hero, op.idx()).level) : 1);
    info.set_itemid(op.itemid());
    info.set_currencytype(kCoinCurrency);
    info.set_num(0);
    info.set_itemupdatetype(kEquipmentUpgrade);
    info.set_canputin(true);
    bool enough = true;
    const std::optional<UpgradeLine> line = upgradeLineOf(op.itemid());
    for (const Material& material : line ? line->materials : std::vector<Material>{}) {
        pb::PbItemStatus* status = info.add_updateuse();
        status->set_itemid(material.itemId);
        status->set_num(heldCount(*role, material.itemId));
        status->set_total(material.needed);
        // Ids and states are two parallel lists, so both must get one entry for each source, in
        // the same order.
        for (const Source& source : sourcesOf(material.itemId)) {
            status->add_sectionids(source.section);
            status->add_sectionstatus(source.open);
        }
        // A single material that falls short makes the whole upgrade count as not affordable.
        enough = enough && status->num() >= status->total();
    }
    info.set_totalnum(enough ? 1 : 0);
    return Reply::success(info);
}

}  // namespace

// Carries out the upgrade for a request that is already parsed; it is not among the commands
// registered below. The piece is looked up again and the materials counted anew, so the result
// does not depend on what upgradeInformation showed before.
std::optional<Reply> upgradeWornItem(RequestContext& context, const pb::UseItemOp& op) {
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerCharacterInfo* hero = wearerOf(role, op);
        if (!hero) return (void)(reply = Reply::refusal(kCodeBadRequest, "That piece is not worn there"));
        const Worn worn = wornAt(*hero, op.idx());
        const std::optional<UpgradeLine> line = upgradeLineOf(worn.id);
        if (!line) return (void)(reply = Reply::refusal(kCodeBadRequest, "This piece cannot be upgraded"));
        bool enough = true;
        for (const Material& material : line->materials)
            enough = enough && heldCount(role, material.itemId) >= material.needed;
        // Missing materials are refused unless the player agreed to pay gems, which `additem`
        // says. With all materials there, the flag changes nothing and no gems are taken.
        if (!enough && !op.additem()) return (void)(reply = Reply::refusal(kCodeBadRequest, "Materials are missing"));
        if (!enough && role.status.chargegem() < kRecastingGems)
            return (void)(reply = Reply::refusal(kCodeBadRequest, "Not enough gems"));
        if (!enough) role.status.set_chargegem(role.status.chargegem() - kRecastingGems);
        pb::MoveBagItem move;
        world::BagRecord& bag = bag::open(role);
        for (const Material& material : line->materials) {
            int left = material.needed;
            // Takes the material from stack after stack. With 5 needed and stacks of 3 and 4, the
            // first gives 3 and the second 2, leaving 2 in it. If gems were paid, the bag may run
            // out first; what was there is taken all the same and the loop ends with the list.
            for (std::size_t i = 0; i < bag.items.size() && left > 0;) {
                // A copy, since take changes the list and the count is needed afterwards.
                const pb::ObjData entry = bag.items[i];
                if (entry.id() != material.itemId) {
                    ++i;
                    continue;
                }
                const int taken = std::min(left, entry.num());
                bag::take(bag, entry.index(), taken, move);
                left -= taken;
                // The index moves on only when part of the stack remains. An emptied stack is
                // expected to leave the list, so the next entry has moved to this same index and
                // would be skipped by a step.
                if (entry.num() > taken) ++i;
            }
        }
        // The next piece takes the upgraded one's place at its level.
        wear(*hero, op.idx(), {line->next, std::max(1, worn.level)});
        countBoardMission(role, kBoardEquipmentUpgrade);
        reply = Reply::success(move);
        reply->pushes.push_back(playerStatusPush(role.status));
        reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

// The handlers read *context.account without a test, so they depend on the session that this
// access level asks for.
void addEquipHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeEquBagShow, CommandRouter::Access::NeedsSession, equipmentBag);
    router.add(pb::CmdTypeEquChange, CommandRouter::Access::NeedsSession, changeEquipment);
    router.add(pb::CmdTypeShowUpdateItem, CommandRouter::Access::NeedsSession, upgradeInformation);
    router.add(pb::CmdTypeUpgradeEqu, CommandRouter::Access::NeedsSession, levelUp);
}

}  // namespace standin

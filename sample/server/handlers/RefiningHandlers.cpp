/*
 * Shows what a character's worn weapon and armour can be refined into, and carries a refining out.
 * Both commands run inside updateRole and answer with the list optionsOf builds, so a refining's
 * reply shows the bag and the piece as they are afterwards. refiningOf alone decides which pieces
 * qualify and at what price, for the listing and the refining alike. A refining makes all its
 * checks before it takes anything, so a refused one costs nothing, while one that fails by its
 * rate still uses up the stones and gems.
 */
#include "handlers/RefiningHandlers.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/EquipmentValues.h"

namespace standin {

namespace {

constexpr int kWeaponSite = 3, kArmourSite = 4;
constexpr int kStone = 7301;
// The outcome is not drawn by chance but compared with this sum: a weapon at 60 with two gems of 5
// reaches 70 and succeeds, with one it stops at 65 and fails; the coat, at 70, needs no gem.
constexpr int kSucceedsFrom = 70;
struct Gem {
    int itemId, percent;
};
constexpr Gem kGems[] = {{7201, 5}, {7202, 10}};

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// The pointer leads into the role's own record, so a change made through it is kept; null when the
// role has no such character.
pb::PlayerCharacterInfo* characterOf(world::Role& role, int job) {
    auto it = std::find_if(role.characters.begin(), role.characters.end(),
                           [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
    return it == role.characters.end() ? nullptr : &*it;
}

// A worn piece and the site it is worn at.
struct Piece {
    int site;
    int itemId;
};

// What a piece refines into (the next grade of the equipment quality map), for how many stones and at what chance.
struct Refining {
    int becomes;
    int stones;
    int rate;
};

// A first-grade weapon of the sample (3001, 3011 ... 3111) refines into the next grade for two stones at sixty
// percent; the padded coat (4001) into its second (4011) for three at seventy.
std::optional<Refining> refiningOf(const Piece& piece) {
    // The last digit is the grade: 3021 ends in 1 and becomes 3022, which ends in 2 and is not
    // refined further.
    if (piece.site == kWeaponSite && piece.itemId >= 3001 && piece.itemId <= 3111 && piece.itemId % 10 == 1)
        return Refining{piece.itemId + 1, 2, 60};
    if (piece.site == kArmourSite && piece.itemId == 4001) return Refining{4011, 3, 70};
    return std::nullopt;
}

// An id that refiningOf does not know, such as 0, may stand in this list; the callers filter it
// out.
std::vector<Piece> worn(const pb::PlayerCharacterInfo& character) {
    return {{kWeaponSite, character.weaponid()}, {kArmourSite, character.armorid()}};
}

// The refined piece takes the old one's place at its level, with the values of its own grade.
void wear(pb::PlayerCharacterInfo& character, const Piece& piece) {
    // The old piece's level is read while the arguments are formed, before the new piece replaces
    // it.
    world::wear(character, piece.site, {piece.itemId, world::wornAt(character, piece.site).level});
}

// Adds up all stacks of the item: slots of 3 and 4 count as 7.
int countOf(const world::BagRecord& bag, int itemId) {
    int count = 0;
    for (const pb::ObjData& item : bag.items)
        if (item.id() == itemId) count += item.num();
    return count;
}

pb::PbEquQualityUpgradeList optionsOf(world::Role& role, int job) {
    pb::PbEquQualityUpgradeList list;
    list.set_characterid(job);
    world::BagRecord& bag = bag::open(role);
    for (const Gem& gem : kGems) {
        pb::ObjData* entry = list.add_addvalue();
        entry->set_id(gem.itemId);
        entry->set_num(countOf(bag, gem.itemId));
        entry->set_index(gem.percent);
    }
    const pb::PlayerCharacterInfo* character = characterOf(role, job);
    // An unknown character still gets the gems held, with no refining options.
    if (!character) return list;
    for (const Piece& piece : worn(*character)) {
        const std::optional<Refining> refining = refiningOf(piece);
        if (!refining) continue;
        pb::PbEquQualityUpgrade* option = list.add_data();
        option->set_itemid(piece.itemId);
        option->set_becomeitemid(refining->becomes);
        // A piece at level 0 is shown as level 1; the refining itself passes the level on
        // unraised.
        option->set_becomeitemlevel(std::max(1, world::wornAt(*character, piece.site).level));
        option->set_requiredsize(refining->stones);
        option->set_rate(refining->rate);
        option->set_nowitem(kStone);
        // One entry for each bag slot that holds stones, copied whole with its slot index.
        for (const pb::ObjData& item : bag.items)
            if (item.id() == kStone) *option->add_destroyitem() = item;
    }
    return list;
}

std::optional<Reply> showOptions(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad refining request");
    std::optional<Reply> reply;
    // optionsOf takes a role it may change, so even this listing goes through updateRole.
    const bool known = context.state.updateRole(
        *context.account, [&](world::Role& role) { reply = Reply::success(optionsOf(role, request.numvalue())); });
    if (!known) return noRole();
    return reply;
}

int gemPercent(int itemId) {
    for (const Gem& gem : kGems)
        if (gem.itemId == itemId) return gem.percent;
    // Zero marks an item that is no gem, which refine turns into a refusal.
    return 0;
}

// Takes `count` of the item out of the bag, first slot first.
void takeFromBag(world::BagRecord& bag, int itemId, int count) {
    pb::MoveBagItem ignored;
    while (count > 0) {
        auto it = std::find_if(bag.items.begin(), bag.items.end(),
                               [itemId](const pb::ObjData& item) { return item.id() == itemId; });
        // Ends without a word when the item runs out; refine has compared countOf with the number
        // wanted beforehand.
        if (it == bag.items.end()) return;
        const int taken = std::min(count, it->num());
        bag::take(bag, it->index(), taken, ignored);
        count -= taken;
    }
}

std::optional<Reply> refine(RequestContext& context) {
    pb::PbEquQualityUp up;
    if (!context.command.has_obj() || !protocol::parsePartial(up, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad refining");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::BagRecord& bag = bag::open(role);
        pb::PlayerCharacterInfo* character = characterOf(role, up.characterid());
        // Nothing comes back for an unknown character, a site other than the two worn ones, or a
        // piece that has no next grade, so one refusal covers all three.
        const auto piece = [&]() -> std::optional<Piece> {
            if (!character) return std::nullopt;
            for (const Piece& p : worn(*character))
                if (p.site == up.site() && refiningOf(p)) return p;
            return std::nullopt;
        }();
        if (!piece) {
            reply = Reply::refusal(kCodeBadRequest, "Nothing there to refine");
            return;
        }
        const Refining refining = *refiningOf(*piece);
        std::vector<int> slots(up.itemidxs().begin(), up.itemidxs().end());
        // Sorting brings equal slots together for adjacent_find: 4, 2, 4 becomes 2, 4, 4 and is
        // refused, as a slot named twice would count as two stones.
        std::sort(slots.begin(), slots.end());
        const bool distinct = std::adjacent_find(slots.begin(), slots.end()) == slots.end();
        // An empty list passes this test and is refused by the size check below. Each slot counts
        // as one stone, whatever its stack holds.
        const bool stones = std::all_of(slots.begin(), slots.end(), [&](int slot) {
            const pb::ObjData* item = bag::at(bag, slot);
            return item && item->id() == kStone;
        });
        if (!distinct || !stones || static_cast<int>(slots.size()) < refining.stones) {
            reply = Reply::refusal(kCodeBadRequest, "Not enough refining stones");
            return;
        }
        // A missing gem type or a count of zero or less means refining without gems, at the base
        // rate.
        const int gems = up.has_usetype() && up.usetype() > 0 ? std::max(0, up.usevalue()) : 0;
        const int percent = gems > 0 ? gemPercent(up.usetype()) : 0;
        if (gems > 0 && (percent == 0 || countOf(bag, up.usetype()) < gems)) {
            reply = Reply::refusal(kCodeBadRequest, "Not enough gems of that kind");
            return;
        }
        pb::MoveBagItem ignored;
        for (int slot : slots) bag::take(bag, slot, 1, ignored);
        if (gems > 0) takeFromBag(bag, up.usetype(), gems);
        const bool success = refining.rate + percent * gems >= kSucceedsFrom;
        if (success) wear(*character, {piece->site, refining.becomes});
        // Must follow the taking and the wearing, or the options would show the old piece and the
        // spent stones; it also sets the reply to which the push is added.
        reply = Reply::success(optionsOf(role, up.characterid()));
        if (success) reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

void addRefiningHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeEquQualityUpgradeShow, CommandRouter::Access::NeedsSession, showOptions);
    router.add(pb::CmdTypeEquQualityUpgradeDo, CommandRouter::Access::NeedsSession, refine);
}

}  // namespace standin

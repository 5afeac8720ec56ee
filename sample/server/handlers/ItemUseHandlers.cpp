#include "handlers/ItemUseHandlers.h"

#include <optional>
#include <utility>

#include "SampleCities.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/EquipHandlers.h"
#include "handlers/PetHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"

namespace standin {

namespace {

constexpr int kPetEgg = 180070;
constexpr int kTreasureChest = 180090;
constexpr int kMysteryChest = 180091;
// A treasure chest's use row in the item table: coins, three red potions, a ruby and a mage blade, for each chest
// opened.
constexpr int kChestCoins = 500;
constexpr std::pair<int, int> kChestItems[] = {{7001, 3}, {7101, 1}, {3031, 1}};
// A mission's traveller's pouch holds fewer coins than a chest, and red potions (as the item table's use row has it).
constexpr int kPouchCoins = 300;
constexpr int kRedPotion = 7001;
constexpr int kPouchPotions = 2;
// A red potion drunk outside a fight pays the coins of its use row in the item table.
constexpr int kPotionCoins = 100;
constexpr int kEquipKindBase = 1000;

struct Pet {
    int monsterId, star, level;
};
// A slime, a skeleton of rarity 5 and a wyvern, each with a star effect at every odd star count it has.
constexpr Pet kHatched[] = {{1001, 1, 1}, {1005, 3, 5}, {1010, 2, 3}};
constexpr std::pair<int, int> kMysteryItems[] = {{7001, 2}, {3041, 1}, {8001, 5}, {7101, 1}};

bool usable(int itemId) {
    return itemId == kPetEgg || itemId == kTreasureChest || itemId == kRedPotion ||
           itemId == samplecities::kTravellersPouch || itemId == kMysteryChest;
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// The eggs' pets join the pet bag, each egg's three as the reveal deals them; none when they find no room.
std::optional<pb::MoveBagItem> hatch(world::Role& role, int eggs) {
    const world::PetRecord before = role.pets;
    pb::MoveBagItem move;
    pb::PbPetCardArray* cards = move.mutable_petcardarray();
    for (int egg = 0; egg < eggs; ++egg) {
        for (const Pet& pet : kHatched) {
            pb::PbPetCard card;
            card.set_monsterid(pet.monsterId);
            card.set_star(pet.star);
            card.set_level(pet.level);
            card.set_exp(0);
            for (int star = 1; star <= pet.star; star += 2) {
                pb::PbPetStarEffect* effect = card.add_petstareffect();
                effect->set_starnum(star);
                effect->set_effecttype(star);
            }
            const pb::PbPetCard* kept = pets::keep(role, card);
            if (!kept) {
                role.pets = before;
                return std::nullopt;
            }
            *cards->add_petcardarray() = *kept;
        }
    }
    return move;
}

// The used goods leave the bag when its slot holds them; a use named by another slot leaves the bag as it is.
void takeUsed(world::Role& role, const pb::UseItemOp& op, int used, pb::MoveBagItem& move) {
    world::BagRecord& bag = bag::open(role);
    const pb::ObjData* item = bag::at(bag, op.idx());
    if (item && item->id() == op.itemid()) bag::take(bag, op.idx(), used, move);
}

std::optional<Reply> useItem(RequestContext& context) {
    pb::UseItemOp op;
    if (!context.command.has_obj() || !protocol::parsePartial(op, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad item use");
    // A piece of equipment named with a character and its own site is the character's worn piece.
    if (op.has_characterid() && op.itemid() / kEquipKindBase == op.idx()) return upgradeWornItem(context, op);
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const pb::ObjData* held = bag::at(bag::open(role), op.idx());
        const bool fromSlot = held && held->id() == op.itemid();
        const int used = op.useall() && fromSlot ? held->num() : 1;
        pb::MoveBagItem move;
        if (!usable(op.itemid())) {
            reply = Reply::refusal(kCodeBadRequest, "This item cannot be used");
            return;
        }
        // The used goods leave first, so that what they hold may take their slot in a full bag.
        if (op.itemid() != kPetEgg) takeUsed(role, op, used, move);
        switch (op.itemid()) {
            case kPetEgg:
                if (std::optional<pb::MoveBagItem> pets = hatch(role, used)) {
                    move = *pets;
                    break;
                }
                reply = Reply::refusal(kCodeBadRequest, "The pet bag is full");
                return;
            case kTreasureChest:
                role.status.set_coin(role.status.coin() + kChestCoins * used);
                for (const auto& [id, num] : kChestItems) bag::receive(role, id, num * used, move);
                break;
            case kRedPotion:
                role.status.set_coin(role.status.coin() + kPotionCoins * used);
                break;
            case samplecities::kTravellersPouch:
                role.status.set_coin(role.status.coin() + kPouchCoins * used);
                bag::receive(role, kRedPotion, kPouchPotions * used, move);
                break;
            case kMysteryChest:
                for (const auto& [id, num] : kMysteryItems) {
                    pb::ObjData* item = move.add_retitem();
                    item->set_id(id);
                    item->set_num(num * used);
                    bag::receive(role, id, num * used, move);
                }
                break;
            default:
                break;
        }
        if (op.itemid() == kPetEgg) takeUsed(role, op, used, move);
        reply = Reply::success(move);
        if (op.itemid() == kTreasureChest || op.itemid() == kRedPotion || op.itemid() == samplecities::kTravellersPouch)
            reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

void addItemUseHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeOpenItem, CommandRouter::Access::NeedsSession, useItem);
}

}  // namespace standin

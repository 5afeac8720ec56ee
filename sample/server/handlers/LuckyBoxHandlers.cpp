#include "handlers/LuckyBoxHandlers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/Log.h"
#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/PetHandlers.h"
#include "handlers/PubHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace standin {

namespace {

constexpr int kCoins = 1, kGems = 2;
constexpr int kCoolDown = 600;

struct SampleBox {
    int id;
    int currency;
    int price;
    bool paid;
};
constexpr std::array<SampleBox, 4> kBoxes{{
    {1, kCoins, 0, false},
    {2, kCoins, 500, true},
    {3, kGems, 0, false},
    {4, kGems, 30, true},
}};

// What a draw yields, as the protocol's result kinds: an item, a pet (monster, stars), fragments (job, count),
// currency (amount, kind) and a whole character's card.
enum ResultKind : int { kItem = 1, kPet = 2, kFragments = 3, kCurrency = 4 };
constexpr int kWolf = 1004;
constexpr int kFragmentCount = 5;
// Each kind of box brings a hero of its own, whole while the role lacks him and as fragments after: the everyday
// boxes the pub's first hero, whom the tutorial's pub lesson draws for the first fight's second place; the chests
// the hero that the tutorial's draw brings for the third.
struct BoxHero {
    int job;
    int card;
};
constexpr BoxHero kEverydayHero{11, 8111};
constexpr BoxHero kChestHero{2, 8102};

// A line of a box kind's draw table: what it yields (an item names only its id) and its weight in the table.
struct Prize {
    int kind;
    int first;
    int second;
    int weight;
};
// The everyday boxes: red potions, the common pieces, a wolf, fragments of two of the pub's heroes, coins.
constexpr std::array<Prize, 8> kEverydayTable{{
    {kItem, 7001, 0, 30},
    {kItem, 3001, 0, 10},
    {kItem, 1001, 0, 10},
    {kItem, 6001, 0, 10},
    {kPet, kWolf, 2, 10},
    {kFragments, 3, kFragmentCount, 10},
    {kFragments, 6, kFragmentCount, 10},
    {kCurrency, 200, kCoins, 10},
}};
// The chests: blades, the steel helm and the coat, a wolf, fragments of two more of the pub's heroes, more coins.
constexpr std::array<Prize, 8> kChestTable{{
    {kItem, 3011, 0, 20},
    {kItem, 3001, 0, 20},
    {kItem, 1002, 0, 10},
    {kItem, 4001, 0, 10},
    {kPet, kWolf, 2, 15},
    {kFragments, 4, kFragmentCount, 10},
    {kFragments, 5, kFragmentCount, 5},
    {kCurrency, 500, kCoins, 10},
}};
// Every box draws three times from its kind's table; the moon chest, "Eleven draws at once.", eleven.
constexpr int kDraws = 3, kMoonDraws = 11;

const SampleBox* boxOf(int id) {
    auto it = std::find_if(kBoxes.begin(), kBoxes.end(), [id](const SampleBox& box) { return box.id == id; });
    return it == kBoxes.end() ? nullptr : &*it;
}

pb::PbLuckyBoxResult result(int kind, std::initializer_list<int> values) {
    pb::PbLuckyBoxResult entry;
    entry.set_datatype(kind);
    for (int value : values) entry.add_value(value);
    return entry;
}

bool hasJob(const world::Role& role, int job) {
    return std::any_of(role.characters.begin(), role.characters.end(),
                       [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
}

// The seconds until the free box can be drawn again; 0 when it can.
int coolingLeft(const world::Role& role, int boxId, std::int64_t now) {
    auto drawn = role.luckyBoxesDrawn.find(boxId);
    if (drawn == role.luckyBoxesDrawn.end()) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(drawn->second + kCoolDown - now, 0, kCoolDown));
}

pb::PbLuckyBoxList listOf(const world::Role& role, std::int64_t now) {
    pb::PbLuckyBoxList list;
    for (const SampleBox& sample : kBoxes) {
        pb::PbLuckyBox* box = list.add_luckybox();
        box->set_boxid(sample.id);
        box->set_cdtime(coolingLeft(role, sample.id, now));
        box->set_currencytype(sample.currency);
        box->set_currencyvalue(sample.price);
        box->set_payflag(sample.paid);
    }
    return list;
}

// The server's second from which one of the free boxes can be drawn again.
std::int64_t freeDrawAt(const world::Role& role) {
    std::int64_t at = std::numeric_limits<std::int64_t>::max();
    for (const SampleBox& box : kBoxes) {
        if (box.price != 0) continue;
        const auto drawn = role.luckyBoxesDrawn.find(box.id);
        at = std::min(at, drawn == role.luckyBoxesDrawn.end() ? 0 : drawn->second + kCoolDown);
    }
    return at;
}

// The role pays the box; the reason when it cannot. A free draw sets when the next one is ready, which the status
// tells the town.
std::string pay(world::Role& role, const SampleBox& box, std::int64_t now) {
    if (box.price == 0) {
        if (coolingLeft(role, box.id, now) > 0) return "This box is not ready yet";
        role.luckyBoxesDrawn[box.id] = now;
        role.freeDrawAt = freeDrawAt(role);
        role.status.set_luckboxfreetime(static_cast<int>(std::max<std::int64_t>(role.freeDrawAt - now, 0)));
        return {};
    }
    if (box.currency == kGems) {
        if (role.status.chargegem() < box.price) return "Not enough gems";
        role.status.set_chargegem(role.status.chargegem() - box.price);
    } else {
        if (role.status.coin() < box.price) return "Not enough coins";
        role.status.set_coin(role.status.coin() - box.price);
    }
    return {};
}

// The role's characters, which the client reads as it reads the answer to its own request for them: a hero the
// draw brought joins its roster.
pb::Result charactersPush(const world::Role& role) {
    pb::PlayerCharacterStatus status;
    for (const pb::PlayerCharacterInfo& info : role.characters) status.add_infos()->CopyFrom(info);
    for (bool inTroop : role.troopStatus) status.add_troopstatus(inTroop);
    pb::Result push;
    push.set_cmd(pb::CmdTypePlayerCharacterStatus);
    push.set_code(pb::CODE_SUCCESS);
    push.set_obj(protocol::serializePartial(status));
    return push;
}

// An item drawn goes into the bag, or into the mail when the bag is full, as a mission's reward does.
void keep(world::Role& role, int itemId) {
    pb::MoveBagItem move;
    bag::receive(role, itemId, 1, move);
}

const BoxHero& heroOf(const SampleBox& box) { return box.currency == kGems ? kChestHero : kEverydayHero; }

const Prize& drawn(world::GameState& dice, const std::array<Prize, 8>& table) {
    int total = 0;
    for (const Prize& prize : table) total += prize.weight;
    int left = dice.roll(total);
    for (const Prize& prize : table) {
        if (left < prize.weight) return prize;
        left -= prize.weight;
    }
    return table.back();
}

void give(world::Role& role, const Prize& prize, pb::PbLuckyBoxList& list) {
    switch (prize.kind) {
        case kItem:
            *list.add_luckyboxresult() = result(kItem, {prize.first});
            keep(role, prize.first);
            break;
        case kPet:
            *list.add_luckyboxresult() = result(kPet, {prize.first, prize.second});
            if (!pets::give(role, prize.first, prize.second))
                engine::log("[Server]the pet bag is full: the lucky box's pet %d is lost", prize.first);
            break;
        case kFragments:
            *list.add_luckyboxresult() = result(kFragments, {prize.first, prize.second});
            role.pubFragments[prize.first] += prize.second;
            break;
        default:
            *list.add_luckyboxresult() = result(kCurrency, {prize.first, prize.second});
            role.status.set_coin(role.status.coin() + prize.first);
            break;
    }
}

void drawInto(world::GameState& dice, world::Role& role, const SampleBox& box, pb::PbLuckyBoxList& list) {
    const std::array<Prize, 8>& table = box.currency == kGems ? kChestTable : kEverydayTable;
    const int draws = box.currency == kGems && box.price != 0 ? kMoonDraws : kDraws;
    for (int i = 0; i < draws; ++i) give(role, drawn(dice, table), list);
    const BoxHero& hero = heroOf(box);
    if (!hasJob(role, hero.job)) {
        *list.add_luckyboxresult() = result(kItem, {hero.card});
        joinRole(role, hero.job);
    } else {
        *list.add_luckyboxresult() = result(kFragments, {hero.job, kFragmentCount});
        role.pubFragments[hero.job] += kFragmentCount;
    }
}

std::optional<Reply> showBoxes(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    return Reply::success(listOf(*role, context.state.seconds()));
}

std::optional<Reply> drawBox(RequestContext& context) {
    pb::NumCmdObj choice;
    if (!context.command.has_obj() || !protocol::parsePartial(choice, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad box");
    const SampleBox* box = boxOf(choice.numvalue());
    if (!box) return Reply::refusal(kCodeBadRequest, "No such box");
    std::string refusal;
    pb::PbLuckyBoxList list;
    pb::PlayerStatus status;
    std::optional<pb::Result> newHero;
    const std::int64_t now = context.state.seconds();
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = pay(role, *box, now);
        if (!refusal.empty()) return;
        const bool hadHero = hasJob(role, heroOf(*box).job);
        drawInto(context.state, role, *box, list);
        if (!hadHero) newHero = charactersPush(role);
        const pb::PbLuckyBoxList boxes = listOf(role, now);
        list.mutable_luckybox()->CopyFrom(boxes.luckybox());
        status = role.status;
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    Reply reply = Reply::success(list);
    reply.pushes.push_back(playerStatusPush(status));
    if (newHero) reply.pushes.push_back(*newHero);
    return reply;
}

}  // namespace

void addLuckyBoxHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeLuckyBoxShow, CommandRouter::Access::NeedsSession, showBoxes);
    router.add(pb::CmdTypeLuckyBoxDo, CommandRouter::Access::NeedsSession, drawBox);
}

}  // namespace standin

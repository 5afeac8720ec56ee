/*
 * Opens one thing for a role per request: the request's object names a kind, and the kind picks
 * the handler that does the work and makes the reply. An object that is missing or does not parse
 * is refused before any handler runs. Paying is a separate step that works on the role alone, so
 * it can be called without a request.
 */
#include "handlers/UnlockHandlers.h"

#include <utility>

#include "handlers/PetHandlers.h"
#include "handlers/PubHandlers.h"
#include "handlers/SkillHandlers.h"
#include "handlers/TeamHandlers.h"
#include "protocol/DataProto.pb.h"
#include "world/ContentTables.h"

namespace standin {

namespace {

constexpr int kUnlockHero = 2;
constexpr int kUnlockTeamPlace = 3;
constexpr int kUnlockSupportSlot = 41;
constexpr int kUnlockSupportSkill = 42;
// The unlock table's currencies of a cost.
constexpr int kCoinCost = 1, kGemCost = 2;

std::optional<Reply> unlock(RequestContext& context) {
    pb::ObjData asked;
    if (!context.command.has_obj() || !protocol::parsePartial(asked, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad unlock");
    switch (asked.id()) {
        case kUnlockHero:
            return hireHero(context, asked);
        case kUnlockTeamPlace:
            return unlockTeamPlace(context, asked);
        case kUnlockSupportSlot:
        case kUnlockSupportSkill:
            return unlockSupport(context, asked);
        case pets::kUnlockSystem:
            return pets::unlockSite(context, asked);
        default:
            return Reply::refusal(kCodeBadRequest, "Nothing to unlock of that kind");
    }
}

}  // namespace

std::string payUnlockCosts(world::Role& role, int system, int site) {
    const world::TableRow* rule = world::unlockRule(system, site);
    // No rule gives the same empty answer as a paid cost, so the caller goes on either way.
    if (!rule) return {};
    int coins = 0, gems = 0;
    // Both pairs may name the same currency and then add up: coin costs of 300 and 200 ask for 500
    // coins.
    for (const auto& [type, value] : {std::pair{"costType1", "costValue1"}, std::pair{"costType2", "costValue2"}}) {
        if (rule->integer(type) == kCoinCost) coins += rule->integer(value);
        if (rule->integer(type) == kGemCost) gems += rule->integer(value);
    }
    // Both balances are checked before either is lowered; a role with the coins but too few gems
    // keeps its coins.
    if (role.status.coin() < coins) return "Not enough coins";
    if (role.status.chargegem() < gems) return "Not enough gems";
    role.status.set_coin(role.status.coin() - coins);
    role.status.set_chargegem(role.status.chargegem() - gems);
    return {};
}

void addUnlockHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeUnlockRes, CommandRouter::Access::NeedsSession, unlock);
}

}  // namespace standin

/*
 * Checks a requested team against the role and writes it into the role's characters. The change
 * command flattens the message into a list of places, has refusalOf judge it and lets applyTeam
 * store it as a status and an index on each character; teamStatusOf goes the other way and
 * rebuilds the message from those two fields. The unlock command sets the troopStatus flags that
 * the check reads through pointOpen, so a place must be opened there before a character can be
 * saved in it.
 */
#include "handlers/TeamHandlers.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "handlers/BattleHandlers.h"
#include "handlers/UnlockHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"

namespace standin {

namespace {

constexpr int kEmpty = -1;
constexpr int kPlaces = 3;
constexpr int kNoTeam = 0, kFighting = 1, kReserve = 2;
// The unlock table's system of the team's places, and its rule kind of a team level.
constexpr int kTeamUnlockSystem = 3, kTeamLevelRule = 2;

// One slot of the requested team: index counts from 0 within its row, while point runs through
// both rows.
struct Place {
    int job;
    int status;
    int index;
    int point;  // the team point, 1 to 6
};

// Fighters take points 1 to 3 and reserves 4 to 6, so the second reserve (i = 1) becomes point 3 +
// 1 + 1 = 5. Entries past the third of a row are ignored, and a shorter row simply yields fewer
// places.
std::vector<Place> placesOf(const pb::CharacterStatus& team) {
    std::vector<Place> places;
    for (int i = 0; i < team.fights_size() && i < kPlaces; ++i) places.push_back({team.fights(i), kFighting, i, i + 1});
    for (int i = 0; i < team.reserve_size() && i < kPlaces; ++i)
        places.push_back({team.reserve(i), kReserve, i, kPlaces + i + 1});
    return places;
}

bool hasCharacter(const world::Role& role, int job) {
    return std::any_of(role.characters.begin(), role.characters.end(),
                       [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
}

// Points count from 1 and the flags from 0. A list too short to hold the point means it is still
// closed.
bool pointOpen(const world::Role& role, int point) {
    const auto at = static_cast<size_t>(point - 1);
    return at < role.troopStatus.size() && role.troopStatus[at];
}

// Why the team cannot be taken; empty when it can.
std::string refusalOf(const world::Role& role, const std::vector<Place>& places) {
    std::set<int> seen;
    bool fighter = false;
    for (const Place& place : places) {
        // An empty place is skipped before the other checks, so it may repeat and may stand on a
        // locked point.
        if (place.job == kEmpty) continue;
        if (!hasCharacter(role, place.job)) return "No such character";
        if (!seen.insert(place.job).second) return "A character stands in the team twice";
        if (!pointOpen(role, place.point)) return "This place of the team is still locked";
        // Reserves do not count here: a team with reserves alone passes the loop and is refused
        // below.
        fighter = fighter || place.status == kFighting;
    }
    return fighter ? std::string() : "The team needs at least one fighter";
}

// Expects places that refusalOf has accepted. Each character is first taken out of the team, so
// one that the new team leaves out does not keep its old place.
void applyTeam(world::Role& role, const std::vector<Place>& places) {
    for (pb::PlayerCharacterInfo& character : role.characters) {
        character.set_status(kNoTeam);
        character.set_idx(0);
        for (const Place& place : places) {
            if (place.job != character.characherid()) continue;
            character.set_status(place.status);
            character.set_idx(place.index);
        }
    }
}

}  // namespace

// Both rows start filled with -1, so the message carries three entries per row even when places
// are empty. A fighter with index 2 gives fights -1, -1, job. A character with an index outside 0
// to 2 is left out.
pb::CharacterStatus teamStatusOf(const world::Role& role) {
    std::vector<int> fights(kPlaces, kEmpty), reserve(kPlaces, kEmpty);
    for (const pb::PlayerCharacterInfo& character : role.characters) {
        std::vector<int>* places = character.status() == kFighting  ? &fights
                                   : character.status() == kReserve ? &reserve
                                                                    : nullptr;
        if (places && character.idx() >= 0 && character.idx() < kPlaces)
            (*places)[static_cast<std::size_t>(character.idx())] = character.characherid();
    }
    pb::CharacterStatus team;
    for (int job : fights) team.add_fights(job);
    for (int job : reserve) team.add_reserve(job);
    return team;
}

namespace {

std::optional<Reply> changeTeam(RequestContext& context) {
    pb::CharacterStatus team;
    if (!context.command.has_obj() || !protocol::parsePartial(team, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad team");
    const std::vector<Place> places = placesOf(team);
    std::string refusal;
    // Check and change run in the same callback, on the same role, and a refused team leaves the
    // role as it was.
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = refusalOf(role, places);
        if (refusal.empty()) applyTeam(role, places);
    });
    // This must come before the refusal is looked at: without a role the refusal text is still
    // empty and would pass for success.
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    return Reply{pb::CODE_SUCCESS, {}, std::string()};
}

}  // namespace

// A place opens at the team level of its unlock rule, for the costs its unlock question names.
std::optional<Reply> unlockTeamPlace(RequestContext& context, const pb::ObjData& data) {
    if (data.index() < 1 || data.index() > 2 * kPlaces) return Reply::refusal(kCodeBadRequest, "No such team place");
    std::string refusal;
    pb::Result status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const world::TableRow* rule = world::unlockRule(kTeamUnlockSystem, data.index());
        // The level is checked before the costs, so a role below it pays nothing. A level equal to
        // the unlock value is enough, and a place without a rule or with another rule kind goes
        // straight to the costs.
        if (rule && rule->integer("unlockType") == kTeamLevelRule && role.status.level() < rule->integer("unlockValue"))
            return void(refusal = "Opens at team level " + std::to_string(rule->integer("unlockValue")));
        refusal = payUnlockCosts(role, kTeamUnlockSystem, data.index());
        if (!refusal.empty()) return;
        const auto at = static_cast<size_t>(data.index() - 1);
        // The flags grow only as far as needed, with the new ones closed: opening index 5 on an
        // empty list gives five flags, of which the last alone is then set.
        if (role.troopStatus.size() <= at) role.troopStatus.resize(at + 1, false);
        role.troopStatus[at] = true;
        // Taken after the costs step, so the pushed status is the one that follows it.
        status = playerStatusPush(role.status);
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    pb::ObjData opened;
    opened.set_id(data.id());
    opened.set_index(data.index());
    Reply reply = Reply::success(opened);
    reply.pushes.push_back(status);
    return reply;
}

void addTeamHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeTeamChange, CommandRouter::Access::NeedsSession, changeTeam);
}

}  // namespace standin

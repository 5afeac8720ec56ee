#include "handlers/AccountHandlers.h"

#include <algorithm>

#include "SampleCities.h"
#include "core/Log.h"
#include "handlers/ArenaHandlers.h"
#include "world/MissionProgress.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

constexpr std::size_t kMaxNameBytes = 24;
constexpr int kThirdPartyChannel = 3;
constexpr int kThirdPartyAccount = 4;

std::optional<pb::User> readUser(const pb::Command& command) {
    pb::User user;
    if (!command.has_obj() || !protocol::parsePartial(user, command.obj())) return std::nullopt;
    return user;
}

std::string tokenKey(int kind, const std::string& token) { return "token/" + std::to_string(kind) + "/" + token; }

// A token of this server's account service must be one it gave out; other kinds are taken as they come. A login by
// the device alone plays the device's guest, when it has one, so that "continue" on the title resumes him.
std::optional<std::string> accountKey(world::AccountBook& accounts, const pb::User& user) {
    if (user.has_thirdpartydata() && !user.thirdpartydata().empty()) {
        const int kind = user.thirdparty();
        if (kind == kThirdPartyAccount && !accounts.knowsToken(user.thirdpartydata())) return std::nullopt;
        return tokenKey(kind, user.thirdpartydata());
    }
    if (user.has_macaddress() && !user.macaddress().empty()) {
        if (const std::optional<std::string> guest = accounts.deviceGuest(user.macaddress()))
            return tokenKey(kThirdPartyAccount, *guest);
        return "device/" + user.macaddress();
    }
    return std::nullopt;
}

// The account service lists this server among the login's played servers.
void markPlayed(world::AccountBook& accounts, const pb::User& user) {
    const std::string& token = user.thirdpartydata();
    if (token.empty()) return;
    if (user.thirdparty() == kThirdPartyAccount) accounts.markPlayed(token, world::GameState::kServerId);
    if (user.thirdparty() == kThirdPartyChannel) {
        accounts.markPlayed(world::AccountBook::channelKey(token), world::GameState::kServerId);
    }
}

// The progress a role comes in with, as the operator's log line shows it: "level 1, 1000 coins, missions handed in:
// 1 2, taken: 3" (a dash for none).
std::string progressOf(const world::Role& role) {
    std::string handedIn;
    std::string taken;
    for (const pb::PbMissionData& mission : samplecities::missions()) {
        if (world::isMissionHandedIn(role, mission.id())) handedIn += " " + std::to_string(mission.id());
    }
    for (const auto& [id, state] : role.missionStates) {
        if (state != samplecities::kCanReceive) taken += " " + std::to_string(id);
    }
    return "level " + std::to_string(role.status.level()) + ", " + std::to_string(role.status.coin()) +
           " coins, missions handed in:" + (handedIn.empty() ? " -" : handedIn) +
           ", taken:" + (taken.empty() ? " -" : taken);
}

Reply userReply(const world::Role& role, const std::string& sid, const pb::User& request) {
    pb::User user;
    user.set_sid(sid);
    user.set_accountid(role.accountId);
    user.mutable_playstatus()->CopyFrom(role.status);
    // A last city in the union's hall, as a database of an earlier stand-in may hold, is answered with the home town:
    // the login opens the last city with the city request, which opens no union's hall.
    if (samplecities::isUnionTown(role.status.lastcityid()) && !role.defaultCityIds.empty())
        user.mutable_playstatus()->set_lastcityid(role.defaultCityIds.front());
    user.set_name(role.name);
    for (std::int64_t mission : role.completedMissions) user.add_missionids(mission);
    user.set_gender(role.gender);
    user.set_thirdparty(request.thirdparty());
    for (int city : role.defaultCityIds) user.add_defaultcityid(city);
    user.set_platmformid(role.accountId);
    return Reply::success(user);
}

bool acceptableName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::optional<Reply> login(RequestContext& context) {
    const std::optional<pb::User> user = readUser(context.command);
    const std::optional<std::string> account = user ? accountKey(context.accounts, *user) : std::nullopt;
    if (!account) return Reply::refusal(kCodeBadRequest, "login without a known account");
    std::optional<world::Role> role = context.state.roleForLogin(*account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    // The status carries the arena's challenges left today for the town's reminder.
    const int today = dayOf(context.state);
    context.state.updateRole(*account, [&](world::Role& kept) { countArenaDay(kept, today); });
    role = context.state.role(*account);
    markPlayed(context.accounts, *user);
    engine::log("[Server]login of player %d (%s)", role->playerId, progressOf(*role).c_str());
    return userReply(*role, context.state.openSession(*account), *user);
}

std::optional<Reply> registerRole(RequestContext& context) {
    const std::optional<pb::User> user = readUser(context.command);
    const std::optional<std::string> account = user ? accountKey(context.accounts, *user) : std::nullopt;
    if (!account) return Reply::refusal(kCodeBadRequest, "registration without a known account");
    const int gender = user->gender();
    if (!acceptableName(user->name()) || (gender != pb::GENDER_MALE && gender != pb::GENDER_FEMALE)) {
        return Reply::refusal(kCodeNameRefused, "this name cannot be used");
    }
    switch (context.state.registerRole(*account, user->name(), gender)) {
        case world::GameState::Registration::NameTaken:
            return Reply::refusal(kCodeNameRefused, "this name is taken");
        case world::GameState::Registration::AlreadyHasRole:
            return Reply::refusal(kCodeAlreadyRegistered, "this account has a role already");
        case world::GameState::Registration::Created:
            break;
    }
    const std::optional<world::Role> role = context.state.role(*account);
    markPlayed(context.accounts, *user);
    engine::log("[Server]registered player %d (%s)", role->playerId, progressOf(*role).c_str());
    return userReply(*role, context.state.openSession(*account), *user);
}

std::optional<Reply> logout(RequestContext& context) {
    if (context.account) context.state.closeSession(context.command.sid());
    return Reply{};
}

std::optional<Reply> heartbeat(RequestContext&) { return Reply{pb::CODE_SUCCESS, "alive", std::nullopt}; }

std::optional<Reply> characters(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    return Reply::success(world::characterStatusOf(*role));
}

}  // namespace

void addAccountHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeLogin, Access::Open, login);
    router.add(pb::CmdTypeRegisterUser, Access::Open, registerRole);
    router.add(pb::CmdTypeLogout, Access::Open, logout);
    router.add(pb::CmdTypeHeartbeat, Access::Open, heartbeat);
    router.add(pb::CmdTypePlayerCharacterStatus, Access::NeedsSession, characters);
}

}  // namespace standin

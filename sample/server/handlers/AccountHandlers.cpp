#include "handlers/AccountHandlers.h"

#include <algorithm>

#include "core/Log.h"

namespace standin {

namespace {

constexpr std::size_t kMaxNameBytes = 24;

std::optional<pb::User> readUser(const pb::Command& command) {
    pb::User user;
    if (!command.has_obj() || !protocol::parsePartial(user, command.obj())) return std::nullopt;
    return user;
}

std::optional<std::string> accountKey(const pb::User& user) {
    if (user.has_thirdpartydata() && !user.thirdpartydata().empty()) {
        return "token/" + std::to_string(user.thirdparty()) + "/" + user.thirdpartydata();
    }
    if (user.has_macaddress() && !user.macaddress().empty()) return "device/" + user.macaddress();
    return std::nullopt;
}

Reply userReply(const world::Role& role, const std::string& sid, const pb::User& request) {
    pb::User user;
    user.set_sid(sid);
    user.set_accountid(role.accountId);
    user.mutable_playstatus()->CopyFrom(role.status);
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
    const std::optional<std::string> account = user ? accountKey(*user) : std::nullopt;
    if (!account) return Reply::refusal(kCodeBadRequest, "login without an account");
    const std::optional<world::Role> role = context.state.roleForLogin(*account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    engine::log("[Server]login of player %d", role->playerId);
    return userReply(*role, context.state.openSession(*account), *user);
}

std::optional<Reply> registerRole(RequestContext& context) {
    const std::optional<pb::User> user = readUser(context.command);
    const std::optional<std::string> account = user ? accountKey(*user) : std::nullopt;
    if (!account) return Reply::refusal(kCodeBadRequest, "registration without an account");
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
    engine::log("[Server]registered player %d", role->playerId);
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
    pb::PlayerCharacterStatus status;
    for (const pb::PlayerCharacterInfo& info : role->characters) status.add_infos()->CopyFrom(info);
    for (bool inTroop : role->troopStatus) status.add_troopstatus(inTroop);
    return Reply::success(status);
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

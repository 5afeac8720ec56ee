#include "handlers/DebugHandlers.h"

#include <climits>
#include <cstdint>
#include <string>

#include "handlers/BattleHandlers.h"
#include "protocol/DebugProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace standin {

namespace {

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

Reply message(std::string text) { return Reply{pb::CODE_SUCCESS, std::move(text), std::nullopt}; }

// Adds the amount to a currency of the status; false for a negative amount or a total beyond 32 bits.
bool add(std::int64_t amount, std::int32_t& value) {
    const std::int64_t total = static_cast<std::int64_t>(value) + amount;
    if (amount < 0 || total > INT32_MAX) return false;
    value = static_cast<std::int32_t>(total);
    return true;
}

std::optional<Reply> debug(RequestContext& context) {
    pb::DebugOp op;
    if (!context.command.has_obj() || !protocol::parsePartial(op, context.command.obj())) {
        return Reply::refusal(kCodeBadRequest, "the debug command does not parse");
    }
    const std::string& code = op.debugcode();
    if (code != "addMoney" && code != "addGemNum") return message(code + " is not offered by this server");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerStatus& status = role.status;
        const bool coins = code == "addMoney";
        std::int32_t value = coins ? status.coin() : status.chargegem();
        if (!add(op.debugnum(), value)) {
            reply = message(code + " refused: " + std::to_string(op.debugnum()));
            return;
        }
        if (coins) {
            status.set_coin(value);
        } else {
            status.set_chargegem(value);
        }
        reply = message(code + " " + std::to_string(op.debugnum()) + ": now " + std::to_string(value));
        reply->pushes.push_back(playerStatusPush(status));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

void addDebugHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeDebug, CommandRouter::Access::NeedsSession, debug);
}

}  // namespace standin

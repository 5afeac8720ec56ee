/*
 * Turns a parsed cheat command into a change of the role. The reset code is handled apart, as it
 * replaces the whole role; another name is looked up in the hero table, then in the progress
 * table, and the function found runs inside updateRole. That function returns the text that
 * follows the name and marks in Told which records changed, and the marks choose the pushes.
 */
#include "handlers/DebugHandlers.h"

#include <climits>
#include <string>

#include "core/Log.h"
#include "handlers/BattleHandlers.h"
#include "handlers/DebugCommands.h"
#include "protocol/DebugProto.pb.h"

namespace standin {

namespace debug {

// The range is tested on the 64-bit number before it is narrowed. With a least of 1, both 0 and
// the -1 of an empty box give nullopt, and so does 2147483648.
std::optional<int> atLeast(std::int64_t number, int least) {
    if (number < least || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

// Subtracting from the limit keeps the test itself from overflowing: 2147483640 held takes 7 more
// but not 8. A negative count skips the subtraction, which would overflow.
bool fits(int held, int more) { return held < 0 || more <= INT_MAX - held; }

std::string refused(const std::string& why) { return "refused: " + why; }

std::string asked(const Numbers& numbers, bool both) {
    std::string text = " " + std::to_string(numbers.first);
    if (both) text += " " + std::to_string(numbers.second);
    return text;
}

}  // namespace debug

namespace {

constexpr const char* kResetCode = "resetData";

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

Reply message(std::string text) { return Reply{pb::CODE_SUCCESS, std::move(text), std::nullopt}; }

debug::Run commandOf(const std::string& code) {
    for (const auto& commands : {debug::heroCommands(), debug::progressCommands()})
        for (const debug::Command& command : commands)
            if (code == command.code) return command.run;
    return nullptr;
}

// The role starts over; the game is told its new status and heroes until it logs in again.
std::optional<Reply> reset(RequestContext& context) {
    if (!context.state.resetRole(*context.account)) return noRole();
    // Read back after the reset, so that both pushes show the new role.
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return noRole();
    Reply reply;
    reply.msg.append(kResetCode).append(": the role starts over as a new one; log in again");
    reply.pushes.push_back(playerStatusPush(role->status));
    reply.pushes.push_back(characterStatusPush(*role));
    return reply;
}

std::optional<Reply> debugCommand(RequestContext& context) {
    pb::DebugOp op;
    if (!context.command.has_obj() || !protocol::parsePartial(op, context.command.obj())) {
        return Reply::refusal(kCodeBadRequest, "the debug command does not parse");
    }
    const std::string& code = op.debugcode();
    if (code == kResetCode) return reset(context);
    const debug::Run run = commandOf(code);
    if (!run) {
        engine::log("[Server]unknown debug command %s", code.c_str());
        return message(code + " is not offered by this server");
    }
    // Set inside the lambda, where the changed role is at hand for the pushes, and returned only
    // once updateRole has reported a role.
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        debug::Told told;
        reply = message(code + run(role, {op.debugnum(), op.debugnum2()}, told));
        if (told.status) reply->pushes.push_back(playerStatusPush(role.status));
        if (told.characters) reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

void addDebugHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeDebug, CommandRouter::Access::NeedsSession, debugCommand);
}

}  // namespace standin

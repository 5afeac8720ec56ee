/*
 * Maps a command id to its handler and settles the session question before the handler runs.
 * Handlers are added first; dispatching is const and leaves the table as it is.
 */
#include "standin/CommandRouter.h"

#include <stdexcept>
#include <string>

#include "core/Log.h"

namespace standin {

void CommandRouter::add(int cmd, Access access, Handler handler) {
    // An entry that exists is left untouched, and the false result turns into the exception.
    if (!handlers_.try_emplace(cmd, Entry{access, std::move(handler)}).second)
        throw std::logic_error("command " + std::to_string(cmd) + " has a handler already");
}

std::optional<Reply> CommandRouter::dispatch(const pb::Command& command, world::GameState& state,
                                             world::AccountBook& accounts) const {
    auto it = handlers_.find(command.cmd());
    if (it == handlers_.end()) {
        engine::logError("[Server]unknown command %d refused", command.cmd());
        return Reply::refusal(kCodeUnknownCommand, "unknown command");
    }
    RequestContext context{command, state, accounts, std::nullopt};
    // Looked up for open commands as well, so their handlers also learn the account when the
    // session is valid.
    if (command.has_sid()) context.account = state.accountOfSession(command.sid());
    if (it->second.access == Access::NeedsSession && !context.account) {
        engine::log("[Server]command %d without a valid session refused", command.cmd());
        return Reply::refusal(pb::CODE_AUTH_FAILED, "not logged in");
    }
    return it->second.handler(context);
}

}  // namespace standin

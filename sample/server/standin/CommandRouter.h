#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "world/AccountBook.h"
#include "world/GameState.h"

namespace standin {

// Result codes the stand-in gives where the protocol names none.
enum RefusalCode : int {
    kCodeUnknownCommand = pb::CODE_ERROR_9999,
    kCodeBadRequest = pb::CODE_ERROR_9997,
    kCodeNameRefused = pb::CODE_ERROR_9996,
    kCodeAlreadyRegistered = pb::CODE_ERROR_9995,
};

// The answer of a handler; the connection adds the command id and serial.
struct Reply {
    int code = pb::CODE_SUCCESS;
    std::string msg;
    std::optional<std::string> obj;
    // Sent on the same connection just before the reply, as the server's own messages (no serial): a status update
    // that the reply's change of currencies needs first.
    std::vector<pb::Result> pushes;

    static Reply refusal(int code, std::string msg) { return Reply{code, std::move(msg), std::nullopt}; }
    static Reply success(const google::protobuf::MessageLite& message) {
        return Reply{pb::CODE_SUCCESS, {}, protocol::serializePartial(message)};
    }
};

struct RequestContext {
    const pb::Command& command;
    world::GameState& state;
    world::AccountBook& accounts;
    // The account of the command's session; empty for an open command sent without a valid one.
    std::optional<std::string> account;
};

// The table from command id to handler. Each feature adds its commands; a command either is open (login and the
// like) or needs a session that this server gave out, which is checked here once for all of them. A handler answers
// nullopt for a command that gets no reply.
class CommandRouter {
public:
    enum class Access { Open, NeedsSession };
    using Handler = std::function<std::optional<Reply>(RequestContext&)>;

    // One handler a command: a second for the same command is a mistake and throws std::logic_error.
    void add(int cmd, Access access, Handler handler);
    std::optional<Reply> dispatch(const pb::Command& command, world::GameState& state,
                                  world::AccountBook& accounts) const;

private:
    struct Entry {
        Access access;
        Handler handler;
    };
    std::map<int, Entry> handlers_;
};

}  // namespace standin

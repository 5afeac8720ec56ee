#pragma once

#include "protocol/CmdProto.pb.h"

namespace towntest {

// A server reply to the command with the code and no payload; its message is what a refusal would show.
inline pb::Result reply(int cmd, int code) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_msg("refused");
    return result;
}

}  // namespace towntest

#pragma once

#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>

#include "app/scene/BaseScene.h"
#include "net/SocketManager.h"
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

// A lost connection that comes back at the first try, as the scene steps it: what was queued went with the old
// connection. The connection is closed again afterwards.
inline void reconnectOnce(BaseScene& scene) {
    Poco::Net::ServerSocket listener(Poco::Net::SocketAddress("127.0.0.1", 0));
    SocketManager& sockets = *SocketManager::instance();
    sockets.setAddress("127.0.0.1", listener.address().port());
    sockets.reConnect();
    scene.handleReconnectLogic(0.0f);
    sockets.disConnect();
}

}  // namespace towntest

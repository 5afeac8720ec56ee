/*
 * Puts the singletons behind the arena and boss tests into a known state and turns what they queue
 * into values a test can compare. ArenaState resets the managers around opening and closing the
 * socket; in between, takeQueued and takeActions drain the request and action queues, and
 * payloadOf parses the body of one command. The queues are shared by the whole process, so each
 * take returns what has gathered since the one before.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/util/DESUtil.h"
#include "modes/arena/ArenaMgr.h"
#include "net/NetTestHost.h"
#include "net/SocketManager.h"
#include "player/PlayerInfoBuffer.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace arenatest {

constexpr int kSelf = 500;

// The requests queued on the socket since the last call, deciphered; the queue is emptied.
inline std::vector<pb::Command> takeQueued() {
    std::vector<pb::Command> out;
    while (auto request = SocketManager::instance()->readFrist()) {
        std::unique_ptr<DataBlock> plain = DESUtil::decrypt(request.get());
        pb::Command command;
        if (plain)
            protocol::parsePartial(command, std::string(reinterpret_cast<const char*>(plain->bytes()), plain->size()));
        // A request that does not decrypt still adds an empty command, so the number of results
        // equals the number of requests read.
        out.push_back(command);
        SocketManager::instance()->removeCmd(request->seqId());
    }
    return out;
}

// The types of the queued actions, the queue emptied.
inline std::vector<int> takeActions() {
    std::vector<int> types;
    while (auto action = ActionManager::instance()->getFirstAction()) types.push_back(action->type);
    return types;
}

template <class Message>
Message payloadOf(const pb::Command& command) {
    Message message;
    protocol::parsePartial(message, command.obj());
    return message;
}

inline pb::PbPvpLog log(int a, int b, bool win, int rankA = 0, int rankB = 0, bool changed = false) {
    pb::PbPvpLog message;
    message.set_playera(a);
    message.set_playerb(b);
    message.set_win(win);
    message.set_ranka(rankA);
    message.set_rankb(rankB);
    message.set_changestatus(changed);
    return message;
}

inline void cachePlayer(int id, const std::string& name, int level = 10, int character = 1) {
    pb::PbPlayerInfos info;
    info.set_playerid(id);
    info.set_playername(name);
    info.set_playerlevel(level);
    info.set_characterid(character);
    PlayerInfoBuffer::instance()->addPlayerInfo(&info);
}

// A logged-in player (id kSelf) with no arena state, no cached players and nothing queued; cleaned up again.
class ArenaState {
public:
    ArenaState() {
        SocketManager::instance()->disConnect();
        SocketManager::instance()->setAddress("127.0.0.1", 1);
        SocketManager::instance()->initSocket();
        reset();
    }
    ~ArenaState() {
        // Members are destroyed after this body, so device_ still provides the cipher when reset
        // drains the queue through takeQueued.
        reset();
        SocketManager::instance()->disConnect();
    }

private:
    // The protocol cipher, so that requests are queued.
    nettest::NetTestHost device_;

    static void reset() {
        ArenaMgr::instance()->clean();
        ArenaMgr::instance()->clearPendingChallenge();
        ArenaMgr::instance()->didSuccessClearCD();
        ArenaMgr::instance()->didReceivePlayerInfo();
        PlayerInfoBuffer::instance()->clean();
        UserData::instance()->setPlayerId(kSelf);
        UserData::instance()->mutableStatus().pvpCdTime = 0;
        // The queues are drained last because the calls above can fill them: didReceivePlayerInfo,
        // for one, queues a screen refresh when player records were awaited.
        takeQueued();
        takeActions();
    }
};

}  // namespace arenatest

#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "player/ServerPlayerInfo.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerInfos;
class PbPlayerInfosList;
}  // namespace com::zelno::veltrane::kr5::protocol

// Short records of other players seen in town, arena and boss views, at most one per player id: the first record
// of a player stays until it is removed or refreshed by name.
class PlayerInfoBuffer {
public:
    static PlayerInfoBuffer* instance();

    void addPlayerInfo(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* message);
    ServerPlayerInfo* getPlayerInfo(int playerId) const;
    void removePlayerInfo(int playerId);
    // The cached name; empty for a player not cached.
    std::string getPlayerName(int playerId) const;
    // Replaces the record of playerId from the list and adds the list's other players not cached yet.
    void refreshPlayerInfo(const com::zelno::veltrane::kr5::protocol::PbPlayerInfosList* list, int playerId);
    void clean() { players_.clear(); }
    std::size_t size() const { return players_.size(); }

private:
    PlayerInfoBuffer() = default;
    std::vector<engine::Ref<ServerPlayerInfo>> players_;
};

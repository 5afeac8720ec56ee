/*
 * Turns server messages into records kept in one vector and found by a linear scan on the player
 * id. Adding skips an id that is already present, and refreshing works around that by removing
 * first. Returned pointers are borrowed: removing, refreshing or cleaning may release the record
 * behind them.
 */
#include "player/PlayerInfoBuffer.h"

#include <algorithm>

#include "protocol/UserProto.pb.h"

PlayerInfoBuffer* PlayerInfoBuffer::instance() {
    static PlayerInfoBuffer buffer;
    return &buffer;
}

void PlayerInfoBuffer::addPlayerInfo(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* message) {
    if (message == nullptr || getPlayerInfo(message->playerid()) != nullptr) return;
    players_.push_back(engine::make<ServerPlayerInfo>(message));
}

ServerPlayerInfo* PlayerInfoBuffer::getPlayerInfo(int playerId) const {
    for (const auto& player : players_)
        if (player->playerId == playerId) return player.get();
    return nullptr;
}

void PlayerInfoBuffer::removePlayerInfo(int playerId) {
    std::erase_if(players_, [playerId](const auto& player) { return player->playerId == playerId; });
}

std::string PlayerInfoBuffer::getPlayerName(int playerId) const {
    const ServerPlayerInfo* player = getPlayerInfo(playerId);
    return player != nullptr ? player->name : std::string();
}

void PlayerInfoBuffer::refreshPlayerInfo(const com::zelno::veltrane::kr5::protocol::PbPlayerInfosList* list,
                                         int playerId) {
    if (list == nullptr) return;
    for (const auto& entry : list->playerinfos()) {
        // Without the removal the add below would ignore the new data. If the list does not
        // contain playerId, its old record stays.
        if (entry.playerid() == playerId) removePlayerInfo(playerId);
        addPlayerInfo(&entry);
    }
}

#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPlayerInfos;
}

// Another player as the friend, chat and union lists show them.
class FriendData : public engine::Object {
public:
    static engine::Ref<FriendData> initWith(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* message);
    // Every field but the combat power, which starts at 0.
    static engine::Ref<FriendData> copyFriendData(const FriendData& other);
    void initFriendData(const com::zelno::veltrane::kr5::protocol::PbPlayerInfos* message);
    int getCombatPower() const { return combatPower_; }
    void setCombatPower(int value) { combatPower_ = value; }

    int playerId = 0;
    int characterId = 0;
    int level = 0;
    std::string name;
    int friendStatus = 0;
    int contribution = 0;
    int contributionThisWeek = 0;
    bool online = false;
    int gender = 0;

private:
    int combatPower_ = 0;
};

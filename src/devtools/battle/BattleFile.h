#pragma once

#include <optional>
#include <string>

#include "protocol/FightProto.pb.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

// The recorded battle starts of the developer menu: "test/battle_<n>.data" (1 to 12) in the resource folders, each a
// fight-start reply as it came off the wire, already deciphered, whose payload is the fight.
namespace battlefile {

constexpr int kFirstFile = 1;
constexpr int kFileCount = 12;

// "test/battle_<number>.data".
std::string nameOf(int number);
// The fight of a recorded file, read from the resource search path. A missing file, one that is no reply, a reply
// without a payload or a payload that is no complete fight gives nothing, with a logged reason: a battle started
// from empty data would run on whatever the last one left.
std::optional<pb::FightInfo> read(const std::string& name);
// Prepares every battle manager from the fight as the town does, then starts the world in the battle's own order.
void start(const pb::FightInfo& fight);

}  // namespace battlefile

#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "world/GameState.h"

namespace standin::world {

// A role as the store keeps it: one encoded value for each part of the role, by the part's name. The parts are
// listed once, in RoleRecord.cpp; keeping one more part of a role is one more line there. A record that lacks a
// part leaves it at its starting value and a name the list does not know is passed over, so records written before
// a part was kept, or after one was dropped, still read.
using RoleRecord = std::map<std::string, std::string>;

struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

RoleRecord recordOf(const Role& role);
// Throws RecordError naming the part whose value cannot be read.
Role roleFrom(const RoleRecord& record);

}  // namespace standin::world

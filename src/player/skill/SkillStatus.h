#pragma once

#include <string>

#include "core/Object.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbSkillStatus;
}

// One character skill as the skill screen receives it: which skill, its level and state, and whether its skill row
// marks it as special.
class SkillStatus : public engine::Object {
public:
    // States in which a skill cannot be raised.
    enum State : int { kLocked = 0, kLearnable = 1 };

    // Copies the message; the special flag is kept as it was when the skill table has no row for the skill.
    void initWith(const com::zelno::veltrane::kr5::protocol::PbSkillStatus* status);
    bool canUpgrade() const { return status != kLocked && status != kLearnable; }
    std::string getLevelString() const;

    int skillId = 0;
    int level = 0;
    int status = 0;
    bool special = false;
    int parentSkill = 0;
};

#pragma once

#include <climits>
#include <cstdint>

#include "core/Object.h"
#include "data/monster/MonsterRecords.h"

namespace com::zelno::veltrane::kr5::protocol {
class PlayerCharacterInfo;
class PbCharacterBuffer;
}  // namespace com::zelno::veltrane::kr5::protocol

// One character of a roster: level, experience, equipment, team place, battle attributes and the combat power the
// server computes. A character the player has not unlocked yet keeps the defaults of its player model, so that the
// screens can show it.
class PlayerInfo : public engine::Object {
public:
    enum ItemKind { kHelmet = 1, kNecklace = 2, kWeapon = 3, kArmor = 4, kRing = 5, kShoe = 6 };
    static constexpr std::int64_t kNextLevelExpOfLocked = 200;
    static constexpr int kMpResumeOfLocked = 12, kMpAttackOfLocked = 1, kMpDefenseOfLocked = 2,
                         kMpAddOnStartOfLocked = 20;

    struct Equipped {
        int id = 0;
        int level = 0;
    };

    int job = -1;
    bool defaultStats = false;
    int level = 0;
    std::int64_t hp = INT_MAX;
    std::int64_t exp = 0;
    std::int64_t nextLevelReqExp = INT_MAX;
    float moveSpeed = 0.0f;
    float gravity = 0.0f;
    Equipped weapon, armor, helmet, ring, shoe, necklace;
    bool unlocked = false;
    int teamStatus = -1;
    int teamIndex = -1;
    int attack = 0, defense = 0, attackSkill = 0, attackSkill2 = 0, defenseSkill = 0;
    int csAttack = 0, csDefense = 0;
    float csCoe = 0.0f;
    int csValue = 0, csLevel = 0;
    int tenacityLevel = 0, dodgeLevel = 0, hitLevel = 0, blockLevel = 0, breakLevel = 0;
    float blockCoe = 0.0f;
    int blockValue = 0;
    int leftUpgradePoint = 0;
    int physique = 0, perception = 0, technique = 0;
    int mpResume = 0, mpAttack = 0, mpDefense = 0, mpAddOnStart = 0;
    bool maxLevelFlag = false;
    int grade = 0;
    int combatPower = 0;
    int combatPowerChange = 0;
    bool levelUp = false;
    bool firstUpdate = true;
    int equipQuality = 1;

    // Copies the message's character fields (not the equipment quality, change or flags) and marks it unlocked.
    void copyFrom(const com::zelno::veltrane::kr5::protocol::PlayerCharacterInfo& info);
    void copyFrom(const com::zelno::veltrane::kr5::protocol::PbCharacterBuffer& buffer);
    // What a locked character shows, taken from its player model's monster row; the skill attack comes from the
    // model's skill and is absent when that skill is unknown (the member then keeps its value).
    struct LockedDefaults {
        int level = 0;
        std::int64_t hp = 0;
        int velocityX = 0;
        float gravity = 0.0f;
        int weapon = 0, armor = 0, helmet = 0, ring = 0, shoe = 0, necklace = 0;
        int attack = 0;  // the model's first attack entry, truncated; 0 when it has none
        int defenseBasic = 0;
        bool hasSkillAttack = false;
        int skillAttack = 0;
        int defensePower = 0;
        float blockCoeff = 0.0f;
        int blockValue = 0;
    };
    void setLockedDefaults(const LockedDefaults& model);

    int getEquipItemIdByType(int kind) const;
    int getEquipQuality() const { return equipQuality; }
    bool isMaxLevel() const;
    // The look of the character's equipment quality for its job and the player's gender; what the table lacks keeps
    // its default.
    Icon getModelIcon() const;
};

#pragma once

#include <cstdint>
#include <map>

// The kinds, states and ids a battle unit is described by.

// Kind of unit: 0 is a player unit (own team member or enemy player), every other value a monster.
enum MODEL_TYPE : int {
    MODEL_TYPE_PLAYER = 0,
    MODEL_TYPE_MONSTER = 1,
    // Followers walk behind the team's first member when no enemy is in sight.
    MODEL_TYPE_FOLLOWER = 2,
    MODEL_TYPE_NPC = 3,
};

// Side of a unit; only the player's side and the monsters' side are hostile to each other.
enum MODEL_CAMP : int { MODEL_CAMP_NONE = 0, MODEL_CAMP_PLAYER = 1, MODEL_CAMP_MONSTER = 2 };

// The character classes. A player unit's battle body is the player model of monster id kPlayerModelBase + job.
enum PLAYER_JOB : int {
    PLAYER_JOB_NONE = -1,
    PLAYER_JOB_0 = 0,
    PLAYER_JOB_1 = 1,
    PLAYER_JOB_2 = 2,
    PLAYER_JOB_3 = 3,
    PLAYER_JOB_4 = 4,
    PLAYER_JOB_5 = 5,
    PLAYER_JOB_6 = 6,
    PLAYER_JOB_7 = 7,
    PLAYER_JOB_8 = 8,
    PLAYER_JOB_9 = 9,
    PLAYER_JOB_10 = 10,
    PLAYER_JOB_11 = 11,
};
inline constexpr int kPlayerModelBase = 60000;

enum MODEL_MOVE_TYPE : int {
    MODEL_MOVE_NONE = 0,
    MODEL_MOVE_WALK = 1,
    MODEL_MOVE_JUMP = 2,
    MODEL_MOVE_FLY_TO_TARGET = 3,
    MODEL_MOVE_RANDOM_FLY = 4,
    // Walks like 1; followers use it to keep up with the team.
    MODEL_MOVE_FOLLOW = 5,
};

enum MODEL_FLY_STATE : int { MODEL_FLY_WANDER = 0, MODEL_FLY_TO_TARGET = 1 };

// The states of a unit, kept in the battle object's state field.
enum MODEL_STATE : int {
    MODEL_STATE_NONE = -1,
    MODEL_STATE_STAND = 0,
    MODEL_STATE_MOVE = 1,
    MODEL_STATE_ATTACK = 2,
    MODEL_STATE_DIE = 3,
    MODEL_STATE_DRAG = 4,
    MODEL_STATE_FALL = 5,
    MODEL_STATE_TILE_MOVE = 6,
    MODEL_STATE_MISS = 7,
    MODEL_STATE_APPEAR = 8,
    MODEL_STATE_SQUAT = 9,
    MODEL_STATE_WIN = 10,
};

// Animation ids of a unit's sprite. Ids above 12 are further attacks.
enum MODEL_ANI : int {
    MODEL_ANI_NONE = -1,
    MODEL_ANI_STAND = 0,
    MODEL_ANI_MOVE = 1,
    MODEL_ANI_ATTACK = 2,
    MODEL_ANI_DIE = 3,
    MODEL_ANI_HURT = 5,
    MODEL_ANI_POWER = 6,
    MODEL_ANI_ATTACK_UP = 7,
    MODEL_ANI_SKILL = 10,
    MODEL_ANI_SQUAT = 11,
    MODEL_ANI_WIN = 12,
};

// Kind of the attack a unit makes; 0 also means "no next attack pending".
enum CHARACTER_ATTACK_TYPE : int {
    CHARACTER_ATTACK_NORMAL = 0,
    CHARACTER_ATTACK_CRITICAL = 1,
    CHARACTER_ATTACK_SKILL = 2,
};

// What a hit came to. The number of a plain hit is drawn in the style of the same value.
enum HIT_OUTCOME : int { HIT_LANDED = 1, HIT_DODGED = 2, HIT_BLOCKED = 3 };

// Options of a hit; the boss super attack takes its skill attack from the boss's manager.
enum HIT_OPTION : int { HIT_PLAIN = 0, HIT_BOSS_SUPER = 1 };

// Attribute ids read by the damage rules. Ids without a name read as 0.
enum MODEL_ATTR_ID : int {
    MODEL_ATTR_MAX_HP = 0,
    MODEL_ATTR_ATTACK = 1,
    MODEL_ATTR_SKILL_ATTACK = 2,
    MODEL_ATTR_DEFENSE = 3,
    MODEL_ATTR_SKILL_DEFENSE = 4,
    MODEL_ATTR_CS_COEFF = 6,
    MODEL_ATTR_CS_VALUE = 7,
    MODEL_ATTR_MP_PER_SECOND = 8,
    MODEL_ATTR_MP_PER_ATTACK = 9,
    MODEL_ATTR_MP_WHEN_HIT = 10,
    MODEL_ATTR_MP_AT_START = 11,
    MODEL_ATTR_BLOCK_COEFF = 14,
    MODEL_ATTR_BLOCK_VALUE = 15,
    MODEL_ATTR_SKILL_ATTACK2 = 19,
    MODEL_ATTR_CS_ATTACK = 20,
    MODEL_ATTR_CS_DEFENSE = 21,
    MODEL_ATTR_WEAPON_ATTACK2 = 22,
    MODEL_ATTR_WEAPON_ATTACK3 = 23,
};

// Mount point types of an attack animation that the unit handles itself; all others spawn an attack object.
enum MOUNT_POINT_TYPE : int {
    MOUNT_POINT_ATTACK = 0,
    MOUNT_POINT_TIME_PAUSE = 1,
    MOUNT_POINT_ATTACK_SWITCH = 2,
    MOUNT_POINT_EARTHQUAKE = 6,
};

// Attack types of an attack property that the unit's own rules single out.
enum UNIT_ATTACK_TYPE : int {
    UNIT_ATTACK_MELEE = 0,
    UNIT_ATTACK_MULTI_1 = 1,
    UNIT_ATTACK_PAUSING = 2,
    UNIT_ATTACK_MULTI_3 = 3,
    UNIT_ATTACK_DIRECT_HIT = 6,
    UNIT_ATTACK_SUMMON = 14,
    UNIT_ATTACK_HEAL = 19,
    UNIT_ATTACK_MULTI_40 = 40,
    UNIT_ATTACK_HEAL_41 = 41,
    UNIT_ATTACK_HEAL_42 = 42,
};

// The unit's attributes: from the character record or battle values for player units, from the monster tables for
// monsters.
struct ModelProperty {
    int64_t maxHp = 0;
    int attack = 0;
    int skillAttack = 0;
    int skillAttack2 = 0;
    // A monster's attack by weapon item id.
    std::map<int, int> weaponAttacks;
    int defense = 0;
    int skillDefense = 0;
    int spare = 0;
    float csCoeff = 0;
    int csValue = 0;
    int csAttack = 0;
    int csDefense = 0;
    int mpPerSecond = 0;
    int mpPerAttack = 0;
    int mpWhenHit = 0;
    int mpAtStart = 0;
    float blockCoeff = 0;
    int blockValue = 0;

    void initDefault() { *this = ModelProperty(); }
};

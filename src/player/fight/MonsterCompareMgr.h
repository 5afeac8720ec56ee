#pragma once

#include <cstdint>
#include <vector>

namespace com::zelno::veltrane::kr5::protocol {
class PbChapterMonsterCompare;
class PbCharacterBuffer;
class PbMonsterBuffer;
}  // namespace com::zelno::veltrane::kr5::protocol

// The player's side of the server's comparison of a team with a chapter's monsters. Members the message does not
// fill stay 0; hit points keep only their low 32 bits, as the comparison screen shows them.
struct CharacterBuffer {
    int id = 0;
    int level = 0;
    int hp = 0;
    int attackBasic = 0;
    int attackSkill = 0;
    int defenseBasic = 0;
    int defenseSkill = 0;
    int mpResume = 0;
    int mpAttack = 0;
    int mpDefense = 0;
    int mpAddOnStart = 0;
    int attackSkill2 = 0;
    int attackCs = 0;
    int defenseCs = 0;
    float csCoe = 0;
    int csValue = 0;
    int blockValue = 0;
    float blockCoefficient = 0;
    bool fromMonster = false;
};

// The monsters' side of the comparison.
struct MonsterBuffer {
    int id = 0;
    int level = 0;
    int64_t hp = 0;
    std::vector<int> attackBasic;
    int defenseBase = 0;
    int attackSkill = 0;
    int defenseSkill = 0;
    int attackEff = 0;
    int attackCs = 0;
    int defenseCs = 0;
    int csValue = 0;
    float csCoe = 0;
    int blockValue = 0;
    float blockCoe = 0;
};

// The server's comparison of the player's characters with a chapter's monsters; the per-pair chances of the same
// message go to the battle's pair table, which installs itself as the pairs' receiver as the program starts. A new
// comparison replaces the last; within one message the first buffer of an id wins.
class MonsterCompareMgr {
public:
    using PbChapterMonsterCompare = com::zelno::veltrane::kr5::protocol::PbChapterMonsterCompare;
    using PbCharacterBuffer = com::zelno::veltrane::kr5::protocol::PbCharacterBuffer;
    using PbMonsterBuffer = com::zelno::veltrane::kr5::protocol::PbMonsterBuffer;

    using PairReceiver = void (*)(const PbChapterMonsterCompare* compare);

    static MonsterCompareMgr& instance();
    static void setPairReceiver(PairReceiver receiver);

    void parseDataFrom(const PbChapterMonsterCompare* compare);
    void parseCharacterFrom(const PbCharacterBuffer& message);
    // A character the server describes with a monster's values.
    void parseCharaterMonsterFrom(const PbMonsterBuffer& message);
    void parseMonsterFrom(const PbMonsterBuffer& message);

    const CharacterBuffer* getCharacterBuffer(int id) const;
    const MonsterBuffer* getMonsterBuffer(int id) const;
    std::vector<CharacterBuffer> getCharacterBuffers() const { return characters_; }
    std::vector<MonsterBuffer> getMonsterBuffers() const { return monsters_; }
    bool isExist() const { return exists_; }
    bool requestCompare(int /*chapterId*/) const { return exists_; }
    void clean();

private:
    MonsterCompareMgr() = default;
    std::vector<CharacterBuffer> characters_;
    std::vector<MonsterBuffer> monsters_;
    bool exists_ = false;
};

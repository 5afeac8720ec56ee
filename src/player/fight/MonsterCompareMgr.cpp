/*
 * Turns a chapter comparison message into a list of characters and a list of monsters, both
 * searched by id. parseDataFrom drives the work: it drops the previous result, fills the lists,
 * passes the whole message to the registered receiver and only then reports that a comparison
 * exists. Two of the parse methods share the character list, so their order matters.
 */
#include "player/fight/MonsterCompareMgr.h"

#include "protocol/FightProto.pb.h"

namespace {

// The constant initializer is applied before any dynamic initialization, so a receiver installed
// by another file's static initializer is not overwritten.
MonsterCompareMgr::PairReceiver pairReceiver = nullptr;

}  // namespace

void MonsterCompareMgr::setPairReceiver(PairReceiver receiver) { pairReceiver = receiver; }

MonsterCompareMgr& MonsterCompareMgr::instance() {
    static MonsterCompareMgr manager;
    return manager;
}

void MonsterCompareMgr::parseDataFrom(const PbChapterMonsterCompare* compare) {
    if (compare == nullptr) return;
    // The parse methods skip ids they already hold, so without this the old values would win over
    // the new ones.
    if (exists_) clean();
    for (const PbCharacterBuffer& buffer : compare->characterbuffer()) parseCharacterFrom(buffer);
    for (const PbMonsterBuffer& buffer : compare->monsterbuffer()) parseMonsterFrom(buffer);
    // Read after the plain characters, so an id present in both keeps its full character buffer.
    for (const PbMonsterBuffer& buffer : compare->charactermonsterbuffer()) parseCharaterMonsterFrom(buffer);
    // isExist() is still false while the receiver runs.
    if (pairReceiver) pairReceiver(compare);
    exists_ = true;
}

void MonsterCompareMgr::parseCharacterFrom(const PbCharacterBuffer& m) {
    if (getCharacterBuffer(m.id()) != nullptr) return;
    CharacterBuffer b;
    b.id = m.id();
    b.level = m.level();
    // Going through unsigned keeps the low 32 bits: 4294967301, which is 2^32 + 5, is stored as 5.
    b.hp = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(m.hp())));
    b.attackBasic = m.attackbasic();
    b.attackSkill = m.attackskill();
    b.defenseBasic = m.defensebasic();
    b.defenseSkill = m.defenseskill();
    b.mpResume = m.mpresume();
    b.mpAttack = m.mpattack();
    b.mpDefense = m.mpdefense();
    b.mpAddOnStart = m.mpaddonstart();
    b.attackSkill2 = m.attackskill2();
    b.attackCs = m.attackcs();
    b.defenseCs = m.defensecs();
    b.csCoe = m.cscoe();
    b.csValue = m.csvalue();
    b.blockValue = m.blockvalue();
    b.blockCoefficient = m.blockcoefficient();
    characters_.push_back(b);
}

void MonsterCompareMgr::parseCharaterMonsterFrom(const PbMonsterBuffer& m) {
    if (getCharacterBuffer(m.id()) != nullptr) return;
    CharacterBuffer b;
    b.id = m.id();
    b.level = m.level();
    b.hp = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(m.hp())));
    // The basic attack is a repeated field here and only its first value is used; the check is
    // needed because element 0 of an empty field must not be read.
    b.attackBasic = m.attackbasic().empty() ? 0 : m.attackbasic(0);
    b.attackSkill = m.attackskill();
    b.defenseBasic = m.defensebase();
    b.defenseSkill = m.defenseskill();
    b.fromMonster = true;
    characters_.push_back(b);
}

void MonsterCompareMgr::parseMonsterFrom(const PbMonsterBuffer& m) {
    if (getMonsterBuffer(m.id()) != nullptr) return;
    MonsterBuffer b;
    b.id = m.id();
    b.level = m.level();
    b.hp = m.hp();
    b.attackBasic.assign(m.attackbasic().begin(), m.attackbasic().end());
    b.defenseBase = m.defensebase();
    b.attackSkill = m.attackskill();
    b.defenseSkill = m.defenseskill();
    b.attackEff = m.attackeff();
    b.attackCs = m.attackcs();
    b.defenseCs = m.defensecs();
    b.csValue = m.csvalue();
    b.csCoe = m.cscoe();
    b.blockValue = m.blockvalue();
    b.blockCoe = m.blockcoe();
    monsters_.push_back(b);
}

// The pointer refers into the vector, so it must not be kept across a later parse or clean().
const CharacterBuffer* MonsterCompareMgr::getCharacterBuffer(int id) const {
    for (const CharacterBuffer& buffer : characters_)
        if (buffer.id == id) return &buffer;
    return nullptr;
}

const MonsterBuffer* MonsterCompareMgr::getMonsterBuffer(int id) const {
    for (const MonsterBuffer& buffer : monsters_)
        if (buffer.id == id) return &buffer;
    return nullptr;
}

void MonsterCompareMgr::clean() {
    characters_.clear();
    monsters_.clear();
    exists_ = false;
}

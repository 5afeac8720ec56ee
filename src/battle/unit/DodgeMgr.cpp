/*
 * Stores the chances between pairs of fighters and answers questions about them from either side.
 * Records come from a fight set-up, which clears the table first, or from a chapter comparison,
 * which adds to it. Every lookup goes through one shared routine that tries both orders of the
 * pair.
 */
#include "battle/unit/DodgeMgr.h"

#include "player/fight/MonsterCompareMgr.h"
#include "protocol/FightProto.pb.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

namespace {

// The chapter comparison's pairs join the table.
const bool receivesComparedPairs = [] {
    // Registered during static initialization; the table itself is touched only when the receiver
    // is called.
    MonsterCompareMgr::setPairReceiver([](const pb::PbChapterMonsterCompare* compare) {
        DodgeMgr::instance().addDodgeDatasFromChapterMonsterCompare(compare);
    });
    return true;
}();

}  // namespace

DodgeData DodgeData::fromMessage(const pb::PbMonsterData& m) {
    // The values are matched to the fields by position, so this order must follow the declaration
    // in DodgeData; two swapped floats would still compile.
    return {m.monsterid1(), m.monsterid2(), m.monster1dodge(), m.monster2dodge(),
            m.monster1cs(), m.monster2cs(), m.monster1block(), m.monster2block()};
}

DodgeMgr& DodgeMgr::instance() {
    static DodgeMgr manager;
    return manager;
}

// Keys only grow until the table is cleaned, so walking the map gives insertion order. A repeated
// pair is stored again, but the earlier record keeps answering.
void DodgeMgr::addDodgeData(const DodgeData& data) { records_[nextIndex_++] = data; }

const DodgeData* DodgeMgr::getDodgeData(int64_t id1, int64_t id2) const {
    for (const auto& [index, data] : records_)
        if (data.MonsterId1 == id1 && data.MonsterId2 == id2) return &data;
    return nullptr;
}

float DodgeMgr::chance(int64_t a, int64_t b, float DodgeData::*side1, float DodgeData::*side2) const {
    // With just a record (3, 7) whose dodge values are 0.1 and 0.25, asking for (3, 7) gives 0.1
    // and for (7, 3) gives 0.25.
    if (const DodgeData* data = getDodgeData(a, b)) return data->*side1;
    if (const DodgeData* data = getDodgeData(b, a)) return data->*side2;
    return 0;
}

float DodgeMgr::getDodge(int64_t a, int64_t b) const { return chance(a, b, &DodgeData::dodge1, &DodgeData::dodge2); }
float DodgeMgr::getCS(int64_t a, int64_t b) const { return chance(a, b, &DodgeData::cs1, &DodgeData::cs2); }
float DodgeMgr::getBlock(int64_t a, int64_t b) const { return chance(a, b, &DodgeData::block1, &DodgeData::block2); }

void DodgeMgr::addDodgeDatasFromFightInfo(const pb::FightInfo* info) {
    if (info == nullptr) return;
    for (const pb::PbMonsterData& m : info->monsterdatas()) addDodgeData(DodgeData::fromMessage(m));
}

void DodgeMgr::addDodgeDatasFromChapterMonsterCompare(const pb::PbChapterMonsterCompare* compare) {
    if (compare == nullptr) return;
    for (const pb::PbMonsterData& m : compare->monsterdatas()) addDodgeData(DodgeData::fromMessage(m));
}

void DodgeMgr::parseFromArray(const pb::FightInfo* info) {
    // Cleaning comes before the null check in the call below, so a null message leaves the table
    // empty.
    clean();
    addDodgeDatasFromFightInfo(info);
}

void DodgeMgr::parseFromWithArray(const google::protobuf::RepeatedPtrField<pb::PbMonsterData>& datas) {
    clean();
    for (const pb::PbMonsterData& m : datas) addDodgeData(DodgeData::fromMessage(m));
}

void DodgeMgr::clean() {
    records_.clear();
    nextIndex_ = 0;
}

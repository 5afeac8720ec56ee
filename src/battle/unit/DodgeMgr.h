#pragma once

#include <cstdint>
#include <map>

class Model;
namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace com::zelno::veltrane::kr5::protocol {
class FightInfo;
class PbChapterMonsterCompare;
class PbMonsterData;
}  // namespace com::zelno::veltrane::kr5::protocol

// The chances the server computed for one pair of fighters: dodge, critical hit and block of each side against the
// other, each a probability from 0 to 1. Side 1 is the first id of the pair.
struct DodgeData {
    int64_t MonsterId1 = 0;
    int64_t MonsterId2 = 0;
    float dodge1 = 0;  // of side 1 against side 2
    float dodge2 = 0;  // of side 2 against side 1
    float cs1 = 0;     // critical hit of side 1 on side 2
    float cs2 = 0;
    float block1 = 0;  // block of side 1 against side 2
    float block2 = 0;

    static DodgeData fromMessage(const com::zelno::veltrane::kr5::protocol::PbMonsterData& message);
};

// The per-pair chances of the current fight, in the order the server sent them. A question about (a, b) is answered
// by the record (a, b) with its side-1 value, else by the record (b, a) with its side-2 value, else 0: the server
// sends each pair once, whichever side comes first.
class DodgeMgr {
public:
    static DodgeMgr& instance();

    // The id a unit is known by in the pairs: an own team member by its job's player model, a pet by its sequence
    // id, any other unit by its monster id.
    static int64_t pairId(const Model& unit);

    void addDodgeData(const DodgeData& data);
    // The first record in insertion order for exactly (id1, id2); null when none.
    const DodgeData* getDodgeData(int64_t id1, int64_t id2) const;
    float getDodge(int64_t a, int64_t b) const;
    float getCS(int64_t a, int64_t b) const;
    float getBlock(int64_t a, int64_t b) const;

    void addDodgeDatasFromFightInfo(const com::zelno::veltrane::kr5::protocol::FightInfo* info);
    void addDodgeDatasFromChapterMonsterCompare(
        const com::zelno::veltrane::kr5::protocol::PbChapterMonsterCompare* compare);
    // Replaces every record with those of a fight set-up.
    void parseFromArray(const com::zelno::veltrane::kr5::protocol::FightInfo* info);
    // Replaces every record with those of a boss fight set-up.
    void parseFromWithArray(
        const google::protobuf::RepeatedPtrField<com::zelno::veltrane::kr5::protocol::PbMonsterData>& datas);
    void clean();

    int getDodgeDataCount() const { return static_cast<int>(records_.size()); }
    std::map<int, DodgeData> getDodgeAllData() const { return records_; }

private:
    DodgeMgr() = default;
    // Side 1 of (a, b), or side 2 of (b, a), of the member the selector picks; 0 without a record.
    float chance(int64_t a, int64_t b, float DodgeData::*side1, float DodgeData::*side2) const;

    std::map<int, DodgeData> records_;
    int nextIndex_ = 0;
};

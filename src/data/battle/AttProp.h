#pragma once

#include <cstdint>
#include <limits>
#include <string>

class TableRow;

// One attack a unit can make: the kind of attack object it spawns, its reach, speed, lifetime, targets, animations
// and the two status effects it names. Copied by value into every attack object.
struct AttProp {
    int32_t mId = 0;
    std::string mName;
    int32_t mAttackType = -1;
    int32_t mAttackRange = std::numeric_limits<int32_t>::max();
    float mAttackFreq = std::numeric_limits<float>::max();
    float mVelocityX = 0;
    float mDuration = 0;
    int32_t mTimes = 0;
    int32_t mPenetration = 0;
    int32_t mCount = 0;
    int32_t mAttAniID = 0;
    int32_t mAttAniID2 = 0;
    int32_t mCollAniID = 0;
    int32_t mCollAniID2 = 0;
    int32_t mMp = 0;
    int32_t mExtraType = 0;
    int32_t mExtraValue = 0;
    float mExtraDuration = 0;
    bool mExtraLoop = false;
    int32_t mExtraType2 = 0;
    int32_t mExtraValue2 = 0;
    float mExtraDuration2 = 0;
    bool mExtraLoop2 = false;
    float mExtraParam = 0;  // the hit time the unit reports

    // The defaults a server attack starts from (those of a fresh record).
    void initDefault() { *this = AttProp(); }
    int key() const { return mId; }
    static AttProp fromRow(const TableRow& row);
};

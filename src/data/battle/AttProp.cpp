/*
 * Builds an attack record from one table row by fixed cell positions, so a column inserted in the
 * table shifts each field after it.
 */
#include "data/battle/AttProp.h"

#include "data/table/TableRow.h"

// Reads up to cell 23, so the row needs at least 24 cells, the minimum that the attack table's
// spec demands.
AttProp AttProp::fromRow(const TableRow& row) {
    AttProp p;
    p.mId = row.integer(0);
    p.mName = row.text(1);
    p.mAttackType = row.integer(2);
    p.mAttackRange = row.integer(3);
    p.mAttackFreq = row.real(4);
    p.mVelocityX = row.real(5);
    p.mDuration = row.real(6);
    p.mTimes = row.integer(7);
    p.mPenetration = row.integer(8);
    p.mCount = row.integer(9);
    p.mAttAniID = row.integer(10);
    p.mAttAniID2 = row.integer(11);
    p.mCollAniID = row.integer(12);
    p.mCollAniID2 = row.integer(13);
    p.mMp = row.integer(14);
    p.mExtraType = row.integer(15);
    p.mExtraValue = row.integer(16);
    p.mExtraDuration = row.real(17);
    p.mExtraLoop = row.flag(18);
    p.mExtraType2 = row.integer(19);
    p.mExtraValue2 = row.integer(20);
    p.mExtraDuration2 = row.real(21);
    p.mExtraLoop2 = row.flag(22);
    p.mExtraParam = row.real(23);
    return p;
}

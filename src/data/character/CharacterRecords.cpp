/*
 * Turns rows of the character tables into records by fixed column position, so the column order of
 * the files is part of the contract.
 */
#include "data/character/CharacterRecords.h"

#include "app/util/StringUtil.h"
#include "data/table/TableRow.h"

namespace {
constexpr const char* kSpriteSuffix = ".spr";
}  // namespace

CharacterInfo CharacterInfo::fromRow(const TableRow& row) {
    CharacterInfo c;
    c.mId = row.integer(0);
    c.mJobId = row.integer(1);
    c.mGender = row.integer(2);
    c.mSpriteFile = row.text(3);
    // The table may give the sprite with or without its ending: "hero" becomes "hero.spr" and
    // "hero.spr" stays as it is.
    if (!StringUtil::endsWith(c.mSpriteFile, kSpriteSuffix)) c.mSpriteFile += kSpriteSuffix;
    c.mJobName = row.text(4);
    c.mCharacterName = row.text(5);
    c.mDesc = row.text(6);
    c.mText7 = row.text(7);
    c.mImageId = row.integer(8);
    c.mValue9 = row.integer(9);
    c.mValue10 = row.integer(10);
    c.mValue11 = row.integer(11);
    c.mHeadImageId = row.integer(12);
    c.mValue13 = row.integer(13);
    c.mAniId = row.integer(14);
    c.mValue15 = row.integer(15);
    c.mStar = row.integer(16);
    return c;
}

CharacterHits CharacterHits::fromRow(const TableRow& row) {
    // The values fill the members in their declaration order, so reordering the struct's fields
    // would shift them.
    return {row.integer(0), row.text(1), row.integer(2), row.integer(3), row.integer(4)};
}

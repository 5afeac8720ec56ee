#pragma once

#include <string>

class TableRow;

// One job and gender of a playable character ("CharacterInfo.csv"): its sprite, names, pictures and stars.
struct CharacterInfo {
    int mId = 0;
    int mJobId = 0;
    int mGender = 0;
    std::string mSpriteFile;  // always ends in ".spr"
    std::string mJobName;
    std::string mCharacterName;
    std::string mDesc;
    std::string mText7;
    int mImageId = 0;
    int mValue9 = 0;
    int mValue10 = 0;
    int mValue11 = 0;
    int mHeadImageId = 0;
    int mValue13 = 0;
    int mAniId = 0;
    int mValue15 = 0;
    int mStar = 0;

    static CharacterInfo fromRow(const TableRow& row);
};

// How many hits each attack of a job counts ("CharacterHits.csv").
struct CharacterHits {
    int jobId = 0;
    std::string jobName;
    int attack = 0;
    int attackCs = 0;
    int attackSkill = 0;

    int getJobID() const { return jobId; }
    const std::string& getJOBNAME() const { return jobName; }
    int getAttack() const { return attack; }
    int getAttackCS() const { return attackCs; }
    int getAttackSkill() const { return attackSkill; }
    static CharacterHits fromRow(const TableRow& row);
};

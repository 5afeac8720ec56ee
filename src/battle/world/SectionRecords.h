#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/world/GameObj.h"
#include "core/Ref.h"

// The records of the section being fought, as the chapter tables and the server give them to the world: its spawn
// channels and rounds, its win rule and buffers, and the files of its maps.

// The kinds of chapter, which decide the reward box of a cleared chapter.
enum CHAPTER_KIND : int { CHAPTER_KIND_NORMAL = 1, CHAPTER_KIND_INSTANCE = 2 };

// How many of one monster a spawn channel brings in all, and how many of them have died.
struct MonsterNumStatus {
    int mMonsterId = 0;
    int mTotal = 0;
    int mDead = 0;
};

// One monster of a round as the spawner asks for it; the sequence number is -1 when the round has none.
struct CommonData {
    int mMonsterId = 0;
    int64_t mSeq = -1;
};

// One wave of monsters: ids and counts run in parallel; a round whose two lists differ in length brings nobody.
struct RoundData {
    int mRoundId = 0;
    std::vector<int> mMonsterIds;
    std::vector<int64_t> mMonsterSeqs;  // no table fills it
    std::vector<int> mMonsterCounts;
    std::vector<int> mList3;
    std::vector<int> mList4;

    bool countsMatch() const { return mMonsterIds.size() == mMonsterCounts.size(); }
};

// One spawn channel of a sub-chapter: its rounds in order, each with the born-point key at the same position.
// The table's channels stay untouched; the spawner plays copies, which also hold the units of the round on the
// field and the death counts per monster id.
struct RoundChannelData {
    enum State : int { kWaiting = 0, kActive = 1, kFinished = 2 };

    int mChannelIndex = 0;
    int mState = kWaiting;
    int mCurRoundIndex = -1;
    int mStartDelay = 0;
    std::vector<std::string> mLocationIds;
    std::vector<int> mRoundIds;
    std::vector<engine::Ref<GameObj>> mMonsters;
    std::vector<MonsterNumStatus> mMonsterNumStatus;

    void addChannelMonsters(GameObj* unit);
    void clearChannelMonsters();
    // Index, state, round position, rounds, keys and delay, and the units and counts the source holds.
    void copyRoundChannelData(const RoundChannelData& source);
};

// One stage of a chapter: one fight on one map, its win rule, time limit, side buffers and spawn channels.
struct SubChapter {
    int mIndex = 0;
    int mBattleStyleId = 0;
    int mValues12To15[4] = {0, 0, 0, 0};  // kept, not interpreted
    int mDifficulty = 0;
    int mType = 0;
    int mTimeLimit = 0;
    int mPlayerCount = 0;
    std::vector<int> mList21;  // kept, not interpreted
    int mTargetMonsterId = 0;
    std::vector<int> mList23;  // kept, not interpreted
    std::vector<int> mList24;  // kept, not interpreted
    float mAntiGravity = 0;
    std::vector<int> mPlayerBufferIds;
    float mPlayerBufferPeriod = 0;
    std::vector<float> mPlayerBufferValues;
    std::vector<int> mEnemyBufferIds;
    float mEnemyBufferPeriod = 0;
    std::vector<float> mEnemyBufferValues;
    std::vector<int> mTeamJobs;
    int mCategoryRule = 0;
    int mGuideType = 0;
    std::map<int, RoundChannelData> mChannels;
};

// A chapter buffer as a unit of one side receives it.
struct ChapterSideBuffer {
    int mType = 0;
    float mValue = 0;
    float mPeriod = 0;
};

// The files of one fight map of the current fight, as the server names them; an absent file is empty.
struct FightMapData {
    enum Stage : int { kBossMap = 0, kStoryMap = 1 };

    int mStage = 0;
    std::optional<std::string> mMapData;
    std::optional<std::string> mStoryStart;
    std::optional<std::string> mStoryEnd;
    std::optional<std::string> mMapData2;

    // "MapData=<name>," and the like for each file present, the second map ending the text with a line break.
    std::string description() const;
};

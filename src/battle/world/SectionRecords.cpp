/*
 * Manages the units held by a spawn channel, copies channels for play and describes a fight map's
 * files as text.
 */
#include "battle/world/SectionRecords.h"

void RoundChannelData::addChannelMonsters(GameObj* unit) { mMonsters.emplace_back(unit); }

void RoundChannelData::clearChannelMonsters() { mMonsters.clear(); }

void RoundChannelData::copyRoundChannelData(const RoundChannelData& source) {
    mChannelIndex = source.mChannelIndex;
    mState = source.mState;
    mCurRoundIndex = source.mCurRoundIndex;
    mRoundIds = source.mRoundIds;
    mLocationIds = source.mLocationIds;
    mStartDelay = source.mStartDelay;
    // Copies the references, not the units: both channels then hold the same objects.
    mMonsters = source.mMonsters;
    mMonsterNumStatus = source.mMonsterNumStatus;
}

// With only the maps a and b present, gives "MapData=a,mMapData2=b" and a line break; with no
// file, an empty text.
std::string FightMapData::description() const {
    std::string text;
    if (mMapData) text += "MapData=" + *mMapData + ",";
    if (mStoryStart) text += "mStoryStart=" + *mStoryStart + ",";
    if (mStoryEnd) text += "mStoryEnd=" + *mStoryEnd + ",";
    if (mMapData2) text += "mMapData2=" + *mMapData2 + "\n";
    return text;
}

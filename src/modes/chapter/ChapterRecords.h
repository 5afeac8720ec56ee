#pragma once

#include <string>
#include <vector>

#include "battle/world/SectionRecords.h"

// A city of the chapter table, in the order it first appears.
struct CityInfo {
    int mCityId = 0;
    std::string mCityName;
};

// A chapter of a city with its sub-chapters; the position in mSubChapters is the sub-chapter index.
struct Chapter {
    enum Kind : int { kNormal = CHAPTER_KIND_NORMAL, kInstance = CHAPTER_KIND_INSTANCE };

    int mCityId = 0;
    std::string mCityName;
    int mKind = 0;
    int mValue5 = 0;  // kept, not interpreted
    std::string mName1;
    std::string mChapterName;
    std::string mChapterDesc;
    int mGameLevel = 0;
    int mChapterId = 0;
    int mBossId = 0;
    int mSubChapterCount = 0;
    std::vector<SubChapter> mSubChapters;
    int mChannelCount = 0;
};

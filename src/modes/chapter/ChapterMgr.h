#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/table/TableReader.h"
#include "modes/chapter/ChapterRecords.h"
#include "protocol/FightProto.pb.h"

class Model;

// The campaign's static description: chapters of the cities with their sub-chapters and spawn channels from
// "chapter.csv", the rounds from "chapterMonster.csv", which chapter and sub-chapter is being fought, and the map
// and story files of the current fight as the server sent them. The boss modes write rounds and channels of their
// own into it; the next table load drops them again.
//
// A row of "chapter.csv" whose guide column is 0 or less stores no sub-chapter (its chapter and city still count).
class ChapterMgr {
public:
    using FightInfo = com::zelno::veltrane::kr5::protocol::FightInfo;
    using ChannelMap = std::map<int, RoundChannelData>;

    enum Side : int { kPlayerSide = 1, kEnemySide = 2 };
    // The battle mode in which no chapter counts as a boss chapter.
    static constexpr int kTransportRobberyMode = 5;

    static ChapterMgr& instance();

    // Loading and clearing.
    bool loadChapterDataFromFile();
    bool arrayToChapterData(const TableReader::Rows& rows);
    bool loadRoundDataFromFile();
    bool arrayToRoundData(const TableReader::Rows& rows);
    void releaseChapterData();
    void releaseRoundData();
    void releaseCityData() { cityInfos_.clear(); }
    void reset();

    // The current chapter and sub-chapter.
    void setCurChapter(int id);
    // The chapter alone, the sub-chapter kept as it is.
    void setCurChapterOnly(int id) { curChapter_ = id; }
    int getCurChapter() const { return curChapter_; }
    int getCurSubChapter() const { return curSubChapter_; }
    Chapter* getCurChapterData();
    SubChapter* getCurSubChapterData();
    bool hasNextSubChapter() const;
    bool nextSubChapter();
    bool isBossChapter() const;
    bool isBossSubChapter() const;
    int getBossID() const;
    float getCurSubChapterAntiGravity() const;
    std::vector<const RoundChannelData*> getCurSubChapterChannelData() const;
    std::vector<const RoundChannelData*> getCurSubChapterPreRoundData() const;
    const RoundChannelData* getRoundChannelDataInCurSubChapter(int index) const;
    int getCurSubChapterChannelCount() const;
    const ChannelMap* getCurSubChapterRoundDescMap() const;
    int getCurSubChapterRoundCount() const;
    // The buffers of one side in the current sub-chapter, each with its value (0 past the value list) and period.
    std::vector<ChapterSideBuffer> getCurSubChapterBuffers(int side) const;
    // Gives a unit its side's buffers; false only without a unit.
    bool addChapterBufferTo(Model* unit, int side) const;

    // Look-ups by id; unknown ids give null, 0 or "".
    Chapter* getChapterData(int id);
    const Chapter* getChapterData(int id) const;
    SubChapter* getSubChapterData(int chapterId, int index);
    const SubChapter* getSubChapterData(int chapterId, int index) const;
    int getSubChapterCount(int id) const;
    std::string getChapterName(int id) const;
    int getBossID(int id) const;
    int getChapterChannelCount(int id) const;
    std::string getCityName(int cityId) const;
    std::string getName1(int cityId, int kind) const;
    int getCityID(int gameLevel, int kind) const;
    bool hasInstanceChapter(int cityId) const;
    int getChapterCountInGameLevel(int level) const;
    const CityInfo* getCityInfo(int cityId) const;
    std::vector<CityInfo> getAllCityInfo() const { return cityInfos_; }
    std::map<int, std::string> getAllVillage() const { return villageNames_; }
    const std::map<int, Chapter>& getAllChapters() const { return chapters_; }
    const RoundData* getRoundData(int id) const;
    int getRoundCount() const { return static_cast<int>(rounds_.size()); }
    int getRoundRowCount() const { return roundRowCount_; }
    std::map<int, int> calculateMonstersInSpecificSubChapter(int chapterId, int index) const;
    std::map<int, int> calculateMonstersInCurSubChapter() const;

    // Writers of the boss modes.
    void addMonsterRoundData(const RoundData& round);
    void addChannelData(const RoundChannelData* channel, SubChapter* subChapter);

    // The fight maps of the current fight; entry i belongs to sub-chapter i.
    void parseFightMapFrom(const FightInfo* fightInfo);
    void parseBossFightMapWith(const std::string& fileName);
    void setStoryMapName(const std::string& fileName);
    void cleanFightMap() { fightMaps_.clear(); }
    const FightMapData* getFightMapBy(int index) const;
    int getFightMapCount() const { return static_cast<int>(fightMaps_.size()); }
    bool didCurSubChapterHasStartStory() const;
    bool didCurSubChapterHasEndStory() const;
    std::string getCurSubChapterStartStoryFile() const;
    std::string getCurSubChapterEndStoryFile() const;

    bool isMissionOpen() const { return missionOpen_; }
    void setMissionOpen(bool open) { missionOpen_ = open; }

private:
    ChapterMgr() = default;
    void addChapterRow(const TableRow& row);
    static std::map<int, int> monsterTotals(const SubChapter& subChapter, const std::map<int, RoundData>& rounds);
    const FightMapData* curFightMap() const { return getFightMapBy(curSubChapter_); }

    std::map<int, Chapter> chapters_;
    std::map<int, RoundData> rounds_;
    std::vector<CityInfo> cityInfos_;
    std::vector<FightMapData> fightMaps_;
    int roundRowCount_ = 0;
    int curChapter_ = 0;
    int curSubChapter_ = 0;
    std::map<int, std::string> villageNames_;
    bool missionOpen_ = false;
};

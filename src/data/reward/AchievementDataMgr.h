#pragma once

#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One achievement or first-clear reward ("Achievement.csv").
struct AchievementData {
    int id = 0, value1 = 0;
    std::string title, desc;
    int kind = 0, targetId = 0, value6 = 0, value7 = 0, sectionId = 0, value9 = 0;
    int rewardCurrencyType = 0, rewardCurrencyValue = 0, rewardItemId = 0, rewardItemCount = 0;
    static AchievementData fromRow(const TableRow& row);
};

// Achievements and first-clear rewards; read when a screen first asks.
class AchievementDataMgr {
public:
    static AchievementDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    const AchievementData* getAchievementDataWithID(int id) const;
    const AchievementData* getAchievementByTargetId(int targetId, int kind) const;
    // The rewards of a section's first clear, in file order; empty when it has none.
    std::vector<AchievementData> getFristChapterReward(int sectionId) const;

private:
    AchievementDataMgr();
    DataTable<AchievementData> table_;
};

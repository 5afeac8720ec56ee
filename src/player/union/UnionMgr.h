#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/util/CSVReader.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "player/union/UnionCityData.h"

// One row of "unionUpgrade.csv": what a building level costs and how long its cool-down is.
struct BuildingUpgradeData {
    int buildingId = 0;
    int level = 0;
    int gem = 0;
    int coin = 0;
    int activityValue = 0;
    int cdTime = 0;
    int clearCdGem = 0;
};

// One row of "unionValue.csv": the maximum of a union system at a union level.
struct UnionValueData {
    int systemType = 0;
    int level = 0;
    int value = 0;
};

// One worship-tower level of "unionSacrifice.csv": its honour cost and up to six attribute bonuses.
class UnionSacrificeData : public engine::Object {
public:
    static constexpr int kPairs = 6;
    struct Bonus {
        int type = 0;
        double value = 0.0;
    };

    // The bonus as the tower window shows it: some attributes are shown seven times their value, a few as they are,
    // the rest as a percentage; an attribute id outside the known ones shows nothing.
    static std::string formatBonus(int type, double value);
    std::string getDec(bool current) const;
    std::string getPropertyCompareString(const UnionSacrificeData* other) const;
    std::string getAttributedString() const { return getDec(true); }

    int level = 0;
    int honor = 0;
    Bonus bonuses[kPairs];
};

// The three union tables, the union city the player is in and the once-a-second clock of its cool-downs.
class UnionMgr {
public:
    static constexpr std::size_t kUpgradeColumns = 7;
    static constexpr std::size_t kValueColumns = 3;
    static constexpr std::size_t kSacrificeColumns = 7;

    static UnionMgr* instance();

    bool loadFromFile();
    bool arrayToData(const CSVReader::Table& rows);
    bool arrayToUnionValueData(const CSVReader::Table& rows);
    bool arrayToSacrificeData(const CSVReader::Table& rows);

    const BuildingUpgradeData* getUpgradeData(int building, int level) const;
    int getMax(int systemType, int level) const;
    UnionSacrificeData* getUnionSacrificeData(int level) const;
    const std::map<int, engine::Ref<UnionSacrificeData>>& getAllTower() const { return towers_; }

    void setCurUnionData(UnionCityData* city) { city_ = city; }
    UnionCityData* getCurUnionData() const { return city_.get(); }
    void clearUnionData() { city_ = nullptr; }
    // The union whose town the union loading opens next.
    void setEnterUnionId(int unionId) { enterUnionId_ = unionId; }
    int getEnterUnionId() const { return enterUnionId_; }
    void clearData() { upgrades_.clear(); }
    // Counts at most one second a call; the rest of a long frame waits for the next calls.
    void updateCdTime(float dt);

private:
    UnionMgr() = default;

    std::vector<BuildingUpgradeData> upgrades_;
    std::vector<UnionValueData> values_;
    std::map<int, engine::Ref<UnionSacrificeData>> towers_;
    float cdClock_ = 0.0f;
    engine::Ref<UnionCityData> city_;
    int enterUnionId_ = 0;
};

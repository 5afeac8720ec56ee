#pragma once

#include <string>
#include <vector>

#include "app/util/CSVReader.h"
#include "core/Object.h"
#include "core/Ref.h"

// One daily buff definition of "DailyBuff.csv".
class DailyBuffData : public engine::Object {
public:
    int buffId = 0, buffType = 0, dayType = 0, startDay = 0, level = 0, returnValue = 0, returnTimes = 0;
    std::string buffText;
};

// The daily buff definitions, loaded with the town tables, and their texts by id or type.
class DailyBuffMgr {
public:
    static constexpr const char* kTable = "DailyBuff.csv";
    static constexpr std::size_t kColumns = 8;

    static DailyBuffMgr* instance();

    bool loadFromFile();
    bool arrayToData(const CSVReader::Table& rows);
    void addDailyBuff(DailyBuffData* buff);
    void clear() { rows_.clear(); }
    DailyBuffData* getDailyBuffData(int id) const;
    std::string getBuffTextById(int id) const;
    std::string getBuffTextByType(int type) const;

private:
    DailyBuffMgr() = default;
    std::vector<engine::Ref<DailyBuffData>> rows_;
};

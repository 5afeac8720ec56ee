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

namespace com::zelno::veltrane::kr5::protocol {
class PbDailyBuff;
class PbPlayerDailyBuff;
}  // namespace com::zelno::veltrane::kr5::protocol

// One buff the server granted: its type, how many and how much.
class DailyBuffValue : public engine::Object {
public:
    void parseFromData(const com::zelno::veltrane::kr5::protocol::PbDailyBuff* message);

    int buffType = 0, count = 0, buffValue = 0;
};

// The daily buff definitions, loaded with the town tables, and their texts by id or type; beside them the buffs the
// server says can be taken and those it granted. A server report replaces those two lists and leaves the
// definitions alone: they come from the table, which the report does not carry.
class DailyBuffMgr {
public:
    static constexpr const char* kTable = "DailyBuff.csv";
    static constexpr std::size_t kColumns = 8;

    static DailyBuffMgr* instance();

    bool loadFromFile();
    bool arrayToData(const CSVReader::Table& rows);
    void addDailyBuff(DailyBuffData* buff);
    void clear() { rows_.clear(); }
    void releaseDailyBuffs() { rows_.clear(); }
    DailyBuffData* getDailyBuffData(int id) const;
    std::string getBuffTextById(int id) const;
    std::string getBuffTextByType(int type) const;
    std::vector<int> getCanGetBuffs() const { return canGet_; }
    std::vector<engine::Ref<DailyBuffValue>> getDailyBuffs() const { return granted_; }
    void parseFromData(const com::zelno::veltrane::kr5::protocol::PbPlayerDailyBuff* message);
    void requestDailyBuffGet(int id) const;
    void debug() const;

private:
    DailyBuffMgr() = default;
    std::vector<engine::Ref<DailyBuffData>> rows_;
    std::vector<int> canGet_;
    std::vector<engine::Ref<DailyBuffValue>> granted_;
};

#include "player/DailyBuffMgr.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "protocol/MissionProto.pb.h"

namespace {
constexpr int kHeadingLines = 1;
int cell(const std::vector<std::string>& row, std::size_t i) { return StringUtil::intValue(row[i].c_str(), 0); }
}  // namespace

DailyBuffMgr* DailyBuffMgr::instance() {
    static DailyBuffMgr mgr;
    return &mgr;
}

bool DailyBuffMgr::loadFromFile() {
    return arrayToData(RandomReaderMgr::instance().readTable2DArray(kTable, kHeadingLines));
}

bool DailyBuffMgr::arrayToData(const CSVReader::Table& rows) {
    if (rows.empty()) {
        engine::log("array nil %s", "arrayToData");
        return false;
    }
    rows_.clear();
    for (const auto& row : rows) {
        if (row.size() < kColumns) {
            engine::log("arrayToData error count = %lu != %d", static_cast<unsigned long>(row.size()),
                        static_cast<int>(kColumns));
            continue;
        }
        auto buff = engine::make<DailyBuffData>();
        buff->buffId = cell(row, 0);
        buff->buffType = cell(row, 1);
        buff->dayType = cell(row, 2);
        buff->startDay = cell(row, 3);
        buff->level = cell(row, 4);
        buff->returnValue = cell(row, 5);
        buff->returnTimes = cell(row, 6);
        buff->buffText = row[7];
        addDailyBuff(buff.get());
    }
    return true;
}

void DailyBuffMgr::addDailyBuff(DailyBuffData* buff) {
    if (!buff) return engine::log("addDailyBuff: !buff");
    rows_.emplace_back(buff);
}

DailyBuffData* DailyBuffMgr::getDailyBuffData(int id) const {
    for (const auto& row : rows_) {
        if (row->buffId == id) return row.get();
    }
    return nullptr;
}

std::string DailyBuffMgr::getBuffTextById(int id) const {
    const DailyBuffData* row = getDailyBuffData(id);
    return row ? row->buffText : std::string();
}

std::string DailyBuffMgr::getBuffTextByType(int type) const {
    for (const auto& row : rows_) {
        if (row->buffType == type) return row->buffText;
    }
    return {};
}

void DailyBuffValue::parseFromData(const com::zelno::veltrane::kr5::protocol::PbDailyBuff* message) {
    if (message != nullptr) {
        buffType = message->bufftype();
        count = message->count();
        buffValue = message->buffvalue();
    }
    engine::logDebug("buffType=%d, count=%d, buffValue=%d", buffType, count, buffValue);
}

void DailyBuffMgr::parseFromData(const com::zelno::veltrane::kr5::protocol::PbPlayerDailyBuff* message) {
    if (message == nullptr) return;
    canGet_.assign(message->cangetbuff().begin(), message->cangetbuff().end());
    granted_.clear();
    for (const auto& buff : message->dailybuff()) {
        auto value = engine::make<DailyBuffValue>();
        value->parseFromData(&buff);
        granted_.push_back(value);
    }
}

void DailyBuffMgr::requestDailyBuffGet(int id) const { engine::logDebug("领取buff%d ....", id); }

void DailyBuffMgr::debug() const {
    if (rows_.empty()) return engine::logDebug("mDailyBuffDatas empty....");
    std::string text = " =============== DailyBuffMgr::debug() start =============== ";
    for (const auto& row : rows_) {
        text += "\n BuffID=" + std::to_string(row->buffId) + " BuffType=" + std::to_string(row->buffType) +
                " DayType=" + std::to_string(row->dayType) + " StartDay=" + std::to_string(row->startDay) +
                " Level=" + std::to_string(row->level) + " ReturnValue=" + std::to_string(row->returnValue) +
                " ReturnTimes=" + std::to_string(row->returnTimes) + " BuffText=" + row->buffText;
    }
    text += "\n =============== DailyBuffMgr::debug() end =============== ";
    engine::logDebug("%s", text.c_str());
}

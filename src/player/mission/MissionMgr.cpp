/*
 * Keeps the town's missions, the completed-mission bits and the mission names behind one shared
 * instance. addCompletedMissionID replaces the bits with the server's words, completedMission then
 * sets single bits, and isCompletedMission reads them. Missions and names are found by walking
 * their lists, so the first entry with an id wins.
 */
#include "player/mission/MissionMgr.h"

#include <google/protobuf/repeated_field.h>

#include "app/archive/RandomReaderMgr.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

namespace {
constexpr int kHeadingLines = 1;
}

MissionMgr* MissionMgr::instance() {
    static MissionMgr mgr;
    return &mgr;
}

void MissionMgr::addMission(MissionData* mission) {
    if (mission) missions_.emplace_back(mission);
}

// The pointer is borrowed: after clean() it stays valid only if someone else holds a reference to
// the mission.
MissionData* MissionMgr::getMissionData(int id) const {
    for (const auto& mission : missions_) {
        if (mission->id == id) return mission.get();
    }
    return nullptr;
}

std::vector<engine::Ref<MissionData>> MissionMgr::getMissionsByReceiveNpcId(int npc) const {
    std::vector<engine::Ref<MissionData>> out;
    for (const auto& mission : missions_) {
        if (mission->receiveNpc == npc) out.push_back(mission);
    }
    return out;
}

bool MissionMgr::canReceiveMission(int id, int leaderLevel) const {
    const MissionData* mission = getMissionData(id);
    return mission && leaderLevel >= mission->level;
}

void MissionMgr::addCompletedMissionID(const google::protobuf::RepeatedField<std::int64_t>* list) {
    if (!list) return;
    engine::logDebug("初始化 已经完成的任务数据.....");
    words_.clear();
    // The cast keeps the bit pattern, so the sign bit of a word still stands for its mission, such
    // as 64 in word 0. Keys run from 0 without gaps, which completedMission relies on.
    for (int i = 0; i < list->size(); ++i) words_[i] = static_cast<std::uint64_t>(list->Get(i));
    logWords();
}

void MissionMgr::logWords() const {
    for (const auto& [key, value] : words_) {
        engine::logDebug("已经完成任务 key=%d    %lld", key, static_cast<long long>(value));
    }
}

void MissionMgr::completedMission(int id) {
    if (id < 0) {
        engine::log("missionID = %d < 0 ", id);
        return;
    }
    // Id 0 sets no bit; with no words it only creates word 0.
    const int w = id == 0 ? 0 : (id - 1) / kBitsPerWord;
    // Id 130 gives word 129 / 64 = 2 and bit 129 % 64 = 1. The 1 has to be 64 bits wide, as the
    // shift goes up to 63.
    const std::uint64_t bit = id == 0 ? 0 : std::uint64_t{1} << ((id - 1) % kBitsPerWord);
    if (w < static_cast<int>(words_.size())) {
        words_[w] |= bit;
        logWords();
        return;
    }
    // Fills the skipped words with 0, so that the size of the map stays one more than its highest
    // key.
    for (int i = static_cast<int>(words_.size()); i < w; ++i) words_[i] = 0;
    words_[w] = bit;
}

bool MissionMgr::isCompletedMission(int id) const {
    if (id < 0) {
        engine::log("missionID = %d < 0 ", id);
        return true;
    }
    if (id == 0) return false;
    // Looks up with find, so that asking about a far mission adds no word and leaves no gap in the
    // keys.
    auto at = words_.find((id - 1) / kBitsPerWord);
    return at != words_.end() && ((at->second >> ((id - 1) % kBitsPerWord)) & 1u);
}

std::uint64_t MissionMgr::word(int index) const {
    auto at = words_.find(index);
    return at == words_.end() ? 0 : at->second;
}

bool MissionMgr::loadMissionNameFromFile() {
    return arrayToMissionNameData(RandomReaderMgr::instance().readTable2DArray(kNameTable, kHeadingLines));
}

// An empty table returns false and keeps the names already loaded. Rows with too few columns are
// logged and skipped, and the result is still true.
bool MissionMgr::arrayToMissionNameData(const CSVReader::Table& rows) {
    if (rows.empty()) {
        engine::log("array nil %s", "arrayToMissionNameData");
        return false;
    }
    names_.clear();
    engine::logDebug(" ======================== MissionMgr arrayToMissionNameData start ======================== ");
    for (const auto& row : rows) {
        if (row.size() < kNameColumns) {
            engine::log("load mission name error count = %lu != %d", static_cast<unsigned long>(row.size()),
                        static_cast<int>(kNameColumns));
            continue;
        }
        auto name = engine::make<MissionName>();
        name->missionId = StringUtil::intValue(row[0].c_str(), 0);
        name->desc = row[1];
        engine::logDebug("missionID=%d desc=%s", name->missionId, name->desc.c_str());
        names_.push_back(name);
    }
    engine::logDebug(" ======================== MissionMgr arrayToMissionNameData end ======================== ");
    return true;
}

MissionName* MissionMgr::getMissionName(int id) const {
    for (const auto& name : names_) {
        if (name->missionId == id) return name.get();
    }
    return nullptr;
}

void MissionMgr::print() const {
    std::string text = "MissionMgr:print()\n";
    for (const auto& mission : missions_) text += mission->description() + "\n";
    engine::logDebug("%s", text.c_str());
}

void MissionMgr::printMissionStatus() const {
    engine::logDebug("==================");
    for (const auto& [key, value] : words_) {
        engine::logDebug("mission status %lld", static_cast<long long>(value));
        // Prints the lowest bit first: b = 2 in word 1 is mission 64 + 2 + 1 = 67.
        for (int b = 0; b < kBitsPerWord; ++b) {
            engine::logDebug("MissionMgr::printMissionStatus value = %lld", static_cast<long long>((value >> b) & 1u));
        }
    }
    engine::logDebug("==================");
}

/*
 * Loads the character rows and builds names and picture file names from them. While rows load,
 * each job is noted in jobs_ and reported to the installed CharacterOwner, which also supplies the
 * player's own name and gender. The name and picture methods find their row through
 * getCharacterInfo, so its rule for choosing by gender applies to them all. A missing row gives an
 * empty string.
 */
#include "data/character/CharacterInfoDataMgr.h"

#include <algorithm>

#include "core/Log.h"
#include "data/character/CharacterOwner.h"

namespace {
const TableSpec kCharacterTable{"CharacterInfo.csv",
                                TableRead::Whole,
                                1,
                                CellCount::atLeast(17),
                                "Load CharacterInfo, no datas",
                                nullptr,
                                "Load character info, i=%d wrong count:%ld",
                                BadRowArgs::IndexAndCount,
                                17};
constexpr int kOwnJob = 0;        // the player's own character
constexpr int kSecondGender = 1;  // the own character's second look
constexpr int kAskedGender = 0;   // the gender the job pictures are asked for

// Without an installed owner the name is empty, and the gender below is 0.
std::string playerName() {
    const CharacterOwner* owner = CharacterOwner::installed();
    return owner ? owner->name() : std::string();
}

int playerGender() {
    const CharacterOwner* owner = CharacterOwner::installed();
    return owner ? owner->gender() : 0;
}
}  // namespace

CharacterInfoDataMgr& CharacterInfoDataMgr::instance() {
    static CharacterInfoDataMgr manager;
    return manager;
}

CharacterInfoDataMgr::CharacterInfoDataMgr() : table_(kCharacterTable) {}

// Goes through this class's own arrayToData and not straight to the table, because the jobs are
// registered only there.
bool CharacterInfoDataMgr::loadDataFromFile() {
    const bool loaded = arrayToData(TableReader::read(kCharacterTable));
    if (!loaded) engine::log("read CharacterInfo.csv error");
    return loaded;
}

// The callback returns a filled optional for each row it is given, so it rejects none itself; it
// is there to register the job on the way.
bool CharacterInfoDataMgr::arrayToData(const TableReader::Rows& rows) {
    return table_.arrayToData(rows, [this](const TableRow& row, int) {
        CharacterInfo info = CharacterInfo::fromRow(row);
        registerJob(info.mJobId);
        return std::optional<CharacterInfo>(std::move(info));
    });
}

// A job with two rows, one per gender, enters jobs_ once, but the owner is told at each row, so
// admitJob has to bear repeats. An owner installed after the load has missed these calls.
void CharacterInfoDataMgr::registerJob(int job) {
    if (std::find(jobs_.begin(), jobs_.end(), job) == jobs_.end()) jobs_.push_back(job);
    if (CharacterOwner* owner = CharacterOwner::installed()) owner->admitJob(job);
}

// A job with a single row gives that row whatever gender is asked for. With several rows the
// gender has to match, otherwise the result is null: if job 0 has genders 0 and 1, asking for 2
// finds nothing. The row is searched again in the store because ofJob lives only during this call.
const CharacterInfo* CharacterInfoDataMgr::getCharacterInfo(int job, int gender) const {
    const auto ofJob = table_.store().every([job](const CharacterInfo& c) { return c.mJobId == job; });
    if (ofJob.empty()) return nullptr;
    const auto& rows = table_.store();
    if (ofJob.size() == 1) return rows.first([job](const CharacterInfo& c) { return c.mJobId == job; });
    return rows.first([&](const CharacterInfo& c) { return c.mJobId == job && c.mGender == gender; });
}

// Job 0 gives the player's name only if ownName is set; otherwise it is looked up in the table
// like the rest. The row is chosen by the player's gender for other jobs too.
std::string CharacterInfoDataMgr::getCharacterName(int job, bool ownName) const {
    if (job == kOwnJob && ownName) {
        return playerName();
    }
    const CharacterInfo* info = getCharacterInfo(job, playerGender());
    return info != nullptr ? info->mCharacterName : std::string();
}

std::string CharacterInfoDataMgr::getJobName(int job, bool ownName) const {
    if (job == kOwnJob && ownName) {
        return playerName();
    }
    const CharacterInfo* info = getCharacterInfo(job, playerGender());
    return info != nullptr ? info->mJobName : std::string();
}

std::string CharacterInfoDataMgr::getJobImage(int job, int n) const {
    const CharacterInfo* info = getCharacterInfo(job, kAskedGender);
    if (info == nullptr) {
        engine::log("getJobImage: info is nil jobId = %d", job);
        return {};
    }
    return "role_" + std::to_string(info->mImageId) + "_" + std::to_string(n) + "@2x.png";
}

std::string CharacterInfoDataMgr::getCharacterImage(int job, int gender) const {
    const CharacterInfo* info = getCharacterInfo(job, gender);
    if (info == nullptr) return {};
    const int look = job == kOwnJob ? gender + 1 : 1;
    return "head_" + std::to_string(info->mHeadImageId) + "_" + std::to_string(look) + "@2x.png";
}

// Shared by the three icon getters, which differ only in the name's beginning and in the method
// named in the log line.
std::string CharacterInfoDataMgr::icon(const char* name, const char* missingLine, int job, int gender) const {
    const CharacterInfo* info = getCharacterInfo(job, gender);
    if (info == nullptr) {
        engine::log("%s: info is nil jobId = %d, gender = %d", missingLine, job, gender);
        return {};
    }
    const char* look = job == kOwnJob && gender == kSecondGender ? "_1" : "";
    return std::string(name) + std::to_string(info->mImageId) + look + "@2x.png";
}

std::string CharacterInfoDataMgr::getCharacterIcon1(int job, int gender) const {
    return icon("player_head", "getCharacterIcon1", job, gender);
}

std::string CharacterInfoDataMgr::getCharacterIcon2(int job, int gender) const {
    return icon("tplayer_head", "getCharacterIcon2", job, gender);
}

std::string CharacterInfoDataMgr::getCharacterIcon3(int job, int gender) const {
    return icon("role_head", "getCharacterIcon3", job, gender);
}

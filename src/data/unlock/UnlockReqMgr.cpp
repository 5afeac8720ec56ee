/*
 * Decides whether a system is open at a given site, and builds the texts that tell the player what
 * is missing. Every query starts from the unlock row found by system and site; isUnlock and
 * VIPUnlock then compare it with the installed player, while the hint and description methods
 * format it through language keys. The player is fetched anew on each call and may be null, which
 * closes the rules and counts as holding no currency. The table must be loaded first, or each
 * lookup ends as a missing row.
 */
#include "data/unlock/UnlockReqMgr.h"

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/unlock/UnlockPlayer.h"

namespace {

// A row needs 12 cells although fromRow reads only columns 0 to 10, so a row of 11 is rejected.
// The log line carries the cell count alone, without the row's position.
const TableSpec kUnlockTable{"unlock.csv",
                             TableRead::Whole,
                             1,
                             CellCount::atLeast(12),
                             "load unlockReq is error! array is nil",
                             nullptr,
                             "load unlockReq:[array count] = %ld",
                             BadRowArgs::Count,
                             12};
const char* const kShortColour = "0xff0000";
const char* const kEnoughColour = "0x00ff00";

std::string text(const std::string& key) { return Language::instance()->getText(key.c_str(), nullptr); }

// The key number of a currency name: from currency 10 on the keys are numbered otherwise; 0 for a currency that
// has no name of its own.
int currencyKey(int currency) {
    // The ranges map onto keys without overlap: 11 to 16 become 4 to 9, 17 becomes 10, 10 becomes
    // 11, and 18 to 25 become 12 to 19. Currencies 4 to 9 fall through to 0.
    if (currency >= 1 && currency <= 3) return currency;
    if (currency == 10) return 11;
    if (currency >= 11 && currency <= 16) return currency - 7;
    if (currency == 17) return 10;
    if (currency >= 18 && currency <= 25) return currency - 6;
    if (currency == 98 || currency == 99) return currency;
    return 0;
}

// What the rule compares that the player state knows; until that state exists every such rule stays closed.
}  // namespace

UnlockReqData UnlockReqData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.integer(2), row.integer(3), row.integer(4), row.integer(5),
            row.integer(6), row.integer(7), row.integer(8), row.integer(9), row.integer(10)};
}

UnlockReqMgr& UnlockReqMgr::instance() {
    static UnlockReqMgr manager;
    return manager;
}

UnlockReqMgr::UnlockReqMgr() : table_(kUnlockTable) {}

bool UnlockReqMgr::loadFromFile() { return table_.loadFromFile(); }

// Returns null when no row matches, which callers must check. The pointer refers into the table
// and must not be kept across a reload.
const UnlockReqData* UnlockReqMgr::getUnlockData(int system, int unlockSite) const {
    return table_.store().first(
        [&](const UnlockReqData& r) { return r.system == system && r.unlockSite == unlockSite; });
}

// Anything that cannot be decided stays closed: a missing row, no player or an unknown type gives
// false. Levels are inclusive, so a value of 10 opens at level 10. The job matters only for the
// character level rule.
bool UnlockReqMgr::isUnlock(SYSTEM_TYPE system, int unlockSite, int job) const {
    const UnlockReqData* row = getUnlockData(system, unlockSite);
    if (row == nullptr) {
        engine::log("找不到解锁数据system=%d, unlockSite = %d", system, unlockSite);
        return false;
    }
    UnlockPlayer* player = UnlockPlayer::installed();
    switch (row->unlockType) {
        case UnlockReqData::KIND_CHARACTER_LEVEL: {
            // A missing player and a missing character both end as an empty level, so they share
            // the log line below.
            const std::optional<int> level = player ? player->characterLevel(job) : std::nullopt;
            if (!level) {
                engine::log("角色等级解锁错误，找不到角色数据 jobID = %d", job);
                return false;
            }
            return *level >= row->unlockValue;
        }
        case UnlockReqData::KIND_PLAYER_LEVEL:
            return player && player->playerLevel() >= row->unlockValue;
        case UnlockReqData::KIND_UNION_LEVEL:
            engine::log("解锁错误，暂时不可用帮派等级解锁");
            return false;
        case UnlockReqData::KIND_VIP_LEVEL:
            return player && player->vipLevel() >= row->unlockValue;
        case UnlockReqData::KIND_MISSION:
            // Mission 0 stays closed without asking the player; it is also what an empty or
            // non-numeric cell reads as.
            if (row->missionId == 0) return false;
            return player && player->missionCompleted(row->missionId);
        default:
            return false;
    }
}

// Opens only through a VIP level row; a system that is already open by another rule still gives
// false here.
bool UnlockReqMgr::VIPUnlock(SYSTEM_TYPE system, int unlockSite) const {
    const UnlockReqData* row = getUnlockData(system, unlockSite);
    if (row == nullptr) {
        engine::log("找不到VIP解锁数据system=%d, unlockSite = %d", system, unlockSite);
        return false;
    }
    if (row->unlockType == UnlockReqData::KIND_VIP_LEVEL) {
        UnlockPlayer* player = UnlockPlayer::installed();
        return player && player->vipLevel() >= row->unlockValue;
    }
    // The range test relies on the character level being the lowest kind and the mission the
    // highest. A type outside it returns false without a line.
    if (row->unlockType >= UnlockReqData::KIND_CHARACTER_LEVEL && row->unlockType <= UnlockReqData::KIND_MISSION)
        engine::log("unlock表错误，不是用VIP解锁功能");
    return false;
}

// Tells whether this mission is the one that opens the system, from the table alone; whether the
// player has completed it is not asked.
bool UnlockReqMgr::isSystemUnlockMission(SYSTEM_TYPE system, int unlockSite, int missionId) const {
    const UnlockReqData* row = getUnlockData(system, unlockSite);
    if (row == nullptr || row->unlockType <= 0 || row->unlockType > UnlockReqData::KIND_MISSION) return false;
    if (row->unlockType == UnlockReqData::KIND_MISSION) return row->missionId == missionId;
    // Every handed-in mission asks this of systems that open by level, so the line is narration.
    engine::logDebug("unlock表错误，不是用任务解锁pvp功能");
    return false;
}

std::string UnlockReqMgr::getUnlockHint(int system, int unlockSite) const {
    const UnlockReqData* row = getUnlockData(system, unlockSite);
    if (row == nullptr) return text("UNDEAD_INFO_8");
    if (row->unlockType == UnlockReqData::KIND_MISSION) {
        UnlockPlayer* player = UnlockPlayer::installed();
        // Without a player or a known mission the name is left empty, so the hint is still built.
        const std::optional<std::string> name = player ? player->missionName(row->missionId) : std::nullopt;
        return TextFormat::format(text("UNLOCK_TYPE_7"), {name.value_or(std::string())});
    }
    // The type number becomes part of the key, so type 2 asks for UNLOCK_TYPE_2. UNLOCK_TYPE_6 and
    // UNLOCK_TYPE_7 serve as the sentence templates, so a kind shown this way must not take those
    // numbers.
    const std::string kind = text("UNLOCK_TYPE_" + std::to_string(row->unlockType));
    return TextFormat::format(text("UNLOCK_TYPE_6"), {kind, static_cast<long long>(row->unlockValue)});
}

std::string UnlockReqMgr::getUnlockDes(int system, int unlockSite) const {
    return getUnlockDes(getUnlockData(system, unlockSite));
}

// A null row gives an empty text, which lets the overload above pass its lookup straight through.
std::string UnlockReqMgr::getUnlockDes(const UnlockReqData* row) {
    if (row == nullptr) return {};
    std::string description =
        TextFormat::format(text("SELECT_PLAYER_INFO_1"), {static_cast<long long>(row->unlockValue)});
    // A cost type of 0 or less means no cost. The two are tested separately, so the second can
    // appear without the first.
    if (row->costType1 > 0) description += costLine(row->costType1, row->costValue1);
    if (row->costType2 > 0) description += costLine(row->costType2, row->costValue2);
    return description;
}

std::string UnlockReqMgr::costLine(int currency, int cost) {
    UnlockPlayer* player = UnlockPlayer::installed();
    const long long held = player ? player->currencyHeld(currency) : 0;
    // Holding exactly the cost is enough: 100 against 100 gets the enough colour, 101 against 100
    // the short one. Without a player, any cost above 0 shows as short.
    const char* colour = cost > held ? kShortColour : kEnoughColour;
    return TextFormat::format(text("SELECT_PLAYER_INFO_2"),
                              {getCurrencyName(currency), static_cast<long long>(cost), held, std::string(colour)});
}

std::string UnlockReqMgr::getCurrencyName(int currency) {
    const int key = currencyKey(currency);
    // Currency 5 has no key, so its number is put into the general text; currency 18 maps to 12
    // and reads CURRENCY_TYPE_12.
    if (key == 0) return TextFormat::format(text("CURRENCY_TYPE_100"), {static_cast<long long>(currency)});
    return text("CURRENCY_TYPE_" + std::to_string(key));
}

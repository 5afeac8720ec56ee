#pragma once

#include <string>

#include "data/table/DataTable.h"

// The game systems a rule can open; the screens pass these with a sub-feature (the unlock site).
enum SYSTEM_TYPE {
    SYSTEM_TYPE_TOWN_BUTTON = 1,
    SYSTEM_TYPE_CHARACTER = 3,
    SYSTEM_TYPE_CITY = 6,  // a town of the world map; its site is the town's id
    SYSTEM_TYPE_MISSION = 10,
    SYSTEM_TYPE_UNION = 18,
    SYSTEM_TYPE_BOARD_GAME = 22,
    SYSTEM_TYPE_PET_CARD = 28,
    SYSTEM_TYPE_OTHER_PACKAGE = 29,  // the second resource pack, fetched before the town once this opens
    SYSTEM_TYPE_REROLL = 33,
    SYSTEM_TYPE_BAG_INFO = 34,
    SYSTEM_TYPE_EQUIPMENT = 36,
    SYSTEM_TYPE_SKILL = 39,
    SYSTEM_TYPE_SKILL_UPGRADE = 40,
    SYSTEM_TYPE_SUPPORT_SLOT = 41,
    SYSTEM_TYPE_SUPPORT_SKILL = 42,
    SYSTEM_TYPE_VIP_VIEW = 44,
    SYSTEM_TYPE_GRADE = 46,
};

// One rule of "unlock.csv": what opens a system's site, and the currency costs of opening it at once.
struct UnlockReqData {
    enum Kind {
        KIND_CHARACTER_LEVEL = 1,
        KIND_PLAYER_LEVEL = 2,
        KIND_UNION_LEVEL = 3,
        KIND_VIP_LEVEL = 4,
        KIND_MISSION = 5,
    };
    int system = 0;
    int unlockType = 0;
    int unlockSite = 0;
    int unlockValue = 0;
    int missionId = 0;
    int costType1 = 0;  // 0 or less: none
    int costValue1 = 0;
    int costType2 = 0;
    int costValue2 = 0;
    int extra9 = 0;
    int extra10 = 0;
    static UnlockReqData fromRow(const TableRow& row);
};

// The rules that open game systems to the player, why a system is still closed and what opening it costs. A rule
// is the first row of its system and site.
class UnlockReqMgr {
public:
    static UnlockReqMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    const UnlockReqData* getUnlockData(int system, int unlockSite) const;
    bool isUnlock(SYSTEM_TYPE system, int unlockSite, int job) const;
    bool VIPUnlock(SYSTEM_TYPE system, int unlockSite) const;
    bool isSystemUnlockMission(SYSTEM_TYPE system, int unlockSite, int missionId) const;
    std::string getUnlockHint(int system, int unlockSite) const;
    // An empty text when the table has no rule for that system and site.
    std::string getUnlockDes(int system, int unlockSite) const;
    static std::string getUnlockDes(const UnlockReqData* row);
    static std::string getCurrencyName(int currency);

private:
    UnlockReqMgr();
    static std::string costLine(int currency, int cost);
    DataTable<UnlockReqData> table_;
};

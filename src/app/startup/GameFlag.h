#pragma once

#include "core/Object.h"

// The don't-ask-again boxes of the confirmation dialogs, one flag each. A screen writes the box's state when the
// player answers and, before asking again, acts at once when the flag is set. The flags live as long as the process:
// a logout does not clear them, only a new start does.
//
// The numbers are places in the record; 3, 12, 14, 15, 19 and 20 are places no dialog uses.
class GameFlag : public engine::Object {
public:
    enum Flag : int {
        SKIP_WORLD_BOSS_CLEAR_CD = 0,
        SKIP_BOSS_BURN = 1,
        SKIP_BOSS_BURN_GEM = 2,
        SKIP_EQUIP_CD_CLEAR = 4,
        SKIP_CHAPTER_REFRESH = 5,
        SKIP_SHOP_REFRESH = 6,
        SKIP_ARENA_CLEAR_CD = 7,
        SKIP_ARENA_COUNT = 8,
        SKIP_FAST_BATTLE_REFRESH = 9,
        SKIP_REFRESH_17 = 10,
        SKIP_REFRESH_18 = 11,
        SKIP_CLASSIC_BATTLE_START = 13,
        SKIP_POWER_CHARGE = 16,
        SKIP_ALCHEMY = 17,
        SKIP_ALCHEMY_ONE_KEY = 18,
        SKIP_QUICK_COMPLETE = 21,
        SKIP_DELETE_MISSION = 22,
        SKIP_SINGLE_CLEAN = 23,
        SKIP_BATCH_CLEAN = 24,
        SKIP_FRAGMENT_GET = 25,
        SKIP_FAST_BATTLE = 26,
        SKIP_SINGLE_BOSS_RESET = 27,
        FLAG_COUNT = 28,
    };

    static GameFlag* instance();

    bool get(Flag flag) const { return isValid(flag) && flags_[flag]; }
    void set(Flag flag, bool value) {
        if (isValid(flag)) flags_[flag] = value;
    }

    bool skipWorldBossClearCdConfirm() const { return get(SKIP_WORLD_BOSS_CLEAR_CD); }
    bool skipBossBurnConfirm() const { return get(SKIP_BOSS_BURN); }
    bool skipBossBurnGemConfirm() const { return get(SKIP_BOSS_BURN_GEM); }
    bool skipEquipCdClearConfirm() const { return get(SKIP_EQUIP_CD_CLEAR); }
    bool skipChapterRefreshConfirm() const { return get(SKIP_CHAPTER_REFRESH); }
    bool skipShopRefreshConfirm() const { return get(SKIP_SHOP_REFRESH); }
    bool skipArenaClearCdConfirm() const { return get(SKIP_ARENA_CLEAR_CD); }
    bool skipArenaCountConfirm() const { return get(SKIP_ARENA_COUNT); }
    bool skipFastBattleRefreshConfirm() const { return get(SKIP_FAST_BATTLE_REFRESH); }
    bool skipRefresh17Confirm() const { return get(SKIP_REFRESH_17); }
    bool skipRefresh18Confirm() const { return get(SKIP_REFRESH_18); }
    bool skipClassicBattleStartConfirm() const { return get(SKIP_CLASSIC_BATTLE_START); }
    bool skipPowerChargeConfirm() const { return get(SKIP_POWER_CHARGE); }
    bool skipAlchemyConfirm() const { return get(SKIP_ALCHEMY); }
    bool skipAlchemyOneKeyConfirm() const { return get(SKIP_ALCHEMY_ONE_KEY); }
    bool skipQuickCompleteConfirm() const { return get(SKIP_QUICK_COMPLETE); }
    bool skipDeleteMissionConfirm() const { return get(SKIP_DELETE_MISSION); }
    bool skipSingleCleanConfirm() const { return get(SKIP_SINGLE_CLEAN); }
    bool skipBatchCleanConfirm() const { return get(SKIP_BATCH_CLEAN); }
    bool skipFragmentGetConfirm() const { return get(SKIP_FRAGMENT_GET); }
    bool skipFastBattleConfirm() const { return get(SKIP_FAST_BATTLE); }
    bool skipSingleBossResetConfirm() const { return get(SKIP_SINGLE_BOSS_RESET); }

private:
    GameFlag() { clean(); }
    void clean();
    static bool isValid(Flag flag) { return flag >= 0 && flag < FLAG_COUNT; }

    bool flags_[FLAG_COUNT] = {};
};

/*
 * Spreads the reading of the game's data tables over ten small functions, which run picks by index
 * from a constant array. Each function makes its managers load their own tables, so the data ends
 * up in those singletons and nothing is kept here. As no record is held of which steps have run,
 * the caller has to count from 0 to 9 itself and call run once for each number.
 */
#include "town/TableLoadSteps.h"

#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterAidBufferMgr.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterHitsDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/classic/BattleDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterCategoryMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/reward/DonateDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "data/text/PostMessageDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "data/world/UndeadTowerDataMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "minigame/RunningsDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/DailyBuffMgr.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionMgr.h"
#include "town/NpcMgr.h"

namespace {

void step0() {
    AttDataMgr::instance().loadFromFile();
    ChapterMgr::instance().loadChapterDataFromFile();
    ChapterMgr::instance().loadRoundDataFromFile();
}

void step1() {
    UnlockReqMgr::instance().loadFromFile();
    DonateDataMgr::instance().loadFromFile();
    BattleDataMgr::instance().loadFromFile();
}

void step2() {
    SkillDataMgr::instance().loadSkillDataFromFile();
    SkillDataMgr::instance().loadSkillUpgradeDataFromFile();
    DailyBuffMgr::instance()->loadFromFile();
}

void step3() {
    ItemSetMgr::instance().loadFromFile();
    VIPDataMgr::instance().loadFromFile();
    AlchemyDataMgr::instance().loadFromFile();
}

void step4() {
    MonsterCategoryMgr::instance().loadFromFile();
    WorldMapPointMgr::instance().loadFromFile();
    ItemDataMgr::instance().loadFromFile();
}

void step5() {
    CharacterInfoDataMgr::instance().loadDataFromFile();
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    TeamSkillDataMgr::instance().loadDataFromFile();
}

void step6() {
    AssistantSkillDataMgr::instance().loadDataFromFile();
    NpcMgr::instance()->loadFromFile();
    MissionMgr::instance()->loadMissionNameFromFile();
}

void step7() {
    CharacterAidBufferMgr::instance().loadFromFile();
    PetCardDataMgr::instance().loadFromFile();
    UndeadTowerDataMgr::instance().loadFromFile();
}

void step8() {
    RunningsDataMgr::instance()->loadFromFile();
    LoadingDataMgr::instance().loadMessage();
    PostMessageDataMgr::instance().loadFromFile();
}

// The largest step, with seven loaders where the others have three. Each print call follows the
// load of its own table, so that it has the fresh rows to show.
void step9() {
    UnionMgr::instance()->loadFromFile();
    CharacterGradeMgr::instance().loadFromFile();
    CharacterFragmentDataMgr::instance().loadFromFile();
    CampaignDataMgr::instance().loadFromFile();
    MonsterItemDataMgr::instance().loadFromFile();
    MonsterItemDataMgr::instance().print();
    CharacterHitsDataMgr::instance().loadFromFile();
    CharacterHitsDataMgr::instance().print();
}

using Step = void (*)();
// The position in this array is the step number, so moving an entry changes when its tables load.
// An initializer too many fails to compile, but raising kStepCount without adding a function
// leaves a null pointer at the end, which run would call.
constexpr Step kSteps[TableLoadSteps::kStepCount] = {step0, step1, step2, step3, step4,
                                                     step5, step6, step7, step8, step9};

}  // namespace

void TableLoadSteps::run(int step) {
    // Guards the array access: -1 and 10 both return here, while 0 and 9 are the outermost steps
    // that load something.
    if (step < 0 || step >= kStepCount) return;
    // The loaders finish before run returns, so a caller can count the step as done at once. After
    // step 9 progressPercent(10) gives 10 + 6 × 10 = 70.
    kSteps[step]();
}

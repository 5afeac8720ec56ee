/*
 * Answers the fight's questions by passing them to the managers that hold the data, and keeps no
 * state of its own. Section, round and story queries go to the chapter manager, boss queries to
 * whichever boss fight state is current, and tutorial events to the battle guide. The campaign
 * receives the members' HP and decides whether a beaten team may be replaced. Boss answers are
 * looked up anew on each call, so they follow a change of the current boss at once.
 */
#include "modes/chapter/ChapterFightRules.h"

#include "core/Log.h"
#include "modes/boss/BossFightState.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "story/BattleGuideMgr.h"
#include "story/GameEvent.h"

namespace {

ChapterMgr& chapters() { return ChapterMgr::instance(); }

}  // namespace

const SubChapter* ChapterFightRules::currentSection() const { return chapters().getCurSubChapterData(); }

int ChapterFightRules::currentSectionIndex() const { return chapters().getCurSubChapter(); }

// No value means that no chapter is selected, which keeps this case apart from a chapter whose
// kind is 0.
std::optional<int> ChapterFightRules::currentChapterKind() const {
    const Chapter* chapter = chapters().getCurChapterData();
    return chapter ? std::optional<int>(chapter->mKind) : std::nullopt;
}

bool ChapterFightRules::hasNextSection() const { return chapters().hasNextSubChapter(); }

bool ChapterFightRules::isBossSection() const { return chapters().isBossSubChapter(); }

float ChapterFightRules::sectionAntiGravity() const { return chapters().getCurSubChapterAntiGravity(); }

std::vector<const RoundChannelData*> ChapterFightRules::sectionChannels() const {
    return chapters().getCurSubChapterChannelData();
}

const RoundData* ChapterFightRules::round(int roundId) const { return chapters().getRoundData(roundId); }

const FightMapData* ChapterFightRules::fightMap(int index) const { return chapters().getFightMapBy(index); }

std::string ChapterFightRules::startStoryFile() const { return chapters().getCurSubChapterStartStoryFile(); }

std::string ChapterFightRules::endStoryFile() const { return chapters().getCurSubChapterEndStoryFile(); }

std::map<int, int> ChapterFightRules::sectionMonsters(int chapterId, int index) const {
    return chapters().calculateMonstersInSpecificSubChapter(chapterId, index);
}

void ChapterFightRules::applySideBuffers(Model* unit, int side) const { chapters().addChapterBufferTo(unit, side); }

TOWN_KIND ChapterFightRules::townKind() const {
    const BossFightState* boss = BossFightState::current();
    if (boss == nullptr) return TOWN_KIND_NORMAL;
    // The kind is told by identity: the current state is compared with the one world boss manager,
    // and any other state counts as a single boss. A new kind of boss state would therefore be
    // reported as a single boss until it gets its own case here.
    return boss == WorldBossMgr::instance() ? TOWN_KIND_WORLD_BOSS : TOWN_KIND_SINGLE_BOSS;
}

std::optional<int> ChapterFightRules::townBossId() const {
    const BossFightState* boss = BossFightState::current();
    return boss ? std::optional<int>(boss->getBossId()) : std::nullopt;
}

// Returns 0 without a current boss as well as for a boss at 0 HP. Callers that must tell these
// apart can ask townBossId, which is empty without a boss.
std::int64_t ChapterFightRules::townBossHp() const {
    const BossFightState* boss = BossFightState::current();
    return boss ? boss->getBossNowHp() : 0;
}

std::optional<int> ChapterFightRules::townBossBattleStyle() const {
    const BossFightState* boss = BossFightState::current();
    return boss ? std::optional<int>(boss->getBattleStyleId()) : std::nullopt;
}

// The same damage goes to two places: the fight's own hurt total and the boss's HP. Outside a boss
// town the hit is dropped.
void ChapterFightRules::townBossHit(int damage) {
    if (BossFightState* boss = BossFightState::current()) {
        boss->addBattleHurt(damage);
        boss->decreaseBossHp(damage, false);
    }
}

int ChapterFightRules::bossSuperAttack() const {
    const BossFightState* boss = BossFightState::current();
    return boss ? boss->getSuperAttack() : 0;
}

std::vector<int> ChapterFightRules::bossItemDrops() const {
    const BossFightState* boss = BossFightState::current();
    return boss ? boss->getItemDrops() : std::vector<int>{};
}

// Stage 0 stands for no tutorial, whatever stage number the guide still holds.
int ChapterFightRules::tutorialStage() const {
    const BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    return tutorial.isGuide() ? tutorial.mCurChaperGuide : 0;
}

void ChapterFightRules::tutorialMonster(int slot, Model* unit) {
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    if (slot == 1) {
        tutorial.setMonster1(unit);
    } else if (slot == 2) {
        tutorial.setMonster2(unit);
    } else {
        tutorial.setMonster3(unit);
    }
}

void ChapterFightRules::rewardBoxDropped(Model* box) { BattleGuideMgr::instance().setDropBox(box); }

void ChapterFightRules::coinDropped(ItemObj* coin) { BattleGuideMgr::instance().setMoneyObj(coin); }

void ChapterFightRules::drawTutorial() {
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    if (tutorial.isInGuide()) tutorial.drawSprite();
}

engine::Ref<engine::Object> ChapterFightRules::readStoryScript(DataBlock& block, int key) const {
    engine::Ref<GameEvent> root = GameEvent::readRoot(block, key);
    // The null check must come before the log line, which already reads the root's children.
    if (!root) return nullptr;
    engine::logDebug("根事件的子事件个数是 %d", static_cast<int>(root->getSubEvents().size()));
    // The tree is reset before it is handed out, so the caller need not do it before the first
    // run.
    root->reset();
    return root;
}

void ChapterFightRules::reportMember(int hp, int mp, bool dead, int job) {
    // The job serves as the character id in the campaign's records. For a job without a record
    // changeHp returns false and stores nothing, and that result is deliberately unused, since
    // members of other fights are reported too.
    CampaignMgr::instance()->changeHp(hp, mp, dead, job);
}

// The decision reads the HP records that reportMember updates, so the fallen members must be
// reported before this is asked; otherwise they would still count as able to fight.
bool ChapterFightRules::waitForNewTeam() {
    CampaignMgr* campaign = CampaignMgr::instance();
    if (!campaign->hasChanceToCampaign()) return false;
    campaign->setNeedOpenSelectPlayer(true);
    // Both team lists are emptied, so isInQueue answers false for everyone until changeTeamData
    // stores the new choice. When nobody can fight, the lists and the request flag stay as they
    // were.
    campaign->cleanTeamData();
    return true;
}

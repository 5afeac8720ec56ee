/*
 * Holds the state of the running fight and carries it from one map, section and chapter to the
 * next. The rules object says which section or boss is fought; from that the world picks the map
 * files, builds the map through initMap and hands its born points to the spawner. Cleaning is
 * nested: cleanChapter runs cleanSubChapter first, then drops what outlives a section. The state
 * is shared through one instance, so whatever a clean-up leaves set is seen by the next fight.
 */
#include "battle/world/World.h"

#include "app/util/Random.h"
#include "battle/map/Map.h"
#include "battle/map/MapData.h"
#include "battle/map/MapTextureMgr.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleManagers.h"
#include "battle/world/BattleTown.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/FightRules.h"
#include "battle/world/SectionRecords.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "net/update/ResUpdater.h"
#include "player/fight/MonsterCompareMgr.h"
#include "ui/sprite/SimpleAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr const char* kEarthQuakeNotice = "EARTH_QUAKE_NEW";
constexpr float kCell = 48;

// An index below zero or past the end gives an empty name, so callers may ask for a map that was
// not listed.
std::string fileAt(const std::vector<std::string>& files, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= files.size()) return {};
    return files[static_cast<std::size_t>(i)];
}

}  // namespace

World* World::instance() {
    // Kept until the process ends, past the other singletons its units may still reach.
    static World* world = new World();
    return world;
}

World::World() : rules_(std::make_shared<FightRules>()) {
    initData();
    initWorld();
}

// The observer registered in initWorld captures this object, so it has to go before the object
// does.
World::~World() { engine::NotificationCenter::instance().removeAllObservers(this); }

// Returns the rules that were in force, so a caller can put them back later. Null installs the
// base rules, which is why the calls through rules_ here need no check.
std::shared_ptr<FightRules> World::setRules(std::shared_ptr<FightRules> rules) {
    if (!rules) rules = std::make_shared<FightRules>();
    rules_.swap(rules);
    return rules;
}

// Assigning fresh structs drops the references they held along with the flags and counts. The
// rules and the random draws are not touched.
void World::initData() {
    units_ = WorldUnits{};
    flags_ = BattleFlags{};
    timers_ = WorldTimers{};
    stats_ = BattleStatistics{};
    effects_ = WorldEffects{};
    hasBoxDrop_ = false;
    boxDrop_.Clear();
    boxMonsterId_ = 0;
}

void World::initWorld() {
    initData();
    draws_.generator = engine::make<Random>();
    cleanFightRandResult();
    engine::NotificationCenter& centre = engine::NotificationCenter::instance();
    // Removed first so that a repeated initWorld does not leave two observers, which would run
    // earthquake twice for one notice.
    centre.removeObserver(this, kEarthQuakeNotice);
    centre.addObserver(this, kEarthQuakeNotice,
                       [this](engine::Object* payload) { earthquake(dynamic_cast<EarthQuakeParam*>(payload)); });
}

void World::initMap(int sceneType, const std::string& artFile, const std::string& layoutFile, bool withEvents) {
    Camera& camera = Camera::instance();
    camera.reset();
    camera.setScreenSize({Camera::kDesignWidth, Camera::kDesignHeight});
    camera.updateViewRect();
    // Drops the old map's reference before the new map is made; a plain assignment would hold the
    // old one until the new one existed.
    units_.map.reset();
    units_.map = engine::make<Map>();
    units_.map->initWith(artFile, layoutFile, withEvents, sceneType);
    units_.artMapFile = units_.map->getArtMapData();
    units_.layoutMapFile = units_.map->getLayoutMapData();
    // Comes last because it reads the layout file taken from the map just above.
    initNpcPoint();
}

// Replaces the spawner's born points with those of the current layout. Without a map or layout it
// returns early and leaves the old points in place.
void World::initNpcPoint() {
    if (!units_.map || !units_.layoutMapFile) return;
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
    spawner.cleanLoactionData();
    for (const NpcData& npc : units_.layoutMapFile->getNpcData())
        spawner.addLocation(
            {static_cast<float>(npc.gx) * kCell + kCell / 2, static_cast<float>(npc.gy) * kCell + kCell}, npc.npcId);
}

// Needs a current section or a boss town; with neither, nothing changes. In a boss town the
// section may be null, hence the checks on it below.
void World::initSubChapterMapNew() {
    const SubChapter* sub = rules_->currentSection();
    const bool bossTown = isBossTown();
    if (!sub && !bossTown) return;
    ChapterObjMgr::instance().initSubChapter();
    // The boss's style wins over the section's; 0 is left when there is neither.
    const int sceneType = rules_->townBossBattleStyle().value_or(sub ? sub->mBattleStyleId : 0);
    const int index = bossTown ? 0 : rules_->currentSectionIndex();
    const FightMapData* fightMap = rules_->fightMap(index);
    // A missing fight map or file name becomes an empty string, which is still passed on to
    // initMap.
    const std::string first = fightMap ? fightMap->mMapData.value_or("") : "";
    const std::string second = fightMap ? fightMap->mMapData2.value_or("") : "";
    engine::logDebug("fileName=%s fileName2=%s", first.c_str(), second.c_str());
    initMap(sceneType, first, second, false);
    // The first round's monsters are born before the battle scene shows the map, at places kept inside its visual
    // area: the area must be this map's, not what the last map scene left.
    Camera::instance().limitToBattleArea(getMapSize());
}

// Clears the team and the units before choosing the file, so they are gone even when no map
// follows. An unknown story type or an empty name loads nothing. One file serves as both art and
// layout, with its events read.
void World::initStoryMap() {
    for (auto& member : units_.members) member.reset();
    removeAllModel();
    std::string file;
    if (units_.storyType == 1)
        file = rules_->startStoryFile();
    else if (units_.storyType == 2)
        file = rules_->endStoryFile();
    else
        engine::log("error: storyType=%d", units_.storyType);
    const SubChapter* sub = rules_->currentSection();
    if (!file.empty()) initMap(sub ? sub->mBattleStyleId : 0, file, file, true);
}

// Replaces only the two file holders; the map object stays as it was. If either name is null, the
// files held so far are kept.
void World::initMaptDataWith(const char* artFile, const char* layoutFile, bool withEvents) {
    if (!artFile || !layoutFile) return;
    releaseMapData();
    units_.artMapFile = MapData::loadMapDataFromFile(artFile, withEvents);
    units_.layoutMapFile = MapData::loadMapDataFromFile(layoutFile, withEvents);
    engine::logDebug("initMaptDataWith left=%s right=%s", artFile, layoutFile);
}

void World::releaseMapData() {
    // The world's holders only: the map keeps the files it loaded for as long as it lives.
    units_.artMapFile.reset();
    units_.layoutMapFile.reset();
}

// Ends one section: units, team members, boss and the win and lose flags go. The map, reserves,
// team jobs and reward box are left to cleanChapter.
void World::cleanSubChapter() {
    ChapterObjMgr::instance().reset();
    resumeGame();
    flags_.winAniPlayed = flags_.won = flags_.lost = false;
    flags_.winAniRequest = flags_.loseAniRequest = flags_.completed = false;
    units_.worldBoss = nullptr;
    removeAllModel();
    MonsterCompareMgr::instance().clean();
    battle_managers::cleanSubChapter();
    ChapterObjMgr::instance().clean();
    for (auto& member : units_.members) member.reset();
    flags_.categoryRuleOn = false;
    flags_.isTimeToAniWin = false;
}

void World::cleanChapter() {
    cleanSubChapter();
    cleanMapDataFiles();
    units_.map.reset();
    // The world holds the map files by references of its own, so resetting the map alone would
    // keep them loaded.
    releaseMapData();
    DodgeMgr::instance().clean();
    for (auto& member : units_.members) member.reset();
    for (auto& reserve : units_.reserves) reserve.reset();
    units_.teamJobs = {-1, -1, -1};
    units_.worldBoss = nullptr;
    effects_.assistBegin.reset();
    effects_.assistEnd.reset();
    hasBoxDrop_ = false;
    boxDrop_.Clear();
    flags_.boxDropped = flags_.rewardDropped = false;
    MapTextureMgr::instance().releaseAllObject();
    SupportSkillMgr::instance()->clean();
}

// Overlaps with cleanSubChapter but is narrower on the win side: winAniPlayed and completed keep
// their values. It also clears allCleared, allPlayersDead and levelUpRequest, which
// cleanSubChapter does not set itself.
void World::resetGameFlag() {
    flags_.allCleared = flags_.allPlayersDead = flags_.levelUpRequest = false;
    flags_.winAniRequest = flags_.loseAniRequest = flags_.lost = flags_.won = false;
}

std::string World::getMapDataFileBy(int i) const { return fileAt(units_.mapFiles, i); }
std::string World::getMapDataFileBy2(int i) const { return fileAt(units_.mapFiles2, i); }

void World::cleanMapDataFiles() {
    units_.mapFiles.clear();
    units_.mapFiles2.clear();
}

void World::parseDefaultCityIds(const pb::User* user) {
    // Cleared before the null check, so a null user leaves an empty list and isInsideDefaultCity
    // then answers false for every id; a second call replaces the ids instead of adding to them.
    units_.defaultCityIds.clear();
    if (!user) return;
    for (int id : user->defaultcityid()) {
        engine::logDebug("默认的村庄id %d", id);
        units_.defaultCityIds.push_back(id);
    }
}

bool World::isInsideDefaultCity(int id) const {
    return std::find(units_.defaultCityIds.begin(), units_.defaultCityIds.end(), id) != units_.defaultCityIds.end();
}

Model* World::getWorldBoss() const { return units_.worldBoss.get(); }
void World::setWorldBoss(Model* boss) { units_.worldBoss = boss; }

// The index must name an existing slot; the four setters below use 0 to 3.
void World::setSkillAni(int index, SimpleAnimation* ani) { effects_.skillAnis[static_cast<std::size_t>(index)] = ani; }
void World::setTestSimpleAni(SimpleAnimation* ani) { setSkillAni(0, ani); }
void World::setTestSimpleAni2(SimpleAnimation* ani) { setSkillAni(1, ani); }
void World::setTestSimpleAni3(SimpleAnimation* ani) { setSkillAni(2, ani); }
void World::setTestSimpleAni4(SimpleAnimation* ani) { setSkillAni(3, ani); }
void World::setLockCameraModel(Model* unit) { effects_.lockCameraModel = unit; }

// The flag lives in ResUpdater, so initData and the clean-ups do not reset it.
void World::setOtherPackageMissing(bool missing) { ResUpdater::setOtherPackageMissing(missing); }
bool World::isOtherPackageMissing() { return ResUpdater::isOtherPackageMissing(); }

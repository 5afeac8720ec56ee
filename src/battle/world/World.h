#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace engine {
class Node;
}  // namespace engine
namespace host {
class AnalyticsAccount;
}  // namespace host
namespace pb = com::zelno::veltrane::kr5::protocol;

class FightRules;
class Map;
class MapData;
class Model;
class Random;
class SimpleAnimation;
class Sprite;
struct MonsterData;

// Why the world is paused.
enum PAUSE_STATE : int {
    PAUSE_STATE_NONE = 0,
    // The battle tutorial holds the battle; its guide still runs.
    PAUSE_STATE_GUIDE = 1,
    PAUSE_STATE_HOLD = 2,
    // The next frame leaves for the loading scene.
    PAUSE_STATE_LEAVE = 4,
};

// Why a battle was lost. Types 2 and 3 exist in the type only.
enum GAME_FAIL_TYPE : int {
    GAME_FAIL_NONE = 0,
    GAME_FAIL_TIME_OUT = 1,
    GAME_FAIL_TYPE_2 = 2,
    GAME_FAIL_TYPE_3 = 3,
    GAME_FAIL_BEATEN = 4,
};

// The two units of a team exchange, sent with the refresh-player notification. Neither is held.
class ExChangeModelData : public engine::Object {
public:
    Model* oldModel = nullptr;
    Model* newModel = nullptr;
};

// A shake of the battle scene: the node to shake and its strength (0 light, 1 strong).
class EarthQuakeParam : public engine::Object {
public:
    engine::Node* getNode() const { return node_; }
    void setNode(engine::Node* node) { node_ = node; }
    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }

private:
    engine::Node* node_ = nullptr;
    int value_ = 0;
};

// The map and every unit in play.
struct WorldUnits {
    engine::Ref<Map> map;
    // Team slots 1 to 3 at indices 0 to 2.
    std::array<engine::Ref<Model>, 3> members;
    std::array<engine::Ref<Model>, 3> reserves;
    engine::Weak<Model> worldBoss;
    // Every unit in play by unit id, members included; walked in id order.
    std::map<int, engine::Ref<Model>> units;
    int nextUnitId = 1000;
    std::array<int, 3> teamJobs{-1, -1, -1};
    // The two files of the loaded map. Held counted, so letting them go never frees what the map still uses.
    engine::Ref<MapData> artMapFile;
    engine::Ref<MapData> layoutMapFile;
    std::vector<std::string> mapFiles;
    std::vector<std::string> mapFiles2;
    std::vector<int> defaultCityIds;
    // 0 battle map, 1 start story, 2 end story.
    int storyType = 0;
    int battleMode = 0;
};

// How the battle stands; all clear after set-up.
struct BattleFlags {
    bool completed = false;
    bool levelUpRequest = false;
    bool winAniRequest = false;
    bool loseAniRequest = false;
    bool winAniPlayed = false;
    bool allPlayersDead = false;
    bool allCleared = false;
    bool auraOn = false;
    bool paused = false;
    PAUSE_STATE pauseState = PAUSE_STATE_NONE;
    bool lost = false;
    bool won = false;
    GAME_FAIL_TYPE failType = GAME_FAIL_NONE;
    bool storyMode = false;
    // The story being played is to end: set by the HUD's skip button and by the end of its script.
    bool storyEnd = false;
    // The story scene keeps the camera where the battle left it once instead of placing it from the story map.
    bool cameraKept = false;
    // Set to 1 once an end story has been played.
    int afterStory = 0;
    // The story map is being set up by the chapter loading.
    int storyMapSetup = 0;
    int aiOff = 0;
    bool blackBackground = false;
    Model* blackBackgroundModel = nullptr;
    bool redBlackOn = false;
    bool boxDropped = false;
    bool rewardDropped = false;
    bool isTimeToAniWin = false;
    bool categoryRuleOn = false;
    // The story stage of the first chapter and the opening-story marks a new player starts with.
    int chapterStoryStage = 0;
    bool openingStory = false;
    // The story being played leads back into the town when it ends (set with the opening-story mark).
    bool returnToTown = false;
    // Set by the town once a fight's data has arrived from the server.
    bool fightDataReceived = false;
    // The fight info's permission to skip the start story.
    bool canSkipStartStory = false;
    // The sub-chapter about to be fought opens with a story.
    bool startStory = false;
    // The town's buttons play their entrance animation; set at login and on entering a town.
    bool villageBtnAni = false;
};

// Timers in seconds and counters of the frame update.
struct WorldTimers {
    // While above 0 the whole world stands still (a skill cut-in plays).
    float freezeTimer = 0;
    float touchHighlightTimer = 0;
    int lastTouchedId = 0;
    int comboCount = 0;
    float comboTimer = 0;
    float redBlackTimer = 0;
    int redBlackPhase = 0;
    float lastDt = 0;
    int shakeStep = 0;
};

// The statistics of one battle, read, rated and uploaded by the result screen.
struct BattleStatistics {
    int statMoney = 0;
    int statLife = 0;
    int statGems = 0;
    int statExp = 0;
    std::map<int, int> collectedItems;
    std::vector<int> pickedItemIds;
    float playTime = 0;
    int exchangeCount = 0;
    std::vector<int> exchangedJobs;
    bool unitDied = false;
    bool teamHurt = false;
    // 0 open, 1 won, 2 lost.
    int battleResult = 0;
    int hpLeft = 0;
    int monsterDamage = 0;
    int deathCount = 0;
    int skillCount = 0;
    // Monster ids of the monsters killed, in order, the reward box aside.
    std::vector<int> killedMonsters;
    int maxCombo = 0;
};

// The server-seeded source of every chance that decides a fight, with what the upload reports of it.
struct FightDraws {
    engine::Ref<Random> generator;
    int count = 0;
    // -1 until the first draw after a reset.
    int last = -1;
};

// The effect sprites and animations the world owns.
struct WorldEffects {
    std::array<engine::Ref<SimpleAnimation>, 4> skillAnis;
    engine::Ref<Sprite> assistBegin;
    engine::Ref<Sprite> assistEnd;
    engine::Ref<Model> lockCameraModel;
};

// The one battle: its map, every unit in play, the three team members and their reserves, the boss, the result flags,
// the statistics and the server-seeded fight random. Every battle object reaches it through instance().
//
// Its sources are split by concern: set-up and clean-up, queries, the frame update and drawing, unit creation and team
// changes, the result rules, and the fight random with the statistics.
class World : public engine::Object {
public:
    static World* instance();

    World();
    ~World() override;

    // --- the mode's rules -------------------------------------------------------------------------------------
    // The mode that builds a fight hands its rules here; until then the fight is one of no mode. Answers the rules
    // handed before.
    std::shared_ptr<FightRules> setRules(std::shared_ptr<FightRules> rules);
    FightRules& rules() const { return *rules_; }

    // --- set-up and clean-up ----------------------------------------------------------------------------------
    void initData();
    void initWorld();
    void initMap(int sceneType, const std::string& artFile, const std::string& layoutFile, bool withEvents);
    void initNpcPoint();
    void initSubChapterMapNew();
    void initStoryMap();
    void initMaptDataWith(const char* artFile, const char* layoutFile, bool withEvents);
    // The four map steps of the chapter loading; the map is built whole by initSubChapterMapNew.
    void loadSubChapterMapTile() {}
    void loadSubChapterMapMiddelTexture() {}
    void initSubChapterMapBg() {}
    void initSubChapterMapTexture() {}
    void initSubChapterSound();
    void cleanSubChapter();
    void cleanChapter();
    void resetGameFlag();
    void releaseMapData();
    void addMapDataFile(const std::string& name) { units_.mapFiles.push_back(name); }
    void addMapDataFile2(const std::string& name) { units_.mapFiles2.push_back(name); }
    std::string getMapDataFileBy(int i) const;
    std::string getMapDataFileBy2(int i) const;
    void cleanMapDataFiles();
    void parseDefaultCityIds(const pb::User* user);
    bool isInsideDefaultCity(int id) const;
    std::vector<int> getDefaultCity() const { return units_.defaultCityIds; }

    // --- queries ----------------------------------------------------------------------------------------------
    Map* getMap() const { return units_.map; }
    Model* getMyModel(int slot) const;
    Model* getExchangeModel(int slot) const;
    bool isBattlePlayer(const Model* unit) const;
    Model* getHeader() const;
    Model* getModel(int id) const;
    std::map<int, engine::Ref<Model>> getAllModel() const;
    const std::map<int, engine::Ref<Model>>& allModels() const { return units_.units; }
    Model* getModelByNpcID(int npcId) const;
    Model* getMonster(int monsterId) const;
    int getMonsterCount(int monsterId) const;
    int countAliveMonster() const;
    bool isSpecialMonster(int monsterId) const;
    float getMinXInsideTeam() const;
    float getMaxXInsideTeam() const;
    Model* onlyAlivePlayer() const;
    bool isAllPlayerDie();
    float getMonsterAtkRange(int monsterId) const;
    bool getRandomMonsterByCount(int count, Model* unit, std::vector<int>& out) const;
    engine::Size getMapSize() const;
    float getCurMapHeight() const { return getMapSize().height; }
    std::string getFailDescByType(int type) const;
    bool canEquip(int itemId, int job) const;
    bool isUnlockWithType(int system, int site, int job) const;
    engine::Object* getPetCardBy(int /*id*/) const { return nullptr; }
    // a + (next value mod (b - a)) of the clock-seeded 48-bit generator, so a value in [a, b); a when b <= a.
    int random(int a, int b);
    // Seeds the plain generator, for reproducible runs.
    void seedRandom(long seed);

    // --- priest aura ------------------------------------------------------------------------------------------
    bool hasAlivePriest() const;
    bool isInPriestAruaRange(Model* priest, Model* unit) const;
    // 2 in range of a priest with the HP aura, 1 in range of any priest, else 0.
    int isInPriestAruaRange(Model* unit) const;
    void addPlayerAruaHP(Model* unit, long long hp);
    int getTotalAuraHPPercent(Model* unit) const;

    // --- pause and unit-wide changes --------------------------------------------------------------------------
    void pauseGame(PAUSE_STATE state);
    void resumeGame();
    bool isGamePause() const { return flags_.paused; }
    void pauseAllModel(bool pause);
    void pauseAllEnemy(bool pause, Model* unit);
    void setAllModelNotAttack();
    void resetAllModelNotAttack();
    void onOffMoveState(Model* unit);
    void setLastTouchedModel(Model* unit, bool withTimer, float time = 1.0f);
    void killAllCalledMonster(int callerId);
    void killThem();
    void killOur();
    void removeAttObjByModel(Model* unit);
    void removeModel(Model* unit);
    void removeAllModel();
    void slowDownPeople(const std::vector<float>& values);
    void attackUpPeople(const std::vector<float>& values);

    // --- frame update and drawing -----------------------------------------------------------------------------
    virtual void update(float dt);
    void draw();
    void updateAllMonster(float dt);
    void updateAllMyPlayer(float dt);
    void updateModel(Model* unit, float dt);
    void handleModelCollision(Model* unit);
    bool shouldCheckCollisionBetween(Model* unit, Model* other) const;
    void modelBoundCheck(Model* unit);
    // What the bound check holds a unit to: the x range its body may take and half its width.
    struct UnitBounds {
        float minX = 0, maxX = 0, halfWidth = 0;
        float lowestX() const { return minX + halfWidth; }
        float highestX() const { return maxX - halfWidth; }
    };
    UnitBounds unitBounds(Model* unit);
    void handleTileCollision(Model* unit);
    void handleItemObjCollision(Model* unit);
    void collectOneItem(int itemId);
    void comboAddOne();
    void resetCombo();
    void lockCameraTo(Model* unit);
    void cancelLockCamera();
    void lockingCamera();
    void earthquake(EarthQuakeParam* param);
    void startRedBlackAni();
    void stopRedBlackAni();
    void drawRefreshAni();
    void showSkillAni(Model* unit);
    void updateSkillSimpleAni(float dt);
    void drawSkillSimpleAni();
    void drawMap();
    void drawAllModel();
    // Draw order: units with the assistance flag after the others; among equals own players after the others.
    static bool TSortModelCriterion(Model* a, Model* b);

    // --- unit creation and team changes -----------------------------------------------------------------------
    // The creators hand back the only holder of a new unit: keep it until addModel has taken it.
    // A unit of a player job: job 6 is the eagle rider, on the player's side; every other job a plain Model.
    static engine::Ref<Model> allocPlayer(int job);
    engine::Ref<Model> createModel(int modelId, engine::Point point, int unitType, int subType);
    engine::Ref<Model> createModel(int modelId, engine::Point point, int unitType, int subType, const MonsterData* row);
    engine::Ref<Model> createPVEPlayer(int modelId, int job, engine::Point point, const MonsterData* row,
                                       bool assistant);
    engine::Ref<Model> createBattlePlayerByJob(int job, int id);
    bool initModelSprite(Model* unit, int modelId, const MonsterData* row);
    // The class of a new unit, by its row's move and monster types, its model id and the spawner's sub-type; null
    // without a row. A boss becomes the world's boss.
    engine::Ref<Model> allocModelWithModelID(int modelId, int subType, const MonsterData* row);
    // The boss of a special monster row's monster type, marked as the world's boss; null (and no world boss) for a
    // type that names no boss.
    engine::Ref<Model> initSpecialMonster(int monsterType);
    void initPlayer(int job1, int job2, int job3);
    void initSubChapterPlayer();
    void resetPlayer(Model* unit, int slotIndex);
    void initReserve();
    void initSubChapterMonster();
    // The boss of a boss town, with the HP the server keeps for it.
    void initTownBoss();
    void initStoryMonster();
    void addModel(Model* unit) { addModel(unit, true); }
    void addModel(Model* unit, bool applyChapterBuffer);
    Model* addAssistanceNew(int modelId, int job, const MonsterData* row, engine::Point point);
    Model* addAssistance(int job, engine::Point point);
    void removeAssistance(Model* unit);
    void playAssistanceBeginingAnimation(engine::Point point);
    void playAssistanceEndingAnimation(engine::Point point);
    bool hasExchangeTeammateChance(Model* unit) const;
    void exchangeTeammate(Model* unit);
    void newTeammate(int slot);

    // --- result rules -----------------------------------------------------------------------------------------
    void checkBattleResult();
    void checkBattleResultNormal();
    void checkAllPlayerDie();
    void winGame();
    void loseGame(GAME_FAIL_TYPE type);
    bool isGameOver() const { return flags_.won || flags_.lost; }
    void winGameAni();
    void loseGameAni() { flags_.loseAniRequest = true; }
    void dropRewardBox();
    void checkDropBoxIsDestory();
    void dropReward();
    void setBoxDrop(const pb::PbBoxDrop* message);
    // The fight's log id, from the server's fight set-up.
    void setLogId(const std::string& logId) { logId_ = logId; }
    const std::string& getLogId() const { return logId_; }

    // --- fight random and statistics --------------------------------------------------------------------------
    bool fightRandom(float p, int tag = 0);
    int doFinalFightRandom();
    void setRandomSeed(int seed);
    void cleanFightRandResult();
    int getFightRandomCount() const { return draws_.count; }
    int getFightRandomLastResult() const { return draws_.last; }
    void cleanStatData();
    void statisticsPlayerHpLeft();
    BattleStatistics& stats() { return stats_; }
    const BattleStatistics& stats() const { return stats_; }

    // --- fields -----------------------------------------------------------------------------------------------
    BattleFlags& flags() { return flags_; }
    const BattleFlags& flags() const { return flags_; }
    WorldTimers& timers() { return timers_; }
    const WorldTimers& timers() const { return timers_; }
    WorldUnits& units() { return units_; }
    const WorldUnits& units() const { return units_; }

    int getStoryType() const { return units_.storyType; }
    void setStoryType(int type) { units_.storyType = type; }
    int getBattleMode() const { return units_.battleMode; }
    void setBattleMode(int mode) { units_.battleMode = mode; }
    Model* getWorldBoss() const;
    void setWorldBoss(Model* boss);
    bool isStoryMode() const { return flags_.storyMode; }
    void setStoryMode(bool on) { flags_.storyMode = on; }
    bool isCategoryRuleOn() const { return flags_.categoryRuleOn; }
    int getChapterStoryStage() const { return flags_.chapterStoryStage; }
    void setChapterStoryStage(int stage) { flags_.chapterStoryStage = stage; }
    bool getIsOpeningStory() const { return flags_.openingStory; }
    // Sets the opening-story mark and the return to the town that goes with it.
    void setIsOpeningStory(bool on) { flags_.openingStory = flags_.returnToTown = on; }
    bool getReturnToTown() const { return flags_.returnToTown; }
    void setReturnToTown(bool on) { flags_.returnToTown = on; }
    bool getStoryEnd() const { return flags_.storyEnd; }
    void setStoryEnd(bool on) { flags_.storyEnd = on; }
    bool getFightDataReceived() const { return flags_.fightDataReceived; }
    void setFightDataReceived(bool on) { flags_.fightDataReceived = on; }
    bool getCanSkipStartStory() const { return flags_.canSkipStartStory; }
    void setCanSkipStartStory(bool on) { flags_.canSkipStartStory = on; }
    bool getStartStory() const { return flags_.startStory; }
    void setStartStory(bool on) { flags_.startStory = on; }
    bool getIsVillageBtnAni() const { return flags_.villageBtnAni; }
    void setIsVillageBtnAni(bool on) { flags_.villageBtnAni = on; }
    bool isAuraOn() const { return flags_.auraOn; }
    void setAuraOn(bool on) { flags_.auraOn = on; }
    float getFreezeTimer() const { return timers_.freezeTimer; }
    void setFreezeTimer(float seconds) { timers_.freezeTimer = seconds; }
    // Set by the start-up unzip worker, so it is a process-wide flag that any thread may set.
    static void setOtherPackageMissing(bool missing);
    static bool isOtherPackageMissing();
    int getBoxMonsterId() const { return boxMonsterId_; }

    virtual bool getBlackBackground() const { return flags_.blackBackground; }
    virtual void setBlackBackground(bool on) { flags_.blackBackground = on; }
    virtual Model* getBlackBackgroundModel() const { return flags_.blackBackgroundModel; }
    virtual void setBlackBackgroundModel(Model* unit) { flags_.blackBackgroundModel = unit; }
    virtual SimpleAnimation* getTestSimpleAni() const { return effects_.skillAnis[0]; }
    virtual void setTestSimpleAni(SimpleAnimation* ani);
    virtual SimpleAnimation* getTestSimpleAni2() const { return effects_.skillAnis[1]; }
    virtual void setTestSimpleAni2(SimpleAnimation* ani);
    virtual SimpleAnimation* getTestSimpleAni3() const { return effects_.skillAnis[2]; }
    virtual void setTestSimpleAni3(SimpleAnimation* ani);
    virtual SimpleAnimation* getTestSimpleAni4() const { return effects_.skillAnis[3]; }
    virtual void setTestSimpleAni4(SimpleAnimation* ani);
    virtual bool getIsTimeToAniWin() const { return flags_.isTimeToAniWin; }
    virtual void setIsTimeToAniWin(bool on) { flags_.isTimeToAniWin = on; }
    virtual Model* getLockCameraModel() const { return effects_.lockCameraModel; }
    virtual void setLockCameraModel(Model* unit);
    // Stored only; the analytics layer owns the account.
    virtual host::AnalyticsAccount* getAnalyticsAccount() const { return analyticsAccount_; }
    virtual void setAnalyticsAccount(host::AnalyticsAccount* account) { analyticsAccount_ = account; }

private:
    void setSkillAni(int index, SimpleAnimation* ani);
    void collectSoundMonsterIds(std::vector<int>& ids) const;
    bool collectAttackIds(const std::vector<int>& monsterIds, std::vector<int>& attackIds) const;
    void landUnit(Model* unit);
    void startFalling(Model* unit);
    void comeIn(int slot, engine::Point entry, Model* fallen);
    // An assistant joins the player's side and runs in, grounded below the point where it appears.
    Model* enterAssistance(Model* unit, engine::Point point);
    engine::Point firstMemberPosition(bool& found) const;
    void placeBox(int boxId);
    void shakeStep(engine::Node* node, int strength);

    std::shared_ptr<FightRules> rules_;
    WorldUnits units_;
    BattleFlags flags_;
    WorldTimers timers_;
    BattleStatistics stats_;
    FightDraws draws_;
    WorldEffects effects_;
    // The chapter's reward from the server's fight set-up.
    bool hasBoxDrop_ = false;
    pb::PbBoxDrop boxDrop_;
    int boxMonsterId_ = 0;
    std::string logId_;
    host::AnalyticsAccount* analyticsAccount_ = nullptr;
    bool randomSeeded_ = false;
};

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/skill/Skill.h"
#include "battle/unit/CallBackData.h"
#include "battle/unit/ModelTypes.h"
#include "battle/world/GameObj.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "data/battle/AttProp.h"
#include "data/monster/MonsterRecords.h"
#include "ui/sprite/Sprite.h"

class AbilityMgr;
class AttObj;
class BuffMgr;
class ChapterBuffer;
struct DirectedPosition;
class Equip;
class ExtraStatusMgr;
class Item;
class PlayerInfo;
class TeamSuperObj;
struct SummonerData;
namespace com::zelno::veltrane::kr5::protocol {
class PbCharacterBuffer;
}
using PbCharacterBuffer = com::zelno::veltrane::kr5::protocol::PbCharacterBuffer;

// A unit of a battle: a member of the player's team, a monster, a boss, an NPC, a summoned helper or an enemy
// player. The world creates every unit, calls its AI and update once a frame and its draw inside the camera.
// Bosses and special units derive from it and override its virtual operations.
//
// The unit's sources are split by concern: lifecycle and HP (Model.cpp), state machine (ModelState.cpp), AI and
// movement (ModelAI.cpp, ModelMove.cpp), attacks (ModelAttack.cpp), skills (ModelSkill.cpp), damage
// (ModelDamage.cpp), statuses (ModelStatus.cpp) and drawing (ModelDraw.cpp, ModelLook.cpp).
class Model : public GameObj {
public:
    // Walk and jump speed, gravity and the start jump of a new unit.
    static constexpr float kDefaultWalkSpeed = 80.0f;
    static constexpr float kDefaultJumpSpeed = 400.0f;
    static constexpr float kDefaultGravity = 600.0f;
    static constexpr float kNoHurtTime = 3.0f;
    static constexpr float kSkillCoolTime = 6.0f;
    static constexpr float kDieTime = 1.5f;
    static constexpr float kKnockBackSpeed = 800.0f;
    static constexpr float kKnockBackTime = 0.15f;
    static constexpr int kNeverDiesNpcKind = 1;
    static constexpr int kFirstBetrayId = 10, kLastBetrayId = 21;
    // Body size of a unit at scale 1.
    static constexpr float kBodyWidth = 56.0f, kBodyHeight = 100.0f;

    // Who the unit is.
    struct Identity {
        int type = MODEL_TYPE_MONSTER;
        int job = PLAYER_JOB_NONE;
        int sex = 0;
        int monsterId = 0;
        int camp = MODEL_CAMP_NONE;
        // The spawn channel that brought a monster in; -1 for every other unit.
        int channelIndex = -1;
        // A follower NPC of the fight, made by the spawner.
        bool follower = false;
        int level = 0;
        bool isBoss = false;
        // The NPC kind of the monster row; kind 1 never dies and cannot be hit.
        int neverDiesKind = 0;
        int npcFlags = 0;
        bool npc = false;
        // The story NPC id a story unit was made for.
        int storyNpcId = 0;
        int betrayId = 0;
        // A player-like fighter made from a monster row.
        bool pveMark = false;
        bool assistance = false;
        int summonerId = 0;
        // Summoned by a player unit's summoning attack.
        bool summonedByPlayer = false;
        int64_t petSequenceId = 0;
        int monsterCategory = 0;
        int hpBarStyle = 0;
        float monsterRowFloat = 0;
    };

    // HP, MP and what the unit is worth.
    struct Vitals {
        int64_t hp = 0;
        int64_t hpShown = -1;
        float hpBarRatio = 0;
        int mp = 0;
        int maxMp = 0;
        bool powerAttackReady = false;
        float mpTimer = 0;
        int64_t curExp = 0;
        int64_t reqExp = 0;
        int expReward = 0;
        int damagePercent = 100;
        int moneyDropIndex = -1;
        int itemDropIndex = -1;
        // Above 0: seconds left until the unit dies by itself.
        float lifeTime = 0;
        // Bonus percentages of the normal, critical and skill kinds.
        float normalBonus = 0, criticalBonus = 0, skillBonus = 0;
        float mirrorRate = 0;
        float mirrorAttack = 0;
        // Cache of the level floor coefficient of the damage rules; below 0 not computed yet.
        float levelFloorCoeff = -1;
    };

    // The attacks of the unit and where it stands in the current one.
    struct Attack {
        AttProp current;
        AttProp normal;
        // The upward shot of jobs 2 and 11, or the normal attack of a skill-attack unit.
        AttProp normal2;
        AttProp critical;
        AttProp skill;
        AttProp skill2;
        int curKind = CHARACTER_ATTACK_NORMAL;
        int nextKind = CHARACTER_ATTACK_NORMAL;
        float readyTime = 0;
        int lastMountFrame = -1;
        // Completed attack animations; reset by power attacks and fleeing.
        int cycleCount = 0;
        // Seconds the body sprite is held on its frame.
        float pauseTime = 0;
        float collX = 0, collY = 0, collW = 0, collH = 0;
        bool skillAttackFlag = false;
        bool skipOneAttack = false;
        bool forcedAttack = false;
        bool noAttack = false;
        bool uninterruptible = false;
        int showFaceAniId = -1;
        bool showFaceLoopForever = false;
        float skillCoolTime = 0;
        int supportSkillLevel = -1;
        // Set by a boss's freezing attack: hits only freeze.
        bool freezingAttack = false;
        // Hits push the unit hit away.
        bool knockBackAttack = false;
    };

    // Walking, jumping, flying, falling and being dragged.
    struct Motion {
        // x = walk speed, y = jump speed.
        engine::Point speed{kDefaultWalkSpeed, kDefaultJumpSpeed};
        int moveType = MODEL_MOVE_NONE;
        int flyState = MODEL_FLY_WANDER;
        bool movable = true;
        bool canTurn = true;
        float gravity = kDefaultGravity;
        float gravityScale = 1.0f;
        bool gravityOn = true;
        float stateTimer = 0;
        engine::Point stateEntryPos;
        engine::Point jumpForce;
        float jumpStartPause = 0;
        // The wander target of random flyers and the fall target of a launch; x -1 is none.
        engine::Point fallTarget{-1, -1};
        float fallDeltaY = 0;
        float parallelAcceleration = 0;
        engine::Point dragVelocity;
        bool dragRelease = false;
        float sightRange = 0;
        bool avoidTanks = false;
        bool visibleAreaFlag = true;
        // The velocity of a knock-up; the drag-release flag marks the launch until the next state change.
        engine::Point launchVelocity;
        // The map point under the finger that holds the unit.
        engine::Point touchPoint;
        // A dash carries the unit.
        bool sprinting = false;
    };

    // The chain of strikes or falling objects the unit's current chained attack makes, shared by its objects.
    struct AttackChain {
        int remaining = 0;
        engine::Point origin;
        int dir = OBJ_DIR_RIGHT;
    };

    // Walking to a point (fleeing, story moves).
    struct WalkTarget {
        engine::Point target;
        engine::Point start;
        engine::Point velocity;
        // Walking toward lower x.
        bool towardLowerX = false;
        bool arrived = false;
        bool movingToTarget = false;
        bool horizontalOnly = false;
        bool noEscape = false;
        int hitCount = 0;
        engine::Ref<CallBackData> callback;
    };

    // Hits, knock-backs and what holds the unit in place.
    struct Hurt {
        float hurtTime = 0;
        float hitPause = 0;
        float backTime = 0;
        int backDir = OBJ_DIR_RIGHT;
        float noHurtTime = 0;
        // 0 none, 1 the last hit came from the left, 2 from the right.
        int hitSide = 0;
        float freezingTime = 0;
        float pendingFreezeTime = 0;
        bool root = false;
        bool twine = false;
        bool slowed = false;
        float speedScale = 1.0f;
        float weakness = 0;
        bool hitImmune = false;
        bool invulnerable = false;
        bool touchable = true;
    };

    // A storm attack carrying the unit. The attack manager owns the storm; once it is gone the unit falls free.
    struct Storm {
        int state = 0;
        engine::Weak<AttObj> obj;
        engine::Point velocity;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    // Death, removal, rewards and the looks that come and go.
    struct Life {
        bool rewardDone = false;
        bool dieHandled = false;
        bool dieOnce = false;
        bool removed = false;
        float dieTimer = -1.0f;
        bool pauseAni = false;
        bool winPose = false;
        bool bossLowHp = false;
        float transfigureTime = 0;
        bool transfigured = false;
        float lastSpriteScale = -1.0f;
        int blinkCount = 0;
        float flashCount = 0;
        float signHeight = -1.0f;
        engine::Rect collBoxCache;
    };

    // The effect sprites of the unit (drawing).
    struct Effects {
        engine::Ref<Sprite> extra, power, extraMonster, powerMonster;
        engine::Ref<Sprite> levelUp, revive, recover;
        engine::Ref<Sprite> appear;
        engine::Ref<Sprite> teamSkill;
    };

    static engine::Ref<Model> create();
    ~Model() override;

    // --- engine node and battle object ------------------------------------------------------------------------
    void update(float dt) override;
    void draw() override;
    void setPosition(float x, float y) override;
    using GameObj::setPosition;
    void setDir(int dir) override;
    engine::Rect getBoundingBoxInMap() override;
    bool tileCheckCondition() override;
    bool isUnit() const override { return true; }

    // --- creation (Model.cpp) ---------------------------------------------------------------------------------
    virtual void initNewPlayer(int id, PLAYER_JOB job);
    virtual void initNewPlayer(int id, PLAYER_JOB job, int sex);
    virtual void updateMyPlayer(const PbCharacterBuffer* buffer);
    virtual void updateNewPlayer(PlayerInfo* info);
    virtual void updateBetrayPlayer(PlayerInfo* info, bool byQuality);
    virtual void initPlayerProperty(PlayerInfo* info);
    virtual void initBattlePlayerProperty(const PbCharacterBuffer* buffer);
    virtual void initMonsterPropertyWithData(const MonsterData* data);
    virtual void setModelPropWith(const SummonerData* data);
    virtual void setModelMaxHp(int64_t hp);
    virtual void setModelAttackBasic(int value);
    virtual void setModelDefenseBase(int value);
    virtual void setModelDefenseSkill(int value);
    virtual void setModelAttackSkill(int value, int value2);
    virtual void setModelCS(int value);
    void handleTransfiguration(int monsterId, float duration);

    // --- kinds and queries (Model.cpp) ------------------------------------------------------------------------
    virtual bool isMonster() const { return identity_.type != MODEL_TYPE_PLAYER; }
    virtual bool isMyPlayer() const { return identity_.type == MODEL_TYPE_PLAYER; }
    virtual bool isBetrayPlayer() const;
    // An own team member: a player unit that is not an enemy player.
    bool isOwnMember() const { return isMyPlayer() && !isBetrayPlayer(); }
    virtual bool isNpc() const { return identity_.npc; }
    virtual bool isTank() const;
    virtual bool isEnemy(const Model* other) const;
    virtual bool isMoving() const { return curAni_ == MODEL_ANI_MOVE; }
    virtual bool isDie() const;
    virtual bool isHPFull();
    virtual bool isFullHP() { return false; }
    virtual bool hasHPAura() { return false; }
    virtual bool isBossDragon() const { return false; }
    virtual bool isBossZombie() const { return false; }
    virtual bool isBossIceTitan() const { return false; }
    // A unit whose death is not yet the end of it (a successor is still to come): the battle goes on meanwhile.
    virtual bool holdsBattleOpen() const { return false; }
    // A unit of a replayed duel, whose blows the replay decides; such a unit's numbers keep a fixed life.
    virtual bool isReplayUnit() const { return false; }
    // A replay's blow from attacker lands here; only replay units take it.
    virtual void takeReplayBlow(Model* /*attacker*/) {}
    virtual int64_t getHP() const { return vitals_.hp; }
    virtual void setHP(int64_t hp) { vitals_.hp = hp; }
    virtual int64_t getMaxHp() const { return property_.maxHp; }
    virtual int64_t getCurExp() const { return vitals_.curExp; }
    virtual int64_t getReqExp() const { return vitals_.reqExp; }

    // --- HP and MP (Model.cpp) --------------------------------------------------------------------------------
    virtual void changeHP(int64_t delta);
    virtual void delayCallBackChangeHP(int64_t delta);
    virtual void retrieveHPByPercent(float percent);
    virtual void recover();
    virtual void revive();
    virtual void increaseMP(int n);
    virtual void decreaseMp(int n);
    virtual void resetMP() { vitals_.mp = 0; }
    virtual void updateModelMP(float dt);
    virtual bool isPowerAttackReady();
    virtual void swapPlayerStatus(bool) {}
    // The unit's side; a unit with a companion gives the companion the same side.
    virtual void setFaction(int camp) { setCamp(camp); }

    // --- death and removal (Model.cpp) ------------------------------------------------------------------------
    virtual bool checkDie();
    virtual void doOnceAffterDie();
    virtual void doDisappear();
    virtual void monsterRewardNew();
    virtual void monsterRewardBossNew();
    virtual void requestRelease();
    virtual void noHurt() { hurt_.noHurtTime = kNoHurtTime; }
    virtual void playDieSound();

    // --- state machine (ModelState.cpp) -----------------------------------------------------------------------
    virtual void changeAni(int ani);
    // Animation 5 is the hurt pose, played only while hurt; units that are never interrupted use it otherwise.
    virtual bool hasHurtAnimation() const { return true; }
    virtual void changeState(int state);
    virtual void updateState(float dt);
    // Advances the body, unless an attack holds it on its frame.
    virtual void updateSprite(float dt);
    virtual void updateAni(float dt);
    virtual void updateAniLoop();
    virtual void animationDone(int ani);
    virtual void attackDone();
    virtual void pauseAni(bool paused) { life_.pauseAni = paused; }
    virtual bool isAttacking() const;
    virtual void doMove(float dt);
    virtual void doMoveTo(float dt);
    virtual void doFall(float dt);
    virtual void doFallStorm(float dt);
    virtual void doAttack(float dt);
    virtual void doStand(float dt);
    virtual void doDrag(float dt);
    virtual void doMiss(float) {}
    virtual void doAppear(float) {}
    virtual void doSquat(float dt);
    virtual void doDie(float dt);
    virtual void doWin(float dt);
    // Asked by the world before it lands the unit squatting.
    bool canDoSquat() const;

    // --- AI, targeting and movement (ModelAI.cpp, ModelMove.cpp) ---------------------------------------------
    virtual void modelAI(float dt);
    virtual bool canMove() const;
    virtual bool canAttack();
    virtual bool canFly() const;
    virtual bool canAttackBack() const { return identity_.type != MODEL_TYPE_NPC; }
    virtual void setNearEnemy(Model* enemy);
    virtual Model* findNearEnemy();
    virtual Model* findNearFriend();
    virtual bool isFaceTo(const Model* target) const;
    // The distance to another unit: the integer part of the root of dx² + dy², with dx and dy truncated.
    int truncatedDistanceTo(const Model& other) const;
    virtual void setFaceTo(Model* target);
    virtual void moveTo(int dir);
    virtual bool isMoveTo(const Model* target) const;
    virtual void doNoEnemy();
    virtual bool shouldEscape();
    virtual float getEscapeDistance() const;
    virtual void escapeFromModel(Model* target);
    virtual engine::Point getEscapePoint();
    virtual float getEscapeVelocity() const;
    virtual void setMovingTarget(const engine::Point& target);
    void setMovingTarget(const engine::Point& target, CallBackData* callback);
    virtual void setMoveType(int type);
    virtual void setFlyState(int state);
    virtual void resetFlyMove();
    virtual void resetRandomMove();
    virtual void resetJumpParameter();
    virtual bool shouldStopMoving() const;
    virtual void cleanEscapeData() { walk_.hitCount = 0; }
    virtual void handleMovingCallBack();
    virtual bool isTooCloseToEnemy() { return false; }
    virtual engine::Point getMoveBackPoint();
    virtual void setJumpForceX(float fx, float fy, float angle);
    virtual void backUp(Model* attacker, int value);
    virtual void setStartBacking(int dir);
    virtual void setBackingVelocity(const engine::Point& v) { motion_.dragVelocity = v; }
    virtual void setParallelAcceleration(float a) { motion_.parallelAcceleration = a; }
    virtual void beginStormFall(AttObj* storm);
    virtual void updateStormBox();
    virtual void escapeFromStorm(float freezeTime);
    virtual void getMovingRange(float* left, float* right);
    virtual int isModelInsideNotVisualArea();
    virtual bool isModelOutSideMap();
    virtual bool isModelOutSideMapVertical();
    virtual engine::Rect getModelStaticBoundingBox();
    virtual engine::Rect getModelAbsoluteBoundingBox(const engine::Rect& box);
    virtual engine::Point getModelSize();
    virtual float getPriestAruaRangeX() const;
    virtual void makeFlyMonsterSmart();

    // --- attacks, mount points and weapons (ModelAttack.cpp, ModelWeapon.cpp) --------------------------------
    virtual void initAttack();
    virtual void initAttackNormal();
    virtual void initAttackExtra();
    virtual void initAttackSkillPlayer();
    virtual void initAttackSkillMonster();
    virtual void initAttackProp() {}
    virtual void updateAttProp();
    virtual void updateAttPropP();
    virtual void updateAttPropM();
    virtual int nextAttPropP();
    virtual int nextAttPropTP();
    virtual int nextAttPropM();
    virtual bool isPowerAttackM();
    virtual bool haveSkillAttack() { return true; }
    virtual void setPowerAttack(bool on);
    virtual AttProp getAttPropByMPValue(int value);
    virtual void setAttackProp(const AttProp& prop);
    virtual void setNormalAttackCollProp();
    virtual void preloadAttAndColSpr();
    virtual float getAtkFreq() const { return attack_.current.mAttackFreq; }
    virtual float getAtkRange() const { return static_cast<float>(attack_.current.mAttackRange); }
    virtual float getWeaponAtkRange() const { return static_cast<float>(attack_.normal.mAttackRange); }
    virtual float getHitTime();
    virtual void updateAttReadyTime(float dt);
    virtual int getMaxBeAttackCount() const;
    virtual void handleAttackMountPoint();
    virtual void attObjDidInActive(AttObj* obj);
    virtual void playAniSound();
    virtual void showFace(int aniId, int times, int loop);
    virtual void setShowFaceAttProp(int aniId);
    virtual void initModelAttProp(Item* weapon);
    virtual void setMonsterEquipWithWeaponID(int itemId);
    virtual void setModelItemAttack(int attack);
    virtual void setModelItemAttack(int attack, int itemId);
    virtual void initWeaponGroup(int parentId);
    virtual bool swapModelWeapon(int index);
    virtual int getWeaponCount() const { return static_cast<int>(weapons_.size()); }
    virtual void releaseWeaponMap();

    // --- skills and temporary abilities (ModelSkill.cpp) ------------------------------------------------------
    virtual void initializeSkillAbility(int skillId);
    virtual void initializeSkillAbilityPlayer();
    virtual void newSkillExtraAtt(int skillId);
    virtual void newSkillExtraAttPlayer();
    virtual void addExtraAttSkill(ExtraAttSkill* skill);
    virtual AbilitySkill* getSkillAbility() const { return activeSkill_.get(); }
    virtual std::vector<engine::Ref<ExtraAttSkill>> getSkillExtraAtt() const { return extraAttSkills_; }
    virtual int getSkillID() const;
    virtual int getCurWeaponPassiveSkillId();
    virtual void addTempAbility(Model* target);
    virtual void didTempAbilityFinished(int type);

    // --- damage (ModelDamage.cpp) -----------------------------------------------------------------------------
    virtual double getValue(int attr);
    virtual double getValuePlayer(int attr);
    virtual double getValueMonster(int attr);
    virtual double getOriginalValue(int attr);
    virtual double getValuePlayerOriginal(int attr);
    virtual double getValueMonsterOriginal(int attr);
    virtual void underAttack(Model* attacker, int attackId, int attackKind);
    virtual void underAttack(AttObj* obj);
    virtual void underAttackByTeamObj(TeamSuperObj* obj);
    virtual void didUnderAttack();
    // The damage of one hit on this unit; writes what the hit came to.
    virtual int getHurtHP(Model* attacker, int kind, HIT_OUTCOME* outcome, int option);
    virtual float getAttMinCoeff();
    virtual bool isDodge(Model* attacker);
    virtual bool isBlock();
    virtual bool isBlock(Model* attacker);
    virtual float getMirrorRate();
    virtual float getMirrorAtt();
    virtual bool isExtraAttack(Model* target);
    virtual float getInterruptRate();
    virtual void addNumObj(int value, bool fromLeft, int attackKind, HIT_OUTCOME outcome);
    virtual int getAttCollNum(Model* attacker, int attackId, int attackKind);
    virtual void addAuraHP(Model* attacker, int damage);
    // The damage of a team skill's hit: the living members' attack against this unit's defence, with the object's
    // added damage; no dodge, block or floor, but never below 0.
    int teamSkillDamage(float addedDamage);

    // --- statuses (ModelStatus.cpp) ---------------------------------------------------------------------------
    virtual void addExtStatus(Model* attacker, AttObj* obj, int attackKind);
    virtual void addExtStatus(int kind, float value, float duration);
    virtual void addExtraStatusNew(Model* attacker, AttObj* obj, int attackKind, ExtraAttSkill* skill);
    virtual void handleSpecialExtraStatus(Model* attacker, int kind, float value, float duration);
    virtual void clearAllStatus();
    virtual void setWeakPercent(float percent);
    virtual void cleanWeak();
    virtual void setFreezingTime(float time);
    virtual void addChapterBuffer(int type, float value, float duration);
    virtual void handleTeamSkillEffectWithType(int type, float rate, float stay, int value);

    // --- drawing and the body (ModelDraw.cpp, ModelLook.cpp) --------------------------------------------------
    virtual void initPlayerEffect();
    virtual void playLevelUpSpr();
    virtual void playReviveSpr();
    virtual void playRecoverSpr();
    virtual void drawPlayerEffect(const engine::Point& p);
    virtual void updatePlayerEffect(float dt);
    virtual void updateExtraSprite(float dt);
    virtual void drawMonsterDie();
    virtual void drawNPCSign();
    virtual void drawPlayerSign(const engine::Point& p);
    virtual void drawBossFlashEffect();
    virtual void drawTimeRuningOutEffect();
    virtual void drawHPBar();
    virtual void drawEnergyBar() {}
    virtual void drawDebug() {}
    virtual engine::Rect getCollisionBoxInMap();
    virtual engine::Rect getModelCollisonBox();
    virtual engine::Rect getModelAbsoluteCollisionBox();
    virtual bool isAnimationExist(int ani);
    virtual bool shouldInitAppearSprite();
    virtual void initAppearSprite();
    virtual void playAppearSpr();
    using GameObj::setScale;
    virtual void setScale(const engine::Point& scale);
    virtual void playExtraSprite();
    virtual void playPowerSprite();
    virtual void playExtraSpriteM();
    virtual void playPowerSpriteM();
    virtual void playTeamSkillEffect();
    // Where marks over the unit start: its x, and its y raised by the height of the box.
    virtual engine::Point getModelEffAniPosition(const engine::Rect& box) const;
    virtual void addDefaultEquip(PlayerInfo* info);
    virtual bool canEquip(Item* item);
    virtual void refreshEquipSprite(const Icon& icon);
    // Gives the unit the NPC body "npc_<id>.spr"; false, logged, when there is no such file.
    virtual bool setModelAniID(int aniId);

    // --- accessors --------------------------------------------------------------------------------------------
    int getJob() const { return identity_.job; }
    void setJob(int job) { identity_.job = job; }
    int getSex() const { return identity_.sex; }
    void setSex(int sex) { identity_.sex = sex; }
    int getMP() const { return vitals_.mp; }
    void setMP(int mp) { vitals_.mp = mp; }
    int getMaxMP() const { return vitals_.maxMp; }
    void setMaxMP(int mp) { vitals_.maxMp = mp; }
    float getTransfigureDuration() const { return life_.transfigureTime; }
    void setTransfigureDuration(float t) { life_.transfigureTime = t; }
    bool getIsTransfiguration() const { return life_.transfigured; }
    void setIsTransfiguration(bool on) { life_.transfigured = on; }
    float getSkillCoolTime() const { return attack_.skillCoolTime; }
    void setSkillCoolTime(float t) { attack_.skillCoolTime = t; }
    int getAssistantSkillLevel() const { return attack_.supportSkillLevel; }
    void setAssistantSkillLevel(int level) { attack_.supportSkillLevel = level; }
    int getCurAni() const { return curAni_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite) { sprite_ = sprite; }
    Model* getNearEnemy() const { return nearEnemy_.get(); }
    Equip* getEquip() const { return equip_.get(); }
    void setEquip(Equip* equip);
    ExtraStatusMgr* getStatusMgr() const { return statusMgr_.get(); }
    BuffMgr* getBuffMgr() const { return buffMgr_.get(); }
    AbilityMgr* getAbilityMgr() const { return abilityMgr_.get(); }
    ChapterBuffer* getChapterBuffer() const { return chapterBuffer_.get(); }
    void setChapterBuffer(ChapterBuffer* buffer);
    AttObj* getStuckAttObj() const { return stuckTo_.get(); }
    void setStuckAttObj(AttObj* obj);
    const std::map<int, engine::Ref<Item>>& getWeapons() const { return weapons_; }

    // The field records, for the unit's own concerns and the world; read freely, change through the operations
    // where one exists.
    Identity& identity() { return identity_; }
    const Identity& identity() const { return identity_; }
    Vitals& vitals() { return vitals_; }
    const Vitals& vitals() const { return vitals_; }
    ModelProperty& property() { return property_; }
    const ModelProperty& property() const { return property_; }
    Attack& attack() { return attack_; }
    const Attack& attack() const { return attack_; }
    Motion& motion() { return motion_; }
    const Motion& motion() const { return motion_; }
    WalkTarget& walk() { return walk_; }
    const WalkTarget& walk() const { return walk_; }
    Hurt& hurt() { return hurt_; }
    const Hurt& hurt() const { return hurt_; }
    Storm& storm() { return storm_; }
    const Storm& storm() const { return storm_; }
    AttackChain& attackChain() { return attackChain_; }
    const AttackChain& attackChain() const { return attackChain_; }
    Life& life() { return life_; }
    const Life& life() const { return life_; }
    Effects& effects() { return effects_; }

    int getMonsterID() const { return identity_.monsterId; }
    void setMonsterID(int id) { identity_.monsterId = id; }
    int getCamp() const { return identity_.camp; }
    void setCamp(int camp) { identity_.camp = camp; }
    int getType() const { return identity_.type; }
    void setType(int type) { identity_.type = type; }
    int getLevel() const { return identity_.level; }
    void setLevel(int level) { identity_.level = level; }
    bool isBoss() const { return identity_.isBoss; }
    bool isAssistance() const { return identity_.assistance; }
    bool isRemoved() const { return life_.removed; }
    bool isPauseAni() const { return life_.pauseAni; }

protected:
    Model();
    // Gives flags and timers their start values; called only by the constructor.
    void initDefault();

    // The weapon goes into the weapon slot and gives its attacks.
    void takeWeapon(Item* weapon);
    // The skill attacks the active skill names.
    void takeSkillAttacks();
    void dressBetrayBody(const PlayerInfo& info, bool byQuality);
    // The frame update's steps, in order.
    bool updateTimers(float dt);
    bool updateHeld(float dt);
    void updateBodyBox();
    void updateParts(float dt);
    void enterState(int state);
    void enterFall();
    // The current sub-chapter's gravity factor.
    float subChapterGravity() const;
    // The current animation shows its last frame (of three or more).
    bool lastFrameShown() const;
    // The die handler's steps.
    void dieRemoveAfterTimer(float dt);
    void dieBookkeepingOnce();
    void takeOutFallenMember();
    // An attack point of the current frame.
    void handleAttackPoint(const DirectedPosition& point);
    int restoreAmount();
    int skillRestoreAmount();
    // Makes the record the current attack unless it is missing (id 0).
    void takeAttProp(const AttProp& prop);
    void handleTimePause(int value);
    void hitTargetDirectly();
    // The direction from the unit to its target is above it (-150 to -30 degrees).
    bool targetIsAbove() const;
    bool skipAsEnemy(const Model* candidate, int distance) const;
    // Whether a candidate (at its distance) replaces the best so far (at its distance).
    using EnemyPreference =
        std::function<bool(const Model& candidate, int distance, const Model& best, int bestDistance)>;
    // The nearest-enemy pass over the world's units with its skip rules and the flyers' tank fallback, keeping the
    // candidate that the preference ranks first.
    Model* findEnemyBy(const EnemyPreference& prefer);
    bool meleeReaches(Model* target) const;
    void doMoveByType(float dt);
    void doJump(float dt);
    void doFly(float dt);
    // The rules of the AI that a unit of its own may leave out.
    struct AIRules {
        // A set skip-one-attack flag lets one chance to attack pass.
        bool skipOneAttack = true;
        // A unit that can neither attack nor move stands only when on the ground.
        bool standOnlyOnGround = true;
    };
    void runModelAI(float dt, const AIRules& rules);
    void decideWithoutAttack(float dt, const AIRules& rules);
    float sightRange() const;
    void clampToMap();
    // The steps of a hit that are not dodged.
    bool mirrorHit(Model& attacker, int h2, HIT_OUTCOME outcome);
    void takeHit(Model& attacker, AttObj* att, int h2, int shownKind, HIT_OUTCOME outcome);
    void interruptOnHit();
    // The drawing steps.
    void blinkWhileUnhurt();
    void drawBodyExtras();
    float npcSignHeight() const;

    Identity identity_;
    Vitals vitals_;
    ModelProperty property_;
    Attack attack_;
    Motion motion_;
    WalkTarget walk_;
    Hurt hurt_;
    Storm storm_;
    AttackChain attackChain_;
    Life life_;
    Effects effects_;

    engine::Ref<Sprite> sprite_;
    int curAni_ = MODEL_ANI_NONE;
    // The sprite clock step of this frame: dt, scaled while slowed.
    float spriteDt_ = 0;
    // Units point at each other without keeping each other alive: a target that is freed reads as none.
    engine::Weak<Model> nearEnemy_;
    engine::Ref<Equip> equip_;
    std::map<int, engine::Ref<Item>> weapons_;
    engine::Ref<AbilitySkill> activeSkill_;
    std::vector<engine::Ref<ExtraAttSkill>> extraAttSkills_;
    engine::Ref<ExtraStatusMgr> statusMgr_;
    engine::Ref<BuffMgr> buffMgr_;
    engine::Ref<AbilityMgr> abilityMgr_;
    engine::Ref<ChapterBuffer> chapterBuffer_;
    engine::Weak<AttObj> stuckTo_;
};

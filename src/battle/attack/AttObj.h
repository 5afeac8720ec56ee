#pragma once

#include "battle/world/GameObj.h"
#include "core/Ref.h"
#include "data/battle/AttProp.h"
#include "ui/sprite/Frame.h"

class Model;
class Sprite;
struct TileCollisionData;

// States of an attack object: set-up, hit test, idle after a hit, end.
enum ATT_OBJ_STATE : int { ATT_STATE_INIT = 0, ATT_STATE_CHECK = 1, ATT_STATE_IDLE = 2, ATT_STATE_END = 3 };

// Attack kinds (an attack property's `mAttackType`) that the base rules single out by name.
enum ATT_TYPE : int {
    ATT_TYPE_NORMAL = 0,
    ATT_TYPE_RAY = 2,
    ATT_TYPE_EXPLODE_1 = 8,
    ATT_TYPE_EXPLODE_2 = 9,
    ATT_TYPE_EXPLODE_3 = 10,
    ATT_TYPE_SUMMON_PROJECTILE = 14,
    EAT_BOSS_DRAGON = 15,
    ATT_TYPE_CALL = 21,
    ATT_TYPE_PARALLEL = 29,
    ATT_TYPE_FOLLOW_OWNER = 37,
    EAT_TRANSFIGURATION = 46,
};

// The attack object a unit spawns when its attack animation reaches an attack mount point: a short-lived battle
// object that plays the attack's sprite once, takes the collision rectangles of the sprite's current frame as its hit
// areas and hands every unit it touches to that unit's damage rules. Every kind of attack object derives from it and
// changes only some of its virtual steps; the attack manager makes, owns, updates and removes them.
//
// The object points at its owner weakly, and nothing holds an attack object back but its manager: a unit carried by
// a storm or stuck to an object points at it weakly too, so an owner and its objects never keep each other alive. An
// object whose owner was freed while it runs (a dead monster's arrow in flight) ends at its next update, hitting
// nothing, without reading the owner.
// A team-skill object has no owner at all: every rule that reads the owner's flags treats them as clear then.
class AttObj : public GameObj {
public:
    static constexpr OBJ_TYPE kObjType = static_cast<OBJ_TYPE>(3);
    static constexpr float kDefaultIntervalCheckTime = 0.1f;
    static constexpr float kFreezeSeconds = 1.0f;
    static constexpr const char* kEarthQuake = "EARTH_QUAKE";

    // What the object plays and tests.
    struct Sprites {
        engine::Ref<Sprite> sprite;     // attSprite or extSprite
        engine::Ref<Sprite> attSprite;  // "att_<mAttAniID>.spr"
        engine::Ref<Sprite> extSprite;  // "att_<mAttAniID2>.spr"; only when mAttAniID2 is not 0
    };
    // Where the object came from.
    struct Source {
        engine::Weak<Model> owner;
        // Whether an owner was given: a team-skill object never has one, any other loses it only when it is freed.
        bool owned = false;
        AttProp attProp;
        DirectedPosition mountPoint;
        bool hasMountPoint = false;
        int attPropId = 0;
        // The owner's attack kind when the object was made (2 is a skill attack).
        int ownerAtkId = 0;
        // The owner's skill ability for a skill attack, else its weapon's passive skill.
        int skillId = 0;
    };
    // What a hit does.
    struct HitRules {
        int attackType = -1;
        int penetration = 0;
        float duration = 0;
        int collSpriteId = 0;
        // The spark of an extra attack; also a copy of mCollAniID, as the attack table has always been read.
        int extCollSpriteId = 0;
        bool extraAttack = false;
        float knockBackDistance = 0;
        bool ultraAttack = false;
        bool effectHit = false;
        int retrieveValue = 0;
    };
    // Timers, placement and the repeat guard of the hit test.
    struct Progress {
        float idleTimer = 0;
        float intervalCheckTime = kDefaultIntervalCheckTime;
        float delay = 0;
        bool fixedPosition = false;
        bool followOwner = false;
        bool pvpHit = false;
        int lastHitFrame = -1;
        int lastHitModelId = 0;
        int lastFrameIndex = -1;
    };

    static engine::Ref<AttObj> create();
    ~AttObj() override;

    // --- set-up --------------------------------------------------------------------------------------------------
    // With no point, at the origin, with the owner's current attack property.
    void initWithModel(Model* owner, const DirectedPosition* mountPoint);
    void initWithModel(Model* owner, const DirectedPosition* mountPoint, bool atPoint, engine::Point point);
    void initWithModel(Model* owner, const DirectedPosition* mountPoint, bool atPoint, engine::Point point,
                       const AttProp& prop);
    // Nothing happens when the owner or the mount point is null.
    virtual void setData(Model* owner, const DirectedPosition* mountPoint, bool atPoint, engine::Point point,
                         const AttProp& prop);
    virtual void initSprite(const AttProp& prop);
    // The sprite "att_<id>.spr", null when it cannot be loaded.
    static engine::Ref<Sprite> attackSprite(int aniId);

    // --- frame ---------------------------------------------------------------------------------------------------
    void update(float dt) override;
    virtual void updatePvp(float dt);
    void draw() override;
    virtual void updateObj(float dt);
    virtual int updateState(float dt);
    virtual int updatePvpState(float dt);
    virtual int doInitAttack();
    virtual int doCollisonCheck();
    virtual int doIdle(float dt);
    virtual int doEnd();
    virtual bool checkActive();
    virtual void updatePosition(float /*dt*/) {}
    virtual void handleMountPoint(float dt);

    // --- hits ----------------------------------------------------------------------------------------------------
    virtual bool checkTile(TileCollisionData& data);
    virtual void collided(const engine::Rect& overlap, Model* unit);
    virtual void checkCollison(Model* unit, const engine::Rect& box, bool& hit);
    virtual bool isPVPAttFinished(bool hit);
    virtual bool checkPosition();
    virtual int doPvpCollisionCheck();
    virtual void pvpCollided(const engine::Rect& overlap, Model* target);
    // Hands the unit to its damage rules; a team-skill object overrides it.
    virtual void hitUnit(Model* unit);
    // Team-skill objects hit every unit but the player's side and have no owner.
    virtual bool isTeamSkillObj() const { return false; }

    // --- settings ------------------------------------------------------------------------------------------------
    virtual void setExtraAttack(bool extra);
    virtual void setIntervalCheckTime(float seconds) { progress_.intervalCheckTime = seconds; }
    using GameObj::setScale;
    virtual void setScale(engine::Point scale);
    virtual void setAcceleration(engine::Point a) { GameObj::setAcceleration(a); }
    virtual void setDelay(float seconds) { progress_.delay = seconds; }
    virtual engine::Rect getBoundingBox();
    virtual engine::Rect getCollisionBox();
    virtual void updateDir();
    virtual void setTargetM(Model* /*target*/) {}
    // Stops the sprite, which ends the object on its next update.
    virtual void inactive();
    virtual void setOwnerAtkId(int id) { source_.ownerAtkId = id; }
    virtual bool shouldMakeFlip() const;
    void setPosition(float x, float y) override;
    using GameObj::setPosition;
    void setVelocity(const engine::Point& v) override { GameObj::setVelocity(v); }
    engine::Rect getCollBoxByOffset(const engine::Rect& offset) override;

    // --- accessors -----------------------------------------------------------------------------------------------
    virtual Sprite* getSprite() const { return sprites_.sprite.get(); }
    virtual void setSprite(Sprite* sprite);
    virtual Sprite* getAttSprite() const { return sprites_.attSprite.get(); }
    virtual void setAttSprite(Sprite* sprite);
    virtual Sprite* getExtSprite() const { return sprites_.extSprite.get(); }
    virtual void setExtSprite(Sprite* sprite);
    virtual Model* getOwner() const { return source_.owner.get(); }
    virtual void setOwner(Model* owner);
    // An owner was given and has been freed since.
    bool isOwnerGone() const { return source_.owned && !source_.owner; }
    virtual const AttProp& getAttProp() const { return source_.attProp; }
    virtual void setAttProp(const AttProp& prop) { source_.attProp = prop; }

    const DirectedPosition* getMountPoint() const { return source_.hasMountPoint ? &source_.mountPoint : nullptr; }
    int getAttPropId() const { return source_.attPropId; }
    // A bare object made for a direct hit names its attack here.
    void setAttPropId(int id) { source_.attPropId = id; }
    int getOwnerAtkId() const { return source_.ownerAtkId; }
    int getSkillId() const { return source_.skillId; }
    int getAttackType() const { return hit_.attackType; }
    int getPenetration() const { return hit_.penetration; }
    float getDuration() const { return hit_.duration; }
    int getCollSpriteId() const { return hit_.collSpriteId; }
    int getExtCollSpriteId() const { return hit_.extCollSpriteId; }
    bool isExtraAttack() const { return hit_.extraAttack; }
    float getKnockBackDistance() const { return hit_.knockBackDistance; }
    void setKnockBackDistance(float distance) { hit_.knockBackDistance = distance; }
    bool isUltraAttack() const { return hit_.ultraAttack; }
    void setUltraAttack(bool ultra) { hit_.ultraAttack = ultra; }
    bool isEffectHit() const { return hit_.effectHit; }
    void setEffectHit(bool hit) { hit_.effectHit = hit; }
    int getRetrieveValue() const { return hit_.retrieveValue; }
    void setRetrieveValue(int value) { hit_.retrieveValue = value; }
    float getIdleTimer() const { return progress_.idleTimer; }
    float getIntervalCheckTime() const { return progress_.intervalCheckTime; }
    float getDelay() const { return progress_.delay; }
    bool isFixedPosition() const { return progress_.fixedPosition; }
    bool isFollowOwner() const { return progress_.followOwner; }
    void setFollowOwner(bool follow) { progress_.followOwner = follow; }
    bool isPvpHit() const { return progress_.pvpHit; }
    int getLastHitFrame() const { return progress_.lastHitFrame; }
    int getLastHitModelId() const { return progress_.lastHitModelId; }

protected:
    AttObj();

    // The attack sprite of mAttAniID and, when that is not 0, the extra sprite of mAttAniID2.
    void loadSprites(const AttProp& prop);
    // The owner's attack kind, and its skill ability for a skill attack or its weapon's passive skill otherwise.
    void takeOwnerKind(Model& owner);
    // Owner's position plus the mount point's offset, x mirrored when the object faces left.
    engine::Point ownerMountPosition() const;
    // The follow-up explosion of the exploding kinds, made at the unit.
    void makeFollowUp(Model* unit);

    // The shared steps of the kinds that move, place or spawn in their own way (AttObjSteps.cpp).
    // Whether the battle is a replayed duel, whose replay keeps its own rules for moving and placing.
    static bool isPvpBattle();
    // The battle map's rectangle, or the design screen's while no map is loaded.
    static engine::Rect mapRect();
    // velocity += acceleration * dt, then position += velocity * dt, through setPosition.
    void stepMotion(float dt);
    // The tile probe where the object stands now; true on a collision with a cell that is not empty.
    bool touchesTile(TileCollisionData& data);
    // A mount point at the map point, truncated to whole points, as objects made at a place use.
    static DirectedPosition mountPointAt(engine::Point at);
    // The burst of an exploding kind where a flight met the ground: an extra object with its own property.
    void burstAt(engine::Point at);
    // Plays the current sprite from frame 0 of its animation index 0, looping or once.
    void playFromStart(bool loop);
    // Advances the current sprite by dt.
    void advanceSprite(float dt);
    // The owner's current target, or null without an owner.
    Model* ownerTarget() const;
    // A uniform draw in [0, 1) of the placement generator (World::random).
    static float uniformDraw();
    // The ground below p: p moved down in half-tile steps until the tile grid reports a collision, at most the map's
    // height (640 without a map) deep; no steps in a replayed duel. The object is put back at p.
    engine::Point getOnGroundPosition(engine::Point p);

    Sprites sprites_;
    Source source_;
    HitRules hit_;
    Progress progress_;
};

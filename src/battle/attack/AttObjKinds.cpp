/*
 * Turns an attack property into attack objects, choosing the class and its settings by attack
 * type. AttObjMgr::addObj settles the property, sends type 40 to addMultiShot and applies a
 * transfiguration, then has makeKind build the object, files it and plays its sound. makeKind
 * deals with extras and plain kinds itself and leaves the others to the makers listed in
 * kindMaker. Most makers configure their object from the owner's current attack, not from the
 * property passed along, so the two can differ. A null result means no single object to hand back,
 * which is not always a failure.
 */
#include "app/sound/GameSound.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/control/CallObj.h"
#include "battle/attack/control/DragCloserObj.h"
#include "battle/attack/control/EffectObj.h"
#include "battle/attack/control/RayObject.h"
#include "battle/attack/control/RetrieveObj.h"
#include "battle/attack/control/TimeStopObj.h"
#include "battle/attack/control/TwineObj.h"
#include "battle/attack/falling/InstantDropObj.h"
#include "battle/attack/falling/LaunchUpObj.h"
#include "battle/attack/falling/RandDropObj.h"
#include "battle/attack/flying/ParallelObj.h"
#include "battle/attack/flying/ProjectileObject.h"
#include "battle/attack/flying/SprintObject.h"
#include "battle/attack/placed/OnEnemyConti.h"
#include "battle/attack/placed/OnEnemyGround.h"
#include "battle/attack/placed/RangeAttObj.h"
#include "battle/attack/storm/CircleRound.h"
#include "battle/attack/storm/SelfAttOjb.h"
#include "battle/attack/storm/StormObject.h"
#include "battle/boss/DragonAttObj.h"
#include "battle/boss/Samurai.h"
#include "battle/boss/VampireObj.h"
#include "battle/boss/WolfAttObj.h"
#include "battle/unit/Model.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"
#include "ui/sprite/Sprite.h"

namespace {

// The vampire boss's bite.
constexpr int kVampireBite = 35;

// What one kind of the table is made from.
struct KindArgs {
    Model* owner;
    // Not null by the time a maker runs; addObj turns null away first.
    const DirectedPosition* mountPoint;
    bool extra;
    engine::Point point;
    // Refers to addObj's local copy, so it is good only while the maker runs and no reference to
    // it may be kept.
    const AttProp& prop;
};
using KindMaker = engine::Ref<AttObj> (*)(const KindArgs&);

// The kinds built on the plain object with nothing to add.
bool isPlainKind(int type) { return type == ATT_TYPE_NORMAL || type == 16 || type == ATT_TYPE_FOLLOW_OWNER; }

// The kinds that make nothing at all.
bool makesNothing(int type) {
    // A transfiguration is listed because its work is done on the owner in addObj, before makeKind
    // is asked for an object.
    return type == 5 || type == 6 || type == 12 || type == 31 || type == EAT_TRANSFIGURATION;
}

// Turns an unsigned speed into a signed one: 200 stays 200 for an owner facing right and becomes
// -200 otherwise.
float facingSpeed(const Model& owner, float speed) { return owner.getDir() == OBJ_DIR_RIGHT ? speed : -speed; }

// Made by a kind's create() and set up with the owner's current attack property.
template <class Kind>
engine::Ref<Kind> setUp(const KindArgs& a) {
    // The result keeps its own type, so a maker can go on to call the setters of that kind.
    engine::Ref<Kind> obj = Kind::create();
    obj->initWithModel(a.owner, a.mountPoint);
    return obj;
}

// Widens the result to AttObj, which gives the function the exact signature KindMaker needs for
// kinds without further settings.
template <class Kind>
engine::Ref<AttObj> plainSetUp(const KindArgs& a) {
    return setUp<Kind>(a);
}

// A projectile of the owner's current property aimed at the owner's target, or along its mount point's angle.
engine::Ref<AttObj> projectile(const KindArgs& a, int mode, bool byAngle) {
    engine::Ref<ProjectileObject> obj = ProjectileObject::createWithModel(a.owner, a.mountPoint);
    if (!obj) return {};
    // May be null when the owner has no near enemy; the projectile is made all the same.
    obj->setTargetM(a.owner->getNearEnemy());
    obj->setMotionMode(mode);
    obj->setSpeed(a.owner->attack().current.mVelocityX);
    obj->setLaunchByAngle(byAngle);
    return obj;
}

// KindMaker is a bare function pointer and cannot carry values, so the mode and the angle flag are
// template arguments and each pair becomes a function of its own. The lambdas in the table capture
// nothing for the same reason.
template <int Mode, bool ByAngle>
engine::Ref<AttObj> projectileKind(const KindArgs& a) {
    return projectile(a, Mode, ByAngle);
}

// The exploding kinds: a projectile (launched by angle for the zombie boss), or, as the extra, the burst at the point.
template <int Mode>
engine::Ref<AttObj> explodingKind(const KindArgs& a) {
    if (!a.extra) return projectile(a, Mode, a.owner->isBossZombie());
    auto obj = AttObj::create();
    obj->initWithModel(a.owner, a.mountPoint, true, a.point);
    return obj;
}

engine::Ref<AttObj> rangeKind(const KindArgs& a) {
    Model* target = a.owner->getNearEnemy();
    // Tested before anything is built: with nobody to aim at there is no object, and addObj then
    // plays no sound.
    if (!target) return {};
    auto obj = setUp<RangeAttObj>(a);
    const AttProp& current = a.owner->attack().current;
    // At least one strike is made, so a penetration of 0 counts as 1. The strikes land at the
    // target's x but on the owner's y.
    obj->setStrikes(std::max(current.mPenetration, 1), {target->getPosition().x, a.owner->getPosition().y},
                    GameSound::instance()->getSoundIDByAniID(current.mAttAniID));
    return obj;
}

engine::Ref<AttObj> sprintKind(const KindArgs& a) {
    auto obj = setUp<SprintObject>(a);
    // Moves along x only; the sign comes from the owner's facing at launch.
    obj->setVelocity({facingSpeed(*a.owner, a.owner->attack().current.mVelocityX), 0});
    return obj;
}

// One maker serves three types: 19 sets neither flag, 41 the single target and 42 the MP flag.
template <bool Single, bool Mp>
engine::Ref<AttObj> retrieveKind(const KindArgs& a) {
    auto obj = setUp<RetrieveObj>(a);
    obj->setSingleTarget(Single);
    obj->setRestoresMp(Mp);
    return obj;
}

engine::Ref<AttObj> stormKind(const KindArgs& a) {
    engine::Ref<StormObject> obj = StormObject::createWithModel(a.owner, a.mountPoint);
    if (!obj) return {};
    // The speed comes from StormObject's own rule rather than straight from mVelocityX, and only
    // the facing sign is added here.
    obj->setVelocity({facingSpeed(*a.owner, StormObject::rollingSpeed(a.owner->attack().current)), 0});
    return obj;
}

template <int Placement>
engine::Ref<AttObj> callKind(const KindArgs& a) {
    auto obj = setUp<CallObj>(a);
    obj->setPlacement(Placement);
    return obj;
}

engine::Ref<AttObj> contiFromOwner(const KindArgs& a) {
    auto obj = setUp<OnEnemyConti>(a);
    Model& owner = *a.owner;
    // Starts at the edge of the sprite on the facing side: at x 300 with a width of 80 that is 340
    // facing right and 260 otherwise. Without a sprite it starts at the owner's own x.
    const float half = owner.getSprite() ? owner.getSprite()->getBoundingBox().size.width / 2 : 0;
    obj->setOwnStartPoint(
        {owner.getPosition().x + (owner.getDir() == OBJ_DIR_RIGHT ? half : -half), owner.getPosition().y});
    return obj;
}

engine::Ref<AttObj> launchUpKind(const KindArgs& a, bool noGravity) {
    auto obj = setUp<LaunchUpObj>(a);
    obj->setNoGravity(noGravity);
    return obj;
}

engine::Ref<AttObj> parallelKind(const KindArgs& a) {
    engine::Ref<ParallelObj> obj = ParallelObj::createWithModel(a.owner, a.mountPoint);
    // A failed creation passes through as an empty reference, which addObj answers with null.
    if (obj) obj->setExplodeOnGround(true);
    return obj;
}

engine::Ref<AttObj> rayKind(const KindArgs& a, bool sweeping) {
    auto obj = setUp<RayObject>(a);
    obj->setSweeping(sweeping);
    return obj;
}

constexpr float kCloseBehind = 300;

engine::Ref<AttObj> dragKind(const KindArgs& a) {
    auto obj = setUp<DragCloserObj>(a);
    // The point lies 300 towards lower x whichever way the owner faces: an owner at 1000 draws
    // units to 700.
    obj->setClosingPoint({a.owner->getPosition().x - kCloseBehind, a.owner->getPosition().y});
    return obj;
}

engine::Ref<AttObj> dragRandomKind(const KindArgs& a) {
    auto obj = setUp<DragCloserObj>(a);
    // The speed field serves as the width of a random spread here: 201 is halved as an integer,
    // giving offsets drawn between -100 and 100.
    const int v = static_cast<int>(a.owner->attack().current.mVelocityX);
    const int dx = World::instance()->random(-v / 2, v / 2);
    const float halfHeight = a.owner->getModelCollisonBox().size.height / 2;
    obj->setClosingPoint({a.owner->getPosition().x + static_cast<float>(dx), a.owner->getPosition().y - halfHeight});
    return obj;
}

engine::Ref<AttObj> randDropKind(const KindArgs& a) {
    auto obj = RandDropObj::create();
    // The one maker that hands the given property to its object; it matters when that property is
    // not the owner's current one.
    obj->initWithModel(a.owner, a.mountPoint, false, {}, a.prop);
    return obj;
}

// The kinds by attack type, the bosses' own among them; a null entry is a plain or a missing kind handled before the
// table.
KindMaker kindMaker(int type) {
    // A new type needs a case here and must not exceed kLastAttackType, or addObj rejects it
    // before the table is reached. The named constants share the switch with plain numbers, so a
    // value used twice will not compile.
    switch (type) {
        case 1:
            return projectileKind<ProjectileObject::MOTION_LINE, false>;
        case 2:
            return [](const KindArgs& a) { return rayKind(a, false); };
        case 3:
            return projectileKind<ProjectileObject::MOTION_LOB, false>;
        case 4:
            return plainSetUp<OnEnemyAttObj>;
        case WolfAttObj::kRushAttackType:
            return plainSetUp<WolfAttObj>;
        case 8:
            return explodingKind<ProjectileObject::MOTION_LINE>;
        case 9:
            return explodingKind<ProjectileObject::MOTION_LOB>;
        case 10:
            return explodingKind<ProjectileObject::MOTION_HIGH_LOB>;
        case 11:
            return rangeKind;
        case 13:
            return projectileKind<ProjectileObject::MOTION_LINE, true>;
        case 14:
            return explodingKind<ProjectileObject::MOTION_LOB>;
        case EAT_BOSS_DRAGON:
            return [](const KindArgs& a) {
                engine::logDebug("new EAT_BOSS_DRAGON!!!");
                return plainSetUp<DragonAttObj>(a);
            };
        case 17:
            return projectileKind<ProjectileObject::MOTION_CURVE, true>;
        case 18:
            return sprintKind;
        case 19:
            return retrieveKind<false, false>;
        case 20:
            return stormKind;
        case 21:
            return callKind<CallObj::PLACE_BESIDE_TARGET>;
        case 22:
            return plainSetUp<TimeStopObj>;
        case 23:
            return plainSetUp<OnEnemyGround>;
        case 24:
            return plainSetUp<OnEnemyConti>;
        case 25:
            return projectileKind<ProjectileObject::MOTION_LEVEL, true>;
        case 26:
            return [](const KindArgs& a) { return launchUpKind(a, false); };
        case 27:
            return [](const KindArgs& a) { return launchUpKind(a, true); };
        case 28:
            return plainSetUp<EffectObj>;
        case 29:
            return parallelKind;
        case 30:
            return [](const KindArgs& a) { return rayKind(a, true); };
        case 32:
            return contiFromOwner;
        case 33:
            return dragKind;
        case 34:
            return randDropKind;
        case kVampireBite:
            return plainSetUp<VampireObj>;
        case 36:
            return plainSetUp<InstantDropObj>;
        case 38:
            return plainSetUp<SelfAttOjb>;
        case 39:
            return plainSetUp<CircleRound>;
        case 41:
            return retrieveKind<true, false>;
        case 42:
            return retrieveKind<false, true>;
        case 43:
            return callKind<CallObj::PLACE_AT_MOUNT>;
        case 44:
            return dragRandomKind;
        case 45:
            return plainSetUp<TwineObj>;
        default:
            return nullptr;
    }
}

}  // namespace

AttObj* AttObjMgr::addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, bool useOwnProp,
                          engine::Point point, const AttProp& given) {
    if (!owner || !mountPoint) return nullptr;
    // A copy, because the given property may be the owner's own current one, and a transfiguration
    // further down works on that owner.
    AttProp prop = given;
    // A Samurai boss swaps in its own special attack here.
    if (const auto* samurai = useOwnProp ? engine::cast<Samurai>(owner) : nullptr) prop = samurai->getSpecialAttProp();
    // Read only after the swap, since the special attack may be of another type.
    const int type = prop.mAttackType;
    if (type > kLastAttackType) return nullptr;
    // Leaves early because each shot files itself and plays its own sound.
    if (type == 40) return addMultiShot(owner, mountPoint, extra, prop);
    // Changes the owner and makes no object, so the call ends in null even when the change
    // succeeded.
    if (type == EAT_TRANSFIGURATION) transfigure(owner, prop);
    engine::Ref<AttObj> obj = makeKind(owner, mountPoint, extra, point, prop);
    if (!obj) return nullptr;
    file(obj, extra, type);
    playAttackSound(prop, extra);
    // The list holds a reference by now, so the bare pointer outlives the local one.
    return obj.get();
}

engine::Ref<AttObj> AttObjMgr::makeKind(Model* owner, const DirectedPosition* mountPoint, bool extra,
                                        engine::Point point, const AttProp& prop) {
    const int type = prop.mAttackType;
    // Types above the last one were refused in addObj; negative ones are refused here.
    if (type < 0 || makesNothing(type)) return nullptr;
    // The burst that follows a hit stands at the given point, whereas the same type without extra
    // launches the projectile from the table.
    const bool explodesHere =
        extra && (type == ATT_TYPE_EXPLODE_1 || type == ATT_TYPE_EXPLODE_2 || type == ATT_TYPE_EXPLODE_3);
    if (explodesHere) {
        auto obj = AttObj::create();
        obj->initWithModel(owner, mountPoint, true, point);
        return obj;
    }
    if (type == ATT_TYPE_SUMMON_PROJECTILE && extra) return makeSummon(owner, mountPoint, point, prop);
    if (isPlainKind(type)) {
        auto obj = AttObj::create();
        obj->initWithModel(owner, mountPoint);
        // Only the size is kept, so -40 gives 40; the side is chosen at the hit, from where unit
        // and owner stand.
        if (type == 16) obj->setKnockBackDistance(std::abs(prop.mVelocityX));
        if (type == ATT_TYPE_FOLLOW_OWNER) obj->setFollowOwner(true);
        return obj;
    }
    if (KindMaker make = kindMaker(type)) return make({owner, mountPoint, extra, point, prop});
    return nullptr;
}

engine::Ref<AttObj> AttObjMgr::makeSummon(Model* owner, const DirectedPosition* mountPoint, engine::Point point,
                                          const AttProp& prop) {
    // The visible object is made first and returned in either case, so it still appears when the
    // monster cannot be made.
    auto obj = AttObj::create();
    obj->initWithModel(owner, mountPoint, true, point);
    World* world = World::instance();
    // The collision animation id doubles as the id of the monster to create.
    engine::Ref<Model> summoned = world->createModel(prop.mCollAniID, point, MODEL_TYPE_MONSTER, 0);
    if (!summoned) {
        engine::log("summoned monster %d is not made", prop.mCollAniID);
        return obj;
    }
    // Camp and summoner are set before the monster joins the world, so it is never listed there on
    // the wrong side.
    summoned->setCamp(owner->getCamp());
    summoned->identity().summonerId = owner->getObjId();
    world->addModel(summoned);
    // Read after the monster has been added: a flying one is made smart only if the counter is
    // then a multiple of 5, such as 20 but not 21.
    if (summoned->canFly() && world->units().nextUnitId % 5 == 0) summoned->makeFlyMonsterSmart();
    return obj;
}

AttObj* AttObjMgr::addMultiShot(Model* owner, const DirectedPosition* mountPoint, bool extra, const AttProp& prop) {
    if (World::instance()->rules().isReplay()) {
        engine::logDebug("如果是pvp战斗则只有一个敌人");
        AttObj* shot = addShotAt(owner, mountPoint, extra, prop, owner->getNearEnemy());
        if (!shot) engine::log("attObj is nil");
        return shot;
    }
    // One projectile at the target and one at each monster drawn at random.
    std::vector<int> targets;
    if (Model* target = owner->getNearEnemy()) targets.push_back(target->getObjId());
    std::vector<int> drawn;
    // The near enemy takes one of the mCount shots: a count of 3 draws 2 more, and a count of 1 or
    // less draws none.
    if (World::instance()->getRandomMonsterByCount(std::max(prop.mCount, 1) - 1, owner, drawn))
        targets.insert(targets.end(), drawn.begin(), drawn.end());
    // Targets are kept as ids and looked up again before each shot, so one that has left the world
    // is skipped.
    for (int id : targets)
        if (Model* target = World::instance()->getModel(id)) addShotAt(owner, mountPoint, extra, prop, target);
    // Null here does not mean failure: there may be several shots, and none is singled out.
    return nullptr;
}

AttObj* AttObjMgr::addShotAt(Model* owner, const DirectedPosition* mountPoint, bool extra, const AttProp& prop,
                             Model* target) {
    // Builds one lobbed shot at the given target. It goes to the pending list, so it is first
    // updated and drawn after the manager's next merge.
    engine::Ref<ProjectileObject> obj = ProjectileObject::createWithModel(owner, mountPoint);
    if (!obj) return nullptr;
    obj->setTargetM(target);
    obj->setMotionMode(ProjectileObject::MOTION_LOB);
    obj->setSpeed(prop.mVelocityX);
    addAttObj(obj.get());
    playAttackSound(prop, extra);
    return obj.get();
}

void AttObjMgr::transfigure(Model* owner, const AttProp& prop) {
    // The attack animation id is read as a monster id for this type.
    const int monsterId = prop.mAttAniID;
    engine::logDebug("EAT_TRANSFIGURATION! mosnterId=%d", monsterId);
    // An id that is not allowed leaves the owner unchanged and is only logged.
    if (!MonsterDataMgr::isLegalPlayerMonsterId(monsterId)) {
        engine::log("illegal monster id=%d", monsterId);
        return;
    }
    owner->handleTransfiguration(monsterId, prop.mDuration);
}

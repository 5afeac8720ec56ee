#include "app/Pending.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

// The kinds built on the plain object with nothing to add.
bool isPlainKind(int type) { return type == ATT_TYPE_NORMAL || type == 16 || type == ATT_TYPE_FOLLOW_OWNER; }

// The kinds that make nothing at all.
bool makesNothing(int type) {
    return type == 5 || type == 6 || type == 12 || type == 31 || type == EAT_TRANSFIGURATION;
}

// The class of each kind whose objects move, place or control in their own way.
const char* kindClass(int type, bool extra) {
    switch (type) {
        case 1:
        case 3:
        case 13:
        case 17:
        case 25:
            return "ProjectileObject::createWithModel";
        case 8:
        case 9:
        case 10:
        case 14:
            return extra ? nullptr : "ProjectileObject::createWithModel";
        case 2:
        case 30:
            return "RayObject::initWithModel";
        case 4:
            return "OnEnemyAttObj::initWithModel";
        case 7:
            return "WolfAttObj::initWithModel";
        case 11:
            return "RangeAttObj::initWithModel";
        case EAT_BOSS_DRAGON:
            return "DragonAttObj::initWithModel";
        case 18:
            return "SprintObject::initWithModel";
        case 19:
        case 41:
        case 42:
            return "RetrieveObj::initWithModel";
        case 20:
            return "StormObject::createWithModel";
        case 21:
        case 43:
            return "CallObj::initWithModel";
        case 22:
            return "TimeStopObj::initWithModel";
        case 23:
            return "OnEnemyGround::initWithModel";
        case 24:
        case 32:
            return "OnEnemyConti::initWithModel";
        case 26:
        case 27:
            return "LaunchUpObj::initWithModel";
        case 28:
            return "EffectObj::initWithModel";
        case 29:
            return "ParallelObj::createWithModel";
        case 33:
        case 44:
            return "DragCloserObj::initWithModel";
        case 34:
            return "RandDropObj::initWithModel";
        case 35:
            return "VampireObj::initWithModel";
        case 36:
            return "InstantDropObj::initWithModel";
        case 38:
            return "SelfAttOjb::initWithModel";
        case 39:
            return "CircleRound::initWithModel";
        case 45:
            return "TwineObj::initWithModel";
        default:
            return nullptr;
    }
}

}  // namespace

AttObj* AttObjMgr::addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, bool useOwnProp,
                          engine::Point point, const AttProp& given) {
    if (!owner || !mountPoint) return nullptr;
    AttProp prop = given;
    // A Samurai boss swaps in its own special attack here.
    if (useOwnProp) pending("Samurai::getSpecialAttProp");
    const int type = prop.mAttackType;
    if (type > kLastAttackType) return nullptr;
    if (type == 40) return addMultiShot(owner, mountPoint, extra, prop);
    if (type == EAT_TRANSFIGURATION) transfigure(owner, prop);
    engine::Ref<AttObj> obj = makeKind(owner, mountPoint, extra, point, prop);
    if (!obj) return nullptr;
    file(obj, extra, type);
    playAttackSound(prop, extra);
    return obj.get();
}

engine::Ref<AttObj> AttObjMgr::makeKind(Model* owner, const DirectedPosition* mountPoint, bool extra,
                                        engine::Point point, const AttProp& prop) {
    const int type = prop.mAttackType;
    if (type < 0 || makesNothing(type)) return nullptr;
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
        if (type == 16) obj->setKnockBackDistance(std::abs(prop.mVelocityX));
        if (type == ATT_TYPE_FOLLOW_OWNER) obj->setFollowOwner(true);
        return obj;
    }
    if (const char* kind = kindClass(type, extra)) pending(kind);
    return nullptr;
}

engine::Ref<AttObj> AttObjMgr::makeSummon(Model* owner, const DirectedPosition* mountPoint, engine::Point point,
                                          const AttProp& prop) {
    auto obj = AttObj::create();
    obj->initWithModel(owner, mountPoint, true, point);
    World* world = World::instance();
    engine::Ref<Model> summoned = world->createModel(prop.mCollAniID, point, MODEL_TYPE_MONSTER, 0);
    if (!summoned) {
        engine::log("summoned monster %d is not made", prop.mCollAniID);
        return obj;
    }
    summoned->setCamp(owner->getCamp());
    summoned->identity().summonerId = owner->getObjId();
    world->addModel(summoned);
    if (summoned->canFly() && world->units().nextUnitId % 5 == 0) summoned->makeFlyMonsterSmart();
    return obj;
}

AttObj* AttObjMgr::addMultiShot(Model* owner, const DirectedPosition* mountPoint, bool extra, const AttProp& prop) {
    // One projectile at the target and one at each monster drawn at random; a replay aims at its one enemy only.
    std::vector<int> targets;
    if (Model* target = owner->getNearEnemy()) targets.push_back(target->getObjId());
    std::vector<int> drawn;
    if (World::instance()->getRandomMonsterByCount(std::max(prop.mCount, 1) - 1, owner, drawn))
        targets.insert(targets.end(), drawn.begin(), drawn.end());
    for (int id : targets) {
        if (!World::instance()->getModel(id)) continue;
        pending("ProjectileObject::createWithModel");
    }
    return nullptr;
}

void AttObjMgr::transfigure(Model* owner, const AttProp& prop) {
    const int monsterId = prop.mAttAniID;
    engine::log("EAT_TRANSFIGURATION! mosnterId=%d", monsterId);
    if (!MonsterDataMgr::isLegalPlayerMonsterId(monsterId)) {
        engine::log("illegal monster id=%d", monsterId);
        return;
    }
    owner->handleTransfiguration(monsterId, prop.mDuration);
}

/*
 * Runs a timer that fires volleys of meteors on behalf of a boss. Each volley sizes itself by the
 * map width, and each meteor is an ordinary projectile with a property built here. The meteors are
 * handed to AttObjMgr's pending list, after which this object no longer tracks them.
 */
#include "battle/attack/boss/WBAttObj.h"

#include <algorithm>

#include "battle/attack/AttObjMgr.h"
#include "battle/attack/flying/ProjectileObject.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr int kMeteorId = 99999;
constexpr int kMeteorRange = 9999;
constexpr float kMeteorFreq = 10.0f, kMeteorDuration = 5.0f;
constexpr int kMeteorAni = 6423, kMeteorSpark = 7017;

}  // namespace

engine::Ref<WBAttObj> WBAttObj::createWithModel(Model* boss) {
    if (!boss) return {};
    engine::Ref<WBAttObj> obj(new WBAttObj());
    AttProp prop;
    prop.mAttackType = 1;
    prop.mPenetration = 0;
    obj->setOwner(boss);
    obj->setDir(boss->getDir());
    obj->setAttProp(prop);
    obj->hit_.attackType = 1;
    obj->hit_.penetration = 0;
    obj->takeOwnerKind(*boss);
    obj->initSprite(prop);
    return obj;
}

void WBAttObj::initSprite(const AttProp& /*prop*/) {
    // One empty sprite fills both slots, so nothing shows although getSprite is not null.
    engine::Ref<Sprite> empty(new Sprite());
    setAttSprite(empty.get());
    setSprite(empty.get());
}

void WBAttObj::updateObj(float dt) {
    engine::logDebug("WBattObj updateObj active =%d", isActive() ? 1 : 0);
    // The timer restarts at the full interval and does not carry the overshoot: with steps of 0.2
    // a volley comes at 0.6 seconds. One update fires at most one volley, however long dt is.
    if (volleyTimer_ <= 0) return;
    volleyTimer_ -= dt;
    if (volleyTimer_ > 0) return;
    fireVolley();
    volleyTimer_ = kVolleyInterval;
}

void WBAttObj::fireVolley() {
    // Whole screens only: a map 2000 wide gives f = 2 and low = 12. The loop below makes at least
    // one attempt even if the draw came out lower.
    const int f = static_cast<int>(World::instance()->getMapSize().width) / kScreenWidth;
    const int low = kVolleyPerScreen * f + kVolleyBase;
    const int n = World::instance()->random(low, low + kVolleySpan);
    engine::logDebug("createSubAttObj count =%d", n);
    for (int i = 0; i < std::max(n, 1); ++i) {
        createSubAttObj();
        engine::logDebug("createSubAttObj !!!!");
    }
}

AttProp WBAttObj::meteorProp(int speed) {
    AttProp p;
    p.mId = kMeteorId;
    p.mAttackType = 1;
    p.mAttackRange = kMeteorRange;
    p.mAttackFreq = kMeteorFreq;
    // The drawn speed travels in mVelocityX; createSubAttObj reads it back for setSpeed.
    p.mVelocityX = static_cast<float>(speed);
    p.mDuration = kMeteorDuration;
    p.mTimes = 0;
    p.mPenetration = 0;
    p.mCount = 1;
    p.mAttAniID = p.mAttAniID2 = kMeteorAni;
    p.mCollAniID = p.mCollAniID2 = kMeteorSpark;
    p.mMp = 1;
    return p;
}

void WBAttObj::createSubAttObj() {
    Model* boss = getOwner();
    Model* target = ownerTarget();
    if (!boss || !target) return;
    World* world = World::instance();
    const engine::Size size = world->getMapSize();
    // Start points reach past the right edge by the map's height, and the effective range set
    // below is widened by the same amount to cover them.
    const int x = world->random(0, static_cast<int>(size.width + size.height));
    const int y = world->random(kLaunchTop, kLaunchBottom);
    const engine::Point at = boss->getPosition();
    const bool right = boss->getDir() == OBJ_DIR_RIGHT;
    DirectedPosition mount;
    // The mount is an offset from the boss, mirrored when it faces left: with the boss at 500 and
    // x at 800 it is 300 facing right and -300 facing left.
    mount.x =
        static_cast<int16_t>(static_cast<int>(right ? static_cast<float>(x) - at.x : at.x - static_cast<float>(x)));
    mount.y = static_cast<int16_t>(static_cast<int>(static_cast<float>(y) - at.y));
    mount.angle = static_cast<int16_t>(right ? kAngleRight : kAngleLeft);
    engine::logDebug("createSubAttObj mp (%d,%d)", mount.x, mount.y);
    const AttProp prop = meteorProp(world->random(kMeteorMinSpeed, kMeteorMaxSpeed));
    engine::Ref<ProjectileObject> meteor = ProjectileObject::createWithModel(boss, &mount, false, {}, prop);
    if (!meteor) return;
    meteor->setOwnerAtkId(CHARACTER_ATTACK_SKILL);
    meteor->setUltraAttack(true);
    meteor->setTargetM(target);
    meteor->setEffectiveRange({0, 0, size.width + size.height, size.height});
    meteor->setMotionMode(ProjectileObject::MOTION_LINE);
    meteor->setSpeed(prop.mVelocityX);
    meteor->setLaunchByAngle(true);
    // Filing it gives the manager its own reference before the local one goes away.
    AttObjMgr::instance().addAttObj(meteor.get());
}

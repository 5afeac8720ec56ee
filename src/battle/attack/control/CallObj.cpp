/*
 * Places a summoning animation and creates monsters when it reaches a summon point, with two
 * fallbacks for animations that have none. doInitAttack fixes the position, handleMountPoint
 * watches the frames, and update catches an attack that ended early. They share called_, which
 * holds back the fallbacks once a call was tried.
 */
#include "battle/attack/control/CallObj.h"

#include <algorithm>

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/SummonerDataMgr.h"
#include "ui/sprite/Sprite.h"

engine::Ref<CallObj> CallObj::create() { return engine::Ref<CallObj>(new CallObj()); }

bool CallObj::isUniqueCall() const {
    const Model* owner = getOwner();
    return owner && owner->isMyPlayer() && owner->getJob() == kUniqueCallJob;
}

int CallObj::doInitAttack() {
    Model* owner = getOwner();
    Model* target = ownerTarget();
    engine::Point at = position_;
    if (placement_ == PLACE_AT_MOUNT) {
        at = ownerMountPosition();
    } else if (target) {
        // Puts the animation on the ground under an airborne target: y 300 and height 40 give 340.
        // A negative height counts as zero.
        const float height = target->getModelHeightFromGround();
        at.y = target->getPosition().y + (height > 0 ? height : 0);
        const float beside = isPvpBattle() ? 0 : kBesideTarget;
        at.x = target->getPosition().x + (getDir() == OBJ_DIR_LEFT ? -beside : beside);
    } else if (owner) {
        // A summoner without a target calls beside itself.
        at = owner->getPosition();
    }
    setPosition(at);
    playFromStart(false);
    return ATT_STATE_CHECK;
}

void CallObj::update(float dt) {
    AttObj::update(dt);
    // The base update runs first because it may end the attack; only an ended attack that has not
    // called yet summons here.
    if (isActive() || called_) return;
    callHelper();
    called_ = true;
}

void CallObj::handleMountPoint(float dt) {
    AttObj::handleMountPoint(dt);
    Sprite* sprite = getSprite();
    if (!sprite) return;
    const int frame = sprite->getCurrentFrameIndex();
    // A lower index means the animation started over, so tracking is reset and this pass calls
    // nothing.
    if (frame < lastFrame_) {
        lastFrame_ = -1;
        return;
    }
    callOnFrame(*sprite, frame);
}

void CallObj::callOnFrame(const Sprite& sprite, int frame) {
    for (int i = 0; i < sprite.getCurrentDirPointCount(); ++i) {
        const DirectedPosition* point = sprite.getCurrentDirPointByIndex(i);
        if (!point || point->type != kSummonPointType) continue;
        callHelper();
        // Set even if callHelper made nothing, so the fallbacks do not try again.
        called_ = true;
    }
    lastFrame_ = frame;
    // This fallback is tested after the points, so a last frame with its own summon point does not
    // call twice.
    if (!called_ && frame == sprite.getCurrentFrameCount() - 1) {
        callHelper();
        called_ = true;
    }
}

engine::Point CallObj::summonPoint() {
    if (getSprite() && getAttSprite()) return position_;
    Model* target = ownerTarget();
    // Without a target the monsters come at the owner.
    const Model* anchor = target ? target : getOwner();
    const engine::Point at = anchor ? anchor->getPosition() : position_;
    // A target at x 500 gives a draw between 300 and 700, cut to a whole number; y stays the
    // target's.
    const float lo = static_cast<float>(static_cast<int>(at.x - kTargetScatter));
    const float hi = static_cast<float>(static_cast<int>(at.x + kTargetScatter));
    return {static_cast<float>(static_cast<int>(lo + uniformDraw() * (hi - lo))), at.y};
}

void CallObj::callHelper() {
    Model* owner = getOwner();
    const AttProp* prop = AttDataMgr::instance().getAttProp(getAttPropId());
    if (!owner || !prop || !calls_) return;
    const engine::Point point = summonPoint();
    if (isUniqueCall()) {
        // The old monsters go before the loop creates new ones; inside or after it, the new set
        // would be killed as well.
        World::instance()->killAllCalledMonster(owner->getObjId());
        engine::logDebug("killAllCalledMonster mid=%d", owner->getObjId());
    }
    const int count = std::max(getAttProp().mCount, 1);
    // For this kind mCollAniID holds the monster id, not a spark. It comes from the stored record,
    // while the count comes from the object's own property and is at least one.
    for (int i = 0; i < count; ++i) summonOne(prop->mCollAniID, point, *prop);
}

void CallObj::summonOne(int monsterId, engine::Point point, const AttProp& prop) {
    Model* owner = getOwner();
    World* world = World::instance();
    engine::Ref<Model> monster = world->createModel(monsterId, point, MODEL_TYPE_MONSTER, 0);
    if (!monster) return;
    monster->setCamp(owner->getCamp());
    monster->identity().summonerId = owner->getObjId();
    if (owner->isOwnMember()) monster->identity().npc = true;
    if (owner->isMyPlayer()) {
        monster->identity().summonedByPlayer = true;
        const SummonerData* data = SummonerDataMgr::instance().getSummonerData(owner->getJob());
        // The summoner's values apply only when its data names this very monster.
        if (data && data->mMonsterId == monsterId) monster->setModelPropWith(data);
    }
    // Each monster draws its own x, so a group spreads out: a point at 500 draws between 400 and
    // 600.
    const int x =
        world->random(static_cast<int>(point.x - kMonsterScatter), static_cast<int>(point.x + kMonsterScatter));
    monster->setPosition(static_cast<float>(x), point.y);
    // A positive duration is both the lifetime and the time without hurt; otherwise the created
    // values stay.
    if (prop.mDuration > 0) {
        monster->vitals().lifeTime = prop.mDuration;
        monster->hurt().noHurtTime = prop.mDuration;
        monster->hurt().hitImmune = true;
    }
    world->addModel(monster.get());
    engine::logDebug("call heper %d %s duration=%f", monsterId, monster->getObjName().c_str(),
                     static_cast<double>(prop.mDuration));
}

/*
 * Runs a chain in which each strike is an object of its own and the shared progress lives in the
 * owner's attackChain. The first strike writes the origin, direction and count there; later ones
 * read them to find their place. startChain therefore has to run before handleSpritePosition.
 */
#include "battle/attack/placed/OnEnemyConti.h"

#include "battle/attack/AttObjMgr.h"
#include "battle/unit/Model.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "ui/sprite/Sprite.h"

engine::Ref<OnEnemyConti> OnEnemyConti::create() { return engine::Ref<OnEnemyConti>(new OnEnemyConti()); }

int OnEnemyConti::doInitAttack() {
    if (!hasOwnerAndTarget()) return ATT_STATE_END;
    playFromStart(false);
    contiCount_ = getAttProp().mTimes;
    if (contiCount_ <= 0) {
        engine::logDebug("OnEnemyConti mContiCount >= 0");
        return ATT_STATE_END;
    }
    // Counts the strikes that follow the first: mTimes = 4 gives 3.
    contiCount_ = getAttProp().mTimes - 1;
    // Only the first strike sets up the chain. If a follow-up did so too, the remaining count
    // would be refilled and the chain would not run out.
    if (!isExtraAttack()) startChain(*getOwner(), *ownerTarget());
    handleSpritePosition();
    setVelocity({getAttProp().mVelocityX, 0});
    return ATT_STATE_CHECK;
}

void OnEnemyConti::startChain(Model& owner, Model& target) {
    Model::AttackChain& chain = owner.attackChain();
    chain.remaining = contiCount_;
    chain.dir = owner.getDir();
    const engine::Point enemy = target.getPosition();
    if (ownStartPoint_ == 1 && startPoint_ != engine::Point()) {
        chain.origin = startPoint_;
    } else {
        chain.origin = enemy;
        // With the target at x = 400 and the owner facing right, the chain starts at 350.
        chain.origin.x += owner.getDir() == OBJ_DIR_LEFT ? kOriginShift : -kOriginShift;
    }
    engine::logDebug("set conti count =%d, mContiDir=%d, mContiOriginal=(%f,%f), enemy=(%f,%f)", chain.remaining,
                     chain.dir, static_cast<double>(chain.origin.x), static_cast<double>(chain.origin.y),
                     static_cast<double>(enemy.x), static_cast<double>(enemy.y));
}

float OnEnemyConti::strikeStep() const {
    const AttProp* record = AttDataMgr::instance().getAttProp(getAttPropId());
    return record ? record->mVelocityX : getAttProp().mVelocityX;
}

void OnEnemyConti::handleSpritePosition() {
    Model* owner = getOwner();
    if (!owner) return;
    const Model::AttackChain& chain = owner->attackChain();
    const engine::Point g = getOnGroundPosition(chain.origin, this);
    // The number of strikes already passed on. With contiCount_ = 3 the first strike has remaining
    // = 3 and k = 0; the next has remaining = 2 and k = 1, so it stands one step further.
    const float k = static_cast<float>(contiCount_ - chain.remaining);
    const float v = strikeStep();
    setPosition(chain.dir == OBJ_DIR_LEFT ? g.x - k * v : g.x + k * v, g.y);
}

void OnEnemyConti::updateObj(float dt) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->update(dt);
    GameObj::setPosition(sprite->getPosition().x, sprite->getPosition().y);
    Model* owner = getOwner();
    const int spawnFrame = owner && owner->isBossIceTitan() ? kIceTitanSpawnFrame : kSpawnFrame;
    const int frame = sprite->getCurrentFrameIndex();
    // A frame can last for several updates; remembering it keeps one strike from making several
    // successors.
    if (frame != spawnFrame || frame == lastSpawnFrame_) return;
    if (owner && owner->attackChain().remaining >= 1) {
        // Lowered before the successor is added, since its place is worked out from this count.
        --owner->attackChain().remaining;
        if (contiCount_ >= 1) AttObjMgr::instance().addObj(owner, getMountPoint(), true);
    }
    lastSpawnFrame_ = frame;
}

bool OnEnemyConti::checkActive() {
    if (!AttObj::checkActive()) return false;
    return getState() == ATT_STATE_INIT || contiCount_ > 0;
}

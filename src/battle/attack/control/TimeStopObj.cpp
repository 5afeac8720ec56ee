/*
 * Holds the owner's enemies still and the scene dark while the duration lasts. initSprite starts
 * the pause at once, update renews it on every active frame, and the frame that finds the duration
 * used up lifts both pause and darkness. If the owner is gone, the release goes by the camp
 * remembered in initSprite, since there is no owner left to pass to the world.
 */
#include "battle/attack/control/TimeStopObj.h"

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ui/sprite/Sprite.h"

engine::Ref<TimeStopObj> TimeStopObj::create() { return engine::Ref<TimeStopObj>(new TimeStopObj()); }

void TimeStopObj::initSprite(const AttProp& prop) {
    loadSprites(prop);
    setSprite(getAttSprite());
    Model* owner = getOwner();
    if (owner) ownerCamp_ = owner->getCamp();
    const engine::Point at = owner ? owner->getPosition() : position_;
    GameObj::setPosition(at.x, at.y);
    if (Sprite* s = getAttSprite()) {
        s->setPosition(at);
        s->setCurrentAnimation(s->getCurrentAnimationID(), true, Sprite::kNoFollowUp);
    }
    if (Sprite* s = getExtSprite()) {
        s->setPosition(at);
        s->setCurrentAnimation(s->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    }
    World::instance()->pauseAllEnemy(true, owner);
    World::instance()->setBlackBackground(true);
    setActive(true);
}

void TimeStopObj::update(float dt) {
    // Once inactive, nothing below runs again, so a finished stop cannot pause or release units a
    // second time.
    if (!isActive()) return;
    if (isOwnerGone()) {
        setActive(false);
        releaseEnemiesOf(ownerCamp_);
        World::instance()->setBlackBackground(false);
        return;
    }
    // The duration is tested before this frame's time is taken off at the end. With 0.03 s left
    // and steps of 0.02 s, two updates still pause and the third releases.
    setActive(getDuration() > 0);
    World* world = World::instance();
    if (isActive()) {
        world->pauseAllEnemy(true, getOwner());
    } else {
        world->pauseAllEnemy(false, getOwner());
        world->setBlackBackground(false);
    }
    if (Sprite* s = getAttSprite()) s->update(dt);
    if (Sprite* s = getExtSprite()) {
        if (Model* owner = getOwner()) s->setPosition(owner->getPosition());
        s->update(dt);
    }
    if (hit_.duration > 0) hit_.duration -= dt;
}

void TimeStopObj::releaseEnemiesOf(int camp) {
    for (const auto& [id, unit] : World::instance()->allModels()) {
        const int other = unit->getCamp();
        // Only the player and monster camps count as opposed; for another camp value nobody is
        // released.
        if ((camp == MODEL_CAMP_PLAYER && other == MODEL_CAMP_MONSTER) ||
            (camp == MODEL_CAMP_MONSTER && other == MODEL_CAMP_PLAYER))
            unit->pauseAni(false);
    }
}

void TimeStopObj::draw() {
    if (!isActive()) return;
    if (Sprite* s = getAttSprite()) s->drawSprite();
    if (Sprite* s = getExtSprite()) s->drawSprite();
}

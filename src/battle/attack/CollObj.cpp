/*
 * Plays one hit animation at a fixed point and then turns itself inactive, which tells the owning
 * list to drop it. The constructor starts the animation unlooped, and each update advances it and
 * posts the shakes of a newly reached frame.
 */
#include "battle/attack/CollObj.h"

#include <string>

#include "battle/attack/EarthQuake.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

engine::Ref<CollObj> CollObj::create(Model* attacker, Model* defender, int dir, engine::Point point, int collSpriteId) {
    return engine::Ref<CollObj>(new CollObj(attacker, defender, dir, point, collSpriteId));
}

CollObj::CollObj(Model* attacker, Model* defender, int dir, engine::Point point, int collSpriteId)
    : attacker_(attacker), defender_(defender) {
    // A missing unit is only logged; the spark is still made, since neither pointer is followed
    // here.
    if (!attacker || !defender) engine::log("init collision obj, attacker or defender is nil");
    setActive(true);
    setPosition(point);
    velocity_ = {};
    acceleration_ = {};
    sprite_ = Sprite::createWithFile("col_" + std::to_string(collSpriteId) + ".spr");
    // A spark without a sprite is still active here and ends at its first update.
    if (!sprite_) return;
    sprite_->setCurrentAnimationIndex(0, 0, false);
    sprite_->setCurrentAnimation(sprite_->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    sprite_->setPosition(point);
    if (dir == OBJ_DIR_LEFT) sprite_->setFlipX(true);
}

CollObj::~CollObj() = default;

void CollObj::update(float dt) {
    if (!sprite_ || sprite_->getState() == Sprite::State::kStopped) {
        setActive(false);
        return;
    }
    sprite_->update(dt);
    // Comparing frame indices keeps a frame that lasts several updates from shaking the screen
    // again.
    if (sprite_->getCurrentFrameIndex() != lastFrameIndex_) {
        lastFrameIndex_ = sprite_->getCurrentFrameIndex();
        postEarthQuakes(sprite_.get());
    }
}

void CollObj::draw(bool useCamera) {
    if (sprite_) sprite_->drawSprite(sprite_->getPosition(), useCamera);
}

/*
 * Keeps a hitting sprite on its owner's mount point until its time runs out. initSprite loads the
 * pictures, doInitAttack places the object and starts the animation, then updateObj moves it along
 * and uses up hit_.duration, which checkActive reads. The null checks let a missing sprite file
 * pass, but checkActive then ends the attack at once.
 */
#include "battle/boss/WolfAttObj.h"

#include <string>

#include "battle/attack/CollObjMgr.h"
#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

namespace {

// The rush plays the second animation of its file, from its second frame; a file of one animation plays that one.
constexpr int kRushAnimationIndex = 1;

engine::Ref<Sprite> rushSprite(int aniId, bool mirrored) {
    engine::Ref<Sprite> sprite = Sprite::createWithFile("att_" + std::to_string(aniId) + ".spr");
    if (!sprite) return nullptr;
    sprite->setCurrentAnimationIndex(kRushAnimationIndex);
    if (!sprite->getCurrentAnimation()) sprite->setCurrentAnimationIndex(0);
    sprite->nextFrame();
    sprite->setFlipX(mirrored);
    return sprite;
}

}  // namespace

void WolfAttObj::initSprite(const AttProp& prop) {
    const bool mirrored =
        getDir() == OBJ_DIR_LEFT && (hit_.attackType == kRushAttackType || hit_.attackType == ATT_TYPE_NORMAL);
    setSprite(rushSprite(prop.mAttAniID, mirrored));
    setAttSprite(rushSprite(prop.mAttAniID, mirrored));
    // collided reads this flag: cleared, it selects collSpriteId instead of extCollSpriteId.
    hit_.extraAttack = false;
}

void WolfAttObj::stickToOwner() {
    const engine::Point at = ownerMountPosition();
    GameObj::setPosition(at.x, at.y);
    // The sprite has a position of its own, so moving the object alone would leave the picture
    // behind.
    if (Sprite* sprite = getSprite()) sprite->setPosition(at);
}

int WolfAttObj::doInitAttack() {
    stickToOwner();
    if (Sprite* sprite = getSprite())
        sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), true, Sprite::kNoFollowUp);
    return ATT_STATE_CHECK;
}

void WolfAttObj::updateObj(float dt) {
    hit_.duration -= dt;
    stickToOwner();
    if (Sprite* sprite = getSprite()) sprite->update(dt);
}

bool WolfAttObj::checkActive() {
    Model* owner = getOwner();
    if (owner && owner->isDie()) return false;
    Sprite* sprite = getSprite();
    // The time left must be above zero: 1.0 s at 0.25 s a frame ends on the fourth update.
    return sprite && sprite->getState() != Sprite::State::kStopped && hit_.duration > 0;
}

void WolfAttObj::collided(const engine::Rect& overlap, Model* unit) {
    if (!unit) return;
    unit->underAttack(this);
    CollObjMgr::instance().addObj(getOwner(), unit, getDir(), {overlap.midX(), overlap.midY()},
                                  hit_.extraAttack ? hit_.extCollSpriteId : hit_.collSpriteId);
}

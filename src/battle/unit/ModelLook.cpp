// The unit's effect sprites, the rectangles read from its body, and the body made from job and equipment.

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "battle/unit/Model.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "player/PlayerInfo.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr const char* kLevelUpFile = "att_6493.spr";
constexpr const char* kReviveFile = "att_6491.spr";
constexpr const char* kRecoverFile = "att_6492.spr";
constexpr const char* kAppearFile = "att_1004.spr";
// The number in the file name: playTeamSkillEffect builds att_1614.spr from it.
constexpr int kTeamSkillEffect = 1614;

// A loaded effect sprite that waits stopped until it is played.
engine::Ref<Sprite> stoppedSprite(const char* file) {
    engine::Ref<Sprite> sprite = Sprite::createWithFile(file);
    // A file that cannot be loaded gives a null Ref, which is passed on; the code that plays and
    // draws these sprites checks for it.
    if (sprite) sprite->setState(Sprite::State::kStopped);
    return sprite;
}

// Starts one pass of an effect sprite at a point.
void playOnce(Sprite* sprite, const engine::Point& at) {
    sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    sprite->setPosition(at);
    sprite->setVisible(true);
}

// A flash still playing is left alone, so quick attacks do not keep throwing it back to its first
// frame.
void playAttackFlash(Sprite* sprite, const engine::Point& at) {
    if (sprite && sprite->getState() != Sprite::State::kPlaying) playOnce(sprite, at);
}

// Restarts the effect even if it is playing. No position is set, because drawPlayerEffect places
// the sprite when it draws.
void playInPlace(Sprite* sprite) {
    if (!sprite) return;
    sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    sprite->setVisible(true);
}

void advanceWhilePlaying(Sprite* sprite, float dt) {
    if (sprite && sprite->getState() == Sprite::State::kPlaying) sprite->update(dt);
}

// Takes the rectangle by value, so the caller's own copy stays where it was.
engine::Rect movedBy(engine::Rect r, const engine::Point& by) {
    r.origin.x += by.x;
    r.origin.y += by.y;
    return r;
}

}  // namespace

// --- attack flashes and player effects --------------------------------------------------------------------------

void Model::playExtraSprite() { playAttackFlash(effects_.extra, position_); }
void Model::playPowerSprite() { playAttackFlash(effects_.power, position_); }
void Model::playExtraSpriteM() { playAttackFlash(effects_.extraMonster, position_); }
void Model::playPowerSpriteM() { playAttackFlash(effects_.powerMonster, position_); }

// Advances the attack flashes whatever their state, unlike updatePlayerEffect, which skips those
// not playing.
void Model::updateExtraSprite(float dt) {
    for (Sprite* sprite : {effects_.extra.get(), effects_.extraMonster.get(), effects_.power.get()})
        if (sprite) sprite->update(dt);
    if (effects_.powerMonster) effects_.powerMonster->update(dt);
}

void Model::initPlayerEffect() {
    effects_.levelUp = stoppedSprite(kLevelUpFile);
    effects_.revive = stoppedSprite(kReviveFile);
    effects_.recover = stoppedSprite(kRecoverFile);
}

void Model::playLevelUpSpr() { playInPlace(effects_.levelUp); }
void Model::playReviveSpr() { playInPlace(effects_.revive); }
void Model::playRecoverSpr() { playInPlace(effects_.recover); }

void Model::updatePlayerEffect(float dt) {
    for (Sprite* sprite : {effects_.levelUp.get(), effects_.revive.get(), effects_.recover.get()})
        advanceWhilePlaying(sprite, dt);
}

void Model::drawPlayerEffect(const engine::Point& scale) {
    for (Sprite* sprite : {effects_.levelUp.get(), effects_.revive.get(), effects_.recover.get()}) {
        if (!sprite || sprite->getState() != Sprite::State::kPlaying) continue;
        sprite->setScale(scale.x, scale.y);
        // Set at each draw, so the effect follows a unit that moves while it plays. The scale is
        // renewed here for the same reason.
        sprite->setPosition(position_);
        sprite->drawSprite();
    }
}

bool Model::shouldInitAppearSprite() { return identity_.type != MODEL_TYPE_NPC; }

// The sprite gets its place here, once; playAppearSpr does not move it.
void Model::initAppearSprite() {
    effects_.appear = stoppedSprite(kAppearFile);
    if (effects_.appear) effects_.appear->setPosition(position_);
}

void Model::playAppearSpr() {
    if (!effects_.appear) return;
    Sprite& appear = *effects_.appear;
    // The frame is saved and put back because starting the animation would otherwise begin it from
    // its first frame.
    const int frame = appear.getCurrentFrameIndex();
    appear.setCurrentAnimation(appear.getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    appear.setCurrentFrameIndex(frame);
}

void Model::playTeamSkillEffect() {
    // Loaded on first use and then kept. If loading fails the pointer stays null, and the next
    // call tries again.
    if (!effects_.teamSkill) {
        char file[32];
        std::snprintf(file, sizeof file, "att_%d.spr", kTeamSkillEffect);
        effects_.teamSkill = Sprite::createWithFile(file);
    }
    // Unlike the attack flashes, this starts over even when it is still playing.
    if (effects_.teamSkill) playOnce(effects_.teamSkill, position_);
}

// Scales the body only; the player effects get their scale in drawPlayerEffect.
void Model::setScale(const engine::Point& scale) {
    if (sprite_) sprite_->setScale(scale.x, scale.y);
}

// --- rectangles -------------------------------------------------------------------------------------------------

engine::Rect Model::getModelCollisonBox() {
    // Filled by the first successful read and then returned as it is. Its origin is therefore
    // where the sprite stood at that time; the callers here, getModelSize and addNumObj, need just
    // the size. For the present place use getModelAbsoluteCollisionBox.
    engine::Rect& cached = life_.collBoxCache;
    // A size of 0 both ways means not filled yet.
    if (std::abs(cached.size.width) > DBL_EPSILON || std::abs(cached.size.height) > DBL_EPSILON) return cached;
    engine::Rect box;
    // A failed read is not stored, so a later call can still fill the cache once a body is there.
    if (!sprite_ || !sprite_->getAnimation(0, box)) return {};
    cached = movedBy(box, sprite_->getPosition());
    return cached;
}

// Reads the box anew on each call, so it follows the sprite.
engine::Rect Model::getModelAbsoluteCollisionBox() {
    engine::Rect box;
    if (!sprite_ || !sprite_->getAnimation(0, box)) return {};
    return movedBy(box, sprite_->getPosition());
}

engine::Rect Model::getCollisionBoxInMap() {
    // Takes the collision of the frame now showing, not a fixed animation, and moves it by the
    // unit's position instead of the sprite's. Many frames may have none, which gives an empty
    // rectangle.
    const CollisionRect* box = sprite_ ? sprite_->getCurrentCollision(0) : nullptr;
    if (box == nullptr) return {};
    return movedBy(box->getRect(), position_);
}

engine::Point Model::getModelEffAniPosition(const engine::Rect& box) const {
    // y grows downward, so the point lies one box height above the feet: y 400 with a height of 90
    // gives 310.
    return {position_.x, position_.y - box.size.height};
}

bool Model::isAnimationExist(int ani) { return sprite_ && sprite_->isAnimationIDExist(ani); }

// --- the body by job and equipment ------------------------------------------------------------------------------

void Model::refreshEquipSprite(const Icon& icon) {
    // Only a ModelSprite can change its look by icon. The cast gives null for another kind of
    // sprite and for no sprite at all, and the call then does nothing.
    if (auto* body = dynamic_cast<ModelSprite*>(sprite_.get())) body->updateSprite(icon);
}

void Model::addDefaultEquip(PlayerInfo* info) {
    if (info == nullptr) {
        engine::log("addDefaultEquip:info is nil");
        return;
    }
    engine::Ref<Equip> equip = Equip::create();
    equip->refreshEquipBy(info);
    setEquip(equip.get());
}

// A null item is refused before its id is read; the rest is decided by the item id and the unit's
// job.
bool Model::canEquip(Item* item) { return item != nullptr && World::instance()->canEquip(item->itemId, identity_.job); }

// Swaps in the body npc_<id>.spr, so 12 loads npc_12.spr. On failure it returns false and the old
// body stays.
bool Model::setModelAniID(int aniId) {
    char file[32];
    std::snprintf(file, sizeof file, "npc_%d.spr", aniId);
    engine::Ref<ModelSprite> body = ModelSprite::createWithFile(file);
    if (!body) {
        engine::log("setModelAniID error, spr is nil, aniID=%d", aniId);
        return false;
    }
    // The new body is set to its first animation before it becomes the unit's sprite.
    body->setCurrentAnimationIndex(0);
    sprite_ = body.get();
    return true;
}

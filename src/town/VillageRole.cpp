/*
 * Places a town role's sprite, shadow and boxes at its map position, passing moves and turns on to
 * the sprite, and copes with a role that has no sprite or shadow yet.
 */
#include "town/VillageRole.h"

#include "app/common/GameCommon.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/view/ViewHelper.h"

VillageRole::VillageRole() { engine::logDebug("VillageRole!!!!"); }

VillageRole::~VillageRole() = default;

engine::Ref<engine::Texture> VillageRole::loadShadow() {
    return ViewHelper::createTextureWithFile(GameCommon::getCcbResroucePath("other", "shadow.png"));
}

AABBox2 VillageRole::getModelStaticBoundingBox() {
    if (!sprite_) return {};
    const engine::Rect& box = sprite_->getBoundingBox();
    // The sprite's box is relative to the feet, so the position is added to get map coordinates.
    const float x = position_.x + box.origin.x;
    const float y = position_.y + box.origin.y;
    return {x, y, x + box.size.width, y + box.size.height};
}

void VillageRole::changeAni(int id) {
    // Without this test, a call on every frame would restart the loop at its first frame.
    if (id == curAniId_) return;
    curAniId_ = id;
    if (sprite_) sprite_->setCurrentAnimation(id, true, Sprite::kNoFollowUp);
}

void VillageRole::draw() {
    if (!shadowTex_) return;
    const engine::Point at = Camera::instance().toDraw(position_);
    BatchRenderer& batch = BatchRenderer::instance();
    batch.renderImage(shadowTex_.get(), at.x, at.y, kShadowScale, kShadowScale, 0, 1.0f);
    // Flushes the queued shadow now, so that what the caller draws next lands on top of it.
    batch.drawQuads();
}

void VillageRole::setDir(int dir) {
    GameObj::setDir(dir);
    if (sprite_) sprite_->setFlipX(dir == OBJ_DIR_LEFT);
}

void VillageRole::setPosition(float x, float y) {
    GameObj::setPosition(x, y);
    if (sprite_) sprite_->setPosition(x, y);
}

void VillageRole::setScale(const engine::Point& scale) {
    if (sprite_) sprite_->setScale(scale.x, scale.y);
}

bool VillageRole::getModelBoundingBox(engine::Rect& rect) const {
    if (!sprite_) return false;
    // Animation 0 is the stand animation, so the box does not change with the current one.
    const bool found = sprite_->getAnimation(0, rect);
    rect.origin.x += position_.x;
    rect.origin.y += position_.y;
    return found;
}

/*
 * Draws a track tile as up to two stacked pictures, with textures looked up by name through the
 * layer.
 */
#include "minigame/PointObj.h"

#include "minigame/RunningsGLLayer.h"
#include "ui/batch/BatchRenderer.h"

namespace {

void drawAt(engine::Texture* texture, engine::Point corner) {
    if (!texture) return;
    // The renderer takes the top-left corner, so the height is added: y 100 and height 80 give
    // 180.
    BatchRenderer::instance().renderImageTopLeft(texture, corner.x, corner.y + texture->getContentSize().height);
}

}  // namespace

engine::Ref<PointObj> PointObj::initWith(RunningsGLLayer* layer) {
    engine::Ref<PointObj> point = engine::make<PointObj>();
    point->layer_ = layer;
    return point;
}

void PointObj::draw() {
    if (!layer_) return;
    if (!bottomImage.empty()) drawAt(layer_->getTexture(bottomImage), position);
    if (!topImage.empty()) drawAt(layer_->getTexture(topImage), position);
}

/*
 * Places one picture of a map layer by grid cell and draws it, shifted sideways for parallax, when
 * it falls inside the view.
 */
#include "battle/map/MiddleTexture.h"

#include "battle/map/MapTextureMgr.h"
#include "battle/map/TileMap.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"

bool MiddleTexture::initWithName(const std::string& fragmentName, int column, int row, int layer) {
    textureName_ = fragmentName + ".png";
    texture_ = MapTextureMgr::instance().getMapTexture(textureName_.c_str());
    left_ = column * TileMap::kTileSize;
    // Map y grows downwards, so the lower edge of row 2 is 3 × 48 = 144.
    bottom_ = (row + 1) * TileMap::kTileSize;
    layer_ = layer;
    return true;
}

void MiddleTexture::draw(const engine::Rect& visibleRect, float offset, float opacity) {
    if (!texture_) {
        engine::log("draw: middle texture is NULL %s", textureName_.c_str());
        return;
    }
    const engine::Size size = texture_->getContentSize();
    // The picture's height is subtracted to get its top edge, and both coordinates are cut to
    // whole units; the offset moves x only.
    const engine::Rect rect(static_cast<float>(static_cast<int>(static_cast<float>(left_) + offset)),
                            static_cast<float>(static_cast<int>(static_cast<float>(bottom_) - size.height)), size.width,
                            size.height);
    if (!rect.intersects(visibleRect)) return;
    const engine::Point at = Camera::instance().mapToDraw(rect.origin);
    BatchRenderer::instance().renderImageTopLeft(texture_, at.x, at.y, 1, 1, 0, opacity);
}

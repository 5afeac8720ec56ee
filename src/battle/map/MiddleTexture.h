#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "render/Texture.h"

// One middle picture placed on a grid cell: it stands on the cell's bottom edge with its left edge on the cell's.
class MiddleTexture : public engine::Object {
public:
    bool initWithName(const std::string& fragmentName, int column, int row, int layer);
    // Draws when its rectangle, shifted by the parallax offset, meets the visible rectangle.
    void draw(const engine::Rect& visibleRect, float offset, float opacity);

    const std::string& getTextureName() const { return textureName_; }
    engine::Texture* getTexture() const { return texture_; }
    int getLeft() const { return left_; }
    int getBottom() const { return bottom_; }
    int getLayer() const { return layer_; }

private:
    std::string textureName_;
    engine::Ref<engine::Texture> texture_;
    int left_ = 0;
    int bottom_ = 0;
    int layer_ = 0;
};

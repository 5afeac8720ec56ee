#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

class Texture;

// A named region of a texture: the rectangle in texture pixels (y from the top), the size the region stands for
// before trimming and the offset of the trimmed region's centre from the untrimmed centre.
class SpriteFrame : public Object {
public:
    static Ref<SpriteFrame> create(Texture* texture, const Rect& rect);
    static Ref<SpriteFrame> create(Texture* texture, const Rect& rect, const Size& originalSize, const Point& offset);
    // Through the texture cache; null, logged, when the picture cannot be loaded.
    static Ref<SpriteFrame> create(const std::string& path, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const Point& getOffset() const { return offset_; }

    SpriteFrame(Texture* texture, const Rect& rect, const Size& originalSize, const Point& offset);

private:
    Ref<Texture> texture_;
    Rect rect_;
    Size originalSize_;
    Point offset_;
};

}  // namespace engine

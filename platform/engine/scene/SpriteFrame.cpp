/*
 * Builds immutable descriptions of texture regions; every factory comes down to the four-argument
 * create, which refuses a null texture, so a frame made there has one.
 */
#include "scene/SpriteFrame.h"

#include "render/Texture.h"
#include "render/TextureCache.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, rect.size, Point());
}

Ref<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect, const Size& originalSize,
                                     const Point& offset) {
    if (!texture) return nullptr;
    return make<SpriteFrame>(texture, rect, originalSize, offset);
}

Ref<SpriteFrame> SpriteFrame::create(const std::string& path, const Rect& rect) {
    // A failed load gives a null texture, which passes through the shorter create and comes out as
    // a null frame.
    return create(TextureCache::instance().addImage(path), rect);
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, const Size& originalSize, const Point& offset)
    : texture_(texture), rect_(rect), originalSize_(originalSize), offset_(offset) {}

}  // namespace engine

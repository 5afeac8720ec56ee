/*
 * Loads pictures into textures and puts them on new or existing sprites. There are three ways to a
 * texture: decoding a file directly, asking the texture cache by path, and reading through
 * RandomReaderMgr, with or without the cache's store of art images. A failed load is logged and
 * gives null or leaves the sprite as it was. The functions that add an image to a node build the
 * sprite through the creating functions and differ in the source and the anchor.
 */
#include <algorithm>

#include "app/archive/RandomReaderMgr.h"
#include "app/common/GameCommon.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr int kMaxStars = 6;
constexpr const char* kStarFolder = "item";

// Looks in the cache first and stores what it had to read, so a later call finds it there while
// the cache keeps it. A failed read is not stored, and the next call tries again. logCache affects
// only the debug lines.
engine::Ref<engine::Texture> artTexture(const std::string& path, bool logCache) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    if (engine::Texture* cached = cache.getArtImage(path)) {
        if (logCache) engine::logDebug("get art image");
        return cached;
    }
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(path.c_str());
    if (!texture) return nullptr;
    cache.addArtImage(path, texture);
    if (logCache) engine::logDebug("add art image");
    return texture;
}

// The rect is set along with the texture because the sprite would otherwise keep the one of its
// former picture: a rect of 64 x 64 shows just a corner of a 128 x 128 texture. The texture must
// not be null.
void giveTexture(engine::Sprite* sprite, engine::Texture* texture) {
    sprite->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

// Accepts a null sprite, so callers can hand over the result of a failed load unchecked and pass
// the null on.
engine::Sprite* addSprite(engine::Node* node, engine::Ref<engine::Sprite> sprite, const engine::Point& anchor,
                          const engine::Point& position) {
    if (!node || !sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    node->addChild(sprite);
    return sprite;
}

}  // namespace

// Does not use the texture cache: each call reads and decodes the file again. An unreadable file
// becomes a null image, so the one check at the end covers both reading and decoding.
engine::Ref<engine::Texture> ViewHelper::createTextureWithFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::instance().getFileData(path);
    engine::Ref<engine::Image> image = bytes ? engine::Image::createWithBytes(*bytes, path) : nullptr;
    engine::Ref<engine::Texture> texture = engine::Texture::adopt(std::move(image));
    if (!texture) engine::logError("read file fail. %s", path.c_str());
    return texture;
}

engine::Ref<engine::Sprite> ViewHelper::createSpriteWithFile(const std::string& path) {
    engine::Ref<engine::Texture> texture = createTextureWithFile(path);
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

engine::Ref<engine::Sprite> ViewHelper::createSpriteWithFileUsingRandomReader(const std::string& path) {
    engine::Ref<engine::Texture> texture = artTexture(path, true);
    if (!texture) {
        engine::logError("error path = %s", path.c_str());
        return nullptr;
    }
    return engine::Sprite::createWithTexture(texture);
}

void ViewHelper::setSpriteTexture(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return engine::logError("setSpriteTexture error sprite is null");
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) return engine::logError("setSpriteTexture error file = %s", path.c_str());
    giveTexture(sprite, texture);
}

// Reads through the reader on every call and neither asks nor fills the cache, unlike
// setSpriteTextureUsingRandomReader.
void ViewHelper::setSpriteTextureUsingReader(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return engine::logError("setSpriteTexture error sprite is null");
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(path.c_str());
    if (!texture) return engine::logError("setSpriteTexture error file = %s", path.c_str());
    giveTexture(sprite, texture);
}

void ViewHelper::setSpriteTextureUsingRandomReader(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return engine::logError("setSpriteTexture error sprite is null");
    engine::Ref<engine::Texture> texture = artTexture(path, false);
    if (!texture) {
        return engine::logError("readArtTexture fail %s %s", path.c_str(), "setSpriteTextureUsingRandomReader");
    }
    giveTexture(sprite, texture);
}

// The anchor (0, 1) puts the picture's top left corner at the position. An empty name counts as no
// picture and returns null without an error line.
engine::Sprite* ViewHelper::addImageTo(engine::Node* node, const std::string& picture, const engine::Point& position) {
    if (!node || picture.empty()) return nullptr;
    return addSprite(node, createSpriteWithFile(picture), engine::Point(0, 1), position);
}

engine::Sprite* ViewHelper::addImageToCenter(engine::Node* node, const std::string& picture,
                                             const engine::Point& position) {
    if (!node || picture.empty()) return nullptr;
    return addSprite(node, createSpriteWithFile(picture), engine::Point(0.5f, 0.5f), position);
}

engine::Sprite* ViewHelper::addImageToUsingRandomReader(engine::Node* node, const std::string& picture,
                                                        const engine::Point& position) {
    if (!node || picture.empty()) return nullptr;
    return addSprite(node, createSpriteWithFileUsingRandomReader(picture), engine::Point(0, 1), position);
}

// Zero stars add nothing, and counts above 6 show the picture for 6: 9 stars load up_number6.png.
// The picture is centred on the node's content size, so that size has to be set before the call.
void ViewHelper::addItemStarView(int stars, engine::Node* node) {
    if (stars == 0) {
        engine::logDebug("============ star = %d", stars);
        return;
    }
    stars = std::min(stars, kMaxStars);
    engine::logDebug("============ star = %d", stars);
    if (!node) return;
    const std::string file = "up_number" + std::to_string(stars) + ".png";
    const engine::Size size = node->getContentSize();
    addImageToCenter(node, GameCommon::getCcbResroucePath(kStarFolder, file.c_str()),
                     engine::Point(size.width / 2, size.height / 2));
}

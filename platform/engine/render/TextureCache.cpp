/*
 * Loads picture files into textures shared by path. addImage() answers from the table when it can,
 * and otherwise reads, decodes and adopts the picture; a failure stores nothing, so the next call
 * tries the file again. The first use of the instance also registers it with the director, whose
 * purge and context reload then reach the textures through hooks.
 */
#include "render/TextureCache.h"

#include <optional>

#include "core/Log.h"
#include "core/Missing.h"
#include "io/FileUtils.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/SpriteFrameCache.h"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxPictureBytes = 64 * 1024 * 1024;

// Pictures already reported: a screen asks for its pictures each time it opens.
MissingNames& missingPictures() {
    static MissingNames names;
    return names;
}

}  // namespace

std::vector<uint8_t> readPictureFile(const std::string& path) {
    FileUtils& files = FileUtils::instance();
    // The size is checked before the read, so an oversized file is not loaded just to be refused.
    if (files.getFileSize(path) > kMaxPictureBytes) {
        logError("[Engine]TextureCache: %s is too large for a picture", path.c_str());
        return {};
    }
    std::optional<std::vector<uint8_t>> bytes = files.getFileData(path);
    // Missing, oversized and zero-length files all come back as an empty vector, which addImage()
    // treats as one failure.
    return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    Director& director = Director::instance();
    // Frames hold textures, so unused frames go first.
    director.purgeHooks().add([this] {
        SpriteFrameCache::instance().removeUnusedSpriteFrames();
        removeUnusedTextures();
    });
    director.contextReloadHooks().add([] { gl::contextLost(); });
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* cached = textureForKey(path)) return cached;
    const std::vector<uint8_t> bytes = readPictureFile(path);
    if (bytes.empty()) {
        if (path.empty()) {
            logError("[Engine]TextureCache: no picture named");
        } else if (missingPictures().first(path)) {
            logMissing("%s", path.c_str());
        }
        return nullptr;
    }
    // The decoded picture is passed straight on without keeping a reference here, so adopt() can
    // take its pixels instead of copying them. A picture that fails to decode gives a null
    // texture.
    Ref<Texture> texture = Texture::adopt(Image::createWithBytes(bytes, path));
    // The caller gets a plain pointer and must hold a Ref to keep the texture past a purge.
    return texture ? (textures_[path] = texture).get() : nullptr;
}

Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture* cached = textureForKey(key)) return cached;
    Ref<Texture> texture = Texture::create(image);
    if (!texture) return nullptr;
    return (textures_[key] = texture).get();
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    const auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(const Texture* texture) {
    // One texture may sit under several keys, and all of them go.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the table's own reference. A texture that is also in the art table counts at
    // least 2 and stays.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    missingPictures().clear();
    artImages_.clear();
}

Texture* TextureCache::getArtImage(const std::string& path) const {
    const auto it = artImages_.find(path);
    return it == artImages_.end() ? nullptr : it->second.get();
}

void TextureCache::addArtImage(const std::string& path, Texture* texture) {
    // A null texture is ignored and leaves an earlier entry in place.
    if (texture) artImages_[path] = texture;
}

void TextureCache::removeArtImage(const std::string& path) { artImages_.erase(path); }

// The Texture objects and pointers to them stay valid; each one uploads again when name() or
// bind() next finds its generation out of date.
void TextureCache::reloadAllTextures() { gl::contextLost(); }

}  // namespace engine

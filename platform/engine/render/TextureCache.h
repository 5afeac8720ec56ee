#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace engine {

class Image;
class Texture;

// Textures by path, loaded once and shared. Beside its own table it keeps a table of archive pictures keyed by their
// archive path: the game decodes those itself and stores them here, and they stay until removed by name or by
// removeAllTextures(), since purging unused textures must not make the game decode an archive picture again. The
// director's purge of cached data drops unused sprite frames and textures; its context reload rebuilds them.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture of the picture file; null when it is missing or malformed. A picture that cannot be read logs
    // "[Missing] <path>" the first time it is asked for (again after removeAllTextures()).
    Texture* addImage(const std::string& path);
    // Caches a decoded picture under the key (a key already present answers its texture).
    Texture* addImage(const Image* image, const std::string& key);
    Texture* textureForKey(const std::string& path) const;
    void removeTexture(const Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops the textures of the path table that nothing else holds.
    void removeUnusedTextures();
    // Empties both tables.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    Texture* getArtImage(const std::string& path) const;
    // Holds the texture under the archive path, replacing an earlier one.
    void addArtImage(const std::string& path, Texture* texture);
    void removeArtImage(const std::string& path);

    // Textures upload again on next use after a lost context; this tells them the context is new.
    void reloadAllTextures();

private:
    TextureCache();
    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, Ref<Texture>> artImages_;
};

// Reads a whole picture file for the texture cache along the search paths; empty when missing or over 64 MB.
std::vector<uint8_t> readPictureFile(const std::string& path);

}  // namespace engine

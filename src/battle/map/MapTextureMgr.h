#pragma once

#include "app/common/ObjectManager.h"

namespace engine {
class Texture;
}  // namespace engine

// The cache of map textures (tile atlases, middle pictures), loaded from the art archive on first use.
class MapTextureMgr : public ObjectManager {
public:
    static MapTextureMgr& instance();

    engine::Ref<engine::Object> loadResource(const char* name) override;
    // The cached texture of that name; null (logged by the cache) when it cannot be loaded.
    engine::Texture* getMapTexture(const char* name);

private:
    MapTextureMgr() = default;
};

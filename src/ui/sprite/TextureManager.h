#pragma once

#include "app/common/ObjectManager.h"

// The game's texture cache of the release step. It loads nothing, so it never holds an object: textures live in
// the engine's texture cache.
class TextureManager : public ObjectManager {
public:
    static TextureManager& instance();
    engine::Ref<engine::Object> loadResource(const char* name) override;

private:
    TextureManager() = default;
};

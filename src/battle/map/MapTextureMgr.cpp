/*
 * Serves map textures by name from one process-wide cache; the dynamic_cast makes an entry that is
 * not a texture come back as null.
 */
#include "battle/map/MapTextureMgr.h"

#include "app/archive/RandomReaderMgr.h"
#include "render/Texture.h"

MapTextureMgr& MapTextureMgr::instance() {
    static MapTextureMgr cache;
    return cache;
}

engine::Ref<engine::Object> MapTextureMgr::loadResource(const char* name) {
    return RandomReaderMgr::instance().readArtTexture(name);
}

engine::Texture* MapTextureMgr::getMapTexture(const char* name) {
    return dynamic_cast<engine::Texture*>(getObject(name));
}

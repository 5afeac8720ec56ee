/*
 * Gives access to the one shared manager and releases its caches, textures last, as fragment files
 * hold references to theirs.
 */
#include "ui/sprite/ResourceManager.h"

#include "ui/sprite/TextureManager.h"

ResourceManager& ResourceManager::instance() {
    static ResourceManager manager;
    return manager;
}

void ResourceManager::releaseUnusedResource() {
    fragmentFiles_.releaseUnusedObject();
    spriteData_.releaseUnusedObject();
    TextureManager::instance().releaseUnusedObject();
}

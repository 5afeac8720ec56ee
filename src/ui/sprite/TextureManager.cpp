/*
 * Hands out one process-wide manager whose loads all return null.
 */
#include "ui/sprite/TextureManager.h"

TextureManager& TextureManager::instance() {
    static TextureManager manager;
    return manager;
}

engine::Ref<engine::Object> TextureManager::loadResource(const char*) { return nullptr; }

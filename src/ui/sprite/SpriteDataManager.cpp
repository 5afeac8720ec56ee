/*
 * Builds a SpriteData from a file name when the cache asks for one; a failed read gives null, not
 * an empty object.
 */
#include "ui/sprite/SpriteDataManager.h"

#include "ui/sprite/SpriteData.h"

engine::Ref<engine::Object> SpriteDataManager::loadResource(const char* name) {
    auto data = engine::make<SpriteData>();
    if (!data->initWithFile(name ? name : "")) return nullptr;
    return data;
}

SpriteData* SpriteDataManager::getSpriteData(const std::string& name) {
    return static_cast<SpriteData*>(getObject(name.c_str()));
}

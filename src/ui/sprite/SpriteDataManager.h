#pragma once

#include <string>

#include "app/common/ObjectManager.h"

class SpriteData;

// Sprite data by file name, parsed once and shared by every sprite of that file.
class SpriteDataManager : public ObjectManager {
public:
    engine::Ref<engine::Object> loadResource(const char* name) override;
    // The cached data of the file; null, logged, when the archive has no such file (nothing is cached then).
    SpriteData* getSpriteData(const std::string& name);
};

#pragma once

#include "ui/sprite/FragmentFileManager.h"
#include "ui/sprite/SpriteDataManager.h"

// Owns the fragment-file and sprite-data caches. The battle and the town drop what no sprite uses any more when a
// chapter is cleaned up and when the player leaves the town.
class ResourceManager {
public:
    static ResourceManager& instance();

    FragmentFileManager& fragmentFiles() { return fragmentFiles_; }
    SpriteDataManager& spriteData() { return spriteData_; }
    // Releases unused fragment files, then sprite data, then textures.
    void releaseUnusedResource();

private:
    ResourceManager() = default;

    // Declared first so that it is destroyed last: sprite data looks fragment files up.
    FragmentFileManager fragmentFiles_;
    SpriteDataManager spriteData_;
};

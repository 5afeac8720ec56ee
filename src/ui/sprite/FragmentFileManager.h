#pragma once

#include <set>

#include "app/common/ObjectManager.h"
#include "core/Ref.h"

class FragmentFile;

// Fragment files by id, read from the art archive on first use. Nothing outside retains them (users look them up
// by id on every draw), so releasing unused objects drops them all and they are read again on next use.
//
// A copy made by copyFragment has no file of its own to be read again from; the sprite data whose slot names it
// holds it (see SpriteData::setFragmentFile), so it survives a release while a sprite uses it.
class FragmentFileManager : public ObjectManager {
public:
    // Fragment files are only fetched by id: this logs and answers null.
    engine::Ref<engine::Object> loadResource(const char* name) override;
    // The cached file, or on a miss addFragmentFile(id).
    engine::Object* getIntObject(int id) override;
    FragmentFile* getFragmentFile(int id);
    // Reads "<id>.fr" (and its picture) and caches it; null when the archive has no such file.
    FragmentFile* addFragmentFile(int id);
    // Gives file b the cut of file a with b's own picture, unless b can be had already. True when b exists
    // afterwards, false when a cannot be had.
    bool copyFragment(int a, int b);
    // Whether the cached file of the id is a copy (no file behind it); false when nothing is cached.
    bool isCopy(int id);

private:
    std::set<int> copies_;
};

/*
 * Keeps one counted reference to each named frame and hands out plain pointers to them.
 */
#include "scene/SpriteFrameCache.h"

#include "core/Log.h"
#include "scene/SpriteFrame.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Null is ignored, so the map holds no empty reference and removeUnusedSpriteFrames can
    // dereference each entry.
    if (frame) frames_[name] = frame;
}

// The pointer is borrowed: a caller that keeps it past a removal needs a reference of its own.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    logError("[Engine]SpriteFrameCache: no sprite frame named %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine

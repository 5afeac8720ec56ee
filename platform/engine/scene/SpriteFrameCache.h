#pragma once

#include <map>
#include <string>

#include "core/Ref.h"

namespace engine {

class SpriteFrame;

// Sprite frames by name, shared by everything that shows them.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // A later frame under the same name replaces the earlier one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, with a log line naming the frame, when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, Ref<SpriteFrame>> frames_;
};

}  // namespace engine

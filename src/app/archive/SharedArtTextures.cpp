#include "app/archive/SharedArtTextures.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/archive/RandomReaderMgr.h"
#include "render/Texture.h"

namespace {

// By the name asked for. Dead entries are swept whenever the table has doubled since the last sweep.
struct Shared {
    static constexpr std::size_t kFirstSweep = 64;
    std::unordered_map<std::string, engine::Weak<engine::Texture>> textures;
    std::size_t sweepAt = kFirstSweep;

    void sweep() {
        std::erase_if(textures, [](const auto& entry) { return !entry.second; });
        sweepAt = std::max(kFirstSweep, 2 * textures.size());
    }
};

Shared& shared() {
    static Shared textures;
    return textures;
}

}  // namespace

engine::Ref<engine::Texture> SharedArtTextures::get(const char* name) {
    if (name == nullptr) return {};
    Shared& all = shared();
    const auto known = all.textures.find(name);
    if (known != all.textures.end() && known->second) return known->second.get();
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(name);
    if (!texture) return {};
    if (known != all.textures.end()) {
        known->second = texture.get();
    } else {
        if (all.textures.size() >= all.sweepAt) all.sweep();
        all.textures.emplace(name, texture.get());
    }
    return texture;
}

void SharedArtTextures::forget() { shared().textures.clear(); }

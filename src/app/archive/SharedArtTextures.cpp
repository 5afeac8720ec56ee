#include "app/archive/SharedArtTextures.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "app/archive/RandomReaderMgr.h"
#include "render/Texture.h"

namespace {

// By the name asked for. Dead entries are swept whenever the table has doubled since the last sweep. The last few
// textures handed out are also held, so that a list made anew (a window opened again) finds its pictures still there.
struct Shared {
    static constexpr std::size_t kFirstSweep = 64;
    static constexpr std::size_t kHeldRecent = 8;
    std::unordered_map<std::string, engine::Weak<engine::Texture>> textures;
    std::size_t sweepAt = kFirstSweep;
    std::array<engine::Ref<engine::Texture>, kHeldRecent> recent;
    std::size_t nextRecent = 0;

    void hold(engine::Texture* texture) {
        if (std::find(recent.begin(), recent.end(), texture) != recent.end()) return;
        recent[nextRecent] = texture;
        nextRecent = (nextRecent + 1) % recent.size();
    }

    void sweep() {
        std::erase_if(textures, [](const auto& entry) { return !entry.second; });
        sweepAt = std::max(kFirstSweep, 2 * textures.size());
    }
};

// Never destroyed: the textures it holds are not let go after the GL context is gone.
Shared& shared() {
    static auto* const textures = new Shared;
    return *textures;
}

}  // namespace

engine::Ref<engine::Texture> SharedArtTextures::get(const char* name) {
    if (name == nullptr) return {};
    Shared& all = shared();
    const auto known = all.textures.find(name);
    if (known != all.textures.end() && known->second) {
        all.hold(known->second.get());
        return known->second.get();
    }
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(name);
    if (!texture) return {};
    all.hold(texture.get());
    if (known != all.textures.end()) {
        known->second = texture.get();
    } else {
        if (all.textures.size() >= all.sweepAt) all.sweep();
        all.textures.emplace(name, texture.get());
    }
    return texture;
}

void SharedArtTextures::forget() {
    Shared& all = shared();
    all.textures.clear();
    all.recent.fill(nullptr);
}

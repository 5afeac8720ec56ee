#include "app/file/FileUtil.h"

#include <mutex>

#include "core/Log.h"
#include "host/Host.h"

namespace {

struct RootState {
    std::mutex mutex;
    std::function<std::string()> source;
    std::string root;
};

RootState& rootState() {
    static RootState state;
    return state;
}

// The host reports the storage root; the game's folder lies under it.
std::string rootFromHost() {
    const host::Host* device = host::current();
    const auto storage = device != nullptr ? device->storageRoot() : std::nullopt;
    if (!storage || storage->empty()) {
        engine::logError("FileUtil::getWritableRoot the host reports no storage root");
        return {};
    }
    return *storage + "/KR5/";
}

}  // namespace

void FileUtil::setWritableRootSource(std::function<std::string()> source) {
    auto& state = rootState();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
    state.root.clear();
}

std::string FileUtil::getWritableRoot() {
    auto& state = rootState();
    std::lock_guard lock(state.mutex);
    if (state.root.empty()) {
        state.root = state.source ? state.source() : rootFromHost();
    }
    engine::logDebug("Using Android Path!");
    return state.root;
}

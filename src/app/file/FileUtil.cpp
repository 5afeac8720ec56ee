#include "app/file/FileUtil.h"

#include <mutex>

#include "app/Pending.h"
#include "core/Log.h"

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
        if (state.source)
            state.root = state.source();
        else
            pending("Host::getWritableRoot");
    }
    engine::logDebug("Using Android Path!");
    return state.root;
}

/*
 * Passes requests to the platform host, looked up anew in each call, and falls back to a default
 * without one. The only state is the expansion-file path, empty until init stores it.
 */
#include "app/platform/AndroidUtil.h"

#include <mutex>

#include "core/Log.h"
#include "host/Host.h"

namespace {

constexpr const char* kGameFolder = "/KR5/";

struct ExpansionState {
    std::mutex mutex;
    std::string path;
};

ExpansionState& expansion() {
    static ExpansionState state;
    return state;
}

}  // namespace

std::string AndroidUtil::getSDRootPath() {
    host::Host* device = host::current();
    const auto root = device ? device->storageRoot() : std::nullopt;
    // An empty or missing root still gives "/KR5/", where FileUtil::getWritableRoot would give "".
    return root.value_or("") + kGameFolder;
}

void AndroidUtil::init() {
    host::Host* device = host::current();
    const std::string path = (device ? device->expansionFilePath() : std::nullopt).value_or("");
    {
        // The lock ends with this block, before the host is called again, so the host may itself
        // ask for getExpFilePath without a deadlock.
        std::lock_guard lock(expansion().mutex);
        expansion().path = path;
    }
    const auto delivered = device ? device->expansionFilesDelivered(path) : std::nullopt;
    if (!delivered) engine::logDebug("AndroidUtil::expansionFilesDelivered method not found.....");
}

std::string AndroidUtil::getExpFilePath() {
    std::lock_guard lock(expansion().mutex);
    return expansion().path;
}

void AndroidUtil::startExpansionFilesDownload() {
    host::Host* device = host::current();
    if (!device || !device->startExpansionFilesDownload())
        engine::log("AndroidUtil::startExpansionFilesDownload method not found.....");
}

void AndroidUtil::exitApp() {
    if (host::Host* device = host::current()) device->exitApp();
}

/*
 * Drives two separate jobs as small state machines: the update chain, advanced by doLogic(), and
 * the fetch of the full other package, advanced by doUpdateNewOtherLogic(). A start method stores
 * the listener and sets the state; a worker then calls the step method repeatedly, and each step
 * blocks until its downloads and patches are done. Steps work out package names from the local and
 * listed versions and hand them to ResFolderUpdate. State, waiting flag and listener are atomics
 * because the scene and the worker share them.
 */
#include "net/update/ResUpdater.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ResUpdateListener.h"
#include "net/update/ServerMgr.h"

namespace {

// Separate from ResUpdateHelper::isOtherPackageMissing(), which reads the version file each time;
// the update chain goes by that one, not by this flag.
std::atomic<bool> otherPackageMissing{false};

std::string formatName(const char* pattern, std::vector<TextFormat::Arg> args) {
    return TextFormat::format(pattern, args);
}

// The callers need ascending order: they take the last entry as the newest and build delta chains
// from the entries in turn.
std::vector<int> newerVersions(ServerMgr::Kind kind, int local) {
    std::vector<int> versions;
    ServerMgr::instance().getFileUpdateList(kind, versions, local);
    return versions;
}

}  // namespace

ResUpdater& ResUpdater::instance() {
    static ResUpdater updater;
    return updater;
}

// The folders follow the writable root, which is known only once the host is up.
std::string ResUpdater::downloadFolder() { return FileUtil::getWritableRoot() + ResFolderUpdate::kDownloadFolder; }

void ResUpdater::startUpdate(ResUpdateListener* listener) {
    resetData();
    listener_ = listener;
    // Set last, so that a worker polling the state finds the listener already in place.
    updateState_ = UPDATE_DEFAULT;
}

void ResUpdater::startUpdateNewOther(ResUpdateListener* listener) {
    resetData();
    listener_ = listener;
    newOtherState_ = NEW_OTHER_FETCH;
}

// Leaves the waiting flag and the new-other state alone. A pause from an earlier failure thus
// still holds a newly started chain until setWaiting(false).
void ResUpdater::resetData() {
    updateState_ = UPDATE_IDLE;
    listener_ = nullptr;
}

void ResUpdater::setOtherPackageMissing(bool missing) { otherPackageMissing = missing; }
bool ResUpdater::isOtherPackageMissing() { return otherPackageMissing; }

// Each name starts where the previous one ended: from 3 with versions 5 and 8, the default pattern
// gives "delta_default_3_5.zip" and "delta_default_5_8.zip". No versions give no names.
std::vector<std::string> ResUpdater::deltaNames(const char* pattern, int from, const std::vector<int>& versions) {
    std::vector<std::string> names;
    for (int version : versions) {
        names.push_back(formatName(pattern, {static_cast<long long>(from), static_cast<long long>(version)}));
        from = version;
    }
    return names;
}

void ResUpdater::doLogic() {
    // While the flag is set a turn does nothing, and the state still names the part that failed.
    if (waiting_) return;
    switch (updateState_) {
        case UPDATE_DEFAULT:
            doUpdateDefault();
            break;
        case UPDATE_OTHER:
            doUpdateOther();
            break;
        case UPDATE_TABLE:
            doUpdateTable();
            break;
        case UPDATE_REOPEN_ARCHIVES:
            doInitRandomReader();
            break;
        case UPDATE_SOUNDS:
            doUnCompressSoundFile();
            break;
        default:
            break;
    }
}

void ResUpdater::doUpdateDefault() {
    const int local = ResUpdateHelper::instance().getDefaultLocalVersion();
    const std::vector<int> versions = newerVersions(ServerMgr::Kind::Default, local);
    if (versions.empty()) {
        engine::logDebug("ResUpdater::doUpdateDefault no default patch to update!!!");
        updateState_ = UPDATE_OTHER;
        return;
    }
    // A part at version 0 has no files for a delta to build on, so only the newest full package is
    // fetched. With 4 and 6 listed, local 0 takes "default_6.zip", while local 4 takes
    // "delta_default_4_6.zip".
    const int result = local == 0
                           ? doUpdateLatestRes(formatName(kDefaultFull, {static_cast<long long>(versions.back())}))
                           : doUpdateRes(versions, local, kDefaultDelta, true);
    advance(result, UPDATE_OTHER);
}

void ResUpdater::doUpdateOther() {
    // A missing other part is no error for the chain: it goes on to the tables, and the new-other
    // fetch installs the part.
    if (ResUpdateHelper::instance().isOtherPackageMissing()) {
        updateState_ = UPDATE_TABLE;
        return;
    }
    const int local = ResUpdateHelper::instance().getOtherLocalVersion();
    advance(doUpdateRes(newerVersions(ServerMgr::Kind::Other, local), local, kOtherDelta, true), UPDATE_TABLE);
}

// Tables have no full package here, so a part at version 0 also takes deltas, the first being
// "delta_table_0_3.zip" if 3 is the first listed version.
void ResUpdater::doUpdateTable() {
    const int local = ResUpdateHelper::instance().getTableLocalVersion();
    advance(doUpdateRes(newerVersions(ServerMgr::Kind::Table, local), local, kTableDelta, false),
            UPDATE_REOPEN_ARCHIVES);
}

// The art flag picks folder and base URL together, so a package cannot end up in the other kind's
// folder. Packages keep the default kind, Delta.
int ResUpdater::doUpdateRes(const std::vector<int>& versions, int from, const char* pattern, bool art) {
    RandomReaderMgr& readers = RandomReaderMgr::instance();
    const std::string folder = art ? readers.getArtDir() : readers.getTableDir();
    const std::string base = art ? ServerMgr::instance().getArtRes() : ServerMgr::instance().getTableRes();
    std::vector<ResFolderUpdate::Package> packages;
    for (std::string& name : deltaNames(pattern, from, versions)) packages.push_back({std::move(name)});
    return ResFolderUpdate(FileUtil::getWritableRoot(), listener_).run(folder, base, packages);
}

int ResUpdater::doUpdateLatestRes(const std::string& name) {
    engine::logDebug("IS_ANDROID");
    return ResFolderUpdate(FileUtil::getWritableRoot(), listener_)
        .run(RandomReaderMgr::instance().getArtDir(), ServerMgr::instance().getArtRes(),
             {{name, ResFolderUpdate::Kind::Full}});
}

// On failure the state stays put, so once the scene clears the waiting flag the same part runs
// again, with its local version read afresh.
void ResUpdater::advance(int result, UpdateState next) {
    if (result == 0)
        updateState_ = next;
    else
        networkError(result);
}

void ResUpdater::networkError(int code) {
    engine::NotificationCenter::instance().post(kErrorNotification, engine::Integer::create(code).get());
    waiting_ = true;
}

void ResUpdater::doInitRandomReader() {
    engine::logDebug("ResUpdater::doInitRandomReader");
    // The parts may have been replaced on disk, so the archives are opened again before the sounds
    // are extracted from the art.
    RandomReaderMgr::instance().init();
    updateState_ = UPDATE_SOUNDS;
}

void ResUpdater::doUnCompressSoundFile() {
    engine::logDebug("ResUpdater::doUnCompressSoundFile");
    // The listener is loaded once into a local, since resetData() on another thread may null the
    // member between the test and the call.
    if (ResUpdateListener* listener = listener_) listener->onUncompressSound(0);
    ServerMgr::instance().uncompressSoundRes(false);
    // Goes idle before onDone(), so that an update started from within that callback is not
    // overwritten.
    updateState_ = UPDATE_IDLE;
    if (ResUpdateListener* listener = listener_) listener->onDone();
}

void ResUpdater::doUpdateNewOtherLogic() {
    if (newOtherState_ == NEW_OTHER_FETCH) checkAndDownloadNewestOtherRes();
}

void ResUpdater::checkAndDownloadNewestOtherRes() {
    // Asking from version 0 lists every version on offer, whatever is on disk, and the last one
    // names the full package.
    const std::vector<int> versions = newerVersions(ServerMgr::Kind::Other, 0);
    const int newest = versions.empty() ? 0 : versions.back();
    engine::logDebug("other curversion=%d newversion=%d", 0, newest);
    if (newest <= 0) {
        // Nothing to fetch: asking again would never end, so the scene is told the fetch failed.
        newOtherState_ = NEW_OTHER_IDLE;
        ActionManager::instance()->addAction(ACTION_RES_UPDATE_FAILED);
        return;
    }
    const std::string name = formatName(kOtherFull, {static_cast<long long>(newest)});
    const std::string base = ServerMgr::instance().getArtRes();
    engine::logDebug("==============");
    engine::logDebug("subString=%s", name.c_str());
    engine::logDebug("url=%s", (base + "/" + name).c_str());
    engine::logDebug("savePath=%s", downloadFolder().c_str());
    engine::logDebug("temp=%s", (downloadFolder() + name).c_str());
    // A failure is only logged at this point; run() needs the same folder and reports
    // kCannotMakeFolder itself.
    if (!FileUtil::makeDir(downloadFolder()))
        engine::logError("create other temp folder fail. %s", downloadFolder().c_str());
    const int result = ResFolderUpdate(FileUtil::getWritableRoot(), listener_)
                           .run(RandomReaderMgr::instance().getArtDir(), base, {{name, ResFolderUpdate::Kind::Full}});
    // The state stays at NEW_OTHER_FETCH here, so the next call tries again and can resume the
    // partial download.
    if (result != 0) {
        engine::log("download fail code = %d", result);
        ActionManager::instance()->addAction(ACTION_RES_UPDATE_FAILED);
        return;
    }
    engine::logDebug("加压完毕..");
    // The archives are re-opened before the missing flag is cleared, so the part is not announced
    // as present while the old readers are still in use.
    RandomReaderMgr::instance().init();
    engine::logDebug("重载 RandomReaderMgr...");
    setOtherPackageMissing(false);
    newOtherState_ = NEW_OTHER_IDLE;
    engine::logDebug("download success");
    if (ResUpdateListener* listener = listener_) listener->onUpdateNewOtherDone();
}

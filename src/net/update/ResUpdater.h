#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/Object.h"

class ResUpdateListener;

// Brings the installed resources up to the versions the current server lists, one step per call from the update
// scene's worker thread, and reports through a ResUpdateListener on that thread.
//
// The update chain takes the default art part, then the other art part, then the current server's tables: each
// part is brought forward by one delta package per newer listed version, or, for a default part not installed at
// all, by the newest full package; then the archives are re-opened and the sounds extracted again. Every part goes
// through ResFolderUpdate, so a part is swapped in whole or not at all. A failure is posted as "HTTP_OCCUR_ERROR"
// with its code and pauses the chain (waiting) until the scene clears the flag; the failed part then starts again.
//
// The new-other fetch installs the newest full other package when that part was never installed. Its failures,
// and a server that lists no other version, post the closing error action instead.
class ResUpdater : public engine::Object {
public:
    enum UpdateState : int {
        UPDATE_IDLE = 0,
        UPDATE_DEFAULT = 1,
        UPDATE_OTHER = 2,
        UPDATE_TABLE = 3,
        UPDATE_REOPEN_ARCHIVES = 4,
        UPDATE_SOUNDS = 5,
    };
    enum NewOtherState : int { NEW_OTHER_IDLE = 0, NEW_OTHER_FETCH = 1 };

    static constexpr const char* kErrorNotification = "HTTP_OCCUR_ERROR";
    static constexpr const char* kDefaultDelta = "delta_default_%d_%d.zip";
    static constexpr const char* kOtherDelta = "delta_other_%d_%d.zip";
    static constexpr const char* kTableDelta = "delta_table_%d_%d.zip";
    static constexpr const char* kDefaultFull = "default_%d.zip";
    static constexpr const char* kOtherFull = "other_%d.zip";

    static ResUpdater& instance();

    void startUpdate(ResUpdateListener* listener);
    void startUpdateNewOther(ResUpdateListener* listener);
    void resetData();
    virtual bool getWaiting() const { return waiting_; }
    virtual void setWaiting(bool waiting) { waiting_ = waiting; }
    int getUpdateState() const { return updateState_; }
    int getNewOtherState() const { return newOtherState_; }

    void doLogic();
    void doUpdateNewOtherLogic();

    // Whether this start found the other art part missing: set by the start-up unzip worker, cleared once the part
    // has been fetched. Process-wide, as any thread may set it.
    static void setOtherPackageMissing(bool missing);
    static bool isOtherPackageMissing();

    // The package names of a delta chain from `from` through each version in turn.
    static std::vector<std::string> deltaNames(const char* pattern, int from, const std::vector<int>& versions);

private:
    ResUpdater() = default;
    static std::string downloadFolder();
    void doUpdateDefault();
    void doUpdateOther();
    void doUpdateTable();
    int doUpdateRes(const std::vector<int>& versions, int from, const char* pattern, bool art);
    int doUpdateLatestRes(const std::string& name);
    void networkError(int code);
    void doInitRandomReader();
    void doUnCompressSoundFile();
    void checkAndDownloadNewestOtherRes();
    void advance(int result, UpdateState next);

    std::atomic<bool> waiting_{false};
    std::atomic<int> updateState_{UPDATE_IDLE};
    std::atomic<int> newOtherState_{NEW_OTHER_IDLE};
    std::atomic<ResUpdateListener*> listener_{nullptr};
};

#pragma once

#include <Poco/Thread.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/scene/BaseScene.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "net/update/ResUpdateListener.h"

class CCBResUpdate;
class ResUpdateRunnable;
class UpdateNewOtherRunable;

// Shows the resource-update view, asks the player to confirm the download size, runs the updater on a worker
// thread, shows its progress, offers a retry after a failure and then moves on. Mode 0 runs every pending update
// and then opens the title; mode 1 fetches the "other" art part and then opens the town loading scene.
//
// The worker never touches the screen: it posts progress texts, versions and scene changes as actions and stores a
// failure code, which the main thread reads each frame. The retry clears the code before it releases the updater,
// so that a failure of the very next try is never overwritten. The versions are shown again when the chain is done,
// since a part's last package is applied to its staging copy and counts only once the copy is swapped in.
// The game connection's reconnect handling, off during the "other" fetch, is switched back on by the main thread
// when the fetch's end arrives as an action, not from the worker.
class ResUpdateScene : public BaseScene, public ResUpdateListener, public ConfirmViewDelegate {
public:
    enum Mode : int { MODE_PENDING_UPDATES = 0, MODE_NEW_OTHER = 1 };
    enum DialogTag : int { DIALOG_RETRY = 0, DIALOG_CLOSE_GAME = 1 };
    static constexpr const char* kDoneText = "更新完成";
    // Progress texts of the downloader and the patcher are posted at most about 30 times a second.
    static constexpr double kTextIntervalMillis = 1000.0 / 30.0;
    static constexpr int kCloseDialogZ = 100;

    // Tells the worker tasks to keep looping.
    static std::atomic<bool> isRunning;

    static engine::Ref<ResUpdateScene> create();
    ResUpdateScene();
    ~ResUpdateScene() override;
    bool init() override;

    void initMode(int mode);
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void confirmTouched(int buttonIndex, CCBPopupConfirmView* dialog) override;
    void handleHttpError(engine::Object* object) override;
    virtual int getCode() const { return code_; }
    virtual void setCode(int code) { code_ = code; }

    void onDownload(std::uint64_t done, std::uint64_t total) override;
    void onPatching(int percent) override;
    void onPatchStart() override;
    void onPatchEnd() override;
    void onUncompressSound(float progress) override;
    void onDone() override;
    void onUpdateNewOtherDone() override;

    CCBResUpdate* getView() const { return updateView_.get(); }
    CCBPopupConfirmView* getErrorDialog() const { return errorDialog_.get(); }

private:
    void setupResUpdateThread();
    void setupUpdateNewOtherThread();
    void cleanupResUpdateThread();
    void startWorker(Poco::Runnable& task);
    void addUpdateUITextAction(const std::string& text);
    void addThrottledText(const std::string& text);
    void addUpdateUIVersionAction();
    void showConfirmView();
    void showHttpErrorView();
    void forgetDialog();

    std::unique_ptr<Poco::Thread> thread_;
    std::unique_ptr<ResUpdateRunnable> updateTask_;
    std::unique_ptr<UpdateNewOtherRunable> newOtherTask_;
    std::uint64_t lastTextTime_ = 0;  // worker only
    engine::Ref<CCBResUpdate> updateView_;
    engine::Ref<CCBPopupConfirmView> errorDialog_;
    std::atomic<int> code_{0};
};

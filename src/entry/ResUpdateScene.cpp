/*
 * Links the main thread, which owns the view and the dialogs, with one worker thread that runs an
 * updater task and reports to this scene as its listener. An update starts with an action, which
 * names the listener, switches the view and then starts the worker. The listener methods turn
 * reports into queued actions, and actionDidExecute shows them. A failure takes one of two ways: a
 * code that update() turns into a retry dialog, or an action that ends in a dialog closing the
 * game.
 */
#include "entry/ResUpdateScene.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/platform/AndroidUtil.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/TimeUtil.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/resUpdate/CCBResUpdate.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "loading/GotoVillageScene.h"
#include "net/Network.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ResUpdateRunnable.h"
#include "net/update/ResUpdater.h"
#include "net/update/ServerMgr.h"
#include "net/update/UpdateNewOtherRunable.h"

namespace {

constexpr long long kBytesPerKilobyte = 1024;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

std::atomic<bool> ResUpdateScene::isRunning{false};

engine::Ref<ResUpdateScene> ResUpdateScene::create() {
    auto scene = engine::make<ResUpdateScene>();
    return scene->init() ? scene : nullptr;
}

ResUpdateScene::ResUpdateScene() = default;

bool ResUpdateScene::init() {
    if (!BaseScene::init()) return false;
    updateView_ = CCBResUpdate::createView();
    if (updateView_) addChild(updateView_);
    engine::NotificationCenter::instance().addObserver(this, ResUpdater::kErrorNotification,
                                                       [this](engine::Object* object) { handleHttpError(object); });
    return true;
}

// The worker is joined before the updater forgets its listener: it may be inside a listener call.
ResUpdateScene::~ResUpdateScene() {
    // Switches reconnecting back on however the scene ends, also when the "other" fetch never
    // reached its end action.
    setReconnectEnabled(true);
    cleanupResUpdateThread();
    ResUpdater::instance().resetData();
    engine::NotificationCenter::instance().removeObserver(this, ResUpdater::kErrorNotification);
}

// Prepares the view and starts no download; the worker begins with a later action. A mode other
// than MODE_NEW_OTHER counts as pending updates.
void ResUpdateScene::initMode(int mode) {
    if (!updateView_) return;
    if (mode == MODE_NEW_OTHER) {
        updateView_->setUpdateMode(CCBResUpdate::UPDATE_MODE_OTHER_PACK);
        updateView_->toConfirmMode(ServerMgr::instance().getNewOtherUpdaeSize());
    } else {
        updateView_->setUpdateMode(CCBResUpdate::UPDATE_MODE_PENDING);
        updateView_->toConfirmMode(ResUpdateHelper::instance().getAllUpdateSize());
    }
}

void ResUpdateScene::update(float dt) {
    BaseScene::update(dt);
    // The code stays set while the dialog is up, so the dialog itself is what keeps this from
    // opening another one each frame.
    if (getCode() != 0 && !errorDialog_) showConfirmView();
    // A worker that stopped itself is released here, never from its own thread.
    if (thread_ && !isRunning && !thread_->isRunning()) cleanupResUpdateThread();
}

void ResUpdateScene::actionDidExecute(Action* action) {
    switch (action->type) {
        case ACTION_RES_UPDATE_PENDING:
            // The listener is named before the worker starts, so that its first report has a
            // receiver.
            ResUpdater::instance().startUpdate(this);
            if (updateView_) updateView_->toUpdateMode();
            setupResUpdateThread();
            break;
        case ACTION_RES_UPDATE_OTHER_PACK:
            ResUpdater::instance().startUpdateNewOther(this);
            if (updateView_) updateView_->toUpdateMode();
            setupUpdateNewOtherThread();
            break;
        case ACTION_RES_UPDATE_TEXT:
            if (updateView_) updateView_->setUpdateInfo(action->sParam1);
            break;
        case ACTION_RES_UPDATE_VERSIONS:
            if (updateView_) updateView_->setVersion(action->iParam1, action->iParam2);
            break;
        case ACTION_RES_UPDATE_DONE:
            cleanupResUpdateThread();
            gotoTitleScene();
            break;
        case ACTION_GOTO_VILLAGE_LOADING:
            cleanupResUpdateThread();
            setReconnectEnabled(true);
            SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
            break;
        case ACTION_RES_UPDATE_FAILED:
            showHttpErrorView();
            break;
        default:
            break;
    }
}

void ResUpdateScene::setupResUpdateThread() {
    cleanupResUpdateThread();
    updateTask_ = std::make_unique<ResUpdateRunnable>(isRunning);
    startWorker(*updateTask_);
}

void ResUpdateScene::setupUpdateNewOtherThread() {
    engine::logDebug("setupUpdateNewOtherThread");
    cleanupResUpdateThread();
    setReconnectEnabled(false);
    newOtherTask_ = std::make_unique<UpdateNewOtherRunable>(isRunning);
    startWorker(*newOtherTask_);
}

void ResUpdateScene::startWorker(Poco::Runnable& task) {
    // Raised before the start, since a task that loops on the flag could otherwise find it false
    // and end at once.
    isRunning = true;
    thread_ = std::make_unique<Poco::Thread>();
    thread_->start(task);
}

// The flag falls before the join, otherwise the wait would last for as long as the task keeps
// looping. The tasks are freed after the join because Poco::Thread only refers to them. With no
// worker this just clears the flag, so it can be called before each start.
void ResUpdateScene::cleanupResUpdateThread() {
    isRunning = false;
    if (thread_) {
        thread_->join();
        engine::logDebug("clean thread============");
        thread_.reset();
    }
    updateTask_.reset();
    newOtherTask_.reset();
}

void ResUpdateScene::addUpdateUITextAction(const std::string& line) {
    auto action = std::make_unique<Action>(ACTION_RES_UPDATE_TEXT);
    action->sParam1 = line;
    ActionManager::instance()->addAction(std::move(action));
}

void ResUpdateScene::addThrottledText(const std::string& line) {
    const std::uint64_t now = TimeUtil::currentTimeMillis();
    // A line that comes too early is dropped, not kept for later: one after 33 ms is lost, one
    // after 34 ms passes. The first passes because lastTextTime_ starts at 0. Should the clock
    // step back, the unsigned difference wraps to a huge value and the line passes as well.
    if (static_cast<double>(now - lastTextTime_) < kTextIntervalMillis) return;
    lastTextTime_ = now;
    addUpdateUITextAction(line);
}

// The version numbers are read when the action is made, on the caller's thread, so the screen
// shows the state of that moment.
void ResUpdateScene::addUpdateUIVersionAction() {
    auto action = std::make_unique<Action>(ACTION_RES_UPDATE_VERSIONS);
    action->iParam1 = ResUpdateHelper::instance().getTotalLocalVersion();
    action->iParam2 = ResUpdateHelper::instance().getTotalRemoteVersion();
    ActionManager::instance()->addAction(std::move(action));
}

// Sizes are whole kilobytes, rounded down: 1536 of 4096 bytes show as 1k/4k.
void ResUpdateScene::onDownload(std::uint64_t done, std::uint64_t total) {
    addThrottledText(TextFormat::format(
        "%s：%dk/%dk", {text("RES_UPDATE_DOWNLOADING"), static_cast<long long>(done) / kBytesPerKilobyte,
                        static_cast<long long>(total) / kBytesPerKilobyte}));
}

void ResUpdateScene::onPatching(int percent) {
    addThrottledText(TextFormat::format("%s：%d%%", {text("RES_UPDATE_UPDATING"), static_cast<long long>(percent)}));
}

void ResUpdateScene::onPatchStart() { engine::logDebug("onPatchStart!"); }

void ResUpdateScene::onPatchEnd() {
    engine::logDebug("onPatchEnd!");
    addUpdateUIVersionAction();
}

void ResUpdateScene::onUncompressSound(float) {
    engine::logDebug("onUncompressSound!");
    addUpdateUITextAction(text("RES_UPDATE_UNZIP_SOUND"));
}

// Runs on the worker. The final versions and text are posted ahead of the action that leaves the
// scene, so that they are not queued behind the change.
void ResUpdateScene::onDone() {
    engine::logDebug("onDone!");
    addUpdateUIVersionAction();
    addUpdateUITextAction(kDoneText);
    ActionManager::instance()->addAction(ACTION_RES_UPDATE_DONE);
    isRunning = false;
}

void ResUpdateScene::onUpdateNewOtherDone() {
    engine::logDebug("onUpdateNewOtherDone!");
    addUpdateUITextAction(kDoneText);
    ActionManager::instance()->addAction(ACTION_GOTO_VILLAGE_LOADING);
    isRunning = false;
}

void ResUpdateScene::handleHttpError(engine::Object* object) {
    // The cast also turns away null and payloads of another type, which leave the code as it was.
    if (auto* boxed = dynamic_cast<engine::Integer*>(object)) {
        engine::log("code=%d", static_cast<int>(boxed->value()));
        setCode(static_cast<int>(boxed->value()));
    }
}

void ResUpdateScene::showConfirmView() {
    const std::string message =
        TextFormat::format("%s:%d", {text("NETWORK_INFO_1"), static_cast<long long>(getCode())});
    const std::string button = text("LOADING_INFO_36");
    errorDialog_ = CCBPopupConfirmView::createView(message.c_str(), button.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (!errorDialog_) return;
    errorDialog_->setTag(DIALOG_RETRY);
    errorDialog_->setDelegate(this);
    if (updateView_) updateView_->addChild(errorDialog_);
}

// Further failures while the dialog is up only keep it shown.
void ResUpdateScene::showHttpErrorView() {
    engine::log("have http error,need to close game");
    // Reconnecting goes off before the disconnect, so that the deliberate close is not followed by
    // a new connection.
    setReconnectEnabled(false);
    Network::instance()->disConnect();
    Network::instance()->clearSid();
    // Only asks the worker to stop; update() joins it once it has ended, so the main thread does
    // not wait here.
    isRunning = false;
    if (errorDialog_ && errorDialog_->getTag() == DIALOG_CLOSE_GAME) return;
    // A retry dialog still open gives way to the closing one, which then also keeps update() from
    // offering a retry.
    forgetDialog();
    const std::string message = text("NETWORK_INFO_4");
    const std::string button = text("CONFIRM_OK");
    errorDialog_ = CCBPopupConfirmView::createView(message.c_str(), button.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (!errorDialog_) return;
    errorDialog_->setTag(DIALOG_CLOSE_GAME);
    errorDialog_->setDelegate(this);
    if (updateView_) updateView_->addChild(errorDialog_, kCloseDialogZ);
}

void ResUpdateScene::confirmTouched(int buttonIndex, CCBPopupConfirmView* dialog) {
    if (dialog && dialog->getTag() == DIALOG_CLOSE_GAME) AndroidUtil::exitApp();
    engine::logDebug("actionIndex=%d", buttonIndex);
    // Another button leaves the code set, so update() opens the dialog again on the next frame.
    if (dialog && dialog->getTag() == DIALOG_RETRY && buttonIndex == kConfirm) {
        setCode(0);
        ResUpdater::instance().setWaiting(false);
    }
    // Kept to the end, since forgetDialog may release the last reference to the dialog in use.
    if (dialog == errorDialog_.get()) forgetDialog();
}

void ResUpdateScene::forgetDialog() {
    if (errorDialog_) errorDialog_->removeFromParent();
    errorDialog_.reset();
}

/*
 * Drives start-up as a chain of steps held in step_, which changes only in changeStep. The
 * per-frame update() runs the steps that work on the main thread, while steps 3 to 6 each run an
 * UnzipRunnable on a worker thread, whose progress and end come back as actions in
 * actionDidExecute. HTTP replies arrive in onHttpData, where requestKind_ tells which request is
 * being answered, so one request is out at a time. A step that waits for a reply either stops the
 * updates or goes idle, so that the next frame does not run it again.
 */
#include "entry/ResCheckScene.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/platform/ZNWebView.h"
#include "app/profile/SettingMgr.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/loading/CCBLoading.h"
#include "core/Log.h"
#include "entry/ResUpdateScene.h"
#include "net/NetworkUtil.h"
#include "net/http/HttpConnector.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"
#include "net/update/UnzipRunnable.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr int kStatusOk = 200;
constexpr int kConfirmZ = 1;
constexpr const char* kLoadingKey = "LOADING_INFO_22";
constexpr const char* kLoadingDefault = "loading";
constexpr const char* kForceUpdateDefault =
    "發現新版本 %s。本次更新為強制更新，請您立即升級版本，否則遊戲將無法正常運行！";

// The bar on entering each step; -1 leaves it where it is.
constexpr int kBarOnEntry[] = {-1, 0, 5, 10, 40, 75, 80, 85, 90, 100};

// Bar positions of one unpacking step. Step 3 enters at 10 and ends at 40, with 15 as the mark
// that the copy is over.
struct UnzipSpan {
    int end;
    int afterCopy;
};

// Steps 3 to 5: where their unpacking ends on the bar, and where it starts once the zip has been copied out.
constexpr UnzipSpan kUnzipSpans[] = {{40, 15}, {75, 50}, {80, 77}};

// Built on first use, so a setting applied during static initialisation finds it ready. It is read
// when the server list is requested; a change after that does not reach the request already sent.
std::string& serverListHost() {
    static std::string host = ResCheckScene::kDefaultServerListHost;
    return host;
}

}  // namespace

engine::Ref<ResCheckScene> ResCheckScene::create() {
    auto scene = engine::make<ResCheckScene>();
    return scene->init() ? scene : nullptr;
}

void ResCheckScene::setServerListHost(std::string host) { serverListHost() = std::move(host); }
const std::string& ResCheckScene::getServerListHost() { return serverListHost(); }

// Multiplies before it divides, so that small percentages are not lost: from 15 to 40 at 50
// percent it is 15 + 50 * 25 / 100 = 27, the half being cut off. Percent 0 gives base and 100
// gives end exactly.
int ResCheckScene::unzipBarPosition(int base, int end, int percent) { return base + percent * (end - base) / 100; }

bool ResCheckScene::isOpenableUrl(const std::string& url) {
    // With position 0 rfind can match only at the start of the link. The comparison is
    // case-sensitive, so a scheme in capitals is refused.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

ResCheckScene::ResCheckScene() = default;

bool ResCheckScene::init() {
    if (!BaseScene::init()) return false;
    loadingView_ = CCBLoading::createView();
    if (loadingView_) {
        loadingView_->setLoadingText(Language::instance()->getText(kLoadingKey, kLoadingDefault));
        addChild(loadingView_);
    }
    setProgress(0);
    // Resolved here on the main thread before any worker asks for it.
    const std::string root = FileUtil::getWritableRoot();
    ResFolderUpdate::recover(root);
    changeStep(CHECK_STEP_SERVER_LIST);
    GuideMgr::instance().sendAnalyticsGuideEventBeforeRegister("开机", "Step_001");
    return true;
}

// The join comes first and waits until a running unpack returns, since the thread works on a task
// this scene owns. The HTTP connector was given this scene as its listener, so that has to be
// taken back before the object is gone.
ResCheckScene::~ResCheckScene() {
    cleanupUnzipThread();
    HttpConnector::instance().clearListener(this);
}

void ResCheckScene::update(float dt) {
    engine::logDebug("ResCheckScene update = %d", static_cast<int>(step_));
    BaseScene::update(dt);
    elapsed_ += dt;
    refreshTipText();
    switch (step_) {
        case CHECK_STEP_NETWORK:
            doCheckNetwork();
            break;
        case CHECK_STEP_SERVER_LIST:
            doHttpGetServerInfo();
            break;
        case CHECK_STEP_SETTINGS:
            doLoadSetting();
            break;
        case CHECK_STEP_RES_INFO:
            doHttpGetResInfo();
            break;
        case CHECK_STEP_DECIDE:
            doCheckNeedUpdate();
            break;
        default:
            break;
    }
}

void ResCheckScene::refreshTipText() {
    const int seconds = static_cast<int>(elapsed_);
    // The text changes once per whole second: at 7 seconds it carries 7 % 5 = 2 dots, at 5 seconds
    // none. Second 0 is skipped because lastSecondShown_ starts at 0, which leaves the text from
    // init in place.
    if (seconds <= lastSecondShown_) return;
    lastSecondShown_ = seconds;
    std::string tip = Language::instance()->getText(kLoadingKey, kLoadingDefault);
    for (int i = 0; i < seconds % kTipDots; ++i) tip += kTipDot;
    if (loadingView_) loadingView_->setLoadingText(tip);
}

void ResCheckScene::changeStep(CheckStep step) {
    // Set before the worker is started, because setupUnzipThread builds its task from step_.
    step_ = step;
    if (kBarOnEntry[step] >= 0) setProgress(kBarOnEntry[step]);
    if (step >= CHECK_STEP_UNZIP_DEFAULT && step <= CHECK_STEP_SOUND) setupUnzipThread();
}

void ResCheckScene::setProgress(int percent) {
    progress_ = percent;
    if (loadingView_) loadingView_->setBarProgress(percent);
}

void ResCheckScene::refreshUnzipProgress(int percent) {
    // The sound step has no case here, so its progress reports leave the bar at the 80 set on
    // entry.
    switch (step_) {
        case CHECK_STEP_UNZIP_DEFAULT:
            setProgress(unzipBarPosition(base3_, kUnzipSpans[0].end, percent));
            break;
        case CHECK_STEP_OTHER:
            setProgress(unzipBarPosition(base4_, kUnzipSpans[1].end, percent));
            break;
        case CHECK_STEP_UNZIP_TABLE:
            setProgress(unzipBarPosition(base5_, kUnzipSpans[2].end, percent));
            break;
        default:
            break;
    }
}

// Called when the copy of the package is done: the bar jumps to the step's second mark and the
// base moves with it, so that the percentages that follow are spread over the rest. In step 4 the
// base goes from 40 to 50, and 40 percent then shows 50 + 40 * 25 / 100 = 60 instead of 54.
void ResCheckScene::refreshCopyLocalEndProgress() {
    int* base = nullptr;
    int afterCopy = 0;
    switch (step_) {
        case CHECK_STEP_UNZIP_DEFAULT:
            base = &base3_, afterCopy = kUnzipSpans[0].afterCopy;
            break;
        case CHECK_STEP_OTHER:
            base = &base4_, afterCopy = kUnzipSpans[1].afterCopy;
            break;
        case CHECK_STEP_UNZIP_TABLE:
            base = &base5_, afterCopy = kUnzipSpans[2].afterCopy;
            break;
        default:
            return;
    }
    *base = afterCopy;
    setProgress(afterCopy);
}

void ResCheckScene::setupUnzipThread() {
    // Finishes the previous step's worker first; assigning unzipTask_ while its thread still runs
    // would destroy the object being executed.
    cleanupUnzipThread();
    unzipTask_ = std::make_unique<UnzipRunnable>(step_);
    unzipThread_ = std::make_unique<Poco::Thread>();
    unzipThread_->start(*unzipTask_);
}

// Does nothing without a worker, so it may be called repeatedly. The order counts: Poco::Thread
// only refers to its runnable, so the task is freed after the join.
void ResCheckScene::cleanupUnzipThread() {
    if (unzipThread_) unzipThread_->join();
    unzipThread_.reset();
    unzipTask_.reset();
}

void ResCheckScene::doCheckNetwork() {
    engine::logDebug("doCheckNetwork");
    if (NetworkUtil::isNetworkConnected()) changeStep(CHECK_STEP_SERVER_LIST);
}

// The per-frame updates stop until the reply, so that the request goes out once.
void ResCheckScene::doHttpGetServerInfo() {
    engine::logDebug("doHttpGetServerInfo");
    ViewHelper::startLoading();
    HttpConnector::instance().setListener(this);
    unscheduleUpdate();
    // Has to be set before the request goes out, as onHttpData picks the handler by it.
    requestKind_ = REQUEST_SERVER_LIST;
    ServerMgr::instance().requestServerList(getServerListHost() + kServerListPath);
}

void ResCheckScene::doLoadSetting() {
    engine::logDebug("ResCheckScene::doLoadSetting");
    SettingMgr::instance()->loadSetting();
    ActionManager::instance()->addAction(ACTION_SETTINGS_LOADED);
}

void ResCheckScene::doHttpGetResInfo() {
    engine::logDebug("doHttpGetResInfo");
    getArtResInfo();
    // Idle while both version lists are fetched, so that update() does not send the art request
    // again each frame; the table reply ends the wait with step 9.
    changeStep(CHECK_STEP_IDLE);
}

void ResCheckScene::getArtResInfo() {
    ViewHelper::startLoading();
    engine::logDebug("=======getArtResInfo");
    const std::string url = TextFormat::format("%s/%s", {ServerMgr::instance().getArtRes(), kArtVersionFile});
    engine::logDebug("%s", url.c_str());
    requestKind_ = REQUEST_ART_VERSIONS;
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(url);
}

void ResCheckScene::getTableResInfo() {
    ViewHelper::startLoading();
    engine::logDebug("=======getTableResInfo");
    const std::string url = TextFormat::format("%s/%s", {ServerMgr::instance().getTableRes(), kTableVersionFile});
    engine::logDebug("%s", url.c_str());
    requestKind_ = REQUEST_TABLE_VERSIONS;
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(url);
}

void ResCheckScene::doCheckNeedUpdate() {
    engine::logDebug("doCheckNeedUpdate");
    // Leaves step 9 before deciding, so that a further frame before the scene changes does not
    // decide a second time.
    changeStep(CHECK_STEP_IDLE);
    if (ResUpdateHelper::instance().checkNeedUpdate()) {
        engine::logDebug("NeedUpdate!!!");
        engine::Ref<ResUpdateScene> scene = ResUpdateScene::create();
        if (!scene) return;
        scene->initMode(ResUpdateScene::MODE_PENDING_UPDATES);
        engine::Director::instance().replaceScene(scene.get());
    } else {
        engine::logDebug("NO NeedUpdate!!!");
        gotoTitleScene();
    }
}

void ResCheckScene::onHttpData(int code, const unsigned char* data, unsigned int length) {
    ViewHelper::stopLoading();
    engine::logDebug("ResCheckScene::onHttpData code = %d", code);
    if (code != kStatusOk) {
        changeStep(CHECK_STEP_IDLE);
        addConfirmView(CONFIRM_ERROR, Language::instance()->getText("CONNECT_INFO_ERROR", ""));
        return;
    }
    switch (requestKind_) {
        case REQUEST_SERVER_LIST:
            onServerList(data, length);
            break;
        case REQUEST_ART_VERSIONS:
            ServerMgr::instance().setPbArtVer(data, length);
            getTableResInfo();
            break;
        case REQUEST_TABLE_VERSIONS:
            ServerMgr::instance().setPbTableVer(data, length);
            changeStep(CHECK_STEP_DECIDE);
            break;
        default:
            break;
    }
}

void ResCheckScene::onServerList(const unsigned char* data, unsigned int length) {
    // Resumes the updates stopped for the request. step_ still names the server list at this
    // point, so both paths below have to change it before the next frame, or update() would send
    // the request again.
    scheduleUpdate();
    ServerMgr& servers = ServerMgr::instance();
    servers.setPbServerList(data, length);
    if (servers.isForceUpdate()) {
        changeStep(CHECK_STEP_IDLE);
        const std::string pattern = Language::instance()->getText("LOADING_INFO_44", kForceUpdateDefault);
        addConfirmView(CONFIRM_FORCE_UPDATE, TextFormat::format(pattern, {servers.getLastVersion()}));
        return;
    }
    servers.load();
    changeStep(CHECK_STEP_UNZIP_DEFAULT);
}

// Each end action starts the following step, from 3 through to 8. The action is not compared with
// the step in force, so the order rests on one worker running at a time.
void ResCheckScene::actionDidExecute(Action* action) {
    switch (action->type) {
        case ACTION_UNZIP_DEFAULT_DONE:
            changeStep(CHECK_STEP_OTHER);
            break;
        case ACTION_UNZIP_OTHER_DONE:
            changeStep(CHECK_STEP_UNZIP_TABLE);
            break;
        case ACTION_UNZIP_TABLE_DONE:
            changeStep(CHECK_STEP_SOUND);
            break;
        case ACTION_UNZIP_SOUND_DONE:
            changeStep(CHECK_STEP_SETTINGS);
            break;
        case ACTION_SETTINGS_LOADED:
            changeStep(CHECK_STEP_RES_INFO);
            break;
        case ACTION_UNZIP_PROGRESS:
            refreshUnzipProgress(action->iParam1);
            break;
        case ACTION_COPY_RESOURCES_DONE:
            refreshCopyLocalEndProgress();
            break;
        default:
            break;
    }
}

// The update page comes from the server list: only a web address is handed to the browser.
void ResCheckScene::confirmTouched(int buttonIndex, CCBPopupConfirmView* view) {
    // The dialog's tag carries the ConfirmType given in addConfirmView; without a dialog the type
    // is -1 and nothing happens.
    const int type = view ? view->getTag() : -1;
    if (type == CONFIRM_ERROR) {
        if (view) view->removeFromParent();
        AndroidUtil::exitApp();
    } else if (type == CONFIRM_FORCE_UPDATE) {
        if (buttonIndex == kConfirm) {
            const std::string url = ServerMgr::instance().getUpdateUrl();
            engine::log("更新客户端版本 %s", ServerMgr::instance().getLastVersion().c_str());
            if (isOpenableUrl(url))
                ZNWebView::instance()->openUrl(url);
            else
                engine::logError("[ERROR]ResCheckScene does not open the update page %s", url.c_str());
        }
        view->removeFromParent();
    }
}

void ResCheckScene::addConfirmView(int type, const std::string& text) {
    const std::string ok = Language::instance()->getText("CONFIRM_OK", "");
    engine::Ref<CCBPopupConfirmView> dialog =
        CCBPopupConfirmView::createView(text.c_str(), ok.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (!dialog) return;
    dialog->setTag(type);
    dialog->setDelegate(this);
    addChild(dialog, kConfirmZ);
}

#pragma once

#include <Poco/Thread.h>

#include <memory>
#include <string>

#include "app/scene/BaseScene.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "net/http/HttpListener.h"

class CCBLoading;
class UnzipRunnable;

// The first scene. Behind the loading view it fetches the server list, unpacks the packages shipped with the
// application when their parts are not installed, loads sounds and settings, fetches the current server's version
// lists, and then opens the resource update scene when newer resources exist, or the title. A client older than
// the server allows gets the forced-update prompt; a failed HTTP exchange gets an error prompt that ends the game.
//
// Before anything is read it finishes a resource swap that the previous run did not finish.
class ResCheckScene : public BaseScene, public ConfirmViewDelegate, public HttpListener {
public:
    enum CheckStep : int {
        CHECK_STEP_IDLE = 0,
        CHECK_STEP_NETWORK = 1,
        CHECK_STEP_SERVER_LIST = 2,
        CHECK_STEP_UNZIP_DEFAULT = 3,
        CHECK_STEP_OTHER = 4,
        CHECK_STEP_UNZIP_TABLE = 5,
        CHECK_STEP_SOUND = 6,
        CHECK_STEP_SETTINGS = 7,
        CHECK_STEP_RES_INFO = 8,
        CHECK_STEP_DECIDE = 9,
    };
    enum RequestKind : int { REQUEST_SERVER_LIST = 1, REQUEST_ART_VERSIONS = 2, REQUEST_TABLE_VERSIONS = 3 };
    enum ConfirmType : int { CONFIRM_ERROR = 0, CONFIRM_FORCE_UPDATE = 1 };

    static constexpr const char* kServerListPath = "/46pelacc/server.do";
    // The server-list service when the build names none.
    static constexpr const char* kDefaultServerListHost = "http://127.0.0.1:11000";
    static constexpr const char* kArtVersionFile = "art.ver";
    static constexpr const char* kTableVersionFile = "table.ver";
    static constexpr const char* kTipDot = "·";
    static constexpr int kTipDots = 5;

    static engine::Ref<ResCheckScene> create();
    // The base URL of the server-list service (scheme, host and port), a setting of the build.
    static void setServerListHost(std::string host);
    static const std::string& getServerListHost();

    ResCheckScene();
    ~ResCheckScene() override;
    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void onHttpData(int code, const unsigned char* data, unsigned int length) override;
    void confirmTouched(int buttonIndex, CCBPopupConfirmView* view) override;

    CheckStep getStep() const { return step_; }
    int getProgress() const { return progress_; }
    // Where the bar stands at `percent` of an unpacking that runs from `base` to `end`.
    static int unzipBarPosition(int base, int end, int percent);
    // Whether a link may be opened in the browser: http and https only.
    static bool isOpenableUrl(const std::string& url);

private:
    void changeStep(CheckStep step);
    void setProgress(int percent);
    void refreshUnzipProgress(int percent);
    void refreshCopyLocalEndProgress();
    void setupUnzipThread();
    void cleanupUnzipThread();
    void doCheckNetwork();
    void doHttpGetServerInfo();
    void doLoadSetting();
    void doHttpGetResInfo();
    void getArtResInfo();
    void getTableResInfo();
    void doCheckNeedUpdate();
    void onServerList(const unsigned char* data, unsigned int length);
    void addConfirmView(int type, const std::string& text);
    void refreshTipText();

    std::unique_ptr<Poco::Thread> unzipThread_;
    std::unique_ptr<UnzipRunnable> unzipTask_;
    CheckStep step_ = CHECK_STEP_IDLE;
    engine::Ref<CCBLoading> loadingView_;
    float elapsed_ = 0;
    int lastSecondShown_ = 0;
    int base3_ = 10;
    int base4_ = 40;
    int base5_ = 75;
    int requestKind_ = REQUEST_SERVER_LIST;
    int progress_ = 0;
};

#pragma once

#include <string>

#include "net/http/HttpListener.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The title screen: the title animation, the music and sound toggles and the login buttons, and the account
// service's side of the login. It fetches the account service's URL set and the guest check, logs in as a guest,
// exchanges a login token for the list of servers the account has played on, and completes a social-network login;
// each success opens the server list. The game-server login itself is the title scene's.
//
// One account request is in flight at a time; requestState names it and onHttpData answers by it. Every value that
// goes into a query or a form body is percent-encoded, so an "&" or "+" in an account or a Base64 text reaches the
// service unchanged. No token, password or URL that carries one is logged.
class CCBTitle : public CCBBase, public HttpListener {
public:
    static constexpr ScreenFile kScreenFile{"title", "titleView_zhcn"};
    static constexpr int kServerListTag = 100;
    static constexpr int kAccountLoginType = 4;
    static constexpr const char* kFacebookLoginType = "3";
    static constexpr const char* kServerListAddedName = "serverList";

    enum RequestState : int {
        REQUEST_NONE = 0,
        REQUEST_HISTORY = 1,        // GET the played-server list of the current server entry
        REQUEST_URL_SET = 2,        // GET the account service's URL set
        REQUEST_GUEST_ENABLE = 3,   // GET whether this device may log in as a guest
        REQUEST_GUEST_LOGIN = 4,    // GET a guest login
        REQUEST_TOKEN_HISTORY = 5,  // POST a login token for the played-server list
        REQUEST_FACEBOOK = 6,       // GET the social-network login
    };
    enum ToggleTag : int { TAG_MUSIC_OFF = 10, TAG_MUSIC_ON = 11, TAG_SOUND_OFF = 12, TAG_SOUND_ON = 13 };

    static engine::Ref<CCBTitle> createView();
    CCBTitle();
    ~CCBTitle() override;

    void onLoadCompleted() override;
    void onHttpData(int code, const unsigned char* data, unsigned int length) override;

    void startGame();
    void tourlistLogin();
    void didLoginSuccessWithToken(const std::string& token, int type);
    void facebookLogin(const std::string& param);
    void requestAccountUrls();
    void requestLogin();
    // Opens the account login popup, unless one is open already (a press during the title animation and the
    // animation's end both ask for it).
    void actionTovaraLogin();
    // The account login popup, after fetching the URL set first when none is held.
    void openAccountLogin();
    void showChannelLogin();
    void showPlacardView();
    void setMusic(bool on);
    void setSound(bool on);
    void doAnimationEnd();

    // The social plugin's callback: index 0 reaches every title screen of a running title scene.
    static void CallFunctionName(int cbIndex, const std::string& param);

    int getRequestState() const { return requestState; }
    bool hasAccountUrls() const { return hasAccountUrls_; }
    const pb::PbTovaraUrl& getAccountUrls() const { return accountUrls; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onClickTovaraLogin(engine::Button*, unsigned);
    void onClickDebug(engine::Button*, unsigned);
    void onClickTourlistLogin(engine::Button*, unsigned);
    void onClickMacLogin(engine::Button*, unsigned);
    void onFacebookLogin(engine::Button*, unsigned);
    void action(engine::Button* sender, unsigned);
    void onStopGuide(engine::Button*, unsigned);

    void send(RequestState state, const std::string& url);
    void send(RequestState state, const std::string& url, const std::string& body);
    void checkSdkInit(float dt);
    void startRotation(engine::Sprite* sprite);
    void styleInfoLabel(engine::Label* label, const std::string& text);

    void onHistory(const unsigned char* data, unsigned int length);
    void onUrlSet(const unsigned char* data, unsigned int length);
    void onGuestEnable(const unsigned char* data, unsigned int length);
    void onGuestLogin(const unsigned char* data, unsigned int length);
    void onFacebookReply(const unsigned char* data, unsigned int length);
    void openServerList();

    int requestState = REQUEST_NONE;
    engine::Button* debugBtn = nullptr;
    engine::Button* macloginBtn = nullptr;
    engine::Button* musicOffBtn = nullptr;
    engine::Button* musicOnBtn = nullptr;
    engine::Button* soundOffBtn = nullptr;
    engine::Button* soundOnBtn = nullptr;
    engine::Button* tloginBtn = nullptr;
    engine::Node* tovaraBtn = nullptr;
    engine::Button* facebookBtn = nullptr;
    engine::Button* stopGuide = nullptr;
    engine::Label* copyright = nullptr;
    engine::Label* version = nullptr;
    engine::Label* tloginLabel = nullptr;
    engine::Sprite* rotateSpr1 = nullptr;
    engine::Sprite* rotateSpr2 = nullptr;
    std::string facebookAccount;
    pb::PbTovaraUrl accountUrls;
    bool hasAccountUrls_ = false;
    // The URL set was asked for to open the login popup: it opens once the guest check has answered.
    bool loginAfterUrls_ = false;
    // The guest button was pressed before the URL set was held: the guest login follows an allowed guest check.
    bool guestAfterUrls_ = false;
    // The guest check has answered that this device may log in as a guest. A check asked for by a press during
    // the title animation can answer before the animation ends, whose end would otherwise hide the button for good.
    bool guestAllowed_ = false;
};

using CCBTitleLoader = CCBLoader<CCBTitle>;

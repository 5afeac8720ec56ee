/*
 * Runs the title screen and the chain of account requests that leads to the server list. Each
 * request records its kind in requestState, and onHttpData uses that to pick the reply's handler,
 * which stores the result in ServerMgr and often sends the next request. Guest and account logins
 * first need the account URL set; if it is absent, a pending flag is set and onGuestEnable resumes
 * the login once the addresses and the guest permission have arrived. A login token leads to the
 * played-server request, whose answer opens CCBServerList beside this view in the scene.
 */
#include "ccb/title/CCBTitle.h"

#include "action/Actions.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/platform/GamePlatform.h"
#include "app/profile/SettingMgr.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/login/CCBLoginView.h"
#include "ccb/title/CCBPopupPlacardView.h"
#include "ccb/title/CCBServerList.h"
#include "core/Log.h"
#include "devtools/DevSettings.h"
#include "devtools/TestScene.h"
#include "entry/AccountEndpoints.h"
#include "entry/ChannelLoginMgr.h"
#include "entry/ChannelMgr.h"
#include "entry/FacebookInterface.h"
#include "entry/TitleScene.h"
#include "net/Network.h"
#include "net/http/HttpConnector.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr int kHttpOk = 200;
constexpr int kAccountSuccess = pb::THIRD_PARTY_CODE_SUCCESS;
constexpr engine::Color3B kInfoColor{249, 186, 36};
constexpr engine::Color3B kInfoStroke{45, 15, 7};
constexpr float kInfoStrokeWidth = 2;
constexpr std::uint8_t kLightStartOpacity = 51;
constexpr std::uint8_t kLightBright = 170;
constexpr std::uint8_t kLightDim = 120;
// One turn lasts as long as its pulses: 3 pulses of two 0.5 s fades make 3.0 s. Change these
// values together, or one part of each round will stand still until the other ends.
constexpr float kLightTurnSeconds = 3.0f;
constexpr float kLightFadeSeconds = 0.5f;
constexpr unsigned kLightPulses = 3;
// Scheduling and unscheduling must use the same name, or the poll would go on after the login has
// opened.
constexpr const char* kSdkWaitTimer = "checkSdkInit";

std::string encoded(const std::string& value) { return StringUtil::UrlEncode(value); }

std::string base64(const std::string& value) {
    return StringUtil::base64_encode(reinterpret_cast<const unsigned char*>(value.data()),
                                     static_cast<unsigned>(value.size()));
}

// A view of the reply without a copy; it is valid only as long as the caller's buffer, so the
// handlers parse it at once.
std::string_view bytes(const unsigned char* data, unsigned int length) {
    return {reinterpret_cast<const char*>(data), length};
}

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

engine::Ref<CCBTitle> CCBTitle::createView() { return ::createView<CCBTitle>(); }

// Each new title starts without a Facebook name; the server list shows its account row whenever
// one is set.
CCBTitle::CCBTitle() { UserData::instance()->setFacebookAccount(""); }

// The connector is given this view as its listener, so it is withdrawn here; a late reply would
// otherwise reach a destroyed object.
CCBTitle::~CCBTitle() { HttpConnector::instance().clearListener(this); }

void CCBTitle::bind(engine::ScreenBindings& b) {
    b.member("debugBtn", debugBtn);
    b.member("macloginBtn", macloginBtn);
    b.member("musicOffBtn", musicOffBtn);
    b.member("musicOnBtn", musicOnBtn);
    b.member("soundOffBtn", soundOffBtn);
    b.member("soundOnBtn", soundOnBtn);
    b.member("tloginBtn", tloginBtn);
    b.member("version", version);
    b.member("copyright", copyright);
    b.member("tloginLabel", tloginLabel);
    b.member("rotateSpr1", rotateSpr1);
    b.member("rotateSpr2", rotateSpr2);
    b.member("tovaraBtn", tovaraBtn);
    b.member("facebookBtn", facebookBtn);
    // The name stopGuide is bound twice, here for the member and below for the handler
    // onStopGuide.
    b.member("stopGuide", stopGuide);
    b.handler("onClickTovaraLogin", &CCBTitle::onClickTovaraLogin);
    b.handler("onClickDebug", &CCBTitle::onClickDebug);
    b.handler("onClickTourlistLogin", &CCBTitle::onClickTourlistLogin);
    b.handler("onClickMacLogin", &CCBTitle::onClickMacLogin);
    b.handler("onFacebookLogin", &CCBTitle::onFacebookLogin);
    b.handler("action", &CCBTitle::action);
    b.handler("stopGuide", &CCBTitle::onStopGuide);
}

void CCBTitle::onLoadCompleted() {
    if (engine::TimelinePlayer* timelines = engine::TimelinePlayer::of(this)) {
        // The callback may outlive the title, so it holds a weak reference and does nothing once
        // the view is gone.
        engine::Weak<CCBTitle> self(this);
        timelines->setCompletedCallback([self](const std::string&) {
            if (self) self->doAnimationEnd();
        });
    }
    facebookBtn->setVisible(false);
    debugBtn->setVisible(DevSettings::instance().menuEnabled());
    // The stored guest token is loaded before any login can start, because tourlistLogin sends it
    // when there is one.
    ServerMgr::instance().loadAnonymousToken();
    // All four switches share the handler action, which tells them apart by these tags.
    musicOnBtn->setTag(TAG_MUSIC_ON);
    musicOffBtn->setTag(TAG_MUSIC_OFF);
    // Besides showing the right button this writes the same value back to the settings, as
    // setMusic does both.
    setMusic(SettingMgr::instance()->isMusicOn());
    soundOnBtn->setTag(TAG_SOUND_ON);
    soundOffBtn->setTag(TAG_SOUND_OFF);
    setSound(SettingMgr::instance()->isSoundOn());
    styleInfoLabel(copyright, text("TITLE_COPYRIGHT"));
    styleInfoLabel(version, TextFormat::format(text("VERSION_LABEL"), {GamePlatform::instance()->getVersion()}));
    startRotation(rotateSpr1);
    startRotation(rotateSpr2);
}

void CCBTitle::styleInfoLabel(engine::Label* label, const std::string& value) {
    label->setString(value);
    label->setColor(kInfoColor);
    label->enableStroke(kInfoStroke, kInfoStrokeWidth);
}

void CCBTitle::startRotation(engine::Sprite* sprite) {
    // The light starts at opacity 51 in the first round only; later rounds begin at 120, where the
    // last fade ended.
    sprite->setOpacity(kLightStartOpacity);
    engine::Ref<engine::ActionInterval> pulse =
        engine::Sequence::create({engine::FadeTo::create(kLightFadeSeconds, kLightBright),
                                  engine::FadeTo::create(kLightFadeSeconds, kLightDim)});
    engine::Ref<engine::ActionInterval> turn = engine::Spawn::create(
        {engine::RotateBy::create(kLightTurnSeconds, 360), engine::Repeat::create(pulse.get(), kLightPulses)});
    sprite->runAction(engine::RepeatForever::create(turn.get()));
}

void CCBTitle::doAnimationEnd() {
    // The guest permission may have arrived while the animation was playing, so the button follows
    // the remembered answer and not a fixed state.
    tloginBtn->setVisible(guestAllowed_);
    tloginLabel->setVisible(false);
    // The account button takes its x from the guest button's parent, which lines it up with the
    // guest row.
    if (engine::Node* guestRow = tloginBtn->getParent()) tovaraBtn->setPositionX(guestRow->getPositionX());
    // A guest login pressed during the animation may have opened the server list already: the account login would
    // open under it and take its touches.
    if (getParent() && getParent()->getChildByTag(kServerListTag)) return;
    if (ChannelMgr::instance()->getIsInitSuccess()) {
        showChannelLogin();
        return;
    }
    // The channel SDK isn't ready yet, so the loading display stays up and checkSdkInit polls
    // until it is; the login then opens from there.
    ViewHelper::startLoading();
    schedule(kSdkWaitTimer, [this](float dt) { checkSdkInit(dt); });
}

void CCBTitle::checkSdkInit(float) {
    if (!ChannelMgr::instance()->getIsInitSuccess()) return;
    // The poll is ended before the login opens, so that the login is started once and not on each
    // further tick.
    unschedule(kSdkWaitTimer);
    ViewHelper::stopLoading();
    showChannelLogin();
}

void CCBTitle::onClickTovaraLogin(engine::Button*, unsigned) { showChannelLogin(); }

void CCBTitle::onClickDebug(engine::Button*, unsigned) {
    // The condition that shows the button is tested again at the press, so the menu stays shut if
    // it has been disabled since.
    if (!DevSettings::instance().menuEnabled()) return;
    engine::Ref<TestScene> menu = TestScene::create();
    SceneMgr::instance()->gotoScene(menu.get());
}

void CCBTitle::onClickTourlistLogin(engine::Button*, unsigned) { tourlistLogin(); }

// Goes straight to the played-server request for the current server, without any account login or
// token.
void CCBTitle::onClickMacLogin(engine::Button*, unsigned) { startGame(); }

void CCBTitle::onFacebookLogin(engine::Button*, unsigned) {
    FacebookInterface::login(FacebookInterface::kLoginCallback, FacebookInterface::kLoginText);
}

void CCBTitle::onStopGuide(engine::Button*, unsigned) { GuideMgr::instance().closeGuide(); }

void CCBTitle::action(engine::Button* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!sender) return;
    // The tag says which button was pressed, and that button shows the present state: pressing the
    // one for music off turns music on.
    switch (sender->getTag()) {
        case TAG_MUSIC_OFF:
            setMusic(true);
            break;
        case TAG_MUSIC_ON:
            setMusic(false);
            break;
        case TAG_SOUND_OFF:
            setSound(true);
            // The click at the top was played while sound was still switched off, so it is played
            // again now that the setting is on.
            GameSound::instance()->playSound(SOUND_BUTTON);
            break;
        case TAG_SOUND_ON:
            setSound(false);
            break;
        default:
            break;
    }
}

void CCBTitle::setMusic(bool on) {
    // The two buttons are set to opposite states, so exactly one of the pair is visible.
    musicOnBtn->setVisible(on);
    musicOffBtn->setVisible(!on);
    SettingMgr::instance()->setMusicOn(on);
}

void CCBTitle::setSound(bool on) {
    soundOnBtn->setVisible(on);
    soundOffBtn->setVisible(!on);
    SettingMgr::instance()->setSoundOn(on);
}

void CCBTitle::showChannelLogin() { ChannelLoginMgr::login(); }

// --- requests ------------------------------------------------------------------------------------------------------

void CCBTitle::send(RequestState state, const std::string& url) {
    // The loading display started here is stopped by onHttpData when the reply arrives.
    ViewHelper::startLoading();
    // The state and listener are set before sending, so they are in place however soon the reply
    // comes. There is one state for the view: a second request sent before the first is answered
    // replaces it, and both replies are then read as the later kind.
    requestState = state;
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(url);
}

void CCBTitle::send(RequestState state, const std::string& url, const std::string& body) {
    ViewHelper::startLoading();
    requestState = state;
    HttpConnector::instance().setListener(this);
    HttpConnector::instance().sendAsync(url, body);
}

void CCBTitle::startGame() {
    // The history address belongs to the current server's record, so nothing is sent until
    // ServerMgr has such a server.
    const pb::PbServerInfo* server = ServerMgr::instance().getCurSereverInfo();
    if (!server) {
        engine::log("CCBTitle::startGame no current server %d", ServerMgr::instance().getCurServerID());
        return;
    }
    send(REQUEST_HISTORY, server->accounthistoryurl());
}

void CCBTitle::requestAccountUrls() { send(REQUEST_URL_SET, AccountEndpoints::current().urlSetUrl()); }

void CCBTitle::tourlistLogin() {
    if (!hasAccountUrls_) {
        engine::logDebug("CCBTitle::tourlistLogin fetches the account URL set first");
        // Marks the guest login as pending. The URL set leads to the guest permission request, and
        // onGuestEnable calls this method again; hasAccountUrls_ is true by then, so the detour is
        // taken once.
        guestAfterUrls_ = true;
        requestAccountUrls();
        return;
    }
    std::string url = accountUrls.anonymousurl();
    const std::string token = ServerMgr::instance().getAnonymousToken();
    // Without a stored token the address is sent without a query. Base64 text may contain +, / and
    // =, which have meanings of their own in a query, so it is URL-encoded as well.
    if (!token.empty()) url += "?accountkey=" + encoded(base64(token));
    send(REQUEST_GUEST_LOGIN, url);
}

void CCBTitle::didLoginSuccessWithToken(const std::string& token, int type) {
    // Network is given the account type and token first, so it has them even when the lack of a
    // current server stops the request below.
    Network::instance()->setThirdParty(type);
    Network::instance()->setThirdTokenKey(token);
    const pb::PbServerInfo* server = ServerMgr::instance().getCurSereverInfo();
    if (!server) {
        engine::log("CCBTitle::didLoginSuccessWithToken no current server %d", ServerMgr::instance().getCurServerID());
        return;
    }
    // Type 3 with the token abc gives thirdparty=3&token=YWJj.
    const std::string body = "thirdparty=" + std::to_string(type) + "&token=" + encoded(base64(token));
    send(REQUEST_TOKEN_HISTORY, server->accounthistoryurl(), body);
}

void CCBTitle::facebookLogin(const std::string& param) {
    // The callback delivers account and token joined by a colon: ann:xyz gives the account ann and
    // the token xyz. Fewer than two parts means no login, and nothing is sent.
    const std::vector<std::string> parts = StringUtil::splitString(param, ':');
    if (parts.size() < 2) {
        engine::log("CCBTitle::facebookLogin the callback gives no account and token");
        return;
    }
    // Held until the server accepts the login; onFacebookReply then passes it to UserData, so a
    // refused account doesn't appear in the server list.
    facebookAccount = parts[0];
    const std::string url = AccountEndpoints::current().loginUrl() + "?account=" + encoded(parts[0]) +
                            "&token=" + encoded(parts[1]) + "&logintype=" + kFacebookLoginType;
    send(REQUEST_FACEBOOK, url);
}

void CCBTitle::requestLogin() {
    // Uses the token ServerMgr holds, such as the one onFacebookReply stores, and does nothing
    // when it is empty.
    const std::string token = ServerMgr::instance().getToken();
    if (!token.empty()) didLoginSuccessWithToken(token, ServerMgr::instance().getThirdParty());
}

void CCBTitle::openAccountLogin() {
    if (hasAccountUrls_) {
        actionTovaraLogin();
        return;
    }
    // Asks onGuestEnable to open the account form once the addresses are here, since the form is
    // given a copy of the URL set when it opens.
    loginAfterUrls_ = true;
    requestAccountUrls();
}

void CCBTitle::actionTovaraLogin() {
    for (const auto& child : getChildren()) {
        // A login form is already open; a second one on top is refused.
        if (dynamic_cast<CCBLoginView*>(child.get())) return;
    }
    engine::Ref<CCBLoginView> popup = CCBLoginView::createView();
    if (!popup) return;
    popup->setAccountUrls(accountUrls);
    // An automatic login skips the entrance and starts itself, but only after the form has been
    // added as a child. Otherwise the form enters normally and is told whether the guest button is
    // showing.
    const bool autoLogin = ServerMgr::instance().getAutoLogin();
    if (!autoLogin) {
        popup->doEnterAction(nullptr);
        popup->setBind(tloginBtn->isVisible());
    }
    addChild(popup);
    if (autoLogin) popup->login();
}

void CCBTitle::showPlacardView() {
    engine::Ref<CCBPopupPlacardView> placard = CCBPopupPlacardView::createView();
    engine::Node* scene = getParent();
    if (!placard || !scene) return;
    // The text and address are the ones CCBServerList::changeServer has just stored in ServerMgr.
    placard->initWithFrame(ServerMgr::instance().getMessage(), ServerMgr::instance().getReqUrl());
    // The placard goes onto the scene and not onto this view, because the server list is a child
    // of the scene too.
    scene->addChild(placard);
}

void CCBTitle::CallFunctionName(int cbIndex, const std::string& param) {
    // Callbacks with any other index are ignored. The title is then looked up in the running
    // scene, as the callback itself names no view.
    if (cbIndex != FacebookInterface::kLoginCallback) return;
    auto* scene = dynamic_cast<TitleScene*>(engine::Director::instance().getRunningScene());
    if (!scene || scene->getChildren().empty()) {
        engine::log("CCBTitle::CallFunctionName no title scene");
        return;
    }
    // A copy: the login may change the scene's children.
    const auto children = scene->getChildren();
    for (const auto& child : children) {
        if (auto* title = dynamic_cast<CCBTitle*>(child.get())) title->facebookLogin(param);
    }
}

// --- replies -------------------------------------------------------------------------------------------------------

void CCBTitle::onHttpData(int code, const unsigned char* data, unsigned int length) {
    // Loading is stopped before the reply is handled, because a handler may send the next request
    // and start it again; stopping afterwards would hide that one.
    ViewHelper::stopLoading();
    if (code != kHttpOk) {
        ViewHelper::showZNToastText(text("CONNECT_INFO_ERROR"));
        return;
    }
    // The reply carries no mark of its request, so its meaning rests on the state set by the
    // latest send.
    switch (requestState) {
        case REQUEST_HISTORY:
        case REQUEST_TOKEN_HISTORY:
            onHistory(data, length);
            break;
        case REQUEST_URL_SET:
            onUrlSet(data, length);
            break;
        case REQUEST_GUEST_ENABLE:
            onGuestEnable(data, length);
            break;
        case REQUEST_GUEST_LOGIN:
            onGuestLogin(data, length);
            break;
        case REQUEST_FACEBOOK:
            onFacebookReply(data, length);
            break;
        default:
            break;
    }
}

void CCBTitle::onHistory(const unsigned char* data, unsigned int length) {
    auto history = std::make_unique<pb::PbHistoryServer>();
    if (!protocol::parsePartial(*history, bytes(data, length))) {
        engine::log("CCBTitle: the played-server list does not parse");
        return;
    }
    // ServerMgr takes over ownership. This must come before the list opens, because the list reads
    // the history while it is being created.
    ServerMgr::instance().setLastLoginServerIds(std::move(history));
    openServerList();
}

void CCBTitle::openServerList() {
    // The request chain ends here, so replies that are still under way no longer reach this view.
    HttpConnector::instance().clearListener(this);
    engine::Ref<CCBServerList> list = CCBServerList::create(kServerListTag);
    if (!list || !getParent()) return;
    // The list is added before changeServer can run on it: the list finds the title, and closes
    // itself, through its parent scene.
    getParent()->addChild(list);
    if (!ServerMgr::instance().getAutoLogin()) return;
    // The flag is cleared before the pick, so one automatic login is used once. If that server is
    // refused or its update fails, the list stays open for a choice by hand.
    ServerMgr::instance().setAutoLogin(false);
    list->changeServer(ServerMgr::instance().getCurServerID());
}

void CCBTitle::onUrlSet(const unsigned char* data, unsigned int length) {
    // Replies reach whichever listener is set when they arrive, so an answer to an earlier request of this view or
    // of an account form may come while the URL set is awaited. Only a reply that carries every address counts as
    // the URL set: an account answer read as one would leave the title with empty addresses for good. Anything else
    // is dropped and the URL set is still awaited.
    pb::PbTovaraUrl urls;
    if (!protocol::parsePartial(urls, bytes(data, length)) || !urls.IsInitialized()) {
        engine::log("CCBTitle: the account URL set does not parse");
        return;
    }
    accountUrls = urls;
    hasAccountUrls_ = true;
    // The permission request follows at once, and the pending logins wait for its answer, not just
    // for the addresses.
    send(REQUEST_GUEST_ENABLE,
         accountUrls.anonymousenableurl() + "?macaddress=" + encoded(GamePlatform::instance()->getMacAddress()));
}

void CCBTitle::onGuestEnable(const unsigned char* data, unsigned int length) {
    pb::PbThirdPartyData reply;
    if (!protocol::parsePartial(reply, bytes(data, length))) return;
    if (reply.code() != kAccountSuccess) {
        engine::log("ERROR MSG %s", reply.msg().c_str());
        return;
    }
    ServerMgr& servers = ServerMgr::instance();
    // An answer without this field leaves the earlier permission and button as they were. A token
    // is taken over only if guests are allowed, and saved together with the login type and the
    // address for binding the guest account.
    if (reply.has_cananonymous()) {
        servers.setCanAnonymous(reply.cananonymous());
        guestAllowed_ = reply.cananonymous();
        tloginBtn->setVisible(reply.cananonymous());
        tloginLabel->setVisible(false);
        if (reply.cananonymous() && reply.has_token()) {
            servers.setbindRegistUrl(accountUrls.anonymousbindurl());
            servers.setAnonymousToken(reply.token());
            servers.setThirdParty(kAccountLoginType);
            servers.saveAnonymousToken();
        }
    }
    // This has to come before the follow-ups: tourlistLogin registers the listener again for its
    // own request, and clearing it afterwards would lose that reply.
    HttpConnector::instance().clearListener(this);
    // A pending guest login takes precedence over the account form and cancels a pending one. If
    // guests aren't allowed, it ends here without a request.
    if (guestAfterUrls_) {
        guestAfterUrls_ = false;
        loginAfterUrls_ = false;
        if (servers.getCanAnonymous()) tourlistLogin();
        return;
    }
    // The form opens by itself for an automatic login or when openAccountLogin was waiting;
    // otherwise the player stays on the title.
    if (servers.getAutoLogin() || loginAfterUrls_) {
        loginAfterUrls_ = false;
        actionTovaraLogin();
    }
}

void CCBTitle::onGuestLogin(const unsigned char* data, unsigned int length) {
    pb::PbThirdPartyData reply;
    if (!protocol::parsePartial(reply, bytes(data, length))) return;
    if (reply.code() != kAccountSuccess) {
        engine::log("ERROR MSG %s", reply.msg().c_str());
        return;
    }
    ServerMgr& servers = ServerMgr::instance();
    // The token is stored and saved before the next request, so a later start can log in to the
    // same guest account even if that request fails. The listener stays set, since
    // didLoginSuccessWithToken sends again at once.
    servers.setAnonymousToken(reply.token());
    servers.setThirdParty(kAccountLoginType);
    servers.saveAnonymousToken();
    const std::string token = servers.getAnonymousToken();
    if (!token.empty()) didLoginSuccessWithToken(token, servers.getThirdParty());
}

void CCBTitle::onFacebookReply(const unsigned char* data, unsigned int length) {
    pb::PbThirdPartyData reply;
    if (!protocol::parsePartial(reply, bytes(data, length))) return;
    if (reply.code() != kAccountSuccess) {
        engine::log("ERROR MSG %s", reply.msg().c_str());
        return;
    }
    UserData::instance()->setFacebookAccount(facebookAccount);
    ServerMgr::instance().setToken(reply.token());
    ServerMgr::instance().setThirdParty(kAccountLoginType);
    // The login is continued through a queued action and not by a direct call; the token and type
    // are stored first, so whoever handles the action finds them in ServerMgr.
    auto next = std::make_unique<Action>(ACTION_TITLE_FLOW);
    next->iParam1 = TITLE_FLOW_REQUEST_LOGIN;
    ActionManager::instance()->addAction(std::move(next));
    HttpConnector::instance().clearListener(this);
}

/*
 * Runs the title screen from an emptied session to a finished login, then sends the player on to
 * the town, to registration or to the download of a missing part. A chosen server posts an action
 * that starts a small sequence in loadingStep; it connects, and update() sends the login once the
 * connection stands. The reply comes through actionDidExecute to handleResponse, which picks the
 * next scene or has the server's bulletin shown first. loadingStarted guards the sequence against
 * a second start, and loginPending lets one login out per choice of a server.
 */
#include "entry/TitleScene.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/profile/SettingMgr.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/text/Language.h"
#include "battle/world/World.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/title/CCBTitle.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/unlock/UnlockReqMgr.h"
#include "entry/RegisterUserScene.h"
#include "entry/ResUpdateScene.h"
#include "loading/GotoVillageScene.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/SocketConnector.h"
#include "net/update/ServerMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

engine::Ref<TitleScene> TitleScene::create() {
    auto scene = engine::make<TitleScene>();
    return scene->init() ? scene : nullptr;
}

bool TitleScene::init() {
    if (!BaseScene::init()) return false;
    engine::Ref<CCBTitle> view = CCBTitle::createView();
    if (!view) return false;
    titleView = view.get();
    addChild(view);
    GameMusic::instance()->play(GameMusic::instance()->getMusicIDBy(kTitleMusic));
    clearPreviousSession();
    Network::instance()->setThirdParty(kTitleLoginType);
    Village::instance()->releaseTeamLeader();
    Village::instance()->setTeamLeader(nullptr);
    engine::NotificationCenter::instance().addObserver(
        this, SocketConnector::kConnectErrorNotification,
        [this](engine::Object* payload) { socketConnectError(payload); });
    return true;
}

// Runs on each entry to the title, so that the next account does not find player, town or chat
// data of the one before.
void TitleScene::clearPreviousSession() {
    PlayerInfoMgr::instance()->cleanPlayerInfo();
    UserData::instance()->clean();
    Village::instance()->resetData();
    ChatMgr::instance()->clean();
    PlayerInfoBuffer::instance()->clean();
    Village::instance()->setNeedReloadTable(true);
}

// The connect-error callback captured this, so the observers have to go with the scene.
TitleScene::~TitleScene() {
    SettingMgr::instance()->saveSetting();
    engine::NotificationCenter::instance().removeAllObservers(this);
}

void TitleScene::update(float dt) {
    BaseScene::update(dt);
    doLoadingLogic();
    // The login goes out on the connection that this server pick made. A connection still standing from before
    // (a reconnect at the title, or a login whose reply never came) is replaced by the pick's connect, which drops
    // whatever was queued on it.
    if (loadingStep == STEP_CONNECTING && loginPending && Network::instance()->isConnected()) {
        // Sends the login and moves loadingStep past STEP_CONNECTING; with loginPending cleared as
        // well, the following frames send nothing more.
        didConnectServer();
        loginPending = false;
    }
}

void TitleScene::removeServerListViewAndGoNext(engine::Node* serverList) {
    if (serverList) serverList->removeFromParent();
    // Set before the action is queued: update() sends no login without it, even when a connection
    // is already up.
    loginPending = true;
    auto action = std::make_unique<Action>(ACTION_TITLE_FLOW);
    action->iParam1 = TITLE_FLOW_SERVER_CHOSEN;
    ActionManager::instance()->addAction(std::move(action));
}

void TitleScene::actionDidExecute(Action* action) {
    if (!action || action->type == 0) return;
    // Actions push the connect sequence on just as frames do, so it can advance by several steps
    // within one frame.
    doLoadingLogic();
    if (action->type == ACTION_NETWORK) {
        auto* reply = dynamic_cast<NetworkAction*>(action);
        if (reply && reply->getResult()) handleResponse(reply->getResult());
    } else if (action->type == ACTION_TITLE_FLOW) {
        handleAction(action);
    }
}

void TitleScene::handleAction(Action* action) {
    if (!action || action->type != ACTION_TITLE_FLOW) return;
    switch (action->iParam1) {
        case TITLE_FLOW_SERVER_CHOSEN:
        case TITLE_FLOW_SERVER_CHOSEN_1:
        case TITLE_FLOW_SERVER_CHOSEN_2:
            // A repeated choice is ignored while a sequence is under way. The flag is lowered
            // again once the connect is sent or no server entry is found, so a later choice can
            // start over.
            if (!loadingStarted) {
                beginLoading();
                loadingStarted = true;
            }
            break;
        case TITLE_FLOW_REQUEST_LOGIN:
            if (titleView) titleView->requestLogin();
            break;
        case TITLE_FLOW_ACCOUNT_LOGIN:
            if (titleView) titleView->openAccountLogin();
            break;
        default:
            break;
    }
}

void TitleScene::doLoadingLogic() {
    // One step per call up to STEP_CONNECT, where the connection is opened. Nothing happens when
    // idle or from STEP_CONNECTING on, where update() takes over.
    if (loadingStep <= STEP_IDLE || loadingStep >= STEP_CONNECTING) return;
    if (loadingStep < STEP_CONNECT) {
        ++loadingStep;
        return;
    }
    const int serverId = ServerMgr::instance().getCurServerID();
    const pb::PbServerInfo* server = ServerMgr::instance().getSereverInfo(serverId);
    if (!server) {
        // The sequence ends here, so a later close of the server list must be able to start a new one.
        loadingStep = STEP_IDLE;
        loadingStarted = false;
        engine::logError("[ERROR]TitleScene: no server entry for server id %d", serverId);
        return;
    }
    ViewHelper::startLoading();
    Network::instance()->connect(server->ip(), server->port());
    engine::log("connectToServer %s %s:%d ", server->name().c_str(), server->ip().c_str(), server->port());
    loadingStarted = false;
    loadingStep = STEP_CONNECTING;
}

void TitleScene::didConnectServer() {
    login();
    ++loadingStep;
}

void TitleScene::login() {
    ViewHelper::startLoading();
    Network::instance()->login();
}

// loadingStep and loginPending stay as they are, so a connection that comes up afterwards still
// gets its login.
void TitleScene::socketConnectError(engine::Object*) {
    ViewHelper::stopLoading();
    ViewHelper::showZNToastText(Language::instance()->getText("SOCKET_CONNECT_ERROR", "SOCKET_CONNECT_ERROR"));
}

void TitleScene::handleResponse(pb::Result* result) {
    if (!result) return;
    handleCommonNetworkResponse(result);
    const int code = result->code();
    // A player without a role yet is sent to registration, not refused.
    if (code != pb::CODE_ROLE_NOT_CREATED && !reply::accepted(*result)) {
        // A refusal of any command ends here with the connection closed, not just a refused login.
        onRefused(*result);
        return;
    }
    if (result->cmd() != pb::CmdTypeLogin) return;
    ViewHelper::stopLoading();
    resetSessionMarkers();
    UnlockReqMgr::instance().loadFromFile();
    Village::instance()->setVillageId(UserData::instance()->status().lastCityId);
    // Of the codes let through above, everything but success leads to registration.
    if (code == pb::CODE_SUCCESS) {
        onLoginAccepted(*result);
    } else {
        enterRegistration();
    }
}

void TitleScene::onRefused(const pb::Result& result) {
    engine::log("TitleScene: command %d refused with %d: %s", result.cmd(), result.code(), result.msg().c_str());
    Network::instance()->disConnect();
    Network::instance()->clearSid();
    ViewHelper::stopLoading();
}

// Called before the branch into town or registration, so that markers of an earlier session reach
// neither.
void TitleScene::resetSessionMarkers() {
    World::instance()->setChapterStoryStage(0);
    World::instance()->setIsOpeningStory(false);
    World::instance()->setIsVillageBtnAni(true);
    GuideMgr::instance().mIsNewRole = false;
}

void TitleScene::onLoginAccepted(const pb::Result&) {
    GuideMgr::instance().saveAnalyticsStatuByLoagin();
    const World* world = World::instance();
    const bool unlocked = world->isUnlockWithType(kOtherPackSystem, kOtherPackSite, kAnyJob);
    const bool inside = world->isInsideDefaultCity(UserData::instance()->status().lastCityId);
    engine::logDebug("SYSTEM_OTHER_PACKAGE unlocked=%d inside=%d", unlocked ? 1 : 0, inside ? 1 : 0);
    if (needsOtherPack(World::isOtherPackageMissing(), unlocked, inside)) {
        engine::Ref<ResUpdateScene> update = ResUpdateScene::create();
        if (!update) return;
        update->initMode(ResUpdateScene::MODE_NEW_OTHER);
        SceneMgr::instance()->gotoScene(update.get());
        return;
    }
    // With a bulletin on screen this method goes no further; otherwise the town is entered
    // directly.
    if (!showBulletin(false)) enterGame();
}

bool TitleScene::needsOtherPack(bool packMissing, bool packUnlocked, bool insideDefaultCity) {
    // A missing part alone is not enough: while it is locked, a player last seen inside the
    // default city goes on without it, but one outside that city has to fetch it first. With the
    // part present the answer is false whatever the rest.
    return packMissing && (packUnlocked || !insideDefaultCity);
}

bool TitleScene::showBulletin(bool needRegister) {
    const pb::PbServerInfo* server = ServerMgr::instance().getCurSereverInfo();
    // The presence of the field decides. False tells the caller that nothing is shown and that it
    // has to move on itself.
    if (!server || !server->has_requrl()) return false;
    engine::Ref<CCBPopupGameBulletinView> bulletin = CCBPopupGameBulletinView::createView();
    if (!bulletin) return false;
    addChild(bulletin);
    // needRegister tells the view which of the two callers opened it.
    bulletin->initBulletinView(server->requrl(), needRegister);
    return true;
}

void TitleScene::enterGame() { SceneMgr::instance()->gotoScene(GotoVillageScene::create().get()); }

void TitleScene::enterRegistration() {
    if (!showBulletin(true)) SceneMgr::instance()->gotoScene(RegisterUserScene::create().get());
}

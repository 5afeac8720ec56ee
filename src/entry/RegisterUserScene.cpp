/*
 * Shows the registration screen and, once the server accepts the new user, prepares the opening
 * story and switches to it. Network actions come in through actionDidExecute, pass to
 * handleResponse and, for an accepted registration, reach onRegistered. Replies to other commands
 * get the common handling alone.
 */
#include "entry/RegisterUserScene.h"

#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "battle/world/World.h"
#include "ccb/title/CCBRegisterUser.h"
#include "net/NetworkAction.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "story/OpeningStoryScene.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

// A new player starts the first chapter's story at its second stage.
constexpr int kOpeningChapterStoryStage = 2;

}  // namespace

engine::Ref<RegisterUserScene> RegisterUserScene::create() {
    auto scene = engine::make<RegisterUserScene>();
    return scene->init() ? scene : nullptr;
}

bool RegisterUserScene::init() {
    if (!BaseScene::init()) return false;
    view_ = CCBRegisterUser::createView();
    // A view that could not be created leaves the scene empty; init still succeeds.
    if (view_) addChild(view_);
    return true;
}

void RegisterUserScene::actionDidExecute(Action* action) {
    if (action == nullptr || action->type != ACTION_NETWORK) return;
    if (auto* reply = dynamic_cast<NetworkAction*>(action)) handleResponse(reply->getResult());
}

void RegisterUserScene::handleResponse(pb::Result* result) {
    // Runs before the filter below, so it is given each result, null and other commands included.
    handleCommonNetworkResponse(result);
    if (result == nullptr || result->cmd() != pb::CmdTypeRegisterUser) return;
    if (!reply::accepted(*result)) {
        ViewHelper::stopLoading();
        return;
    }
    onRegistered();
}

void RegisterUserScene::onRegistered() {
    GuideMgr& guide = GuideMgr::instance();
    guide.sendAnalyticsGuideEventBeforeRegister(kGuideEvent, kGuideStep);
    guide.saveAnalyticsStatuByRegister();
    // World and village are set before the story scene is created, so that the scene can already
    // read them.
    World::instance()->setChapterStoryStage(kOpeningChapterStoryStage);
    World::instance()->setIsOpeningStory(true);
    // The elder's first-meeting talk opens the tutorial; with the tutorial switched off the town greets no one.
    guide.mIsNewRole = !guide.mIsClosed;
    Village::instance()->setVillageId(UserData::instance()->status().lastCityId);
    // The temporary Ref lasts only until this statement ends, so the scene has to be held by
    // something else by the time gotoScene returns.
    SceneMgr::instance()->gotoScene(OpeningStoryScene::create().get());
}

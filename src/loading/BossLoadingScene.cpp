/*
 * Runs a loading as a step machine whose steps the subclass supplies. Each frame update() calls
 * doLoadingLogic() unless a step waits, and nextStep() ends a step, called either by the step
 * itself or by a reply handler. Leaving sets the replaced flag, which stops further steps and
 * makes takesReply() turn replies down.
 */
#include "loading/BossLoadingScene.h"

#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/village/VillageScene.h"
#include "loading/GotoVillageScene.h"
#include "net/NetworkAction.h"
#include "player/UserData.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "town/Village.h"
#include "ui/net/Reply.h"

BossLoadingScene::BossLoadingScene(int villageType, int lastStep) : lastStep_(lastStep) {
    Village::instance()->setVillageType(villageType);
}

BossLoadingScene::~BossLoadingScene() = default;

bool BossLoadingScene::init() {
    if (!BaseScene::init()) return false;
    loadingView_ = CCBLoading::createView();
    if (loadingView_) addChild(loadingView_);
    return true;
}

void BossLoadingScene::update(float dt) {
    BaseScene::update(dt);
    // Tested after the base update, which delivers actions: a reply handled there may have ended
    // the wait or left the scene.
    if (getHasBeenReplaced() || waiting_) return;
    const int percent = doLoadingLogic();
    if (loadingView_) loadingView_->setBarProgress(percent);
    // The step just run may itself have left through backToTown(), hence the second test. With
    // lastStep_ at 12, the town opens in the frame that raises step_ to 13.
    if (getHasBeenReplaced() || step_ <= lastStep_) return;
    enterTown();
}

void BossLoadingScene::enterTown() {
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(VillageScene::create().get());
}

void BossLoadingScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (action->type == ACTION_TITLE_FLOW) return handleAction(action);
    if (action->type != ACTION_NETWORK) return;
    if (pb::Result* result = static_cast<NetworkAction*>(action)->getResult()) handleResponse(result);
}

bool BossLoadingScene::takesReply(pb::Result* result) {
    if (result == nullptr || getHasBeenReplaced()) return false;
    handleCommonNetworkResponse(result);
    if (result->code() != pb::CODE_AUTH_FAILED) return true;
    // Keeps update() from running further steps over the scene change already under way.
    setHasBeenReplaced(true);
    return false;
}

void BossLoadingScene::backToTown(const pb::Result* refused) {
    Village* village = Village::instance();
    village->setVillageType(Village::kNormalVillage);
    village->setVillageId(UserData::instance()->status().lastCityId);
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    // The refusal is toasted on the town loading that replaces this scene.
    if (refused != nullptr) reply::accepted(*refused);
}

void BossLoadingScene::onReconnected() {
    BaseScene::onReconnected();
    // A loading that is not waiting has no reply to lose and carries on.
    if (waiting_ && !getHasBeenReplaced()) backToTown(nullptr);
}

bool BossLoadingScene::readPayload(const pb::Result& result, google::protobuf::MessageLite& message) {
    if (reply::parse(result, message, "BossLoadingScene")) return true;
    backToTown(nullptr);
    return false;
}

/*
 * Shows the campaign map and carries out the server's replies. Network actions reach
 * handleResponse, which runs the common handling, filters for four campaign commands and passes
 * accepted ones on: a team reply stores the chosen team and may send the waiting start, a start
 * reply leads to the battle loading scene, and the other two replace the stored status and redraw.
 * A start is thus a chain of two replies, linked by a flag in CampaignMgr that a refusal clears.
 */
#include "ccb/campaign/CampaignMapScene.h"

#include <vector>

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "battle/world/World.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "ccb/selectPlayer/TeamEntries.h"
#include "core/Log.h"
#include "loading/GotoChapterScene.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterFightRules.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr int kCampaignBattleMode = 8;

}  // namespace

engine::Ref<CampaignMapScene> CampaignMapScene::create() {
    engine::Ref<CampaignMapScene> scene = engine::make<CampaignMapScene>();
    return scene->init() ? scene : nullptr;
}

CampaignMapScene::CampaignMapScene() {
    engine::Ref<CCBCampaignMapView> view = CCBCampaignMapView::createView();
    // The scene is still created when the view is not; mapView_ then stays null, which is why the
    // update and the reply handlers test it.
    if (!view) return;
    addChild(view.get());
    mapView_ = view.get();
}

void CampaignMapScene::update(float dt) {
    BaseScene::update(dt);
    if (mapView_) mapView_->update(dt);
}

void CampaignMapScene::actionDidExecute(Action* action) {
    if (!action) return;
    if (action->type == ACTION_NETWORK) {
        if (auto* reply = dynamic_cast<NetworkAction*>(action)) handleResponse(reply->getResult());
    } else if (action->type == ACTION_RECONNECT) {
        armReconnectToast();
    }
}

void CampaignMapScene::handleResponse(pb::Result* result) {
    if (!result) return;
    // Runs before the command filter, so replies to other commands get the common handling too.
    handleCommonNetworkResponse(result);
    const int cmd = result->cmd();
    if (cmd != pb::CmdTypeCampaignTeam && cmd != pb::CmdTypeCampaignStart && cmd != pb::CmdTypeCampaignReset &&
        cmd != pb::CmdTypeCampaignFast)
        return;
    // Tested after the filter, so a refusal of an unrelated command does not drop a start that
    // waits for its team.
    if (!reply::accepted(*result, reply::Busy::kHide)) return refuse(*result);
    switch (cmd) {
        case pb::CmdTypeCampaignTeam:
            return onCampaignTeam();
        case pb::CmdTypeCampaignStart:
            return onCampaignStart(*result);
        default:
            return onCampaignStatus(*result);
    }
}

void CampaignMapScene::refuse(const pb::Result& result) {
    engine::log("%s : %d", result.msg().c_str(), result.code());
    CampaignMgr* campaign = CampaignMgr::instance();
    // A start waiting on the team reply is dropped: the player presses start again.
    if (campaign->getStartCampaignAfterConfigure()) campaign->setStartCampaignAfterConfigure(false);
}

void CampaignMapScene::onCampaignTeam() {
    CampaignMgr* campaign = CampaignMgr::instance();
    // With no team choice open the stored team is left alone, but a waiting start is still sent
    // below.
    if (mapView_ && mapView_->getSelectPlayerView()) {
        const TeamEntries team;
        std::vector<int> fight, reserve;
        for (int n = 0; n < UserData::kFightSlots; ++n) {
            // Both lists grow together, so index n in each stands for the same slot and both end
            // with kFightSlots entries.
            fight.push_back(team.get(TeamEntries::kFirstFight + n));
            reserve.push_back(team.get(TeamEntries::kFirstReserve + n));
        }
        campaign->changeTeamData(fight, reserve);
        mapView_->closeSelectPlayerView();
    }
    if (campaign->getStartCampaignAfterConfigure()) {
        // Cleared before the request goes out, so a later team reply does not send a second start.
        campaign->setStartCampaignAfterConfigure(false);
        ViewHelper::startLoading();
        Network::instance()->requestCampaignStart();
    }
    engine::logDebug("CAMPAIGN_TEAM finish");
}

void CampaignMapScene::onCampaignStart(const pb::Result& result) {
    pb::FightInfo fight;
    if (!reply::parse(result, fight, "CampaignMapScene")) return;
    // The fight lives on this function's stack, so the pointer handed over is valid only until the
    // handler returns.
    Village::instance()->handelFightInfo(&fight);
    World::instance()->setRules(ChapterFightRules::make());
    SceneMgr::instance()->gotoScene(GotoChapterScene::create().get());
    World::instance()->setBattleMode(kCampaignBattleMode);
    engine::logDebug("CAMPAIGN_START finish");
}

void CampaignMapScene::onCampaignStatus(const pb::Result& result) {
    pb::PbPlayerCampaignStatus status;
    if (!reply::parse(result, status, "CampaignMapScene")) return;
    CampaignMgr* campaign = CampaignMgr::instance();
    // The status is stored and reloaded before the redraw, because the popup's iniWith reads it
    // back from CampaignMgr and not from this reply.
    campaign->setCampaignStatus(status);
    campaign->reload();
    if (!mapView_) return;
    mapView_->refresh();
    if (CCBPopupCampaignInfoView* info = mapView_->getInfoView()) info->iniWith(mapView_);
}

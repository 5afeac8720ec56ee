/*
 * Puts the board screen in a scene and routes server replies to it. Entry builds the view, sends
 * the show request and starts the loading display, so the board is filled only when the show reply
 * arrives. Replies come in through the network action, pass the common handling first and are then
 * filtered down to the four board commands. An accepted reply is parsed into a status and handed
 * to the step for its command, while a refused one puts the screen back to the status it already
 * holds. Two of those steps also move the tutorial on.
 */
#include "ccb/runnings/RunningsScene.h"

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/runnings/CCBRunnings.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

bool isBoardCommand(int cmd) {
    return cmd == pb::CmdTypeRunningShow || cmd == pb::CmdTypeRunningClean || cmd == pb::CmdTypeRunningDice ||
           cmd == pb::CmdTypeRunningReward;
}

}  // namespace

engine::Ref<RunningsScene> RunningsScene::create() {
    engine::Ref<RunningsScene> scene = engine::make<RunningsScene>();
    return scene->initScene() ? scene : nullptr;
}

// A view that could not be created does not fail the scene: the request still goes out, and the
// handlers below check for a null view before using it.
bool RunningsScene::initScene() {
    if (!init()) return false;
    engine::Ref<CCBRunnings> view = CCBRunnings::createView();
    if (view) {
        addChild(view.get());
        runningsView_ = view.get();
    }
    Network::instance()->requestRunningShow();
    ViewHelper::startLoading();
    return true;
}

void RunningsScene::actionDidExecute(Action* action) {
    if (!action) return;
    if (action->type == ACTION_NETWORK) {
        auto* reply = dynamic_cast<NetworkAction*>(action);
        if (!reply || !reply->getResult()) return;
        handleCommonNetworkResponse(reply->getResult());
        handleResponse(reply->getResult());
    } else if (action->type == ACTION_RECONNECT) {
        armReconnectToast();
    } else if (action->type == ACTION_RUNNINGS_MISSION_INFO && runningsView_) {
        runningsView_->showMissionInfoAni();
    }
}

void RunningsScene::handleResponse(pb::Result* result) {
    if (!result || !isBoardCommand(result->cmd())) return;
    const int cmd = result->cmd();
    if (!reply::accepted(*result, reply::Busy::kHide)) {
        // A refused show has no earlier board to go back to, so it ends here.
        if (!runningsView_ || cmd == pb::CmdTypeRunningShow) return;
        // What was asked will not happen: no gems were spent, and the panels come back as they were.
        if (cmd == pb::CmdTypeRunningReward) runningsView_->clearQuickComplete();
        runningsView_->restorePanels();
        // A held mission value of 1 or more means a mission is still running, so its text is
        // brought back along with the panels.
        if (runningsView_->getStatus().missionvalue() >= 1) runningsView_->showMissionInfoAni();
        return;
    }
    pb::PbRunningsMissionStatus status;
    if (!reply::parse(*result, status, "RunningsScene")) return;
    if (!runningsView_) return;
    switch (cmd) {
        case pb::CmdTypeRunningShow:
            return onShow(status);
        case pb::CmdTypeRunningClean:
            return runningsView_->refreshByStatus(status);
        case pb::CmdTypeRunningDice:
            return onDice(status);
        default:
            return onReward(status);
    }
}

void RunningsScene::onShow(const pb::PbRunningsMissionStatus& status) {
    runningsView_->refreshByStatus(status);
    runningsView_->refreshGLLayerByStatus(status);
    if (status.missionvalue() >= 1)
        runningsView_->showMissionInfoAni();
    else
        runningsView_->refreshInfo(true, false, false);
    // The tutorial branches on the board as it arrived: mission value 0 leads to the throw step, 2
    // to the mission step. At any other guide step the show reply leaves the tutorial alone.
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == GUIDE_STEP_RUNNINGS_START)
        guide.startGuide(status.missionvalue() <= 0 ? GUIDE_STEP_RUNNINGS_DICE : GUIDE_STEP_RUNNINGS_MISSION);
}

void RunningsScene::onDice(const pb::PbRunningsMissionStatus& status) {
    runningsView_->refreshDiceByStatus(status);
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == GUIDE_STEP_RUNNINGS_DICE) {
        // The next step is stored before the guide is stopped, so it is already in place when the
        // stop runs.
        guide.mNextStep = GUIDE_STEP_RUNNINGS_MISSION;
        guide.stopGuide();
    }
}

void RunningsScene::onReward(const pb::PbRunningsMissionStatus& status) {
    // The toast names what the completed mission paid: the status held until this reply.
    ViewHelper::showToastText(
        TextFormat::format(text("RUNNINGS_VIEW_25"), {getRewardDesc(runningsView_->getStatus())}));
    runningsView_->refreshByStatus(status);
    GuideMgr::instance().stopGuide();
}

std::string RunningsScene::getRewardDesc(const pb::PbRunningsMissionStatus& status) {
    // Pieces are joined in table order with no separator added here, and amounts below 1 are
    // skipped: money 100, energy 0, honour 0 and gem 5 give the coin text followed directly by the
    // gem text.
    const std::pair<int, const char*> parts[] = {{status.rewardmoney(), "RUNNINGS_VIEW_36"},
                                                 {status.rewardenergy(), "RUNNINGS_VIEW_37"},
                                                 {status.rewardhonor(), "RUNNINGS_VIEW_38"},
                                                 {status.rewardgem(), "RUNNINGS_VIEW_39"}};
    std::string out;
    for (const auto& [value, key] : parts) {
        if (value >= 1) out += TextFormat::format(text(key), {static_cast<long long>(value)});
    }
    return out;
}

/*
 * Puts the cheat panel on the stage and turns server answers into toasts. An executed action
 * reaches actionDidExecute, which picks out network actions that carry a result and passes that
 * result to handleResponse. There the command decides: a received mission and a debug command each
 * have their own toast, and other commands get only the common handling.
 */
#include "devtools/DebugScene.h"

#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/debug/CCBDebug.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

engine::Ref<DebugScene> DebugScene::create() {
    auto scene = engine::make<DebugScene>();
    return scene->init() ? scene : nullptr;
}

bool DebugScene::init() {
    if (!BaseScene::init()) return false;
    engine::Ref<CCBDebug> view = CCBDebug::createView();
    if (!view) return false;
    view_ = view.get();
    // The local reference ends with this method, so from here on the scene's child list keeps the
    // panel alive and view_ merely points at it.
    addChild(view_);
    return true;
}

void DebugScene::actionDidExecute(Action* action) {
    if (!action || action->type != ACTION_NETWORK) return;
    // The cast gives null if the action is of another class despite its type, and it is then
    // ignored.
    auto* reply = dynamic_cast<NetworkAction*>(action);
    if (reply && reply->getResult()) handleResponse(reply->getResult());
}

namespace {

constexpr const char* kMissionTakenKey = "DEBUG_VIEW_MISSION_TAKEN";

// The answer to the panel's mission request: the mission taken, or the server's refusal.
void answerMissionTaken(const pb::Result& result) {
    pb::PbMissionInfo info;
    // When take refuses the result, info is not used and no mission toast appears.
    if (!reply::take(result, info, "DebugScene", reply::Busy::kHide)) return;
    ViewHelper::showToastText(TextFormat::format(Language::instance()->text(kMissionTakenKey, kMissionTakenKey),
                                                 {static_cast<long long>(info.opmissionid())}));
}

}  // namespace

void DebugScene::handleResponse(pb::Result* result) {
    if (!result) return;
    // Runs for every result, before the command is looked at.
    handleCommonNetworkResponse(result);
    if (result->cmd() == pb::CmdTypeReceiveMission) return answerMissionTaken(*result);
    if (result->cmd() != pb::CmdTypeDebug) return;
    ViewHelper::stopLoading();
    ViewHelper::showToastText(result->msg());
}

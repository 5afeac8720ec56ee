/*
 * Loads the single boss's town on the step machine of BossLoadingScene, stopping for the server
 * twice: at the entry and at the boss data, which is requested once the city's map is set up. The
 * replies go into SingleBossMgr, and the later steps take the city's file name and id from there,
 * so this file's steps depend on the entry reply having been handled. The figures are placed in a
 * step of their own, and the base's enterTown() then has only the scene to change.
 */
#include "loading/GotoSingleBossScene.h"

#include "core/Log.h"
#include "modes/boss/SingleBossMgr.h"
#include "net/Network.h"
#include "protocol/BossProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "town/CityFile.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

namespace {

// kNoCityPercent shows only in the frame that finds the city file missing, when the scene is
// already on its way back to town.
constexpr int kResetPercent = 5, kEnterPercent = 10, kCityPercent = 20, kNoCityPercent = 45, kPlacePercent = 50,
              kCityIdPercent = 80, kDonePercent = 100, kOtherPercent = 0;
constexpr int kFacingRight = 1;

}  // namespace

engine::Ref<GotoSingleBossScene> GotoSingleBossScene::create() {
    auto scene = engine::make<GotoSingleBossScene>();
    return scene->init() ? scene : nullptr;
}

GotoSingleBossScene::GotoSingleBossScene() : BossLoadingScene(Village::kSingleBossVillage, kStepMapImage) {}

int GotoSingleBossScene::doLoadingLogic() {
    Village* village = Village::instance();
    switch (step_) {
        case kStepReset:
            // Cleared before the entry request, so that the reply fills an empty state.
            SingleBossMgr::instance()->clean();
            village->releaseVillage();
            nextStep();
            engine::logDebug("======== step 0");
            return kResetPercent;
        case kStepEnter:
            // Raised before the request is sent; onEnter() clears it.
            waiting_ = true;
            Network::instance()->requestSingleBossEnter();
            engine::logDebug("======== step 1");
            return kEnterPercent;
        case kStepReadCity:
            // Holds the step for the boss data that readCity() requests. If the file is missing,
            // the scene is replaced and the mark no longer matters.
            waiting_ = true;
            return readCity();
        case kStepPlace:
            // Needs no reply: nextStep() clears the mark in the same call, as in the two steps
            // that follow.
            waiting_ = true;
            place();
            nextStep();
            engine::logDebug("======== step 3");
            return kPlacePercent;
        case kStepCityId:
            waiting_ = true;
            // Sets the id that onEnter() has set before, this time followed by the leader's
            // default data; the leader exists only since place().
            village->setVillageId(SingleBossMgr::instance()->getCityId());
            if (VillagePlayer* leader = village->getTeamLeader()) leader->initDefaultData();
            nextStep();
            engine::logDebug("======== step 4");
            return kCityIdPercent;
        case kStepMapImage:
            waiting_ = true;
            village->initMapImage();
            nextStep();
            engine::logDebug("======== step 5");
            return kDonePercent;
        default:
            return kOtherPercent;
    }
}

// Returns the bar's value for the step: 20 when the map is set up and the data requested, 45 when
// the file is missing.
int GotoSingleBossScene::readCity() {
    const auto city = readCityFile(SingleBossMgr::instance()->getCityM2Name());
    if (!city) {
        backToTown(nullptr);
        return kNoCityPercent;
    }
    Village* village = Village::instance();
    village->initializeMapWith(&*city);
    // Done before place() asks for the born points, whereas the world boss's loading does both in
    // enterTown().
    village->setMapByBgImage();
    engine::logDebug("======== step 2");
    SingleBossMgr::instance()->requestBossData();
    return kCityPercent;
}

void GotoSingleBossScene::place() {
    Village* village = Village::instance();
    // Both figures are created before they are looked up below; one that is still missing is
    // skipped.
    village->initTeamPlayer();
    village->initSingleBoss();
    if (VillagePlayer* leader = village->getTeamLeader()) {
        leader->setDelegate(village);
        leader->setPosition(village->getPlayerBornPointInWorldBoss());
    }
    if (VillageNpc* boss = village->getSingleBoss()) {
        boss->setPosition(village->getBossBornPointInWorldBoss());
        // Faces right whatever the town says, while the world boss follows getBossFaceDir().
        boss->setDir(kFacingRight);
    }
}

void GotoSingleBossScene::handleResponse(pb::Result* result) {
    if (!takesReply(result)) return;
    // Only a refusal of these two commands leads back to town. Other replies get the shared
    // handling in takesReply() and nothing more.
    switch (result->cmd()) {
        case pb::CmdTypeSingleBossEnter:
            if (result->code() != pb::CODE_SUCCESS) return backToTown(result);
            return onEnter(*result);
        case pb::CmdTypeSingleBossData:
            engine::logDebug("SBOSS_DATA_LOAD!!!!");
            if (result->code() != pb::CODE_SUCCESS) {
                // Takes down the loading display before the scene changes.
                ViewHelper::stopLoading();
                engine::log("===%s:%d", result->msg().c_str(), result->code());
                return backToTown(result);
            }
            return onBossData(*result);
        default:
            return;
    }
}

void GotoSingleBossScene::onEnter(const pb::Result& result) {
    pb::PbSBossInfo info;
    if (!readPayload(result, info)) return;
    SingleBossMgr::instance()->handleBossEnter(&info);
    // Set as soon as the entry is accepted, before the city's map is read.
    Village::instance()->setVillageId(SingleBossMgr::instance()->getCityId());
    nextStep();
}

void GotoSingleBossScene::onBossData(const pb::Result& result) {
    pb::PbBossData data;
    if (!readPayload(result, data)) return;
    SingleBossMgr::instance()->handleWorldBossData(data);
    // Ends the wait begun in kStepReadCity, so place() runs next.
    nextStep();
}

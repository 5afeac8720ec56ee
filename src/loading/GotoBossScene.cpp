/*
 * Loads the world boss's town on the step machine of BossLoadingScene, stopping for the server at
 * the join, at the boss data and, if the ranking is out of date, at the players' names.
 * handleResponse() sends each reply to its handler, which stores the data and ends the wait with
 * nextStep(). The join reply names the city file, so the map cannot be read before it. Once the
 * last step has run, the base calls enterTown(), which places the figures and then changes the
 * scene.
 */
#include "loading/GotoBossScene.h"

#include "core/Log.h"
#include "modes/boss/WorldBossMgr.h"
#include "net/Network.h"
#include "protocol/BossProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "town/CityFile.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"

namespace {

// The loading bar after each step.
constexpr int kResetPercent = 5, kJoinPercent = 10, kWaitPercent = 35, kCityPercent = 45, kRankingPercent = 50,
              kLeaderPercent = 60, kBossPercent = 70, kCityIdPercent = 80, kDonePercent = 100;
constexpr int kFacingLeft = 0, kFacingRight = 1;

}  // namespace

engine::Ref<GotoBossScene> GotoBossScene::create() {
    auto scene = engine::make<GotoBossScene>();
    return scene->init() ? scene : nullptr;
}

GotoBossScene::GotoBossScene() : BossLoadingScene(Village::kWorldBossVillage, kStepMapImage) {}

void GotoBossScene::enterTown() {
    Village* village = Village::instance();
    village->setMapByBgImage();
    // The born points are read after setMapByBgImage() has set the map. A leader or boss that does
    // not exist is skipped.
    if (VillagePlayer* leader = village->getTeamLeader()) leader->setPosition(village->getPlayerBornPointInWorldBoss());
    const engine::Point bossPoint = village->getBossBornPointInWorldBoss();
    if (VillageNpc* boss = village->getWorldBoss()) {
        boss->setPosition(bossPoint);
        // Any value but 0 faces right: 0 gives left, 1 and 2 both give right.
        boss->setDir(village->getBossFaceDir() != 0 ? kFacingRight : kFacingLeft);
    }
    engine::logDebug("###### setposition %f,%f", static_cast<double>(bossPoint.x), static_cast<double>(bossPoint.y));
    // Comes last because it replaces this scene.
    BossLoadingScene::enterTown();
}

int GotoBossScene::doLoadingLogic() {
    Village* village = Village::instance();
    WorldBossMgr* boss = WorldBossMgr::instance();
    switch (step_) {
        case kStepReset:
            // Old boss and town state goes before the join, so that clearing cannot wipe what the
            // replies bring.
            boss->clean();
            village->releaseVillage();
            nextStep();
            engine::logDebug("step 000");
            return kResetPercent;
        case kStepJoin:
            // Raised before the request goes out, so that it cannot overwrite the end of the wait;
            // onJoin() clears it.
            waiting_ = true;
            Network::instance()->joinWorldBoss();
            engine::logDebug("step 111");
            return kJoinPercent;
        case kStepReadCity:
            readCity();
            return kCityPercent;
        case kStepRanking:
            waiting_ = true;
            // With a refresh the wait lasts until onPlayerInfos() gets the names. Without one,
            // nextStep() clears the mark at once and the next frame goes on.
            if (boss->needsTopsRefresh())
                boss->refreshTops();
            else
                nextStep();
            return kRankingPercent;
        case kStepLeader:
            // This step and those after it need no reply: the mark is raised and nextStep() clears
            // it within the same call.
            waiting_ = true;
            initTeamPlayer();
            nextStep();
            return kLeaderPercent;
        case kStepBoss:
            waiting_ = true;
            village->initWorldBoss();
            nextStep();
            return kBossPercent;
        case kStepCityId:
            waiting_ = true;
            village->setVillageId(boss->getCityId());
            if (VillagePlayer* leader = village->getTeamLeader()) leader->initDefaultData();
            nextStep();
            return kCityIdPercent;
        case kStepMapImage:
            waiting_ = true;
            village->initMapImage();
            nextStep();
            return kDonePercent;
        default:
            // Steps 2 to 6 have no work and take a frame each. The join reply moves step_ from 1
            // to 2, and five such frames bring it to 7, kStepReadCity, with the bar at 35
            // throughout.
            if (step_ > kStepJoin && step_ < kStepReadCity) {
                nextStep();
                return kWaitPercent;
            }
            return kDonePercent;
    }
}

void GotoBossScene::readCity() {
    const auto city = readCityFile(cityFileName_);
    // No wait is needed here, since backToTown() marks the scene as replaced and update() stops.
    if (!city) return backToTown(nullptr);
    Village::instance()->initializeMapWith(&*city);
    // step_ stays at kStepReadCity until onBossData() advances it, so the map is read once.
    waiting_ = true;
    WorldBossMgr::instance()->requestBossData();
}

void GotoBossScene::initTeamPlayer() {
    Village* village = Village::instance();
    village->initTeamPlayer();
    VillagePlayer* leader = village->getTeamLeader();
    if (leader == nullptr) return;
    leader->setDelegate(village);
    const bool coolingDown = !WorldBossMgr::instance()->isCDTimeOver();
    // A leader whose cooldown still runs enters the town dead, otherwise standing.
    leader->changeState(coolingDown ? VillagePlayer::kStateDead : VillagePlayer::kStateStand);
}

void GotoBossScene::handleResponse(pb::Result* result) {
    // Also turns away a null result, so the code below may use the pointer.
    if (!takesReply(result)) return;
    // A refusal of any command ends the loading, not just one of the three handled below.
    if (result->code() != pb::CODE_SUCCESS) {
        engine::log("报错: %s", result->msg().c_str());
        return backToTown(result);
    }
    switch (result->cmd()) {
        case pb::CmdTypeJoinBossBattle:
            return onJoin(*result);
        case pb::CmdTypeBossData:
            return onBossData(*result);
        case pb::CmdTypePlayerInfoList:
            return onPlayerInfos(*result);
        default:
            return;
    }
}

void GotoBossScene::onJoin(const pb::Result& result) {
    pb::PbBossCity city;
    if (!readPayload(result, city)) return;
    WorldBossMgr::instance()->loadBossCityWith(&city);
    // Kept for readCity(), which runs only after the steps in between.
    cityFileName_ = city.citym2name();
    engine::logDebug("CmdTypeJoinBossBattle file=%s", cityFileName_.c_str());
    nextStep();
}

void GotoBossScene::onBossData(const pb::Result& result) {
    engine::logDebug("BOSS_DATA!!!!");
    pb::PbBossData data;
    if (!readPayload(result, data)) return;
    WorldBossMgr::instance()->handleWorldBossData(data);
    nextStep();
}

void GotoBossScene::onPlayerInfos(const pb::Result& result) {
    pb::PbPlayerInfosList list;
    if (!readPayload(result, list)) return;
    Village::instance()->setOtherPlayerName(&list);
    nextStep();
}

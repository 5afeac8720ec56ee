/*
 * Runs the single boss on top of the shared fight state. The enter reply overwrites the boss's
 * values and the list of fallen characters, and the finish request sends the fight's result. It
 * also holds the lookup that picks the active boss manager from the kind of town.
 */
#include "modes/boss/SingleBossMgr.h"

#include <algorithm>

#include "core/Log.h"
#include "modes/boss/BossTown.h"
#include "modes/boss/WorldBossMgr.h"
#include "net/Network.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

SingleBossMgr* SingleBossMgr::instance() {
    static SingleBossMgr manager;
    return &manager;
}

// Constructor and destructor are defined here because the header only forward-declares the
// message, and unique_ptr needs the complete type to delete it.
SingleBossMgr::SingleBossMgr() = default;
SingleBossMgr::~SingleBossMgr() = default;

void SingleBossMgr::handleBossEnter(const pb::PbSBossInfo* info) {
    if (info == nullptr) {
        engine::log("single boss enter reply missing");
        return;
    }
    // Keeps an own copy, so getEnterInfo does not depend on the reply's lifetime. The next reply
    // frees it, so callers must not hold on to the pointer.
    enterInfo_ = std::make_unique<pb::PbSBossInfo>(*info);
    cityId_ = info->sbosscityid();
    bossId_ = info->monsterid();
    bossLevel_ = info->bosslevel();
    bossMaxHp_ = info->bosshp();
    bossNowHp_ = info->nowhp();
    burn_ = info->burnheart();
    setCityM2Name(info->citym2name());
    sectionId_ = info->sectionid();
    deadCharacters_.assign(info->deadcharacter().begin(), info->deadcharacter().end());
    burnLifeUse_ = kBurnPrice;
    burnLifeUseGem_ = kBurnPrice;
}

void SingleBossMgr::requestBossData() { Network::instance()->requestSingleBossData(); }

bool SingleBossMgr::isCharacterDead(int characterId) const {
    return std::find(deadCharacters_.begin(), deadCharacters_.end(), characterId) != deadCharacters_.end();
}

void SingleBossMgr::sendBattleHurtToServer() {
    const pb::PbBossResult result = battleResult();
    Network::instance()->requestSingleBossFinish(&result);
}

BossFightState* BossFightState::current() {
    BossTown* town = BossTown::installed();
    // No installed town counts as another town, so callers must expect null.
    switch (town ? town->kind() : BossTown::kOtherTown) {
        case BossTown::kWorldBossTown:
            return WorldBossMgr::instance();
        case BossTown::kSingleBossTown:
            return SingleBossMgr::instance();
        case BossTown::kOtherTown:
            return nullptr;
    }
    return nullptr;
}

/*
 * Carries a finished fight from the world's statistics to the server and back to the player.
 * Entering the scene sends the result first and only then clears the battle's state, because the
 * upload is built from that state. Replies arrive through actionDidExecute and handleResponse,
 * which pass the parsed content to the result view. The village kind and the battle mode choose
 * both the upload in uploadFor and the way out in leave, so a new mode has to be considered in
 * both. uploadUnanswered_ ties a sent result to its reply or to a reconnect.
 */
#include "ccb/stat/StatScene.h"
#include "loading/GotoBossScene.h"
#include "loading/GotoSingleBossScene.h"

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "ccb/campaign/CampaignMapScene.h"
#include "ccb/stat/CCBStatView.h"
#include "core/Log.h"
#include "data/drop/DropDataMgr.h"
#include "host/Analytics.h"
#include "loading/GotoVillageScene.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/BattleGuideMgr.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

// End codes as the world's battleResult holds them. They differ from the uploaded statuses, so
// they have to pass through fightStatus first.
constexpr int kEndLost = 2;
constexpr int kEndEscaped = 3;

int villageKind() { return Village::instance()->getVillageType(); }

// Fills the fields shared by all results from buildFightResult. The random count and last value
// are copied as they stand, so a final draw must be made before this call.
void fillCommon(pb::FightResult& result, int status, int sectionId) {
    World* world = World::instance();
    const BattleStatistics& stats = world->stats();
    result.set_logid(world->getLogId());
    result.set_status(status);
    result.set_sectionid(sectionId);
    // The cast drops any fraction: a play time of 83.9 is sent as 83.
    result.set_usetime(static_cast<int>(stats.playTime));
    result.set_hpleftatend(static_cast<std::int64_t>(stats.hpLeft));
    result.set_attacknumcount(stats.monsterDamage);
    result.set_deathnum(stats.deathCount);
    result.set_fightrandomcount(world->getFightRandomCount());
    result.set_fightrandomvalue(world->getFightRandomLastResult());
    for (int id : stats.killedMonsters) result.add_monsterid(id);
    for (int job : stats.exchangedJobs) result.add_appear(job);
}

}  // namespace

StatScene::StatScene() = default;
StatScene::~StatScene() = default;

// Gives a null reference when init fails, so the caller has to test it before use.
engine::Ref<StatScene> StatScene::create() {
    auto scene = engine::make<StatScene>();
    return scene->init() ? scene : nullptr;
}

// Each entry runs the whole of initScene, with its upload, its revival count and its cleanup, so a
// scene object is meant to be entered once per fight.
void StatScene::onEnter() {
    BaseScene::onEnter();
    initScene();
}

// Only a win is positive: an end state of 2 gives -2, 3 gives -1, and 0 or 1 gives 1.
int StatScene::fightStatus(int endState) {
    if (endState == kEndLost) return kStatusLost;
    if (endState == kEndEscaped) return kStatusEscaped;
    return kStatusWon;
}

// The village kind is tested before the mode and overrides it: mode 8 fought in a world boss
// village gives kWorldBoss, not kCampaign. Modes without a case, such as 1 and 4, fall to kNormal.
StatScene::Upload StatScene::uploadFor(int battleMode) {
    const int kind = villageKind();
    if (kind == Village::kWorldBossVillage) return Upload::kWorldBoss;
    if (kind == Village::kSingleBossVillage) return Upload::kSingleBoss;
    switch (battleMode) {
        case kModeRetBattle:
            return Upload::kNone;
        case kModeTransportRobbery:
            return Upload::kTransportRobbery;
        case kModeUndeadTower:
            return Upload::kUndeadTower;
        case kModeCampaign:
            return Upload::kCampaign;
        default:
            return Upload::kNormal;
    }
}

std::string StatScene::getBattleDataString() { return HurtStatisticsMgr::instance()->getBattleDataText(); }

pb::FightResult StatScene::buildFightResult(Upload upload, int status, int sectionId) {
    pb::FightResult result;
    World* world = World::instance();
    // The draw has to come before fillCommon, which copies the draw count and last value into the
    // result. An undead tower fight makes no final draw here and also sends no battle data text.
    if (upload != Upload::kUndeadTower) world->doFinalFightRandom();
    fillCommon(result, status, sectionId);
    if (upload != Upload::kUndeadTower) result.set_battledata(getBattleDataString());
    // Combo and skill counts go only with normal and campaign results; robbery and tower results
    // leave both fields unset.
    if (upload == Upload::kNormal || upload == Upload::kCampaign) {
        result.set_combohit(world->stats().maxCombo);
        result.set_skilltimes(world->stats().skillCount);
    }
    return result;
}

// The order matters: status, section and upload are taken from the world before any cleaning
// starts, and the mode is looked up once more before cleanGameData runs last.
void StatScene::initScene() {
    World* world = World::instance();
    world->stopRedBlackAni();
    GameMusic* music = GameMusic::instance();
    music->play(music->getMusicIDBy(kResultMusic));
    const int status = fightStatus(world->stats().battleResult);
    // Exchanges are added to the player's revival count only after a lost or escaped fight. With a
    // count of 5 and 2 exchanges, a loss leaves 7 and a win leaves 5.
    if (status != kStatusWon) UserData::instance()->mutableStatus().revivalNum += world->stats().exchangeCount;
    const int sectionId = ChapterMgr::instance().getCurChapter();
    upload(status, sectionId);
    ViewHelper::startLoading();
    // The random results can be cleared only after the upload, since fillCommon has just read
    // them.
    world->cleanFightRandResult();
    ChapterObjMgr::instance().cleanAfterSectionComplete();
    DropDataMgr::instance().cleanSection();
    BattleGuideMgr::instance().cleanBattleGuide();
    statView_ = CCBStatView::createView();
    // A view that could not be created is tolerated here; viewForReply tries again when a reply
    // needs one.
    if (statView_) {
        statView_->setTag(CCBStatView::kTag);
        addChild(statView_);
    }
    // Nothing is sent for this mode, so no reply would ever let the player leave.
    if (uploadFor(world->getBattleMode()) == Upload::kNone) {
        ViewHelper::stopLoading();
        if (statView_) statView_->showCloseButton();
    }
    cleanGameData();
}

// Boss fights are sent by their own managers, and kNone sends nothing. The other kinds build a
// FightResult, set uploadUnanswered_ and wait for a reply that ends in onFightResult.
void StatScene::upload(int status, int sectionId) {
    const Upload kind = uploadFor(World::instance()->getBattleMode());
    // Used for the log lines only; buildFightResult fetches the text again for the kinds that send
    // it.
    const std::string data = getBattleDataString();
    switch (kind) {
        case Upload::kWorldBoss:
            WorldBossMgr::instance()->sendBattleHurtToServer();
            return;
        case Upload::kSingleBoss:
            SingleBossMgr::instance()->sendBattleHurtToServer();
            return;
        case Upload::kNone:
            engine::logDebug("sendRetBattleFightData:status = %d, battle str = %s", status, data.c_str());
            return;
        case Upload::kCampaign: {
            engine::logDebug("===========sendCampaignFightData");
            pb::FightResult result;
            addCampaignRecords(result);
            pb::FightResult common = buildFightResult(kind, status, sectionId);
            // MergeFrom appends repeated fields and overwrites only those single fields that are
            // set in the source. The common part sets no character or team entries, so the records
            // added before survive the merge.
            result.MergeFrom(common);
            engine::logDebug("sendCampaignFightData = %d, battle str = %s", status, data.c_str());
            ViewHelper::startLoading();
            // Raised before the request goes out, so that the reply is what clears it, however
            // soon it arrives.
            uploadUnanswered_ = true;
            Network::instance()->requestCampaignFight(result);
            return;
        }
        default:
            break;
    }
    // Normal, robbery and tower fights share one request. They differ only in the fields
    // buildFightResult fills, so the branches below serve the log alone.
    const pb::FightResult result = buildFightResult(kind, status, sectionId);
    if (kind == Upload::kNormal) {
        engine::logDebug("sendNormalBattleFightData = %d, battle str = %s", status, data.c_str());
        engine::logDebug("FINISH_BATTLE =999999= ");
    } else if (kind == Upload::kTransportRobbery) {
        engine::logDebug("sendTransportRobberyFightData:status = %d, battle str = %s", status, data.c_str());
    } else {
        engine::logDebug("sendUndeadTowerFightData:status = %d, battle str = %s", status, data.c_str());
    }
    ViewHelper::startLoading();
    uploadUnanswered_ = true;
    Network::instance()->finishNormalBattleFight(result);
}

// Must run before cleanGameData, which cleans the campaign manager these records come from.
void StatScene::addCampaignRecords(pb::FightResult& result) {
    CampaignMgr* campaign = CampaignMgr::instance();
    for (const auto& [key, id] : campaign->getChangeList()) {
        const pb::PbPcCampaignHp* record = campaign->getHpData(id);
        // A changed character without a record is left out: with ids 7 and 9 listed and no record
        // for 9, only 7 is sent.
        if (!record) continue;
        engine::logDebug("%d hp=%lld mp=%d", id, static_cast<long long>(record->nowhp()), record->nowmp());
        pb::PbHpData* entry = result.add_pbhpdata();
        entry->set_characterid(id);
        entry->set_nowhp(record->nowhp());
        entry->set_nowmp(record->nowmp());
    }
    const pb::PbPlayerCampaignStatus* status = campaign->getCampaignStatus();
    for (int id : status->fightarray()) {
        engine::logDebug("fight %d", id);
        result.add_fightarray(id);
    }
    for (int id : status->reservearray()) {
        engine::logDebug("reserve %d", id);
        result.add_reservearray(id);
    }
}

void StatScene::onReconnected() {
    BaseScene::onReconnected();
    if (!uploadUnanswered_) return;
    // Cleared at once, so a further reconnect does nothing more. The flag is false as well when
    // the reply has already come or the upload did not go through a FightResult request.
    uploadUnanswered_ = false;
    if (CCBStatView* view = viewForReply()) view->showCloseButton();
}

void StatScene::cleanGameData() {
    World::instance()->cleanChapter();
    GameSound::instance()->releaseAllSound();
    ChapterObjMgr::instance().cleanExchangeData();
    CampaignMgr::instance()->clean();
}

// Entry point for both the server's replies and the request to leave. Other action types are
// ignored.
void StatScene::actionDidExecute(Action* action) {
    if (!action) return;
    if (action->type == ACTION_NETWORK) {
        // The cast guards against an action that carries the network type but is of another class.
        if (auto* reply = dynamic_cast<NetworkAction*>(action)) handleResponse(reply->getResult());
    } else if (action->type == ACTION_STAT_BACK) {
        leave();
    }
}

void StatScene::networkDidResponseError(int) { World::instance()->cleanStatData(); }

// Finds the view by its tag, or makes one if there is none. The result is null when creation
// fails, so callers test it before use.
CCBStatView* StatScene::viewForReply() {
    if (auto* view = dynamic_cast<CCBStatView*>(getChildByTag(CCBStatView::kTag))) return view;
    engine::Ref<CCBStatView> view = CCBStatView::createView();
    if (!view) return nullptr;
    addChild(view);
    return view;
}

void StatScene::handleResponse(pb::Result* result) {
    if (!result) return;
    // Runs for every non-null reply, including commands the switch then ignores.
    handleCommonNetworkResponse(result);
    switch (result->cmd()) {
        case pb::CmdTypeFinishBattle:
        case pb::CmdTypeCampaignFinish:
            onFightResult(*result);
            return;
        case pb::CmdTypeBossFightResult:
            onBossResult(*result, false);
            return;
        case pb::CmdTypeSingleBossFinish:
            onBossResult(*result, true);
            return;
        case pb::CmdTypeCampaignShow:
            onCampaignShow(*result);
            return;
        // Both notices share a handler, which looks at the command again because only the mission
        // notice reports analytics.
        case pb::CmdTypeFightItemNotice:
        case pb::CmdTypeFightItemMissionNotice:
            onFightNotice(*result);
            return;
        case pb::CmdTypeBattleClassicFight:
        case pb::CmdTypeClassicMultiFight:
            ViewHelper::stopLoading();
            return;
        case pb::CmdTypeBattleClassicFinish:
        case pb::CmdTypeClassicMultiFinish:
            if (result->has_obj()) {
                pb::FightItem dropped;
                protocol::parsePartial(dropped, result->obj());
            }
            engine::logDebug("receive CmdTypeBattleClassicFinish !!!");
            return;
        case pb::CmdTypeHeartbeat:
            return;
        default:
            engine::log("statStage不能处理这个命令cmd = %d", result->cmd());
    }
}

void StatScene::onFightResult(pb::Result& result) {
    ViewHelper::stopLoading();
    // Cleared before the reply is judged, since a refusal is an answer too; a later reconnect then
    // has nothing to release.
    uploadUnanswered_ = false;
    engine::logDebug("FINISH_BATTLE =11111= ");
    if (!reply::accepted(result)) {
        engine::log("%s code=%d", result.msg().c_str(), result.code());
        if (CCBStatView* view = viewForReply()) view->showCloseButton();
        return;
    }
    engine::logDebug("FINISH_BATTLE =2222= ");
    pb::FightItem item;
    if (!result.has_obj() || result.obj().empty() || !protocol::parsePartial(item, result.obj())) {
        ViewHelper::showToastText("没有数据");
        // Without content there is nothing to show, but the player must still be able to leave.
        if (CCBStatView* view = viewForReply()) view->showCloseButton();
        return;
    }
    CCBStatView* view = viewForReply();
    engine::logDebug("FINISH_BATTLE =333= ");
    if (view) view->refreshViewBy(&item);
    engine::logDebug("FINISH_BATTLE ==444=== ");
    // A positive status counts as won; 0, -1 and -2 all count as failed.
    uploadAnalytics(item.status() > 0);
}

void StatScene::onFightNotice(pb::Result& result) {
    ViewHelper::stopLoading();
    // A notice without usable content is dropped silently, as it is not the reply that the result
    // view waits for.
    if (result.code() != pb::CODE_SUCCESS || !result.has_obj() || result.obj().empty()) return;
    pb::FightItem item;
    if (!protocol::parsePartial(item, result.obj())) return;
    if (result.cmd() == pb::CmdTypeFightItemMissionNotice) uploadAnalytics(item.status() > 0);
}

// Turns a boss log into the FightItem that the result view takes, so boss fights use the same view
// as the others.
void StatScene::onBossResult(pb::Result& result, bool singleBoss) {
    if (singleBoss) engine::logDebug("=====SBOSS_FINISH");
    ViewHelper::stopLoading();
    CCBStatView* view = viewForReply();
    // A single boss reply shows the close button before its content is checked, so every outcome
    // allows leaving. For the world boss, the calls below do this on the failing paths.
    if (singleBoss && view) view->showCloseButton();
    if (!reply::accepted(result)) {
        if (singleBoss) engine::log("%s:%d", result.msg().c_str(), result.code());
        if (view) view->showCloseButton();
        return;
    }
    pb::PbAttackBossLog log;
    if (!result.has_obj() || result.obj().empty() || !protocol::parsePartial(log, result.obj())) {
        if (view) view->showCloseButton();
        return;
    }
    if (singleBoss)
        SingleBossMgr::instance()->setBattleResult(&log);
    else
        WorldBossMgr::instance()->setBattleResult(&log);
    pb::FightItem item;
    // All setters in this list must have the same signature, because one type is deduced for the
    // loop variable; a setter taking another integer type would not compile here.
    for (auto setter :
         {&pb::FightItem::set_sectionid, &pb::FightItem::set_exp, &pb::FightItem::set_life, &pb::FightItem::set_gem,
          &pb::FightItem::set_grade, &pb::FightItem::set_sellitemcoin, &pb::FightItem::set_expadded,
          &pb::FightItem::set_coinadded, &pb::FightItem::set_gemadded, &pb::FightItem::set_honor,
          &pb::FightItem::set_honoradded, &pb::FightItem::set_faithadded, &pb::FightItem::set_score})
        (item.*setter)(0);
    // A log with coin 500, faith 20 and experience 300 gives an item with those three values,
    // status 1 for won, and zero in the fields set above.
    item.set_coin(log.coinvalue());
    item.set_faith(log.faithvalue());
    item.set_teamexp(log.expvalue());
    item.set_status(1);
    if (view) view->refreshViewBy(&item);
}

// Second half of leaving a campaign fight: leave asks for this reply, and the scene changes only
// here. If the reply is not taken, the player stays on this scene.
void StatScene::onCampaignShow(pb::Result& result) {
    pb::PbPlayerCampaignStatus status;
    if (!reply::take(result, status, "StatScene", reply::Busy::kHide)) return;
    CampaignMgr::instance()->setCampaignStatus(status);
    // The new status is stored and reloaded before the map scene is created, so the map is built
    // on the fresh data.
    CampaignMgr::instance()->reload();
    SceneMgr::instance()->gotoScene(CampaignMapScene::create().get());
}

void StatScene::uploadAnalytics(bool won) {
    ChapterMgr& chapters = ChapterMgr::instance();
    // An open mission is reported once. The fight result and the mission notice can both lead
    // here, and whichever comes first closes the mission below, so the other returns at once.
    if (!chapters.isMissionOpen()) return;
    // Chapter 12 is reported as "section_12", for completed and failed missions alike.
    const std::string name = "section_" + std::to_string(chapters.getCurChapter());
    if (won) {
        host::AnalyticsMission::onCompleted(name.c_str());
    } else {
        const std::string cause = World::instance()->getFailDescByType(World::instance()->flags().failType);
        host::AnalyticsMission::onFailed(name.c_str(), cause.c_str());
    }
    engine::logDebug("上传关卡战斗结束数据:%s", name.c_str());
    chapters.setMissionOpen(false);
}

void StatScene::leave() {
    World* world = World::instance();
    world->cleanStatData();
    const int kind = villageKind();
    // Village kinds come before the mode, in the same precedence as in uploadFor. Each boss
    // manager drops its stored result before its scene is opened.
    if (kind == Village::kWorldBossVillage) {
        WorldBossMgr::instance()->cleanBattleResult();
        SceneMgr::instance()->gotoScene(GotoBossScene::create().get());
        return;
    }
    if (kind == Village::kSingleBossVillage) {
        SingleBossMgr::instance()->cleanBattleResult();
        SceneMgr::instance()->gotoScene(GotoSingleBossScene::create().get());
        return;
    }
    switch (world->getBattleMode()) {
        case kModeRetBattle:
            SceneMgr::instance()->gotoScene(GotoBossScene::create().get());
            return;
        // No scene change yet: the loading display stays up until the campaign reply reaches
        // onCampaignShow.
        case kModeCampaign:
            ViewHelper::startLoading();
            Network::instance()->requestCampaignShow();
            CampaignMgr::instance()->clean();
            return;
        default:
            // Modes 4 and 5 have no scene of their own to go back to; they go to the town like the others.
            Village::instance()->setVillageId(UserData::instance()->status().lastCityId);
            SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    }
}

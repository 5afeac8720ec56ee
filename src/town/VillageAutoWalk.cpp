// Auto-walk toward a mission's target, the own party in town, and the hand-over of a battle's set-up.
#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/drop/DropDataMgr.h"
#include "modes/boss/BossFightState.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

namespace {
// handleAutoFindRoadInVillage picks the NPC to walk to by these values: kCopyNpc uses the leader's
// stored target NPC, the other two ask NpcMgr for a map NPC. Chapter::mKind is stored as a copy
// type without conversion, so its numbers must match this enum.
enum CopyType { kCopyNpc = 0, kCopyGeneral = 1, kCopyElite = 2 };
enum FindChapterState { kChapterNone = 0, kChapterBranch = 1, kChapterMain = 2 };
constexpr int kNoSection = -1;
// Beside an NPC in the upper part of the map the leader stands a little below it, elsewhere a little above.
constexpr float kUpperMapShare = 0.6f;
constexpr float kStandOffset = 5;
}  // namespace

// Stores the whole request on the leader first and changes the find-road state last, when target,
// section and origin are in place. In village 3 a target of 3 gives kFindRoadInVillage, a target
// of 4 kFindRoadAcrossVillages. Without a leader the request is dropped.
void Village::setAutoFindRoad(int targetVillage, int targetNpc, int section, int copyType) {
    if (!teamLeader_) return;
    teamLeader_->setCurSectionID(section);
    teamLeader_->setTargetVillage(targetVillage);
    teamLeader_->setTargetNpc(targetNpc);
    teamLeader_->setTargetCopyType(copyType);
    teamLeader_->setOriginalVilage(villageId_);
    teamLeader_->startAutoFindRoad();
    engine::logDebug("---- 寻路 begin, sCity=%d->tCity=%d, arriveNpc=%d section=%d, instance=%d", villageId_,
                     targetVillage, targetNpc, section, copyType);
    teamLeader_->changeFindRoadState(targetVillage == villageId_ ? VillagePlayer::kFindRoadInVillage
                                                                 : VillagePlayer::kFindRoadAcrossVillages);
}

// Chooses the destination from the mission's status: a receivable mission leads to the NPC that
// gives it, a battle mission in progress to its chapter's village, any other case to the arrival
// NPC. True means a walk was set up; false means a missing leader, status, mission or village.
bool Village::handleAutoFindRoad(int missionId) {
    if (!teamLeader_) return false;
    const MissionStatus* status = teamLeader_->getMissionStatus(missionId);
    if (status == nullptr) {
        engine::log("handleAutoFindRoad: getStatus is nil: missionid =%d", missionId);
        return false;
    }
    // A mission not yet accepted is looked up with getCanReceiveMission, an accepted one with
    // getReceiveMission further down. This branch returns before setCurMission, so it leaves the
    // current mission alone.
    if (status->status == VillageNpc::kCanReceive) {
        const MissionData* mission = teamLeader_->getCanReceiveMission(missionId);
        if (mission == nullptr) {
            engine::log("getCanReceiveMission is nil, missioniD=%d", missionId);
            return false;
        }
        setAutoFindRoad(mission->local, mission->receiveNpc, kNoSection, kCopyNpc);
        return true;
    }
    const MissionData* mission = teamLeader_->getReceiveMission(missionId);
    if (mission == nullptr) {
        engine::log("handleAutoFindRoad error : missionID=%d", missionId);
        return false;
    }
    teamLeader_->setCurMission(mission->id);
    const bool battle =
        mission->missionType == MissionData::kDefeatMonster || mission->missionType == MissionData::kCollectItem;
    // Once the fight is no longer in progress, the same mission falls through to the arrival NPC
    // at the end.
    if (battle && status->status == VillageNpc::kInProgress) {
        const int village = mission->map1;
        const int section = mission->map2;
        if (village == 0) {
            engine::log("handleAutoFindRoad error : village=%d", village);
            return false;
        }
        const Chapter* chapter = ChapterMgr::instance().getChapterData(section);
        if (chapter == nullptr) engine::log("-------------------------- _chapter si nil");
        const int copyType = chapter != nullptr ? chapter->mKind : 0;
        teamLeader_->setCurMission(mission->id);
        teamLeader_->setFindChapterState(mission->missionType == MissionData::kDefeatMonster ? kChapterMain
                                                                                             : kChapterBranch);
        // The target NPC is left at 0, since for kCopyGeneral and kCopyElite the in-village step
        // takes the NPC from NpcMgr instead.
        setAutoFindRoad(village, 0, section, copyType);
        return true;
    }
    setAutoFindRoad(mission->arrive, mission->arriveNpc, kNoSection, kCopyNpc);
    return true;
}

// On failure the leader's current mission is reset and the walk is not tried again here; false
// tells the caller that none began.
bool Village::handleAutoFindRoadWithCurMission() {
    if (!teamLeader_) return false;
    if (handleAutoFindRoad(teamLeader_->getCurMissionId())) return true;
    engine::logDebug("handleAutoFindRoadWithCurMission 纠正");
    teamLeader_->resetCurMission();
    return false;
}

// Works in two phases over repeated calls. The first resolves the NPC and stores the point to walk
// to; once the moving flag and findRoadNpc_ are both set, later calls return early and just put
// the leader back into walking if something else changed its state.
void Village::handleAutoFindRoadInVillage() {
    if (!teamLeader_) return;
    if (teamLeader_->isMovingToNpc() && findRoadNpc_ != nullptr) {
        if (teamLeader_->getState() == VillagePlayer::kStateWalk) return;
        teamLeader_->changeAni(VillagePlayer::kAniWalk);
        teamLeader_->changeState(VillagePlayer::kStateWalk);
        return;
    }
    if (!teamLeader_->isAutoFindRoad()) return;
    int npcId = 0;
    switch (teamLeader_->getTargetCopyType()) {
        case kCopyGeneral:
            npcId = NpcMgr::instance()->getGeneralMapNpc();
            break;
        case kCopyElite:
            npcId = NpcMgr::instance()->getEliteMapNpc();
            break;
        case kCopyNpc:
            npcId = teamLeader_->getTargetNpc();
            break;
        default:
            break;
    }
    VillageRole* npc = getNpc(npcId);
    // Nothing has been stored yet and the find-road request stays on, so a later call looks for
    // the NPC again.
    if (npc == nullptr) {
        engine::log("自动寻路出错，找不到目标npc =%d , %s", teamLeader_->getTargetNpc(), "handleAutoFindRoadInVillage");
        return;
    }
    findRoadNpc_ = npc;
    teamLeader_->setMovingTarget(getNPCPointInVillage(npc));
    teamLeader_->setMovingToNpc(true);
    engine::logDebug("handleAutoFindRoadInVillage:npcId = %d", npcId);
}

// With a map height of 1000 the border lies at about 600: an NPC at y 700 gives 695, one at y 500
// gives 505. If that point cannot be crossed, the NPC's own position is returned without a second
// check. A null NPC gives (0, 0).
engine::Point Village::getNPCPointInVillage(VillageRole* npc) {
    if (npc == nullptr) return {0, 0};
    engine::Point p = npc->getPosition();
    if (static_cast<double>(p.y) > static_cast<double>(kUpperMapShare) * mapHeight_)
        p.y -= kStandOffset;
    else
        p.y += kStandOffset;
    if (!checkPointCanCross(p)) p = npc->getPosition();
    return p;
}

// True means that the chapter exists, not that the leader walks: without a leader nothing is
// stored and the result is the same.
bool Village::autoFindLoadBySection(int section) {
    const Chapter* chapter = ChapterMgr::instance().getChapterData(section);
    if (chapter == nullptr) {
        engine::log("-------------------------- _chapter si nil");
        return false;
    }
    setAutoFindRoad(chapter->mCityId, 0, section, chapter->mKind);
    if (teamLeader_) teamLeader_->setFindChapterState(kChapterBranch);
    return true;
}

// --- the own party --------------------------------------------------------------------------------------------------

void Village::initTeamPlayer() {
    // A leader that already exists keeps its own id and job when its sprite is built again, so a
    // changed teamLeaderId has no effect on it here; changeTeamLeader applies that. Both paths
    // share the set-up further down.
    UserData* user = UserData::instance();
    const int job = user->status().teamLeaderId;
    if (teamLeader_) {
        teamLeader_->initVillagePlayerSprite(teamLeader_->getObjId(), teamLeader_->getJob(),
                                             user->getPlayerGender(teamLeader_->getJob()));
    } else {
        engine::Ref<VillagePlayer> leader =
            createPlayerToVillageModel(user->getPlayerId(), job, user->getPlayerGender(job));
        if (!leader) return;
        leader->initPlayerProperty(PlayerInfoMgr::instance()->getPlayerInfo(job));
        setTeamLeader(leader);
        leader->initPlayerEffect();
        leader->setLevel(user->getLevel());
        // Decides the drawing order when two roles stand at the same whole y, see compare.
        leader->setOrderId(user->getPlayerId());
    }
    VillagePlayer* leader = teamLeader_.get();
    leader->changeEquip();
    leader->setDir(OBJ_DIR_RIGHT);
    leader->changeAni(VillagePlayer::kAniStand);
    leader->changeState(VillagePlayer::kStateStand);
    leader->setObjName(user->getName());
    leader->setUnionName(user->status().unionName);
    leader->setScale({1, 1});
    leader->setDelegate(this);
    addModel(leader);
    engine::logDebug("initTeamPlayer mPlayerID=%d", user->getPlayerId());
}

void Village::changeTeamLeader() {
    if (!teamLeader_) return;
    UserData* user = UserData::instance();
    // The leader object itself is kept and given a new sprite, so pointers to it stay valid. Its
    // position is saved here and put back once the sprite is built.
    const engine::Point at = teamLeader_->getPosition();
    removeModel(teamLeader_.get());
    const int job = user->status().teamLeaderId;
    teamLeader_->initVillagePlayerSprite(user->getPlayerId(), job, user->getPlayerGender(job));
    teamLeader_->changeEquip();
    // Must come before addModel, which sorts the list by position.
    teamLeader_->setPosition(at);
    addModel(teamLeader_.get());
    hasInit_ = true;
}

// --- battle hand-over -----------------------------------------------------------------------------------------------

void Village::handelFightInfo(const pb::FightInfo* fight) {
    if (fight == nullptr) {
        engine::log("CmdTypeStartBattle fightInfo is nil");
        return;
    }
    World* world = World::instance();
    world->setLogId(fight->logid());
    DropDataMgr::instance().setRandomSeed(fight->fightrandom());
    DropDataMgr::instance().parseDropDataFrom(fight);
    PlayerInfoMgr::instance()->setBattlePlayerBuffer(fight);
    for (const pb::PbCharacterBuffer& buffer : fight->characterbuffer())
        PlayerInfoMgr::instance()->updatePlayerBuffer(&buffer);
    // All three job slots are written, so none keeps a job from an earlier battle: fights of 5 and
    // 7 give 5, 7, 0. Entries past the third are left out.
    const auto& fights = fight->characterstatus().fights();
    for (int i = 0; i < 3; ++i)
        world->units().teamJobs[static_cast<std::size_t>(i)] = i < fights.size() ? fights[i] : 0;
    engine::logDebug("=========handelFightInfo job=%d,%d,%d", world->units().teamJobs[0], world->units().teamJobs[1],
                     world->units().teamJobs[2]);
    ChapterObjMgr::instance().prepareNpc(fight);
    ChapterObjMgr::instance().parseReserve(&fight->characterstatus());
    ChapterObjMgr::instance().initAssistance(&fight->characterstatus());
    DodgeMgr::instance().parseFromArray(fight);
    ChapterMgr::instance().parseFightMapFrom(fight);
    world->setRandomSeed(fight->fightrandom());
    world->setFightDataReceived(true);
    world->setCanSkipStartStory(fight->canskipstartstory());
    // The null pointer tells a message without a box drop from one whose box drop is merely empty.
    world->setBoxDrop(fight->has_boxdrop() ? &fight->boxdrop() : nullptr);
    ChapterMgr::instance().setCurChapter(fight->sectionid());
    TeamSkillMgr::instance()->setTeamSkillData(fight);
    SupportSkillMgr::instance()->setSkillStatus(fight);
}

// The boss state is optional: without one the map, characters and skills are still loaded, and
// just the boss's own key, HP, monsters, drops and resets are skipped.
void Village::parseBossFightInfo(const pb::PbBossFightInfo* info) {
    if (info == nullptr) return;
    engine::logDebug("!!!!parseBossFightInfo!!!");
    BossFightState* boss = BossFightState::current();
    if (boss) boss->setBossBattleKey(info->logid());
    engine::logDebug("世界boss m2 file=%s", info->mapdata().c_str());
    World* world = World::instance();
    world->cleanMapDataFiles();
    world->addMapDataFile(info->mapdata());
    world->addMapDataFile2(info->mapdata());
    ChapterMgr::instance().parseBossFightMapWith(info->mapdata());
    PlayerInfoMgr::instance()->setBattlePlayerBuffer2(info);
    engine::logDebug("==== parseBossFightInfo job list");
    for (int i = 0; i < info->characterbuffer_size(); ++i) {
        const pb::PbCharacterBuffer& b = info->characterbuffer(i);
        PlayerInfoMgr::instance()->updatePlayerBuffer(&b);
        // The first three characters take a job slot; a fourth, at i = 3, still has its buffer
        // updated.
        if (i < 3) world->units().teamJobs[static_cast<std::size_t>(i)] = b.id();
        engine::logDebug(
            "idx=%d\njob=%d\nlevel=%d\nhp=%lld\nattackBasic=%d\nattackSkill=%d\ndefenseBase=%d\ndefenseSkill=%d"
            "\nmpResume=%d\nmpAttack=%d\nmpDefense=%d\nmpAddOnStart=%d",
            i, b.id(), b.level(), static_cast<long long>(b.hp()), b.attackbasic(), b.attackskill(), b.defensebasic(),
            b.defenseskill(), b.mpresume(), b.mpattack(), b.mpdefense(), b.mpaddonstart());
    }
    DodgeMgr::instance().parseFromWithArray(info->monsterdatas());
    TeamSkillMgr::instance()->setTeamSkillData(info->teamskillstatus());
    SupportSkillMgr::instance()->setSkillStatus(info);
    if (boss) {
        boss->setBossNowHp(info->bossnowhp());
        boss->handleWorldBossChapterData(&info->othermonsters());
        boss->handleWorldBossItemDrops(info);
        boss->resetBattleHurt();
        boss->resetBossUltraAtt();
    }
    // Raised last, after the managers and the boss state have been given their data.
    World::instance()->setFightDataReceived(true);
}

// Adds one name per map to each list, which keeps the two in step. Where one field is absent the
// other fills in: a map with just mapdata puts that name in both lists.
void Village::paresMapData(const pb::FightInfo* fight) {
    if (fight == nullptr) return;
    World* world = World::instance();
    world->cleanMapDataFiles();
    for (const pb::FightMap& map : fight->fightmap()) {
        world->addMapDataFile(map.has_mapdata() ? map.mapdata() : map.mapdata2());
        world->addMapDataFile2(map.has_mapdata2() ? map.mapdata2() : map.mapdata());
    }
}

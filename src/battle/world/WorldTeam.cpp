/*
 * Fills a battle with its units and swaps them while it runs. At the start of a section the three
 * members, their reserves and the monsters or town boss are built; a story scene takes its units
 * from the map file instead. A unit joins the running battle when addModel enters it in
 * units_.units under its object id. The members, reserves and teamJobs arrays share one index,
 * slot minus 1, and have to change together, which comeIn and its two callers see to. Assistants
 * come in beside the team and hold no slot.
 */
#include "battle/map/MapData.h"
#include "battle/unit/Lulu.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleTown.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/FightRules.h"
#include "battle/world/SectionRecords.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "ui/sprite/Sprite.h"

namespace {

// Side of a map cell in map units. A record's cell is turned into the cell's centre, so gx 3 gives
// 3 * 48 + 24 = 168.
constexpr float kCell = 48;
// Lowest npcId at which a record with a player model becomes a player character. Below it the same
// model id goes through the monster branch.
constexpr int kFirstStoryPlayerNpc = 101;
// Both ends count as player models. The job is the distance from the first one, so model 60002 is
// job 2.
constexpr int kFirstPlayerModel = 60000, kLastPlayerModel = 70000;
// Sets an assistant apart from the members, which are numbered 1 to 3, and the reserves, numbered
// 4 to 6.
constexpr int kOwnCharacterAssistantId = 6000;
// Where a reserve starts its fall when it comes in. Its x is 0, so comeIn gives it a sideways
// velocity to carry it towards the team.
const engine::Point kDropInPoint{0, 200};

// A story unit's side from its map record: -1 the player's, 1 the monsters', anything else neither.
int campOfFaction(int faction) {
    if (faction == -1) return MODEL_CAMP_PLAYER;
    if (faction == 1) return MODEL_CAMP_MONSTER;
    return MODEL_CAMP_NONE;
}

// Any value other than the two directions leaves the unit facing the way it was built.
void applyStoryDir(Model* unit, int dir) {
    if (dir == OBJ_DIR_RIGHT || dir == OBJ_DIR_LEFT) unit->setDir(dir);
}

}  // namespace

// Builds one unit for each slot but does not enter it in units_.units; initSubChapterPlayer does
// that after resetting it. A job that gives no unit leaves its slot empty, so every reader of
// members has to expect null.
void World::initPlayer(int job1, int job2, int job3) {
    engine::logDebug("### initPlayer job1=%d job2=%d job3=%d", job1, job2, job3);
    const std::array<int, 3> jobs{job1, job2, job3};
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // The slot lets go of its old unit before the next one is built, so it never holds on to
        // the old one during the build.
        units_.members[i].reset();
        units_.members[i] = createBattlePlayerByJob(jobs[i], static_cast<int>(i) + 1);
        if (units_.members[i])
            units_.members[i]->setPosition(ChapterObjMgr::instance().getPlayerLocation(static_cast<int>(i)));
    }
}

// Builds the team from teamJobs. A swap writes the reserve's job there, so a reserve that came in
// for slot 2 is what slot 2 is built as the next time this runs.
void World::initSubChapterPlayer() {
    initPlayer(units_.teamJobs[0], units_.teamJobs[1], units_.teamJobs[2]);
    for (std::size_t i = 0; i < units_.members.size(); ++i) {
        if (!units_.members[i]) continue;
        // The reset clears all status and has to come before addModel, which may apply the side's
        // buffers; the other way round it would run over a unit that already has them.
        resetPlayer(units_.members[i], static_cast<int>(i));
        addModel(units_.members[i]);
    }
    // In the first tutorial stage the first unit is kept from moving. It may be missing, hence the
    // test.
    if (rules_->tutorialStage() == FightRules::kFirstTutorialStage) {
        if (Model* first = getMyModel(1)) first->motion().movable = false;
    }
    initReserve();
}

// Puts a unit back to how a player enters a section: at its slot's place, on foot, facing right
// and falling. The fall ends in handleTileCollision, which lands the unit when it meets a tile.
// slotIndex counts from 0, unlike the slots of the reserve methods, which count from 1.
void World::resetPlayer(Model* unit, int slotIndex) {
    if (!unit) return;
    unit->setPosition(ChapterObjMgr::instance().getPlayerLocation(slotIndex));
    unit->motion().fallTarget = {-1, -1};
    unit->setType(MODEL_TYPE_PLAYER);
    // The cast gives null for any other class, so just a Lulu is taken off its eagle.
    if (auto* rider = engine::cast<Lulu>(unit)) rider->getOffEagle();
    unit->attack().nextKind = CHARACTER_ATTACK_NORMAL;
    unit->setMoveType(MODEL_MOVE_WALK);
    unit->setDir(OBJ_DIR_RIGHT);
    // The state is cleared first so that the change to FALL starts from the same point whatever
    // the unit was doing.
    unit->setState(MODEL_STATE_NONE);
    unit->changeState(MODEL_STATE_FALL);
    unit->changeAni(MODEL_ANI_HURT);
    unit->clearAllStatus();
}

// Builds the reserves ahead of time but leaves them out of units_.units, so they are neither
// updated nor collided with until comeIn adds them.
void World::initReserve() {
    for (int slot = 1; slot <= 3; ++slot) {
        const int job = ChapterObjMgr::instance().getReserveJob(slot);
        // A negative job means the slot has no reserve; 0 counts as a job. Slots 1 to 3 give the
        // numbers 4 to 6, which follow on from the members.
        if (job >= 0) units_.reserves[static_cast<std::size_t>(slot - 1)] = createBattlePlayerByJob(job, slot + 3);
    }
}

// Chooses between one boss and the spawner's monsters. A boss town ends early and touches neither
// the spawner's setup nor the category rule.
void World::initSubChapterMonster() {
    const bool bossTown = isBossTown();
    engine::logDebug("initSubChapterMonster isbossVillage %d", bossTown ? 1 : 0);
    if (bossTown) {
        units_.nextUnitId = 1001;
        initTownBoss();
        return;
    }
    // Numbering starts again at the first section and runs on through later ones. A repeated
    // number would matter, because addModel throws out the unit that already has it.
    if (rules_->currentSectionIndex() == 0) units_.nextUnitId = 1001;
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
    spawner.initPreRoundMonster();
    spawner.initNPC();
    spawner.addNPC();
    if (const SubChapter* sub = rules_->currentSection()) flags_.categoryRuleOn = sub->mCategoryRule != 0;
}

// Turns each record of the map layout into a player character, a monster or a bare place, and does
// nothing without a layout file. With npcId 101, model 60002 becomes a player of job 2; with npcId
// 50 the same model is built as a monster; a monsterId below 1 builds no unit.
void World::initStoryMonster() {
    if (!units_.layoutMapFile) return;
    for (const NpcData& npc : units_.layoutMapFile->getNpcData()) {
        const engine::Point point(static_cast<float>(npc.gx) * kCell + kCell / 2,
                                  static_cast<float>(npc.gy) * kCell + kCell / 2);
        if (npc.monsterId >= kFirstPlayerModel && npc.monsterId <= kLastPlayerModel &&
            npc.npcId >= kFirstStoryPlayerNpc) {
            const int job = npc.monsterId - kFirstPlayerModel;
            // A job that is not legal is logged and skipped, yet its place is still recorded at
            // the end of the pass.
            if (!UserData::instance()->isLegal(job)) {
                engine::log("isLegal assert fail %d", job);
            } else {
                engine::Ref<Model> unit = allocPlayer(job);
                unit->setMonsterID(npc.monsterId);
                unit->initNewPlayer(npc.npcId, static_cast<PLAYER_JOB>(job));
                unit->updateBetrayPlayer(PlayerInfoMgr::instance()->getPlayerInfo(job), true);
                unit->identity().storyNpcId = npc.npcId;
                applyStoryDir(unit, npc.npcDir);
                unit->changeState(MODEL_STATE_STAND);
                addModel(unit);
                unit->setPosition(point);
                engine::logDebug("剧情角色 monsterid=%d[%s] npcid=%d, dir=%d", npc.monsterId,
                                 unit->getObjName().c_str(), npc.npcId, unit->getDir());
            }
        } else if (npc.monsterId >= 1) {
            engine::Ref<Model> unit = createModel(npc.monsterId, point, MODEL_TYPE_MONSTER, 0);
            if (unit) {
                unit->identity().storyNpcId = npc.npcId;
                applyStoryDir(unit, npc.npcDir);
                // The camp is set before addModel, which reads it when it applies side buffers. A
                // record's faction of 1 gives the monsters' camp, -1 the player's, and 0 neither.
                unit->setCamp(campOfFaction(npc.npcFaction));
                unit->changeState(MODEL_STATE_STAND);
                addModel(unit);
                engine::logDebug("剧情怪物 monsterId=%d[%s] npcId=%d dir=%d facton=%d", npc.monsterId,
                                 unit->getObjName().c_str(), npc.npcId, unit->getDir(), npc.npcFaction);
            }
        } else {
            engine::logDebug("剧情位置NPC npcId=%d name=%s", npc.npcId, npc.npcName.c_str());
        }
        // Runs for every record, also where no unit was built, so the story can find a place by
        // its npcId.
        ChapterObjMgr::instance().addLocation(point, npc.npcId);
    }
}

// Enters a unit under its object id, and one id stands for one unit. A newcomer with a taken id
// pushes the old unit out. Null is ignored.
void World::addModel(Model* unit, bool applyChapterBuffer) {
    if (!unit) return;
    // Keeps the unit alive through the call even if the caller passed a bare pointer.
    engine::Ref<Model> held = unit;
    const int id = unit->getObjId();
    if (auto it = units_.units.find(id); it != units_.units.end()) {
        // Adding the same unit again changes nothing, and so does not apply the side's buffers a
        // second time.
        if (it->second.get() == unit) return;
        engine::log("warning : 已经存在相同的model id. %s id=%d", "addModel", id);
        // The old unit is held here because erasing its entry drops the map's own reference, and
        // it still has to be told to release.
        engine::Ref<Model> old = it->second;
        units_.units.erase(it);
        old->requestRelease();
    }
    // emplace does not overwrite an existing key, which is why the old entry had to be erased
    // first.
    units_.units.emplace(id, held);
    if (applyChapterBuffer && !flags_.storyMode) rules_->applySideBuffers(unit, unit->getCamp());
}

// Brings in an assistant built from a monster row. The bare pointer returned stays good while
// units_.units holds the unit, since the local reference ends here.
Model* World::addAssistanceNew(int modelId, int job, const MonsterData* row, engine::Point point) {
    engine::Ref<Model> unit = createPVEPlayer(modelId, job, point, row, true);
    return unit ? enterAssistance(unit.get(), point) : nullptr;
}

Model* World::addAssistance(int job, engine::Point point) {
    engine::Ref<Model> unit = createBattlePlayerByJob(job, kOwnCharacterAssistantId);
    if (!unit) return nullptr;
    unit->setPosition(point);
    return enterAssistance(unit.get(), point);
}

// The common end of both ways to bring in an assistant. The unit must not be null; both callers
// check that. The side is given before addModel asks for the camp.
Model* World::enterAssistance(Model* unit, engine::Point point) {
    unit->setFaction(MODEL_CAMP_PLAYER);
    unit->identity().assistance = true;
    addModel(unit);
    unit->changeState(MODEL_STATE_MOVE);
    // The height above ground is added to y, so a point at y 300 and a height of 20 put both the
    // unit and the effect at 320.
    const engine::Point ground(point.x, point.y + unit->getModelHeightFromGround());
    unit->setPosition(ground);
    unit->setPowerAttack(true);
    playAssistanceBeginingAnimation(ground);
    return unit;
}

// Takes an assistant out with its leaving effect. The name and the position are read before
// removeModel, while the unit is still in the battle.
void World::removeAssistance(Model* unit) {
    if (!unit) return;
    engine::Ref<Model> held = unit;
    const std::string name = unit->getObjName();
    playAssistanceEndingAnimation(unit->getPosition());
    removeModel(unit);
    // The black background belongs to one unit. If that unit leaves, the flag and the pointer are
    // cleared together, so the pointer is not left on a removed unit.
    if (flags_.blackBackgroundModel == unit) {
        flags_.blackBackground = false;
        flags_.blackBackgroundModel = nullptr;
        engine::logDebug("========黑屏 完成 %s", name.c_str());
    }
}

namespace {

// Makes the sprite on first use and keeps it in the caller's reference for later calls. A second
// call while the effect is running moves and restarts the same sprite, so one effect of each kind
// shows at a time. A file that gives no sprite means no effect, and the next call tries again.
void playOnceAt(engine::Ref<Sprite>& sprite, const char* file, engine::Point point) {
    if (!sprite) sprite = Sprite::createWithFile(file);
    if (!sprite) return;
    sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    sprite->setPosition(point);
}

}  // namespace

void World::playAssistanceBeginingAnimation(engine::Point point) {
    playOnceAt(effects_.assistBegin, "eff_20016.spr", point);
}

void World::playAssistanceEndingAnimation(engine::Point point) {
    playOnceAt(effects_.assistEnd, "eff_20017.spr", point);
}

// True for a member in one of the three slots whose reserve exists by job and has not come in yet.
// The reserve is tied to the slot, so a member cannot draw on another slot's reserve.
bool World::hasExchangeTeammateChance(Model* unit) const {
    if (!isBattlePlayer(unit)) return false;
    const ChapterObjMgr& spawner = ChapterObjMgr::instance();
    for (int slot = 1; slot <= 3; ++slot) {
        if (units_.members[static_cast<std::size_t>(slot - 1)].get() != unit) continue;
        return spawner.getReserveJob(slot) >= 0 && !spawner.isReserveUsed(slot);
    }
    return false;
}

// Swaps a member for its own slot's reserve, which enters at the member's position. The member in
// slot 2, for example, is at index 1 and gives way to the unit numbered 5.
void World::exchangeTeammate(Model* unit) {
    if (!isBattlePlayer(unit)) return;
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
    // comeIn overwrites the member's slot, so this reference keeps the unit alive until the swap
    // is finished.
    engine::Ref<Model> fallen = unit;
    for (int slot = 1; slot <= 3; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        if (units_.members[i].get() != unit) continue;
        const int job = spawner.getReserveJob(slot);
        if (job < 0) return;
        // A reserve that did not come into being, or has come in already, leaves the fallen member where it lies.
        if (!units_.reserves[i] || spawner.isReserveUsed(slot)) {
            engine::logDebug("no reserve to come in for slot %d", slot);
            return;
        }
        spawner.setReserveUsed(slot, true);
        // Has to be written before comeIn, which copies the job from teamJobs into the list of
        // exchanged jobs.
        units_.teamJobs[i] = job;
        comeIn(slot, fallen->getPosition(), fallen);
        return;
    }
}

// Brings a slot's reserve in without a fallen unit to replace, so no refresh notice is posted.
// Some member has to be present to give the entry position.
void World::newTeammate(int slot) {
    bool found = false;
    const engine::Point entry = firstMemberPosition(found);
    if (!found) {
        engine::log("newTeammate error!!!");
        return;
    }
    // The range is tested before the slot becomes an array index; slot 0 would otherwise wrap
    // round to a huge one.
    if (slot < 1 || slot > 3) return;
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
    const int job = spawner.getReserveJob(slot);
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    // comeIn moves the reserve out of its place, so a second call for the same slot stops here.
    if (job < 0 || !units_.reserves[i]) return;
    spawner.setReserveUsed(slot, true);
    units_.teamJobs[i] = job;
    comeIn(slot, entry, nullptr);
}

// Takes the lowest filled slot and does not ask whether that unit is alive. The flag is needed
// because the empty point returned on failure could also be a real position.
engine::Point World::firstMemberPosition(bool& found) const {
    for (const auto& member : units_.members) {
        if (!member) continue;
        found = true;
        return member->getPosition();
    }
    found = false;
    return {};
}

// Moves a reserve into its member slot and drops it into the battle. The callers guarantee a slot
// from 1 to 3, a reserve that is not null and a teamJobs entry already updated.
void World::comeIn(int slot, engine::Point entry, Model* fallen) {
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    engine::Ref<Model> reserve = std::move(units_.reserves[i]);
    units_.reserves[i].reset();
    units_.members[i] = reserve;
    // The newcomer stands at the entry position while the notice goes out, and is moved to the
    // drop-in point afterwards.
    reserve->setPosition(entry);
    ++stats_.exchangeCount;
    stats_.exchangedJobs.push_back(units_.teamJobs[i]);
    flags_.allPlayersDead = false;
    if (fallen) {
        auto data = engine::make<ExChangeModelData>();
        data->oldModel = fallen;
        data->newModel = reserve;
        engine::NotificationCenter::instance().post("NOTIFICATION_REFRESH_PLAYER", data);
        // Marked after the notice, so listeners still get the unit before the mark. The unit stays
        // in the map here; updateAllMonster takes out units that report themselves removed.
        fallen->life().removed = true;
    }
    addModel(reserve);
    reserve->setPosition(kDropInPoint);
    reserve->changeState(MODEL_STATE_FALL);
    // The fall starts at x 0 with the entry's x as its sideways velocity: an entry at x 480 gives
    // a velocity of 480, so a farther entry means a faster drift.
    reserve->setVelocity({entry.x, 0});
}

// Builds the town's single boss at monster place 0. Without a boss id, 0 is passed on, and if no
// unit comes of it the town is left without a boss and a line is logged.
void World::initTownBoss() {
    const int bossId = rules_->townBossId().value_or(0);
    engine::Ref<Model> boss =
        createModel(bossId, ChapterObjMgr::instance().getMonsterLocation(0), MODEL_TYPE_MONSTER, 0);
    if (!boss) {
        engine::log("init world boss fail bossId=%d %s", bossId, "initSubChapterMonster");
        return;
    }
    boss->setCamp(MODEL_CAMP_MONSTER);
    addModel(boss.get());
    // The hit points are set after addModel, so the rules' figure is written over whatever the
    // side's buffers made of them.
    boss->setHP(rules_->townBossHp());
    setWorldBoss(boss.get());
}

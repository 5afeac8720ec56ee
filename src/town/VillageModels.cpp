// The role list of the town model: adding, ordering, finding, updating and drawing roles, and the boss of a boss
// village.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/sound/GameSound.h"
#include "battle/drop/ItemObj.h"
#include "battle/map/MapData.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/monster/MonsterDataMgr.h"
#include "host/Analytics.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "player/UserData.h"
#include "town/NpcMgr.h"
#include "town/Pet.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/draw/ClickSprite.h"

// The list takes a counted reference, so a role lives at least as long as it is listed. The scale
// set by the caller is replaced by kRoleScale. There is no check for a role already in the list:
// remove it first, as changeTeamLeader does, or it is updated and drawn twice.
bool Village::addModel(VillageRole* role) {
    if (role == nullptr) return false;
    role->setScale({kRoleScale, kRoleScale});
    models_.emplace_back(role);
    sortAllModel();
    return true;
}

void Village::removeModel(VillageRole* role) {
    if (role == nullptr) return;
    auto it = std::find_if(models_.begin(), models_.end(), [role](const auto& m) { return m.get() == role; });
    // Drops the list's reference, which destroys the role if no one else holds one. The remaining
    // roles keep their order, so no new sort is needed.
    if (it != models_.end()) models_.erase(it);
}

// Compares whole y values, so roles at 120.2 and 120.9 count as level and the order id decides;
// tiny steps do not make them swap places. Two equal roles give false both ways, as std::sort
// requires.
bool Village::compare(const VillageRole* a, const VillageRole* b) {
    const int ay = static_cast<int>(a->getPosition().y);
    const int by = static_cast<int>(b->getPosition().y);
    if (ay != by) return ay < by;
    return a->getOrderId() < b->getOrderId();
}

void Village::sortAllModel() {
    std::sort(models_.begin(), models_.end(), [](const auto& a, const auto& b) { return compare(a.get(), b.get()); });
}

void Village::addModelToVillage(const std::vector<engine::Ref<VillagePlayer>>& players) {
    for (const auto& player : players)
        if (player && player->isActive()) addModel(player.get());
}

// Reaches the roles listed at this moment; addModel does not pass the node on to later ones.
void Village::setModelParentNode(engine::Node* node) {
    for (const auto& role : models_) role->setParentNode(node);
    parentNode_ = node;
}

// Looks at players alone, so an NPC or pet with the same object id is passed over.
VillagePlayer* Village::getModel(int id) const {
    for (const auto& role : models_) {
        auto* player = engine::cast<VillagePlayer>(role.get());
        if (player != nullptr && player->getObjId() == id) return player;
    }
    return nullptr;
}

// Runs through the whole list without stopping, so if two NPCs share an id the last one in list
// order is returned.
VillageRole* Village::getNpc(int npcId) const {
    VillageRole* found = nullptr;
    for (const auto& role : models_)
        if (role->getRoleType() == VillageRole::kRoleNpc && role->getNpcId() == npcId) found = role.get();
    return found;
}

// Where boxes overlap, the first NPC in list order is returned. Born points are NPC entries that
// mark a place, so they cannot be touched.
VillageNpc* Village::getTouchingModel(const engine::Point& point, VillageRole* /*unused*/) const {
    for (const auto& role : models_) {
        if (role->getRoleType() != VillageRole::kRoleNpc) continue;
        auto* npc = engine::cast<VillageNpc>(role.get());
        if (npc == nullptr || npc->isBornPoint()) continue;
        if (npc->getModelStaticBoundingBox().contains(point.x, point.y)) return npc;
    }
    return nullptr;
}

std::string Village::getNpcAppearanceFile(int npcId) const {
    NpcInfo* info = NpcMgr::instance()->getNpcInfo(npcId);
    if (info == nullptr) return {};
    return "head_" + std::to_string(info->getHeadIcon()) + "_1@2x.png";
}

void Village::refreshAllNpcStatus() {
    for (const auto& role : models_) {
        if (role->getRoleType() != VillageRole::kRoleNpc) continue;
        if (auto* npc = engine::cast<VillageNpc>(role.get())) npc->refreshNpcMissionStatusBy(teamLeader_.get());
    }
}

void Village::checkTeamLeaderCollideWithNpc() {
    if (!teamLeader_) return;
    const AABBox2 leaderBox = teamLeader_->getModelStaticBoundingBox();
    for (const auto& role : models_) {
        if (role.get() == teamLeader_.get() || role->getRoleType() != VillageRole::kRoleNpc) continue;
        auto* npc = engine::cast<VillageNpc>(role.get());
        if (npc == nullptr || npc->isBornPoint()) continue;
        const bool meets = leaderBox.isCollideWith(npc->getModelStaticBoundingBox());
        // Set on each pass for both outcomes, so an NPC goes back to idle as soon as the leader's
        // box leaves its own.
        npc->changeNpcState(meets ? VillageNpc::kStateFacing : VillageNpc::kStateIdle);
    }
}

void Village::printAllModel() const {
    for (const auto& role : models_)
        engine::logDebug("%s (%f,%f)", role->getObjName().c_str(), static_cast<double>(role->getPosition().x),
                         static_cast<double>(role->getPosition().y));
}

// The new player is not yet in models_: the caller holds the sole reference shown here and must
// pass it to addModel for it to be updated and drawn.
engine::Ref<VillagePlayer> Village::createPlayerToVillageModel(int id, int job, int gender) {
    auto player = engine::make<VillagePlayer>();
    player->initVillagePlayerSprite(id, job, gender);
    player->setDir(OBJ_DIR_RIGHT);
    player->changeState(VillagePlayer::kStateStand);
    player->changeAni(VillagePlayer::kAniStand);
    return player;
}

// --- item objects ---------------------------------------------------------------------------------------------------

void Village::addItemObj(const char* imageName, int value, const engine::Point& point, bool flag) {
    if (imageName == nullptr) return;
    engine::Ref<ItemObj> item = ItemObj::initWithImage(imageName, value, point, flag);
    if (item) itemObjs_.push_back(item);
}

void Village::updateItemObj(float dt) {
    // A snapshot, so that an item's update may add another.
    const auto items = itemObjs_;
    for (const auto& item : items) item->update(dt);
    // The town has no fighters for a reward to fly to: once its time on the ground is over, it is picked up where
    // it lies, so that no mission reward stays on the map over the NPCs' names.
    for (const auto& item : items)
        if (item->getState() == DROP_STATE_ON_GROUND && item->getGroundTimer() <= 0) item->picked();
    // Works on the live list and not on the snapshot, so items added during the updates above are
    // kept.
    const auto dead = std::remove_if(itemObjs_.begin(), itemObjs_.end(), [](const auto& item) {
        if (item->isActive()) return false;
        engine::logDebug("remove item obj....");
        return true;
    });
    itemObjs_.erase(dead, itemObjs_.end());
}

void Village::drawAllItemObj() {
    for (const auto& item : itemObjs_) item->draw();
}

// --- per frame ------------------------------------------------------------------------------------------------------

void Village::update(float dt) {
    // Roles move first so that the collision check sees this frame's positions. updateWorldBoss
    // must come after that check, because it puts a boss the leader is touching back to idle.
    updateAllModel(dt);
    updateAllCd(dt);
    checkTeamLeaderCollideWithNpc();
    updateItemObj(dt);
    updateSynchronousTime(dt);
    updateWorldBoss(dt);
    refreshPlayerStatus();
    if (clickSprite_) clickSprite_->update(dt);
}

void Village::updateAllModel(float dt) {
    // Each walking step re-sorts the list and an arrival handler may release the town's roles, so the pass runs
    // over a retained copy.
    const std::vector<engine::Ref<VillageRole>> snapshot = models_;
    std::vector<engine::Ref<VillageRole>> dead;
    for (const auto& role : snapshot) {
        // Read before the update, so a role that turns inactive during it stays listed for one
        // more frame and gets one more update before it is removed.
        const bool wasActive = role->isActive();
        role->update(dt);
        if (!wasActive) dead.push_back(role);
    }
    collectAndRemoveDead(dead);
}

// Removes players together with their pets; an inactive NPC or pet passed in here stays in the
// list. The dead vector holds references, so each role is still valid while its pets are matched
// against it.
void Village::collectAndRemoveDead(const std::vector<engine::Ref<VillageRole>>& dead) {
    for (const auto& role : dead) {
        if (engine::cast<VillagePlayer>(role.get()) == nullptr) continue;
        removePetWithOwer(role.get());
        removeModel(role.get());
    }
}

// One call stands for one second; updateAllCd sees to the pace.
void Village::tickCountdowns() {
    UserData::Status& s = UserData::instance()->mutableStatus();
    if (s.transportTime > 0) --s.transportTime;
    if (s.transportRobberyCd > 0) --s.transportRobberyCd;
    // The training room closes after twelve hours.
    if (s.traingRoomNowTime > 43199)
        s.trainingRoomStatus = 1;
    else
        ++s.traingRoomNowTime;
    if (s.pvpCdTime > 0) --s.pvpCdTime;
    // Permission comes one call after the countdown ends: from 2, two calls reach 0 and the third
    // sets updateEquAllow.
    if (s.updateEquCd < 1)
        s.updateEquAllow = true;
    else
        --s.updateEquCd;
    if (s.nextOLRewardSecond > 0) --s.nextOLRewardSecond;
    if (s.luckBoxFreeTime > 0) --s.luckBoxFreeTime;
}

// The remainder is carried over: steps of 0.4 reach 1.2, tick once and leave 0.2. A call ticks at
// most once, so a single dt of 3 leaves 2 seconds for the next calls to work off.
void Village::updateAllCd(float dt) {
    cdTime_ += dt;
    if (cdTime_ < 1.0f) return;
    cdTime_ -= 1.0f;
    tickCountdowns();
}

void Village::refreshPlayerStatus() {
    if (!teamLeader_) return;
    UserData* user = UserData::instance();
    const int level = user->getLevel();
    if (teamLeader_->getLevel() != level) {
        // Stored before the effects, so the levels agree on the next frame and the sound,
        // animation and notification happen once per change.
        teamLeader_->setLevel(level);
        teamLeader_->initNameString();
        GameSound::instance()->playSound(SOUND_LEVEL_UP);
        teamLeader_->playLevelUpSpr();
        teamLeader_->changeState(VillagePlayer::kStateWin);
        engine::NotificationCenter::instance().post("KEY_PLAYER_LEVEL_UP", this);
        if (level != 0) {
            if (host::AnalyticsAccount* account = World::instance()->getAnalyticsAccount()) account->setLevel(level);
        }
    }
    teamLeader_->setTeamExp(user->status().teamExp);
    teamLeader_->setNextLevelExp(user->status().nextLevelReqExp);
}

void Village::draw() {
    const engine::Rect& view = Camera::instance().getViewRect();
    // The box takes two corners, not a size: origin (100, 50) with size 800 by 600 becomes (100,
    // 50, 900, 650).
    drawAllModel({view.origin.x, view.origin.y, view.origin.x + view.size.width, view.origin.y + view.size.height});
}

// Draws in list order, so roles with a smaller y come first and later ones cover them. Items
// follow after the roles, and the click mark is drawn last, on top of both.
void Village::drawAllModel(const AABBox2& visible) {
    for (const auto& role : models_) {
        if (visible.isCollideWith(role->getModelStaticBoundingBox()))
            role->draw();
        else if (auto* npc = engine::cast<VillageNpc>(role.get()))
            npc->updateFlagPosition(0);
        // A player's head labels are nodes of their own, shown where they were last put: out of view they go along
        // with the player, or they would stay on the screen over whoever stands there after the camera moved.
        else if (auto* player = engine::cast<VillagePlayer>(role.get()))
            player->drawRoleNameAboveHead();
    }
    drawAllItemObj();
    if (clickSprite_) clickSprite_->draw();
}

// --- boss villages --------------------------------------------------------------------------------------------------

namespace {
// The boss of a boss town as an NPC of the town, with the HP the server keeps for it.
engine::Ref<VillageNpc> addBossNpc(Village& village, const BossFightState& boss, const char* name) {
    const int id = boss.getBossId();
    engine::Ref<VillageNpc> npc = village.addNpcToVillage(id, id);
    engine::logDebug("%s retain %d", name, id);
    if (!npc) return nullptr;
    // HP is 64-bit in the boss state but an int on the NPC: 3000000000 becomes 2147483647 instead
    // of wrapping to a negative number. The explicit template type is needed because std::clamp
    // wants value and bounds of one type.
    npc->setHp(static_cast<int>(std::clamp<std::int64_t>(boss.getBossNowHp(), INT_MIN, INT_MAX)));
    engine::logDebug("%s retain2 %d", name, id);
    return npc;
}
}  // namespace

// If the NPC could not be made, the member becomes null, which pinBoss accepts.
void Village::initWorldBoss() { worldBoss_ = addBossNpc(*this, *WorldBossMgr::instance(), "mWorldBoss"); }

void Village::initSingleBoss() { singleBoss_ = addBossNpc(*this, *SingleBossMgr::instance(), "mSingleBoss"); }

// Gives (0, 0) when the map has no holder or no born-point record; otherwise the record's tile is
// converted to map coordinates.
engine::Point Village::getPlayerBornPointInWorldBoss() {
    if (!holder_ || holder_->getNpcOneData(kPlayerBornPoint) == nullptr) return {0, 0};
    const engine::Point tile = holder_->getNpcPoint(kPlayerBornPoint);
    const engine::Point p = tileToMapPoint(tile);
    engine::logDebug("#############  play x=%f, y =%f -- > %f,%f", static_cast<double>(tile.x),
                     static_cast<double>(tile.y), static_cast<double>(p.x), static_cast<double>(p.y));
    return p;
}

engine::Point Village::getBossBornPointInWorldBoss() {
    if (!holder_ || holder_->getNpcOneData(kBossBornPoint) == nullptr) return {0, 0};
    return tileToMapPoint(holder_->getNpcPoint(kBossBornPoint));
}

int Village::getBossFaceDir() const {
    const NpcData* record = holder_ ? holder_->getNpcOneData(kBossBornPoint) : nullptr;
    if (record == nullptr) {
        engine::log("==== NpcData is nil ....");
        return OBJ_DIR_LEFT;
    }
    engine::logDebug("##### world boss face dir =%d", record->npcDir);
    return record->npcDir;
}

// Both bosses are handled in either kind of boss village; one that was not created is null and is
// skipped.
void Village::updateWorldBoss(float /*dt*/) {
    if (!isBossVillage()) return;
    resetWorldBossPosition();
    resetSingleBossPosition();
}

namespace {
// Run on each update, this undoes movement, turning and the facing state that
// checkTeamLeaderCollideWithNpc may have set earlier in the same frame.
void pinBoss(Village& village, VillageNpc* boss) {
    if (boss == nullptr) return;
    boss->setPosition(village.getBossBornPointInWorldBoss());
    boss->setDir(OBJ_DIR_LEFT);
    boss->changeNpcState(VillageNpc::kStateIdle);
}
}  // namespace

void Village::resetWorldBossPosition() { pinBoss(*this, worldBoss_.get()); }

void Village::resetSingleBossPosition() { pinBoss(*this, singleBoss_.get()); }

// --- pets -----------------------------------------------------------------------------------------------------------

void Village::initTeamPet() { initPetWith(UserData::instance()->getFollowMonsterIds(), teamLeader_.get()); }

// Builds a chain: the first pet follows the owner and each further one follows the pet before it,
// while all share the same owner so that removePetWithOwer finds them. With three ids whose second
// yields no pet, the third follows the first.
void Village::initPetWith(const std::vector<int>& monsterIds, VillageRole* owner) {
    if (owner == nullptr || monsterIds.empty()) return;
    engine::logDebug("----- initPetWith------");
    GameObj* follow = owner;
    for (int id : monsterIds) {
        engine::Ref<Pet> pet = Pet::initWithMonsterId(id);
        if (!pet) continue;
        pet->setPetOwner(owner);
        pet->setFollowTarget(follow);
        follow = pet.get();
        // The list's reference keeps the pet alive after the local one ends, so the next pet can
        // follow it through a plain pointer.
        addModel(pet.get());
    }
    engine::logDebug("----- initPetWith end ------");
}

void Village::removePetWithOwer(VillageRole* owner) {
    // Without this test a null owner would match pets that have no owner.
    if (owner == nullptr) return;
    std::erase_if(models_, [owner](const auto& role) {
        auto* pet = engine::cast<Pet>(role.get());
        return pet != nullptr && pet->getPetOwner() == owner;
    });
}

void Village::removeTeamPet() { removePetWithOwer(teamLeader_.get()); }

// Returns a plain pointer that is kept alive by the reference in models_. A caller that needs the
// NPC beyond its removal from the list must hold a Ref of its own, as addBossNpc does.
VillageNpc* Village::addNpcToVillage(int modelId, int npcId) {
    const MonsterData* monster = MonsterDataMgr::instance().getMonster(modelId);
    if (monster == nullptr) {
        engine::log("-- create villagenpc error! monster data is nil, model id =%d", modelId);
        return nullptr;
    }
    auto npc = engine::make<VillageNpc>();
    npc->setNpcId(npcId);
    npc->setObjName(monster->mName);
    npc->setModelAniID(monster->mAniId);
    // Checked before addModel, so an NPC without a sprite does not enter the list and is released
    // on return.
    if (npc->getSprite() == nullptr) {
        engine::log("addNpcToVillage error :msprite is nil! id=%d", modelId);
        return nullptr;
    }
    addModel(npc.get());
    npc->changeState(VillageNpc::kStateIdle);
    return npc.get();
}

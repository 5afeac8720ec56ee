/*
 * Replays a recorded duel from its list of steps. One of the two parse methods clears the manager
 * and builds the units, steps and sounds; startBattle then lets the replay run. Each update moves
 * the units, then the attack objects, then lets updateBattle dispatch the next group of steps once
 * the previous group's attackers have finished. A death holds the dispatch back until nextModel is
 * called. pvpModels_ keeps the units for the whole replay, while attackers_ holds those of the
 * current group.
 */
#include "modes/pvp/PVPMgr.h"

#include <algorithm>
#include <set>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "modes/pvp/PVPEagle.h"
#include "modes/pvp/PVPModel.h"
#include "modes/pvp/PvpFightRules.h"
#include "player/UserData.h"
#include "player/chat/FriendData.h"
#include "protocol/FightProto.pb.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr engine::Point kStartSpritePoint{533, 320};
constexpr float kSideAX = 423, kSideBX = 643, kMiddleY = 370, kRowSpacing = 135;
// Side A fights from positions 1 to 3 with its reserves at 4 to 6; side B follows the same pattern
// from 7. A reserve's position is that of the unit it replaces plus kRowsPerSide.
constexpr int kReservesFrom = 4, kReservesTo = 6, kRowsPerSide = 3, kPositionsPerSide = 6;
constexpr int kMonsterIdBase = 60000;

bool isRestoring(int type) { return type == PVP_ATTACK_HEAL || type == PVP_ATTACK_MANA; }

}  // namespace

PvpBattleSeq PvpBattleSeq::initWith(const pb::PbPvpBattleSeq& message) {
    PvpBattleSeq step;
    step.attackPlayer = message.attackplayer();
    step.defensePlayer = message.defenseplayer();
    step.attackCharacter = message.attackcharacter();
    step.defenseCharacter = message.defensecharacter();
    step.costHp = message.costhp();
    step.attackType = message.attacktype();
    step.defenseType = message.defensetype();
    step.death = message.death();
    step.groupId = message.groupid();
    // The amounts are read for healing and mana steps alone, three at most; values the message
    // lacks keep their default.
    if (isRestoring(step.attackType))
        for (int k = 0; k < 3 && k < message.selfaddsvalue_size(); ++k)
            step.selfAddsValue[k] = message.selfaddsvalue(k);
    return step;
}

PVPMgr* PVPMgr::instance() {
    static PVPMgr manager;
    return &manager;
}

void PVPMgr::setIsPVPMode(bool on) {
    // Switching on twice would store the duel's own rules in outerRules_ and lose the ones to be
    // restored, so a repeated value is ignored.
    if (on == isPVPMode_) return;
    isPVPMode_ = on;
    World* world = World::instance();
    if (on)
        outerRules_ = world->setRules(std::make_shared<PvpFightRules>());
    else
        world->setRules(std::move(outerRules_));
}

std::string PVPMgr::keyOf(int playerId, int characterId) {
    // The separator keeps pairs apart that would otherwise join to the same text: 1 and 23 give
    // "1+23", 12 and 3 give "12+3".
    return std::to_string(playerId) + "+" + std::to_string(characterId);
}

void PVPMgr::setPlayerA(FriendData* player) { playerA_ = player; }
void PVPMgr::setPlayerB(FriendData* player) { playerB_ = player; }
void PVPMgr::setStartSpr(Sprite* sprite) { startSpr_ = sprite; }

// --- loading --------------------------------------------------------------------------------------------------------

void PVPMgr::parseFormData(const pb::PbPvpResult* result) {
    // Checked before clean, so a null result leaves the loaded replay as it is.
    if (result == nullptr) {
        engine::log("PbPvpResult is nil");
        return;
    }
    clean();
    coin_ = result->coin();
    faith_ = result->faith();
    initStartSprite();
    initPKPlayerData(result->pvpbattle());
    // Without a log, isWin_ keeps the false that clean gave it.
    setWin(result->has_pvplog() ? &result->pvplog() : nullptr);
    initPVPSound(result->pvpbattle());
}

void PVPMgr::parseFormDataByTraingRomm(const pb::PbTrainingRoomResult* result) {
    if (result == nullptr) return;
    clean();
    // Must follow clean, which resets this flag.
    isTrainingRoom_ = true;
    initStartSprite();
    initPKPlayerData(result->pvpbattle());
    setWin(result->has_pvplog() ? &result->pvplog() : nullptr);
    initPVPSound(result->pvpbattle());
}

void PVPMgr::initStartSprite() {
    startSpr_ = Sprite::createWithFile(kStartSprite);
    if (!startSpr_) return;
    startSpr_->setPosition(kStartSpritePoint);
    // The sprite waits in the stopped state until startBattle plays it. Without the sprite file
    // the pointer stays null and the replay begins without waiting for it.
    startSpr_->setState(Sprite::State::kStopped);
}

void PVPMgr::initPKPlayerData(const pb::PbPvpBattle& battle) {
    // Both players must exist before their units are made, as addSide takes the gender, id and
    // name from them.
    playerA_ = FriendData::initWith(&battle.playera());
    playerA_->setCombatPower(battle.playerpcvaluea());
    playerB_ = FriendData::initWith(&battle.playerb());
    playerB_->setCombatPower(battle.playerpcvalueb());
    const auto addSide = [this](const auto& values, FriendData& player, int faction) {
        for (const pb::PbCharacterValue& value : values) {
            engine::Ref<PVPModel> unit = PVPModel::initNewPvpModel(player.gender, value, faction);
            addModel(unit.get(), player.playerId);
            // The unit of job 0 carries the player's own name.
            if (unit->getJob() == 0) unit->setObjName(player.name);
        }
    };
    addSide(battle.charactervaluea(), *playerA_, PVP_FACTION_A);
    addSide(battle.charactervalueb(), *playerB_, PVP_FACTION_B);
    engine::logDebug("size == %d", battle.pvpbattleseq_size());
    for (const pb::PbPvpBattleSeq& step : battle.pvpbattleseq()) steps_.push_back(PvpBattleSeq::initWith(step));
}

void PVPMgr::setWin(const pb::PbPvpLog* log) {
    if (log == nullptr) {
        engine::log("setWin: log is nil");
        return;
    }
    // The log states the result from player A's side, so it is inverted when the user is player B.
    // A user who is neither counts as not having won.
    const int self = UserData::instance()->getPlayerId();
    if (self == log->playera()) {
        isWin_ = log->win();
    } else if (self == log->playerb()) {
        isWin_ = !log->win();
    } else {
        engine::log("未知错误！ %s", "setWin");
        isWin_ = false;
    }
}

void PVPMgr::initPVPSound(const pb::PbPvpBattle& battle) {
    // Loads the duel's sounds in advance, going from characters to attacks, from attacks to
    // animations and from there to sounds. The sets make a character or sound that occurs on both
    // sides load once. Character 7, for example, is looked up as monster 60007.
    std::set<int> monsters;
    for (const auto* side : {&battle.charactervaluea(), &battle.charactervalueb()})
        for (const pb::PbCharacterValue& value : *side) monsters.insert(kMonsterIdBase + value.characterid());
    std::vector<int> attacks;
    const auto take = [&attacks](int id) {
        // Ids of zero or less stand for no attack and are skipped.
        if (id > 0) attacks.push_back(id);
    };
    for (int id : monsters) {
        GameSound::instance()->loadVoicesByMonsterId(id);
        const MonsterData* monster = MonsterDataMgr::instance().getMonster(id);
        if (!monster) continue;
        if (const SkillData* skill = SkillDataMgr::instance().getSkillData(monster->mSkill)) {
            take(skill->mAttAniID1);
            take(skill->mAttAniID2);
        }
        // All items under the monster's weapon are taken, since each can bring attacks of its own;
        // an item without a row for this monster is logged and passed over.
        for (const auto& [itemId, item] : ItemDataMgr::instance().getItemDatasByParentId(monster->mWeapon)) {
            const MonsterItemSection* row = MonsterItemDataMgr::instance().getMonsterItemBy(itemId, id);
            if (!row) {
                engine::log("666666 data is nil %d %d", itemId, id);
                continue;
            }
            take(row->getAttAniID1());
            take(row->getAttAniID2());
            take(row->getPowerAttAniID());
        }
    }
    std::set<int> sounds;
    for (int attackId : attacks) {
        const AttProp* prop = AttDataMgr::instance().getAttProp(attackId);
        if (!prop) continue;
        for (int animation : {prop->mAttAniID, prop->mAttAniID2, prop->mCollAniID, prop->mCollAniID2}) {
            const int sound = GameSound::instance()->getSoundIDByAniID(animation);
            if (sound > 0) sounds.insert(sound);
        }
    }
    for (int sound : sounds) GameSound::instance()->loadSoundByKey(sound);
}

// --- units ----------------------------------------------------------------------------------------------------------

void PVPMgr::addModel(PVPModel* model, int playerId) {
    // The job serves as the character id, which is how the steps name their units. A second unit
    // of the same player and job replaces the first.
    if (model) pvpModels_[keyOf(playerId, model->getJob())] = model;
}

PVPModel* PVPMgr::getModel(int playerId, int characterId) const {
    const auto found = pvpModels_.find(keyOf(playerId, characterId));
    return found == pvpModels_.end() ? nullptr : found->second.get();
}

PVPModel* PVPMgr::getModelByPosition(int position) const {
    for (const auto& [key, model] : pvpModels_)
        if (model->getPvpPosition() == position) return model.get();
    return nullptr;
}

// Finds who is fighting in a row: the unit at the position itself, otherwise its reserve three
// positions further on. The result is null when neither is battling.
PVPModel* PVPMgr::getBattlingModel(int position) const {
    PVPModel* model = getModelByPosition(position);
    if (model && model->isBattling()) return model;
    PVPModel* reserve = getModelByPosition(position + kRowsPerSide);
    return reserve && reserve->isBattling() ? reserve : nullptr;
}

engine::Point PVPMgr::getPlayerPosition(int position) {
    const float x = position <= kPositionsPerSide ? kSideAX : kSideBX;
    // The row runs from -1 to 1 around the middle. Position 1 gives y 235, position 2 gives 370
    // and position 9 gives 505. A reserve gets the same point as the unit it replaces, as 1 and 4
    // both give row -1.
    const float row = static_cast<float>((position - 1) % kRowsPerSide - 1);
    return {x, row * kRowSpacing + kMiddleY};
}

std::vector<PVPModel*> PVPMgr::getDrawArray() const {
    std::vector<PVPModel*> units;
    for (const auto& [key, model] : pvpModels_) units.push_back(model.get());
    // Units with a smaller y come first and are covered by those further down. The stable sort
    // keeps units of equal y in key order, so their overlap doesn't change between frames.
    std::stable_sort(units.begin(), units.end(),
                     [](const PVPModel* a, const PVPModel* b) { return a->getPosition().y < b->getPosition().y; });
    return units;
}

std::string PVPMgr::getPlayerName(int playerId) const {
    if (playerA_ && playerA_->playerId == playerId) return playerA_->name;
    if (playerB_ && playerB_->playerId == playerId) return playerB_->name;
    return {};
}

std::string PVPMgr::getCharaterName(int characterId, int playerId) const {
    PVPModel* model = getModel(playerId, characterId);
    return model ? model->getObjName() : std::string();
}

// --- playing --------------------------------------------------------------------------------------------------------

void PVPMgr::startBattle() {
    battleStarted_ = true;
    stepIndex_ = 0;
    // Played once without a follow-up; updateBattle dispatches nothing while it is playing.
    if (startSpr_) startSpr_->setCurrentAnimation(startSpr_->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
}

void PVPMgr::update(float dt) {
    if (pvpModels_.empty()) return;
    if (startSpr_ && startSpr_->getState() == Sprite::State::kPlaying) startSpr_->update(dt);
    // Units, attack objects and the step timer run on this scaled time; the start sprite and the
    // effect managers use the real dt.
    const float t = dt * kReplaySpeed;
    // A unit's step may release units of the map; the pass holds them.
    std::vector<engine::Ref<PVPModel>> units;
    for (const auto& [key, model] : pvpModels_) units.push_back(model);
    for (const engine::Ref<PVPModel>& unit : units) {
        if (!unit->isBattling()) continue;
        unit->update(t);
        unit->updateAttReadyTime(t);
    }
    // Runs before updateBattle, so that attacks ended and deaths applied in this frame already
    // count when it decides whether to go on.
    updateAttObj(t);
    updateBattle(t);
    NumObjMgr::instance().update(dt);
    CollObjMgr::instance().update(dt);
    ModelAniMgr::instance().update(dt);
}

void PVPMgr::updateBattle(float t) {
    if (!battleStarted_ || battleFinished_) return;
    if (startSpr_ && startSpr_->getState() == Sprite::State::kPlaying) return;
    // One attacker still busy holds back the whole next group.
    for (const engine::Ref<PVPModel>& attacker : attackers_)
        if (attacker->isAttacking()) return;
    // stepIndex_ counts the dispatched steps. This test stands before the wait for a replacement,
    // so a death in the last group doesn't delay the end.
    if (stepIndex_ >= static_cast<int>(steps_.size())) {
        ActionManager::instance()->addAction(ACTION_FINISH_ARENA_BATTLE);
        // Cleared so that the finish action is added once and not again on the next frame.
        battleStarted_ = false;
        removeAttacker();
        dropAttObjs();
        return;
    }
    if (waitNextCharacter_) return;
    // Repeated on each frame of the pause, but after the first one the lists are normally empty.
    removeAttacker();
    dropAttObjs();
    // The pause between groups starts counting only when no attacker is busy and no replacement is
    // awaited.
    stepTimer_ += t;
    if (stepTimer_ < kGroupInterval) return;
    stepTimer_ = 0;
    groupStepCount_ = 0;
    dispatchGroup();
    // Goes up even when no step had this group id, so a gap in the numbering costs one more
    // interval and doesn't stop the replay.
    ++curGroupId_;
}

void PVPMgr::dispatchGroup() {
    // Groups count up from 0, so a step of a negative group would never be dispatched and the replay never end: such
    // steps count as played.
    if (curGroupId_ == 0)
        for (const PvpBattleSeq& step : steps_)
            if (step.groupId < 0) ++stepIndex_;
    // The full list is searched, so the steps of a group needn't stand next to each other.
    for (const PvpBattleSeq& step : steps_) {
        if (step.groupId != curGroupId_) continue;
        // Counted before the attacker is looked up: a step whose attacker is missing is skipped
        // but must still count, or the end would never be reached.
        ++stepIndex_;
        ++groupStepCount_;
        PVPModel* attacker = getModel(step.attackPlayer, step.attackCharacter);
        if (!attacker) continue;
        PVPModel* defender = getModel(step.defensePlayer, step.defenseCharacter);
        attacker->setAttackOrder(groupStepCount_);
        attacker->setSelfAddValues(step.selfAddsValue);
        attacker->setAttackerData(defender, step.attackType, step.costHp, step.death);
        if (defender) {
            // Counts the attackers that walk up to this defender in the group; removeAttacker sets
            // the count back to zero.
            if (attacker->getApproachType() == PVPModel::kApproachClose)
                defender->setAttackedCount(defender->getAttackedCount() + 1);
            defender->setPvpType(step.defenseType);
        }
        attackers_.emplace_back(attacker);
    }
}

void PVPMgr::removeAttacker() {
    for (const engine::Ref<PVPModel>& attacker : attackers_) {
        // The defender's count is reset through the attacker's link, so this must come before the
        // link is cleared.
        if (PVPModel* defender = attacker->getDefenseChar()) defender->setAttackedCount(0);
        attacker->setNearEnemy(nullptr);
        attacker->setDefenseChar(nullptr);
    }
    attackers_.clear();
}

void PVPMgr::dropAttObjs() {
    std::vector<engine::Ref<AttObj>> dropped;
    // The list is emptied first, so a callback finds attObjs_ already clear, while the local
    // references keep the objects alive until the loop is done.
    dropped.swap(attObjs_);
    // An eagle hides while its object flies: it comes back when the object goes, however it goes.
    for (const engine::Ref<AttObj>& obj : dropped)
        if (auto* eagle = dynamic_cast<PVPEagle*>(obj->getOwner())) eagle->attObjDidInActive(obj.get());
}

void PVPMgr::addAttObj(AttObj* obj) {
    // New objects wait in a separate list and join attObjs_ at the end of updateAttObj, so the
    // list doesn't grow during a pass. Their first update comes in the next frame.
    if (obj) pendingAttObjs_.emplace_back(obj);
}

void PVPMgr::updateAttObj(float t) {
    // A copy is walked because ended objects are erased from attObjs_ inside the loop.
    std::vector<engine::Ref<AttObj>> live = attObjs_;
    for (const engine::Ref<AttObj>& obj : live) {
        obj->updatePvp(t);
        Model* owner = obj->getOwner();
        if (obj->getState() != ATT_STATE_END || !owner) continue;
        auto* unit = dynamic_cast<PVPModel*>(owner);
        // An object that ended without hitting still delivers its blow here, so the step's effect
        // on the target isn't lost.
        if (!obj->isPvpHit() && unit)
            if (auto* target = dynamic_cast<PVPModel*>(owner->getNearEnemy())) target->underPvpAttack(unit);
        if (unit) unit->setAttacking(false);
        // The group's attacker is the rider, not the eagle, so her flag must be cleared too or
        // updateBattle would keep waiting for her.
        if (auto* eagle = dynamic_cast<PVPEagle*>(owner))
            if (PVPModel* rider = eagle->getFollower()) rider->setAttacking(false);
        owner->attObjDidInActive(obj.get());
        std::erase(attObjs_, obj);
    }
    for (engine::Ref<AttObj>& obj : pendingAttObjs_) attObjs_.push_back(std::move(obj));
    pendingAttObjs_.clear();
    // Comes last, because a death is applied only after its attacker's flag has been cleared
    // above.
    applyDeaths();
}

void PVPMgr::applyDeaths() {
    for (const engine::Ref<PVPModel>& attacker : attackers_) {
        if (!attacker->isDeathStep() || attacker->isAttacking()) continue;
        PVPModel* defender = attacker->getDefenseChar();
        // Several attackers may have the same defender, and this pass repeats each frame; the
        // applied flag makes the death happen once.
        if (!defender || defender->isDeathApplied()) continue;
        defender->setPVPModelDie();
        defender->setDeathApplied(true);
        handleModelDie(defender);
        waitNextCharacter_ = true;
    }
}

void PVPMgr::handleModelDie(PVPModel* model) { engine::NotificationCenter::instance().post(kNextCharacter, model); }

void PVPMgr::nextModel(PVPModel* dead) {
    // Cleared even for a null unit, so the replay can go on.
    waitNextCharacter_ = false;
    if (!dead) return;
    dead->setBattling(false);
    const int position = dead->getPvpPosition();
    // A fallen reserve of side A has no replacement. Without this check position 4 would lead to
    // 7, which is side B's first fighter.
    if (position >= kReservesFrom && position <= kReservesTo) return;
    if (PVPModel* reserve = getModelByPosition(position + kRowsPerSide)) reserve->setBattling(true);
}

// --- healing and mana -----------------------------------------------------------------------------------------------

void PVPMgr::addValueToPVPModel(PVPModel* actor, AttObj* obj) {
    if (!actor) return;
    const std::array<int, 3>& amounts = actor->getSelfAddValues();
    for (int k = 1; k <= kRowsPerSide; ++k) {
        // Entry k - 1 belongs to row k of the actor's own side. For side B and the amounts {0, 50,
        // 0}, the 50 goes to position 8, or to its reserve at 11 if that one is fighting.
        const int amount = amounts[static_cast<std::size_t>(k - 1)];
        if (amount <= 0) continue;
        PVPModel* target = getBattlingModel(actor->getCamp() == PVP_FACTION_B ? kPositionsPerSide + k : k);
        if (!target) continue;
        if (actor->getPvpType() == PVP_ATTACK_HEAL)
            addHpTo(target, actor, amount, obj);
        else if (actor->getPvpType() == PVP_ATTACK_MANA)
            addMpTo(target, actor, amount, obj);
    }
}

void PVPMgr::addHpTo(PVPModel* target, PVPModel* actor, int amount, AttObj* obj) {
    target->changeHP(amount);
    NumObjMgr::instance().addAuraHPEffObj(amount, target);
    // The hit effect takes its direction and sprite from the object; without one the HP and the
    // number still change.
    if (obj) CollObjMgr::instance().addObj(actor, target, obj->getDir(), target->getPosition(), obj->getCollSpriteId());
}

void PVPMgr::addMpTo(PVPModel* target, PVPModel* actor, int amount, AttObj* obj) {
    target->increaseMP(amount);
    NumObjMgr::instance().addMPEffObj(amount, target);
    if (obj) CollObjMgr::instance().addObj(actor, target, obj->getDir(), target->getPosition(), obj->getCollSpriteId());
}

// --- drawing and clean-up -------------------------------------------------------------------------------------------

void PVPMgr::draw() {
    Camera::instance().setCameraMode(Camera::CAMERA_MODE_SCREEN);
    if (!pvpModels_.empty()) {
        // The drawing order sets what covers what: units, attack objects, numbers, hit effects,
        // unit animations and the start sprite on top. Units that aren't battling, such as waiting
        // reserves, are left out.
        for (PVPModel* unit : getDrawArray())
            if (unit->isBattling()) unit->draw();
        for (const engine::Ref<AttObj>& obj : attObjs_) obj->draw();
        NumObjMgr::instance().draw();
        CollObjMgr::instance().draw();
        ModelAniMgr::instance().draw();
        if (startSpr_) startSpr_->drawSprite();
    }
    // The town draws in map coordinates again, with or without a replay.
    Camera::instance().setCameraMode(Camera::CAMERA_MODE_MAP);
}

void PVPMgr::clean() {
    playerA_ = nullptr;
    playerB_ = nullptr;
    startSpr_ = nullptr;
    stepIndex_ = 0;
    curGroupId_ = 0;
    isWin_ = false;
    battleStarted_ = false;
    waitNextCharacter_ = false;
    battleFinished_ = false;
    coin_ = 0;
    faith_ = 0;
    isTrainingRoom_ = false;
    // Cleared directly, not through dropAttObjs, so no eagle is called back while the replay is
    // being taken down.
    attObjs_.clear();
    pendingAttObjs_.clear();
    // Needs the units and their links, so it runs before pvpModels_ is emptied.
    removeAttacker();
    AttObjMgr::instance().clean();
    CollObjMgr::instance().clean();
    NumObjMgr::instance().clean();
    steps_.clear();
    ModelAniMgr::instance().clean();
    // Units refer to one another as enemy and defender; the links are cut before the map lets the
    // units go.
    for (const auto& [key, model] : pvpModels_) {
        model->setNearEnemy(nullptr);
        model->setDefenseChar(nullptr);
    }
    pvpModels_.clear();
    GameSound::instance()->releaseAllSound();
}

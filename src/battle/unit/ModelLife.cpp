// Death, removal, rewards and transfiguration of a unit.
#include <cstdlib>
#include <vector>

#include "battle/attack/AttObj.h"
#include "battle/drop/ItemObjMgr.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/BattleTown.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/drop/DropDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "player/UserData.h"

namespace {

// Drops land within 50 points either side of the unit.
constexpr int kDropScatter = 50;

// Picks a new x on each call, so several drops of one unit spread out: a unit at x 300 drops
// between 250 and 350. The y stays that of the unit.
engine::Point dropPoint(const Model& unit) {
    const engine::Point& p = unit.getPosition();
    const int x = World::instance()->random(static_cast<int>(p.x - kDropScatter), static_cast<int>(p.x + kDropScatter));
    return {static_cast<float>(x), p.y};
}

// Currency 10: revival items.
constexpr int kRevivalItems = 10;

// The chapter holds a reserve for the slot that has not come in yet, and the player cannot revive the fallen one.
bool reserveWaits(int slot) {
    // A job of 0 or more means the slot has a reserve; a negative one means none.
    const ChapterObjMgr& spawner = ChapterObjMgr::instance();
    const bool waiting = spawner.getReserveJob(slot) >= 0 && !spawner.isReserveUsed(slot);
    return waiting && UserData::instance()->getCurrencyValue(kRevivalItems) <= 0;
}

}  // namespace

// Returns true on each call while HP is at or below 0, not just on the first. The reports and
// checks here can therefore run again; what must happen once sits in doOnceAffterDie.
bool Model::checkDie() {
    if (isNpc() && identity_.neverDiesKind == kNeverDiesNpcKind) return false;
    if (vitals_.hp > 0) return false;
    World* world = World::instance();
    // Only the player's own characters are reported to the campaign: an enemy fighter of the same job must not mark
    // the player's character dead.
    if (isOwnMember()) world->rules().reportMember(0, vitals_.mp, true, getJob());
    engine::logDebug("checkDie < 0");
    // Skipped once the flag says that the whole team is down.
    if (!world->flags().allPlayersDead && isOwnMember()) world->checkAllPlayerDie();
    if (isMonster() || isBetrayPlayer()) world->checkBattleResult();
    // A unit being dragged or falling keeps its state and animation. Its death is still recorded
    // below, but doDie does nothing for it until both the die state and the die animation are set.
    if (state_ != MODEL_STATE_DRAG && state_ != MODEL_STATE_FALL) {
        changeState(MODEL_STATE_DIE);
        changeAni(MODEL_ANI_DIE);
    }
    // Cleared only after reportMember above has passed on the MP the member died with.
    vitals_.mp = 0;
    doOnceAffterDie();
    world->stats().unitDied = true;
    return true;
}

void Model::doOnceAffterDie() {
    // checkDie comes here on each call with HP at or below 0; without this guard the sound, the
    // notification and the kill entry would repeat.
    if (life_.dieOnce) return;
    life_.dieOnce = true;
    playDieSound();
    engine::NotificationCenter::instance().post("NOTIFICATION_NAME_MODEL_DIE", this);
    World* world = World::instance();
    // The box counts as a monster for the camp, but it is kept out of the list of kills.
    if (identity_.camp == MODEL_CAMP_MONSTER && identity_.monsterId != world->getBoxMonsterId()) {
        world->stats().killedMonsters.push_back(identity_.monsterId);
    }
}

void Model::playDieSound() { playAniSound(); }

// Takes a unit out without a death: no sound, no kill entry and no reward from here. HP and the
// removed flag are set before checkBattleResult, so that check meets the unit already gone.
void Model::doDisappear() {
    if (sprite_) sprite_->setState(Sprite::State::kStopped);
    vitals_.hp = 0;
    life_.removed = true;
    if (!World::instance()->flags().allCleared) World::instance()->checkBattleResult();
}

// Pays experience, money, items, life and gems, each on its own condition, so one missing table
// entry does not hold back the others. doDie guards it with rewardDone; a second call would pay
// again.
void Model::monsterRewardNew() {
    World* world = World::instance();
    if (vitals_.expReward >= 1) {
        NumObjMgr::instance().addExpEffObj(vitals_.expReward, this);
        world->stats().statExp += vitals_.expReward;
    }
    DropDataMgr& drops = DropDataMgr::instance();
    ItemObjMgr& items = ItemObjMgr::instance();
    // 0 means that the section drops no money for this index.
    if (const int money = drops.getSectionDropMoney(vitals_.moneyDropIndex); money != 0) {
        items.addMoneyObj(money, dropPoint(*this), objId_);
    }
    if (const auto* drop = drops.getMonsterDrop(vitals_.itemDropIndex)) {
        // dropPoint is asked again for each item, so that they do not land on one spot.
        for (int itemId : drop->itemid()) items.addItemObj(itemId, dropPoint(*this), objId_);
        if (drop->life() != 0) items.addLifeObj(drop->life(), dropPoint(*this), identity_.monsterId);
    }
    // Gems fall only from a unit whose item drop index equals the current gem index, and then only
    // if the section gives at least 1.
    if (drops.getGemIndex() == vitals_.itemDropIndex) {
        if (const int gems = drops.getSectionDropGem(); gems >= 1) {
            items.addGemObj(gems, dropPoint(*this), identity_.monsterId);
        }
    }
}

namespace {

// The item ids the boss town's manager lists for the fight's drops.
std::vector<int> bossTownDrops() { return World::instance()->rules().bossItemDrops(); }

}  // namespace

void Model::monsterRewardBossNew() {
    const std::vector<int> drops = bossTownDrops();
    const int index = vitals_.moneyDropIndex;
    // In the boss town the money drop index serves as a position in the list. With three items, 0
    // to 2 drop something, while -1 or 3 gives nothing.
    if (index < 0 || index >= static_cast<int>(drops.size())) return;
    const int itemId = drops[static_cast<std::size_t>(index)];
    const ItemData* item = ItemDataMgr::instance().getItemData(itemId);
    if (!item) {
        // An unknown item makes no drop.
        engine::log("找不到掉落物品 %d", itemId);
        return;
    }
    engine::logDebug("世界boss物品掉落 %d %s", itemId, item->itemName.c_str());
    ItemObjMgr::instance().addItemObj(itemId, dropPoint(*this), identity_.monsterId);
}

// Cuts the ties that could outlive the unit: its statuses, its target and its walk callback. It
// does not set the removed flag.
void Model::requestRelease() {
    clearAllStatus();
    setNearEnemy(nullptr);
    // A walk still under way ends with the unit: its callback may be bound to this very unit.
    walk_.callback = nullptr;
}

void Model::handleTransfiguration(int monsterId, float duration) {
    engine::logDebug("handleTransfiguration monsterId=%d, duration=%f", monsterId, static_cast<double>(duration));
    // The pair -1 and 0 is the signal to turn back. Another pair is taken as a change into
    // monsterId.
    if (monsterId == -1 && duration == 0.0f) {
        engine::logDebug("turn back");
        Icon icon;
        // The equipment look is read from the body still in place, since sprite_ is replaced
        // below. A body that is no ModelSprite leaves the icon at its default.
        if (auto* body = dynamic_cast<ModelSprite*>(sprite_.get())) icon = body->getIcon();
        engine::Ref<ModelSprite> body = ModelSprite::create();
        body->initWithJob(identity_.job, icon, identity_.sex);
        sprite_ = body.get();
        changeState(MODEL_STATE_STAND);
        life_.transfigured = false;
        return;
    }
    // Ids are offset by kPlayerModelBase; the table is keyed by what remains after taking it off.
    const CharacterInfo* info = CharacterInfoDataMgr::instance().getCharacterInfo(monsterId - kPlayerModelBase, 0);
    if (!info) {
        engine::log("CharacterInfo* info is NULL, jobiD=%d", monsterId - kPlayerModelBase);
        return;
    }
    engine::logDebug("spri id %s", info->mSpriteFile.c_str());
    engine::Ref<ModelSprite> body = ModelSprite::createWithFile(info->mSpriteFile);
    if (!body) {
        // The old body stays: a unit without a body could neither be drawn nor hit.
        engine::log("_sprite null %s", info->mSpriteFile.c_str());
        return;
    }
    sprite_ = body.get();
    // Hands the unit's direction on again after the swap, as the new body was made without it.
    setDir(dir_);
    setTransfigureDuration(duration);
    setIsTransfiguration(true);
}

// The step of a dying unit, called with the time passed. The removal timer, the one-time
// bookkeeping and the reward advance separately, each with its own guard, so the step can run on
// frame after frame.
void Model::doDie(float dt) {
    if (state_ != MODEL_STATE_DIE || curAni_ != MODEL_ANI_DIE || !sprite_) return;
    handleAttackMountPoint();
    dieRemoveAfterTimer(dt);
    dieBookkeepingOnce();
    // The reward waits until the death animation has come to its held end; rewardDone stops later
    // steps from paying again.
    if (sprite_->getState() == Sprite::State::kHolding && !life_.rewardDone) {
        life_.rewardDone = true;
        if (isBossTown()) {
            monsterRewardBossNew();
        } else {
            monsterRewardNew();
        }
    }
}

void Model::dieRemoveAfterTimer(float dt) {
    if (life_.dieTimer <= 0) return;
    life_.dieTimer -= dt;
    if (life_.dieTimer >= 0) return;
    // Reached on the step that takes the timer from above 0 to below it: 0.1 with a dt of 0.25
    // leaves -0.15. On the next step the first check returns, so the member is not taken out
    // twice.
    sprite_->setVisible(false);
    life_.removed = true;
    if (isOwnMember()) takeOutFallenMember();
}

void Model::takeOutFallenMember() {
    engine::NotificationCenter::instance().post("NOTIFICATION_REMOVE_PLAYER", this);
    World* world = World::instance();
    // If a teammate can take over, the exchange settles the matter and the slot below is not
    // emptied.
    if (world->hasExchangeTeammateChance(this)) {
        world->exchangeTeammate(this);
        return;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        if (world->getMyModel(slot) != this) continue;
        // Slots count from 1 and teamJobs from 0, so slot 2 clears teamJobs[1]. -1 marks the place
        // as empty.
        world->units().teamJobs[slot - 1] = -1;
        if (reserveWaits(slot)) {
            engine::NotificationCenter::instance().post("NOTI_SHOW_INFO_IN_GAME_VIEW",
                                                        engine::make<engine::String>("GAME_INOF_4"));
        }
    }
}

void Model::dieBookkeepingOnce() {
    // doDie comes here on each step; the flag lets the summoned monsters, the result check and the
    // death count be handled once for a death.
    if (life_.dieHandled) return;
    World* world = World::instance();
    world->killAllCalledMonster(objId_);
    life_.dieHandled = true;
    // After the field is cleared the result stands, and what is left to look at is the drop box.
    if (world->flags().allCleared) {
        world->checkDropBoxIsDestory();
    } else {
        world->checkBattleResult();
    }
    if (isMyPlayer() && identity_.camp == MODEL_CAMP_PLAYER) ++world->stats().deathCount;
}

/*
 * Decides when a battle is won or lost and runs the reward box that can stand between a cleared
 * field and the win. checkBattleResult picks the rule for the section type, and once it is met
 * dropRewardBox either wins at once or places the box as a monster with 1 HP. Later checks watch
 * that box through checkDropBoxIsDestory, which wins the battle and then scatters the items.
 * Progress is kept in flags_, so the checks can be repeated. winGame and loseGame keep whichever
 * verdict came first.
 */
#include <algorithm>
#include <climits>

#include "app/sound/GameSound.h"
#include "battle/drop/ItemObjMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleTown.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/FightRules.h"
#include "battle/world/SectionRecords.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

constexpr int kWinSound = 1005;
constexpr int kSecondStateKindA = 0, kSecondStateKindB = 2;
constexpr float kBoxDropY = 200;
constexpr int kBoxScatter = 100;
constexpr int kNormalChapterBox = 13105;
constexpr int kInstanceChapterBox = 13106;
constexpr int kCampaignBattleMode = 8;

}  // namespace

namespace {

enum SUB_CHAPTER_KIND : int {
    SUB_CHAPTER_PLAIN = 1,
    SUB_CHAPTER_PROTECT_ALL = 2,
    SUB_CHAPTER_PROTECT_ONE = 3,
    SUB_CHAPTER_SURVIVE = 4,
    SUB_CHAPTER_KILL_ALL_OF = 5,
    SUB_CHAPTER_KILL_ONE_OF = 6,
};

// Over the spawn channels' entries of one monster: whether every entry is spent, and whether any has a death.
void targetDeaths(int monsterId, bool& allDead, bool& anyDead) {
    // With no entry for the monster these starting values stand. Two entries with 2 of 3 and 4 of
    // 4 dead give allDead false and anyDead true.
    allDead = true;
    anyDead = false;
    for (const RoundChannelData& channel : ChapterObjMgr::instance().getAllChannel()) {
        for (const MonsterNumStatus& entry : channel.mMonsterNumStatus) {
            if (entry.mMonsterId != monsterId) continue;
            if (entry.mDead < entry.mTotal) allDead = false;
            if (entry.mDead >= 1) anyDead = true;
        }
    }
}

// A won fight leaves each member's HP and MP to the campaign, which carries them into its next fight.
void reportToCampaign(FightRules& rules, const Model& member) {
    // HP is wider than the int the campaign takes, so an oversized value is capped rather than
    // wrapped.
    const int hp = static_cast<int>(std::clamp<int64_t>(member.getHP(), INT_MIN, INT_MAX));
    rules.reportMember(hp, member.getMP(), member.isDie(), member.getJob());
}

}  // namespace

void World::checkBattleResult() {
    if (isGameOver()) return;
    const std::vector<engine::Ref<Model>>& protectedNpcs = ChapterObjMgr::instance().getFollowers();
    const SubChapter* sub = rules_->currentSection();
    bool allDead = false, anyDead = false;
    switch (ChapterObjMgr::instance().getCurSubChapterType()) {
        case SUB_CHAPTER_PLAIN:
            checkBattleResultNormal();
            break;
        case SUB_CHAPTER_PROTECT_ALL:
            for (const auto& npc : protectedNpcs) {
                // One fallen follower loses the battle; null entries are skipped.
                if (npc && npc->isDie()) {
                    loseGame(GAME_FAIL_BEATEN);
                    return;
                }
            }
            checkBattleResultNormal();
            break;
        case SUB_CHAPTER_PROTECT_ONE:
            // One living follower is enough to go on. If the loop finds none, the battle is lost.
            for (const auto& npc : protectedNpcs) {
                if (npc && !npc->isDie()) {
                    checkBattleResultNormal();
                    return;
                }
            }
            loseGame(GAME_FAIL_BEATEN);
            break;
        case SUB_CHAPTER_KILL_ALL_OF:
            if (!sub || !MonsterDataMgr::instance().getMonster(sub->mTargetMonsterId)) return;
            targetDeaths(sub->mTargetMonsterId, allDead, anyDead);
            if (!allDead) return;
            // Both calls repeat on later checks: once a box is placed, dropRewardBox finds
            // boxDropped set and leaves it alone, and the second call tests whether it is broken.
            dropRewardBox();
            checkDropBoxIsDestory();
            break;
        case SUB_CHAPTER_KILL_ONE_OF:
            if (!sub) return;
            targetDeaths(sub->mTargetMonsterId, allDead, anyDead);
            if (!anyDead) return;
            dropRewardBox();
            checkDropBoxIsDestory();
            break;
        // Other types, SUB_CHAPTER_SURVIVE among them, are not decided here.
        default:
            break;
    }
}

void World::checkBattleResultNormal() {
    // Once the field is cleared the unit loop is bypassed. The box is itself a living unit of the
    // monster camp and could otherwise hold the battle open.
    if (flags_.allCleared) {
        dropRewardBox();
        checkDropBoxIsDestory();
        return;
    }
    // While enemies are still to come the field cannot be cleared; a boss town is exempt from that
    // condition.
    if (!ChapterObjMgr::instance().isNoMoreEnemy() && !isBossTown()) return;
    for (const auto& [id, unit] : units_.units) {
        // Enemies of the player's side; the slot-1 member may have fallen, so the side is asked directly.
        if (unit->getCamp() != MODEL_CAMP_MONSTER) continue;
        if (unit->holdsBattleOpen()) return;
        const int kind = unit->identity().neverDiesKind;
        // Units of these two kinds must be dead. A living unit of another kind blocks only through
        // holdsBattleOpen.
        if ((kind == kSecondStateKindA || kind == kSecondStateKindB) && !unit->isDie()) return;
    }
    flags_.allCleared = true;
    dropRewardBox();
    // allCleared diverts later calls, so the campaign gets the members' values as they stand at
    // the moment of clearing.
    for (const auto& member : units_.members)
        if (member) reportToCampaign(*rules_, *member);
}

void World::dropRewardBox() {
    // Only a chapter's last section can have a box; with another section to follow, the win comes
    // at once.
    if (rules_->hasNextSection()) {
        winGame();
        return;
    }
    if (!hasBoxDrop_) {
        engine::logDebug("没有宝箱可以掉落!");
        winGame();
        return;
    }
    if (flags_.boxDropped) {
        engine::logDebug("宝箱已经掉落过!");
        return;
    }
    const std::optional<int> kind = rules_->currentChapterKind();
    if (!kind) {
        // Nothing to break: the battle would never end, so it is won as if there were no box.
        engine::log("关卡数据不存在 , 无法掉落宝箱");
        winGame();
        return;
    }
    switch (*kind) {
        case CHAPTER_KIND_NORMAL:
            placeBox(kNormalChapterBox);
            break;
        case CHAPTER_KIND_INSTANCE:
            placeBox(kInstanceChapterBox);
            break;
        default:
            engine::log("关卡类型错误 , 无法掉落宝箱");
            winGame();
            break;
    }
}

void World::placeBox(int boxId) {
    bool found = false;
    const engine::Point member = firstMemberPosition(found);
    if (!found) {
        // Without a member the box has nowhere to fall, and the cleared battle is won at once.
        engine::log("no member to place the box");
        winGame();
        return;
    }
    engine::Ref<Model> box = createModel(boxId, {member.x, kBoxDropY}, MODEL_TYPE_MONSTER, 0);
    if (!box) {
        engine::log("box monster missing %d", boxId);
        winGame();
        return;
    }
    box->setCamp(MODEL_CAMP_MONSTER);
    box->life().rewardDone = true;
    addModel(box, false);
    // checkDropBoxIsDestory and dropReward find the box again by this monster id rather than by a
    // stored pointer.
    boxMonsterId_ = boxId;
    box->setModelMaxHp(1);
    box->setHP(1);
    flags_.boxDropped = true;
    rules_->rewardBoxDropped(box);
}

void World::checkDropBoxIsDestory() {
    if (!flags_.boxDropped) return;
    Model* box = getMonster(boxMonsterId_);
    // The dead box has to be in the unit map still, since the win and its position for the reward
    // both come from there.
    if (!box || !box->isDie()) return;
    winGame();
    dropReward();
}

void World::dropReward() {
    if (flags_.rewardDropped) return;
    Model* box = getMonster(boxMonsterId_);
    if (!box || !hasBoxDrop_) return;
    if (boxDrop_.itemid_size() == 0) engine::logDebug("没有通关的奖励掉落!");
    // The two lists are read in pairs up to the end of the shorter one. A count of 3 makes three
    // separate objects, each shifted sideways by -100 to 99, as random excludes its upper end.
    for (int j = 0; j < boxDrop_.itemid_size() && j < boxDrop_.num_size(); ++j) {
        const int itemId = boxDrop_.itemid(j);
        const int count = boxDrop_.num(j);
        for (int k = 0; k < count; ++k) {
            const engine::Point at(box->getPosition().x + static_cast<float>(random(-kBoxScatter, kBoxScatter)),
                                   box->getPosition().y);
            ItemObjMgr::instance().addItemObj(itemId, at, boxMonsterId_);
        }
        engine::logDebug("掉落宝箱物品 %d X%d", itemId, count);
    }
    // Set only after the items are out, so a call that finds no box leaves a later one free to
    // drop them.
    flags_.rewardDropped = true;
}

void World::setBoxDrop(const pb::PbBoxDrop* message) {
    hasBoxDrop_ = false;
    boxDrop_.Clear();
    if (message) {
        // The round trip through bytes gives boxDrop_ its own copy, independent of the message's
        // lifetime.
        boxDrop_.ParseFromString(message->SerializeAsString());
        hasBoxDrop_ = true;
    }
    flags_.boxDropped = false;
}

void World::winGame() {
    if (!flags_.lost) flags_.won = true;
}

void World::loseGame(GAME_FAIL_TYPE type) {
    if (flags_.won) return;
    flags_.lost = true;
    loseGameAni();
    flags_.failType = type;
}

void World::winGameAni() {
    // Repeated calls stop here, so the sound and the animation request happen once.
    if (flags_.winAniPlayed) return;
    GameSound::instance()->playSound(static_cast<SOUND_ID>(kWinSound));
    flags_.winAniPlayed = true;
    flags_.winAniRequest = true;
}

void World::checkAllPlayerDie() {
    isAllPlayerDie();
    if (!flags_.allPlayersDead) return;
    // A single slot for which hasExchangeTeammateChance holds is enough to put off the defeat.
    for (const auto& member : units_.members)
        if (hasExchangeTeammateChance(member)) return;
    // A campaign's fight may wait undecided for the next team, which the HUD lets the player choose.
    if (units_.battleMode == kCampaignBattleMode && rules_->waitForNewTeam()) return;
    loseGame(GAME_FAIL_BEATEN);
}

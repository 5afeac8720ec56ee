/*
 * Builds ready-made battle results and prepares the global state that replay tests run on. fight()
 * turns a list of StepSpec rows into one protobuf result with fixed players, units and rewards, so
 * a test spells out only the steps and the winner. ReplayStage is held for the length of a test:
 * its constructor puts the shared singletons into a known state and its destructor clears the
 * replay and the action queue again. Both use kSelf, so the logged-in player is side A of the
 * fight.
 */
#pragma once

#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "core/NotificationCenter.h"
#include "modes/pvp/PVPMgr.h"
#include "modes/pvp/PVPModel.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "ui/sprite/ResourceManager.h"

namespace pvptest {

constexpr int kSelf = 500, kOther = 80001;
constexpr int kKnight = 1, kPriest = 4, kRogue = 5, kMonk = 6, kLancer = 7;
constexpr float kFrame = 1.0f / 30;

inline void addUnit(google::protobuf::RepeatedPtrField<pb::PbCharacterValue>& side, int job, int hp, int position,
                    int skill = 0, int quality = 0) {
    pb::PbCharacterValue* unit = side.Add();
    unit->set_characterid(job);
    unit->set_hp(hp);
    unit->set_equeququality(quality);
    unit->set_position(position);
    unit->set_level(7);
    unit->set_activeskillid(skill);
}

// One row of the replay. The last field has a default so that a row can leave out the added
// values.
struct StepSpec {
    bool mine;
    int attacker, defender, cost, type, reaction;
    bool death;
    int group;
    std::vector<int> adds = {};
};

// A fight of the player (side A: a knight) against a rogue and a priest with a lancer behind the rogue.
inline pb::PbPvpResult fight(const std::vector<StepSpec>& steps, bool challengerWins = true) {
    pb::PbPvpResult result;
    result.set_coin(300);
    result.set_faith(10);
    pb::PbPvpBattle& battle = *result.mutable_pvpbattle();
    battle.mutable_playera()->set_playerid(kSelf);
    battle.mutable_playera()->set_playername("Aster");
    battle.mutable_playerb()->set_playerid(kOther);
    battle.mutable_playerb()->set_playername("Brisa");
    battle.set_playerpcvaluea(1240);
    battle.set_playerpcvalueb(1180);
    addUnit(*battle.mutable_charactervaluea(), kKnight, 400, 1, 2011);
    addUnit(*battle.mutable_charactervalueb(), kRogue, 150, 1, 2051);
    addUnit(*battle.mutable_charactervalueb(), kPriest, 200, 2, 2041);
    addUnit(*battle.mutable_charactervalueb(), kLancer, 150, 4, 2071);
    for (const StepSpec& s : steps) {
        pb::PbPvpBattleSeq* step = battle.add_pvpbattleseq();
        // The flag picks both ends of the step: mine gives attacker 500 and defender 80001,
        // otherwise the two swap.
        step->set_attackplayer(s.mine ? kSelf : kOther);
        step->set_defenseplayer(s.mine ? kOther : kSelf);
        step->set_attackcharacter(s.attacker);
        step->set_defensecharacter(s.defender);
        step->set_costhp(s.cost);
        step->set_attacktype(s.type);
        step->set_defensetype(s.reaction);
        step->set_death(s.death);
        step->set_groupid(s.group);
        for (int value : s.adds) step->add_selfaddsvalue(value);
    }
    result.mutable_pvplog()->set_playera(kSelf);
    result.mutable_pvplog()->set_playerb(kOther);
    // The outcome is set apart from the steps; a death in them does not change who wins.
    result.mutable_pvplog()->set_win(challengerWins);
    return result;
}

// The sample's tables and sprites, the player logged in, the replay empty before and after.
class ReplayStage {
public:
    ReplayStage() {
        // Read before the next line overwrites it, so that the destructor can put the old factor
        // back.
        scale_ = ConfigManager::instance()->getInverseContentScale();
        ConfigManager::instance()->setInverseContentScale(1.0f);
        battletest::useSampleBattleData();
        UserData::instance()->setPlayerId(kSelf);
        PVPMgr::instance()->clean();
        PVPMgr::instance()->setIsPVPMode(true);
        takeActions();
    }
    ~ReplayStage() {
        PVPMgr::instance()->clean();
        PVPMgr::instance()->setIsPVPMode(false);
        // Observers registered under this object's address must go before the object does.
        engine::NotificationCenter::instance().removeAllObservers(this);
        takeActions();
        ResourceManager::instance().releaseUnusedResource();
        ConfigManager::instance()->setInverseContentScale(scale_);
    }

    // Drains the queue and returns the action types in the order they were handed out, so a test
    // can check what was posted and leave nothing behind.
    static std::vector<int> takeActions() {
        std::vector<int> types;
        while (auto action = ActionManager::instance()->getFirstAction()) types.push_back(action->type);
        return types;
    }

private:
    float scale_ = 1;
};

}  // namespace pvptest

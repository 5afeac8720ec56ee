#pragma once

#include <array>

#include "battle/unit/Model.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbCharacterValue;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class PVPEagle;
namespace engine {
class Texture;
}

// What a replay step makes a unit do (its attack kind), and how a unit struck by a later step of the group reacts.
enum PVP_MODEL_STATE : int {
    PVP_ATTACK_NORMAL = 1,
    PVP_ATTACK_EXTRA = 2,
    PVP_ATTACK_SKILL = 3,
    PVP_REACTION_BLOCK = 5,
    PVP_REACTION_KNOCK_BACK = 6,
    PVP_ATTACK_HEAL = 7,
    PVP_ATTACK_MANA = 8,
};

// The states of a replay unit besides the battle unit's own (stand 0, die 3, land 9).
enum PVP_UNIT_STATE : int {
    PVP_STATE_MOVE = 100,
    PVP_STATE_ATTACK = 101,
    PVP_STATE_RETURN = 102,
    PVP_STATE_HOME = 104,
    PVP_STATE_FALL = 105,
    PVP_STATE_STANDBY = 106,
};

// The two sides of a replay.
enum PVP_FACTION : int { PVP_FACTION_A = 1, PVP_FACTION_B = 2 };

// A unit of a replayed duel. It decides nothing: the replay hands it one step at a time (whom to strike, with which
// kind of attack, for how much HP, whether the target dies) and the unit plays it through a small state machine of
// its own: wait its turn, jump to its attack position, attack, deliver the blow, return home. Only fighting units are
// updated and drawn; a reserve waits undrawn on the home point of the fighter it replaces.
class PVPModel : public Model {
public:
    static constexpr float kStandbyInterval = 0.5f;
    static constexpr float kMovePause = 0.1f;
    static constexpr float kHurtTime = 0.4f;
    static constexpr float kKnockBackTime = 1.0f;
    static constexpr float kKnockBackDistance = 40.0f;
    static constexpr float kCloseDistance = 50.0f, kCloseSpread = 30.0f, kForwardStep = 100.0f;
    static constexpr int kExtraAttackSound = 1011;
    static constexpr int kEagleJob = 6;
    static constexpr int kSummonerJob = 3;
    static constexpr int kSkillWeaponJob = 4;
    static constexpr int kLookParts = 7;
    static constexpr int kWeaponItemType = 3;
    static constexpr const char* kShadowFile = "ccb/ccbResources/other/shadow.png";

    // Where a unit attacks from.
    enum Approach { kApproachFromHome = 0, kApproachClose = 1, kApproachForward = 2 };

    // A new unit on its place (server positions 1-6 per side; side B's are moved to 7-12).
    static engine::Ref<PVPModel> initNewPvpModel(int gender,
                                                 const com::zelno::veltrane::kr5::protocol::PbCharacterValue& value,
                                                 int faction);
    // A unit that only a fighter panel shows: its place number and nothing of the field (no look, weapon or home).
    static engine::Ref<PVPModel> createForPanel(int position);
    ~PVPModel() override;

    // --- the replay's calls --------------------------------------------------------------------------------------
    virtual void setAttackerData(PVPModel* defender, int attackType, int costHp, bool death);
    // The attacker's blow lands here: once per attacker step, none from a healing or mana step.
    virtual void underPvpAttack(PVPModel* attacker);
    bool isReplayUnit() const override { return true; }
    void takeReplayBlow(Model* attacker) override;
    virtual void setPVPModelDie();
    virtual void initPVPAttackProp(int skillId);
    virtual void resetPVPModelBack();
    virtual void setPVPModelBack();
    virtual engine::Point getNearBattlePosition() const;
    virtual void setModelAttackPosition();
    virtual void initPVPAttack();
    virtual void doStandby(float dt);
    virtual void doMoveToDefenser(float dt);
    virtual void doMoveBack(float dt);
    virtual void handlePvpAttackMountPoint();
    virtual void setCurAttType();
    virtual void setAttProp();
    virtual void initPVPEagle();

    // --- the battle unit's steps, as a replay unit plays them
    // ---------------------------------------------------------
    void update(float dt) override;
    void draw() override;
    void initAttackSkillPlayer() override;
    void initAttackExtra() override;
    void changeAni(int ani) override;
    void changeState(int state) override;
    void updateState(float dt) override;
    void updateExtraSprite(float dt) override;
    void doFall(float dt) override;
    void doAttack(float dt) override;
    void doSquat(float dt) override;
    bool isAttacking() const override { return attacking_; }
    void doDie(float dt) override;
    void drawMonsterDie() override;

    // --- accessors ---------------------------------------------------------------------------------------------------
    PVPModel* getDefenseChar() const { return defenseChar_.get(); }
    void setDefenseChar(PVPModel* defender) { defenseChar_ = defender; }
    engine::Texture* getShadow() const { return shadow_.get(); }
    void setShadow(engine::Texture* texture);
    PVPEagle* getEagle() const { return eagle_.get(); }
    void setAttacking(bool on) { attacking_ = on; }
    int getPvpType() const { return pvpType_; }
    void setPvpType(int type) { pvpType_ = type; }
    int getCostHp() const { return costHp_; }
    bool isDeathStep() const { return deathStep_; }
    const engine::Point& getHomePoint() const { return homePoint_; }
    void setHomePoint(const engine::Point& p) { homePoint_ = p; }
    bool isDeathApplied() const { return deathApplied_; }
    void setDeathApplied(bool on) { deathApplied_ = on; }
    int getAttackOrder() const { return attackOrder_; }
    void setAttackOrder(int order) { attackOrder_ = order; }
    bool isBattling() const { return battling_; }
    void setBattling(bool on) { battling_ = on; }
    int getPvpPosition() const { return pvpPosition_; }
    bool isBlowTaken() const { return blowTaken_; }
    const std::array<int, 3>& getSelfAddValues() const { return selfAddValues_; }
    void setSelfAddValues(const std::array<int, 3>& values) { selfAddValues_ = values; }
    int getAttackedCount() const { return attackedCount_; }
    void setAttackedCount(int count) { attackedCount_ = count; }
    int getApproachType() const { return approachType_; }
    float getKnockBackTimer() const { return knockBackTimer_; }
    float getHurtTimer() const { return hurt_.hurtTime; }
    float getDieTimer() const { return life_.dieTimer; }

protected:
    PVPModel();
    // Delivers this unit's blow to its target (the target takes it once).
    void deliverBlow();
    // The point where this unit strikes at an attack point of its current attack.
    void strikeAtPoint(const DirectedPosition& point);
    // The fall: (home x, 0) down to the home point.
    void enterFall();

    bool attacking_ = false;
    engine::Ref<PVPModel> defenseChar_;
    int pvpType_ = PVP_ATTACK_NORMAL;
    int costHp_ = 0;
    bool deathStep_ = false;
    engine::Point homePoint_;
    bool deathApplied_ = false;
    int attackOrder_ = 0;
    float standbyTimer_ = 0;
    bool battling_ = false;
    int pvpPosition_ = 0;
    bool blowTaken_ = false;
    std::array<int, 3> selfAddValues_{};
    float moveTimer_ = 0;
    int attackedCount_ = 0;
    engine::Ref<PVPEagle> eagle_;
    engine::Ref<engine::Texture> shadow_;
    int approachType_ = kApproachClose;
    float knockBackTimer_ = 0;
    float fallTime_ = 0;
    int lastFrame_ = -1;
};

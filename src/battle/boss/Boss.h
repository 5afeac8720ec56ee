#pragma once

#include <array>
#include <optional>
#include <span>

#include "battle/boss/BossRandom.h"
#include "battle/unit/Model.h"

// One attack of a boss's cycle: its number (0 the stored normal attack, 1 to 6 the special attacks), the animation
// it plays and the weapon it switches to first (kNoWeapon for none).
struct BossAttack {
    static constexpr int kNoWeapon = -1;
    int number = 0;
    int ani = MODEL_ANI_ATTACK;
    int weapon = kNoWeapon;
};

// A boss: a unit that runs its own attack cycle. It keeps a stored normal attack and up to six special attacks
// (taken from its weapons), chooses the next one with its own rule when the current one ends, and remembers the
// last two special attacks it chose so that it can avoid repeating itself. It targets the last living team member
// first, then the nearest enemy, and flees when hit too often.
//
// Each boss class gives its attack table and its choice of the next attack (nextAttProp); the cycle itself, the
// ready time that runs faster as the boss weakens, and the handling of the attack animation's frames are shared.
class Boss : public Model {
public:
    static constexpr int kMaxSpecialAttacks = 6;
    static constexpr float kDefaultEscapeDistance = 500.0f;
    // A boss flees only from a target nearer than this, horizontally.
    static constexpr float kCloseDistance = 200.0f;
    static constexpr int kNormalAttack = 0;

    ~Boss() override;

    // --- the unit's operations the bosses share -----------------------------------------------------------------
    void initAttackProp() override;
    void updateAttProp() override;
    void updateAttReadyTime(float dt) override;
    void doAttack(float dt) override;
    void initAttack() override;
    bool isAttacking() const override;
    bool canAttack() override;
    void modelAI(float dt) override;
    // A boss is never interrupted: its animation 5 is one of its attacks.
    bool hasHurtAnimation() const override { return false; }
    // A boss with a run of its own keeps running whatever animation the run shows.
    void doMove(float dt) override;
    Model* findNearEnemy() override;
    float getEscapeDistance() const override { return escapeDistance_; }
    // Plays a face animation without a change of state; the second argument is the follow-up animation.
    void showFace(int aniId, int followUpAni, int loop) override;

    // --- the boss's own operations ----------------------------------------------------------------------------
    // Chooses the next attack number; the base chooses nothing.
    virtual void nextAttProp() {}
    // The newest queued attack when it is a special attack chosen twice in a row, else 0.
    virtual int checkRepeat() const;
    virtual void addToQueue(int n);
    // Kept for the boss classes' interface; nothing calls it.
    virtual void setAttackPower(int, int) {}

    int getAttackNumber() const { return attackNumber_; }
    void setAttackNumber(int n) { attackNumber_ = n; }
    // The queue, newest first.
    const std::array<int, 2>& attackQueue() const { return queue_; }
    // Attack n's property: 0 the stored normal attack, 1 to 6 the special attacks; an empty record otherwise.
    const AttProp& getAttackPropOf(int n) const;
    void setAttackPropOf(int n, const AttProp& prop);
    int getSpecialAttackCount() const { return specialCount_; }
    // Loading step 2: the property of the i-th weapon (from 1); special attack i by default.
    virtual void storeWeaponAttack(int i, const AttProp& prop);

protected:
    // specialCount is the number of special attacks the boss keeps (3 to 6).
    explicit Boss(int specialCount);

    // The boss's attacks and their animations; numbers not listed are unknown to the boss.
    virtual std::span<const BossAttack> attackTable() const { return {}; }
    // Further animations during which the boss is attacking (besides those of the table).
    virtual std::span<const int> extraAttackAnimations() const { return {}; }
    // The draws of this boss class.
    virtual BossRandom& random() = 0;

    // Loading step 1: the stored normal attack; the unit's skill attack by default.
    virtual void loadNormalAttack();
    // Loading step 3: the first choice; updateAttProp by default.
    virtual void finishLoadingAttacks() { updateAttProp(); }
    // Makes attack n the current one: its property and its kind (the skill kind for the normal attack, the normal
    // kind for a special one). An unknown number changes nothing.
    virtual void takeAttack(int n);
    // The end of an attack animation: back to standing, the ready time restarts and the next attack is chosen.
    virtual void attackAnimationEnded();
    // Whether an attack's start adds MP and plays the attack sound.
    virtual bool addsMpOnAttack() const { return false; }
    virtual bool playsAttackSound() const { return false; }

    // Frame by frame through the attack animation: its mount points once per frame, its end when it wraps.
    void attackAnimationStep();
    // For bosses that run their own attack animations: the wait before the next attack runs down and the attack
    // starts when it is due; the frame of the attack under way, or none while waiting (or without a sprite).
    std::optional<int> stepAttack(float dt);
    // The table row of attack n, or null.
    const BossAttack* findAttack(int n) const;
    // The target rule: the last living team member, else the nearest living enemy (the last one in the world's
    // order on a tie), units being dragged skipped unless told otherwise.
    Model* nearestTarget(bool skipDragged);
    // A target exists and is nearer than kCloseDistance, horizontally.
    bool isTargetClose() const;
    // The common escape test: hit more than `threshold` times, the target close and no attack running.
    bool hitOftenAndClose(int threshold) const;
    // The living units of a monster id.
    static int livingCount(int monsterId);
    // The weighted pick of this boss class.
    int pick(int a, int b, int c, int pa, int pb, int pc) { return random().pick(a, b, c, pa, pb, pc); }
    int pick(int a, int b, int c, int d, int pa, int pb, int pc, int pd) {
        return random().pick(a, b, c, d, pa, pb, pc, pd);
    }
    int roll(int n) { return random().roll(n); }
    int randomRange(int min, int max) { return random().range(min, max); }

    int attackNumber_ = kNormalAttack;
    std::array<int, 2> queue_{0, 0};
    AttProp normal_;
    std::array<AttProp, kMaxSpecialAttacks> specials_;
    int specialCount_ = 3;
    float escapeDistance_ = kDefaultEscapeDistance;
    // The escape run plays animations of its own (doMoveTo decides when it ends).
    bool ownEscapeRun_ = false;
};

#pragma once

#include <array>

#include "battle/boss/Boss.h"

// A boss that chooses each attack as it starts. Besides a bite and two strikes it charges across the visible area
// and flies over it once or twice, and it calls four monsters the first time its HP falls below each of 70 %, 50 %
// and 30 % of the maximum: at its own place, at the leading team member's and at team slot 1's (at its own place
// when that member is missing). The monster it calls is the one its monster row's value names, as a second-state
// monster's row names its successor; a row without one calls none. A near target gets attacks 1 to 5 but not the third,
// a far one 2 to 5; a weak vampire (below 10 %) uses 2, 4 and 5.
class Vampire : public Boss {
public:
    static constexpr float kChargeSpeed = 500.0f;
    // Charges and flights stop this far inside the visible area.
    static constexpr float kRunMargin = 50.0f;
    static constexpr int kMonstersPerWave = 4;
    static constexpr int kWaves = 3;
    static constexpr double kWaveShares[kWaves] = {0.7, 0.5, 0.3};
    // Animations of the charge and the flight.
    static constexpr int kChargeStart = 4, kCharge = 5, kChargeEnd = 6;
    static constexpr int kFlightStart = 8, kFlightLast = 10, kFlightRise = 11, kFlight = 12, kFlightTurn = 13;

    static engine::Ref<Vampire> create() { return engine::Ref<Vampire>(new Vampire()); }

    void update(float dt) override;
    void doAttack(float dt) override;
    void initAttack() override;
    void updateAttProp() override;
    void nextAttProp() override;
    void storeWeaponAttack(int i, const AttProp& prop) override;

    int getFlightRepeat() const { return flightRepeat_; }
    bool isWaveCalled(int wave) const { return waves_[static_cast<std::size_t>(wave)]; }

protected:
    Vampire();
    std::span<const BossAttack> attackTable() const override;
    std::span<const int> extraAttackAnimations() const override;
    BossRandom& random() override;
    bool playsAttackSound() const override { return true; }
    void finishLoadingAttacks() override;
    void takeAttack(int n) override;

private:
    void callReinforcements();
    float waveX(int wave) const;
    // One step of the charge or flight animations; false when it switched to the next animation.
    void chargeStep(float dt, int frame, bool ended);
    void flightStep(float dt, int frame, bool ended);
    void switchTo(int ani);
    void endAttack();

    std::array<bool, kWaves> waves_{};
    int flightRepeat_ = 1;
};

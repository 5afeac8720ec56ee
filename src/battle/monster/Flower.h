#pragma once

#include "battle/unit/Model.h"

// A monster that lies dormant as a bud (it cannot be hit and shows no HP bar) until an enemy comes within its reach;
// then it plays its waking animation and, once that has played to its last frame, fights as an ordinary unit that
// shows its bud animation instead of the hurt one. It never goes back to sleep and never strikes back.
class Flower : public Model {
public:
    static constexpr int kBudAni = 7, kWakeAni = 8;

    static engine::Ref<Flower> create() { return engine::Ref<Flower>(new Flower()); }

    void update(float dt) override;
    void modelAI(float dt) override;
    void doMiss(float dt) override;
    void doAppear(float dt) override;
    void drawHPBar() override;
    bool canAttackBack() const override { return false; }
    bool shouldInitAppearSprite() override { return false; }
    void changeAni(int ani) override;
    void changeState(int state) override;

    bool isAwake() const { return awake_; }

protected:
    Flower() = default;

private:
    void changeAniDormant(int ani);

    bool awake_ = false;
};

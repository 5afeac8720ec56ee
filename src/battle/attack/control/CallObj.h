#pragma once

#include "battle/attack/AttObj.h"

// A summoning attack: it plays its animation and creates the attack's monsters on its owner's side, once for every
// summon point of a frame, or on its last frame, or when it ends without having called. A player summoner of job 3
// keeps only its latest set of monsters.
class CallObj : public AttObj {
public:
    enum Placement : int { PLACE_BESIDE_TARGET = 0, PLACE_AT_MOUNT = 1 };
    static constexpr float kBesideTarget = 100;
    // The scatter of the summon point around a target, and of each monster around the point.
    static constexpr int kTargetScatter = 200, kMonsterScatter = 100;
    static constexpr int kSummonPointType = 4;
    static constexpr int kUniqueCallJob = 3;

    static engine::Ref<CallObj> create();

    void setPlacement(int mode) { placement_ = mode; }
    bool shouldMakeFlip() const override { return true; }
    int doInitAttack() override;
    void update(float dt) override;
    void handleMountPoint(float dt) override;
    // Creates the monsters; nothing when the attack record is missing.
    void callHelper();
    bool isUniqueCall() const;

    bool hasCalled() const { return called_; }
    // A replayed duel plays a summoner's skill without its monsters.
    void setCalls(bool on) { calls_ = on; }

protected:
    CallObj() = default;

private:
    engine::Point summonPoint();
    void summonOne(int monsterId, engine::Point point, const AttProp& prop);
    void callOnFrame(const Sprite& sprite, int frame);

    int lastFrame_ = -1;
    bool called_ = false;
    bool calls_ = true;
    int placement_ = PLACE_BESIDE_TARGET;
};

#pragma once

#include <string>

#include "core/Ref.h"
#include "town/VillageRole.h"

// A pet walking behind its player in town. It idles, now and then plays an idle action, and runs after its follow
// target whenever the target is 80 points away or more. A player's pets form a chain: the first follows the player,
// each further one the pet before it.
class Pet : public VillageRole {
public:
    enum State { kStateStand = 0, kStateFollow = 1, kStateAction = 2 };
    static constexpr float kDefaultV = 100;
    static constexpr float kRunSpeed = 300;
    // Squared follow distance: 80 points.
    static constexpr float kFollowDistanceSq = 6400;
    static constexpr const char* kDefaultBody = "npc_14201.spr";

    // Null when the monster is unknown.
    static engine::Ref<Pet> initWithMonsterId(int monsterId);
    static engine::Ref<Pet> initWithSpr(const std::string& unused);

    Pet();

    void setFollowTarget(GameObj* target);
    GameObj* getFollowTaget() const { return followTarget_; }
    void setPetOwner(GameObj* owner) { petOwner_ = owner; }
    GameObj* getPetOwner() const { return petOwner_; }
    float getDefaultV() const { return defaultV_; }
    float getStandTime() const { return standTime_; }
    float getActionTime() const { return actionTime_; }

    bool shouldFollow() const;
    bool shouldStop() const { return !shouldFollow(); }
    void changeState(int state);
    void doStand(float dt);
    void doAction(float dt);
    void doFollow(float dt);
    void update(float dt) override;
    void draw() override;
    void setPosition(float x, float y) override;
    using VillageRole::setPosition;
    void setDir(int dir) override;
    void initShadow();
    const std::string& getName();
    const std::string& getBodyFile() const { return bodyFile_; }

    // A whole number of seconds from 5 to 9 until the next idle action.
    static int nextStandSeconds();

private:
    bool loadBody(const std::string& file);

    std::string bodyFile_;
    float defaultV_ = kDefaultV;
    GameObj* followTarget_ = nullptr;
    GameObj* petOwner_ = nullptr;
    float standTime_ = 0;
    float actionTime_ = 0;
};

#pragma once

#include "battle/unit/Eagle.h"
#include "battle/unit/Model.h"
#include "core/Ref.h"

// The character of job 6, who fights together with her eagle. The eagle joins her critical attacks with a swoop and
// makes her skill attack in her place. Dropped onto the eagle by the player (within a second after a touch of the
// battle ended, once no finger holds her), she rides it: she flies, attacks with her second normal attack and makes
// no critical attacks, until she comes down near the ground or the skill button makes her jump off.
//
// The skill-attack flag of the unit record is her riding flag. Every mount and dismount acts on this unit itself,
// whichever side or role it has (an enemy or assistance copy never moves the team's own job-6 member).
class Lulu : public Model {
public:
    static constexpr const char* kEagleSprite = "eagle1.spr";
    static constexpr const char* kTouchEndNotification = "model_touch_end";
    // The share of her box that must overlap the eagle's for her to mount it.
    static constexpr double kMountOverlap = 0.33;
    // Below this height above the ground a rider gets off.
    static constexpr float kLandHeight = 10.0f;
    static constexpr float kMountWindow = 1.0f;
    static constexpr float kDismountLock = 1.0f;
    // A rider sits this far below the eagle's feet.
    static constexpr float kSeatOffset = 20.0f;
    // Her riding attack and the pose she stands and moves in while riding.
    static constexpr int kRidingAttackAni = 7;
    static constexpr int kRidingAni = 8;

    static engine::Ref<Lulu> create();
    ~Lulu() override;

    void update(float dt) override;
    void draw() override;
    void initAttackSkillPlayer() override;
    bool isMoving() const override;
    void modelAI(float dt) override;
    void changeAni(int ani) override;
    void handleAttackMountPoint() override;
    void initAttackNormal() override;
    void revive() override;
    void swapPlayerStatus(bool on) override;
    bool isExtraAttack(Model* target) override;
    void attackDone() override;
    void initAttack() override;
    bool checkDie() override;
    void initModelAttProp(Item* weapon) override;
    void initializeSkillAbilityPlayer() override;
    void setPowerAttack(bool pressed) override;
    void setFaction(int camp) override;

    void initEagle();
    void setMFaction(int camp) { setFaction(camp); }
    bool checkLuLuOnEagle();
    bool checkLuLuOffEagle();
    bool swapLuluStatus(bool on);
    void updateEagle(float dt);
    void modelTouchEnd(engine::Object* payload);
    // The world's reset of a team member: off the eagle, which goes back above her.
    void getOffEagle();

    Eagle* getEagle() const { return eagle_.get(); }
    bool isRiding() const { return attack_.skillAttackFlag; }
    bool isTouchEnded() const { return touchEnded_; }
    float getMountWindow() const { return mountWindow_; }
    float getDismountLock() const { return dismountLock_; }

private:
    Lulu() = default;

    engine::Ref<Eagle> eagle_;
    bool touchEnded_ = false;
    float mountWindow_ = 0;
    float dismountLock_ = 0;
};

#pragma once

#include <string>

#include "battle/unit/Model.h"
#include "core/Geometry.h"
#include "core/Ref.h"

// What the eagle is doing.
enum EAGLE_STATE : int {
    EAGLE_STATE_HOVER = 0,
    EAGLE_STATE_FLY = 1,
    // Its share of its rider's critical attack.
    EAGLE_STATE_SWOOP = 2,
    EAGLE_STATE_SKILL = 4,
    EAGLE_STATE_CARRY = 5,
};

// The eagle's animations.
enum EAGLE_ANI_ID : int {
    EAGLE_ANI_NONE = 0,
    EAGLE_ANI_FLY = 1,
    EAGLE_ANI_SWOOP = 2,
    EAGLE_ANI_SKILL = 3,
    EAGLE_ANI_CARRY = 4,
};

// The companion of the job-6 character: it hovers behind and above her, swoops in on her critical attacks, makes her
// skill attack in her place and carries her when she rides it. It is not one of the world's units: its follower
// creates, updates and draws it, and it acts only through her. Its hits count as hers (see getOwner).
//
// The follower is held weakly: she owns the eagle, and the eagle holding her back would keep both alive for ever.
class Eagle : public Model {
public:
    static constexpr int kEagleId = 1000;
    static constexpr int kEagleMonsterId = 99999;
    static constexpr const char* kEagleName = "Eagle";
    // Beyond this distance from its follower a hovering or flying eagle flies back to her.
    static constexpr float kFollowDistance = 250.0f;
    // Where it waits: behind her and above, never nearer the map's top-left than kMinCoordinate.
    static constexpr float kBehindX = 100.0f, kAboveY = 180.0f, kMinCoordinate = 25.0f;
    // Where it carries her, relative to her feet.
    static constexpr float kCarryX = 25.0f, kCarryY = 75.0f;
    // Arrived when this near its fly target on both axes.
    static constexpr float kArriveTolerance = 5.0f;
    // A dropped rider sends it this far up, at twice the speed of a plain flight.
    static constexpr float kDropRise = 100.0f, kFastFlight = 2.0f;
    static constexpr float kTurnLockAfterSwoop = 1.0f;

    // A new eagle with a body loaded from the file; null when the file cannot be loaded.
    static engine::Ref<Eagle> initWithSprID(const std::string& file);

    void update(float dt) override;
    void draw() override;
    void setPosition(float x, float y) override;
    using Model::setPosition;
    void requestRelease() override;
    bool canFly() const override { return true; }
    void modelAI(float) override {}
    void doAttack(float dt) override;
    bool isAttacking() const override;
    void attObjDidInActive(AttObj* obj) override;
    void drawHPBar() override {}
    // The eagle's own state and animation, not the unit's.
    void changeState(int state) override;
    void changeAni(int ani) override;

    void setFollower(Model* follower);
    // The unit its hits count for: its follower.
    Model* getOwner() const { return follower_.get(); }
    void setEagleAttProp1(int attackId);
    void setEagleAttProp2(int attackId);
    void setCurAttProp(int attackId);
    void setFlyVelocity(const engine::Point& v) { velocity_ = v; }
    void setFlyTarget(const engine::Point& p) { flyTarget_ = p; }
    int getFaceDir() const;
    void changeFace(int dir);
    void updateFace();
    void fly(float dt);
    // (p - position) × k on both axes: the velocity that reaches p in 1/k seconds.
    engine::Point getVelocity(const engine::Point& p, float k) const;
    using Model::getVelocity;
    void handleState(float dt);
    // 0 swoops (critical attack), 1 makes the skill attack.
    void startAttack(int kind);
    void takeOnEagle(bool on);
    void resetEaglePosiont();
    // Shares the follower's skill record, which the eagle does not own.
    void shareSkillAbility(AbilitySkill* skill) { activeSkill_ = skill; }

    int getEagleState() const { return eagleState_; }
    int getEagleAni() const { return eagleAni_; }
    const engine::Point& getFlyTarget() const { return flyTarget_; }
    const engine::Point& getAttackStartPoint() const { return attackStart_; }
    bool isHidden() const { return hidden_; }
    float getTurnLock() const { return turnLock_; }

private:
    Eagle() = default;

    bool followerGone() const;
    bool followerFar() const;
    // Flies to its waiting place behind and above the follower.
    void reAim();
    void takeFollowerTarget();

    engine::Weak<Model> follower_;
    int eagleAni_ = EAGLE_ANI_NONE;
    int eagleState_ = EAGLE_STATE_HOVER;
    engine::Point flyTarget_;
    engine::Point attackStart_;
    bool hidden_ = false;
    float turnLock_ = 0;
};

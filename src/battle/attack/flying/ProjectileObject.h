#pragma once

#include "battle/attack/AttObj.h"

// An attack object that flies: arrows, bolts, lobbed shots and meteors. It is launched either at its target (with a
// random spread) or along the angle of its mount point, follows one of five flight laws and ends on a tile, at the edge
// of its range, at the end of its sprite or duration, or after its first hit unless it pierces.
//
// The flight is stepped twice a frame, once by its own frame step and once by the base's position step, as the
// flight has always been paced: a projectile covers twice its nominal speed.
class ProjectileObject : public AttObj {
public:
    // Flight laws: 0 a lob under gravity, 1 a straight line, 2 a lob from the top of the screen, 3 a curve that bends
    // forward and sinks, 4 level flight.
    enum MotionMode : int { MOTION_LOB = 0, MOTION_LINE = 1, MOTION_HIGH_LOB = 2, MOTION_CURVE = 3, MOTION_LEVEL = 4 };
    static constexpr float kDefaultSpeed = 300;
    // Half the gravity of a lob: y grows by this times t squared.
    static constexpr float kHalfGravity = 150;
    // The aim is spread by a whole number in [-80, 80) around the target.
    static constexpr int kAimSpread = 80;
    static constexpr float kHighLobStartY = 50;
    // The sinking of the curve law: 100 - 200 t, not below 0.
    static constexpr float kCurveSink = 100, kCurveSinkSlowing = 200;
    static constexpr float kMountAngleOffset = 90;

    // Null without an owner or a mount point. The first uses the owner's current attack property.
    static engine::Ref<ProjectileObject> createWithModel(Model* owner, const DirectedPosition* mountPoint);
    static engine::Ref<ProjectileObject> createWithModel(Model* owner, const DirectedPosition* mountPoint, bool atPoint,
                                                         engine::Point point, const AttProp& prop);

    // Restarts the flight along the angle (degrees) at the speed, from the start point.
    void setAngle(float degrees, float speed);
    // Restarts the flight from the start point so that it reaches the aim after distance / speed seconds.
    void setTargetSpeed(engine::Point aim, float speed);
    virtual void setEffectiveRange(const engine::Rect& range) { range_ = range; }

    void draw() override;
    void setPosition(float x, float y) override;
    using AttObj::setPosition;
    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void updatePosition(float dt) override;
    void setTargetM(Model* target) override { target_ = target; }

    void setMotionMode(int mode) { motionMode_ = mode; }
    int getMotionMode() const { return motionMode_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setLaunchByAngle(bool byAngle) { launchByAngle_ = byAngle; }
    bool isLaunchByAngle() const { return launchByAngle_; }
    Model* getTarget() const { return target_.get(); }
    const engine::Rect& getEffectiveRange() const { return range_; }
    engine::Point getStartPoint() const { return startPoint_; }
    // Radians.
    float getFlightAngle() const { return angle_; }
    float getFlightTime() const { return flightTime_; }
    bool hasDuration() const { return hasDuration_; }

protected:
    ProjectileObject();

private:
    // The owner's mount position, the high lob's start height and the aim at the target.
    void launchAtTarget(engine::Point start);

    int motionMode_ = MOTION_LOB;
    engine::Point startPoint_;
    engine::Point prevPoint_;
    float angle_ = 0;
    float flightTime_ = 0;
    float speed_ = kDefaultSpeed;
    bool hasDuration_ = false;
    bool launchByAngle_ = false;
    // Set when the aim lies on the start or the speed is 0: no velocity can reach it, and the flight ends.
    bool unreachable_ = false;
    // Aimed at when the flight starts; a target freed before then ends the flight.
    engine::Weak<Model> target_;
    engine::Rect range_;
};

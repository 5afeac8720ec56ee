#pragma once

#include "battle/attack/AttObj.h"

// A beam: a straight ray from the owner's mount point towards the target, drawn as a row of body segments with a
// head at the start and a tail at the end, stopped by the tile map, that hits every enemy whose collision rectangle it
// crosses. The sweeping beam starts pointing down in front of its owner and swings up through its range.
//
// A body sprite of width 0 has no segment to step the ray with: the beam ends at once.
class RayObject : public AttObj {
public:
    static constexpr float kSameHeight = 20;
    static constexpr float kSweepReach = 200;
    static constexpr float kSweepStartRight = 60, kSweepStartLeft = 120;
    static constexpr float kSweepEndRight = 10, kSweepEndLeft = 170;
    // Degrees per second.
    static constexpr float kSweepSpeed = 40;
    static constexpr float kHitInterval = 0.5f;
    static constexpr float kRayHeight = 10;
    // The diagonal of the design screen, the reach of a ray while no map is loaded.
    static constexpr float kScreenDiagonal = 1243.36f;
    static constexpr float kTileShift = 48;
    static constexpr float kMarkSize = 8;
    static constexpr int kHeadAnimation = 1, kTailAnimation = 2;

    static engine::Ref<RayObject> create();

    void setSweeping(bool on) { sweeping_ = on ? 1 : 0; }
    void initSprite(const AttProp& prop) override;
    void setExtraAttack(bool extra) override;
    int doInitAttack() override;
    void updateObj(float dt) override;
    int doCollisonCheck() override;
    bool checkActive() override;
    void draw() override;

    engine::Point getRayStart() const { return rayStart_; }
    engine::Point getRayEnd() const { return rayEnd_; }
    int getSegmentCount() const { return segmentCount_; }
    float getRemainder() const { return remainder_; }
    float getSweepAngle() const { return sweepAngle_; }
    bool isFinished() const { return finished_; }

    // Whether the segments cross, touching included.
    static bool segmentsCross(engine::Point a, engine::Point b, engine::Point c, engine::Point d);
    // Whether the segment crosses one of the rectangle's edges, tested in the beam's order of edges.
    static bool segmentCrossesRect(engine::Point a, engine::Point b, const engine::Rect& r);

protected:
    RayObject() = default;

private:
    // The ray's segments from rayStart_ towards setupEnd_ at the angle (radians; 0 aims at the end).
    void computeRay(float angle);
    // How far the ray runs before a tile stops it, from the start along the step.
    engine::Point traceToTile(engine::Point step, float segment);
    void sweep(float dt);
    void hitUnitBoxes(Model* unit, int& hits);

    int sweeping_ = 0;
    engine::Point rayStart_, rayEnd_, setupEnd_;
    engine::Point segmentStep_;
    float remainder_ = 0;
    float segmentLength_ = 0;
    int segmentCount_ = 0;
    Sprite* headSprite_ = nullptr;
    engine::Ref<Sprite> normalHead_, extraHead_, tailSprite_;
    float sweepAngle_ = 0;
    bool finished_ = false;
};

#pragma once

#include <cstdint>
#include <vector>

class DataBlock;

// One step of an animation: which frame to show and for how many sprite-clock units (1/16 s each).
struct AnimationFrameInfo {
    int16_t frameNumber = 0;
    int16_t reserved1 = 0, reserved2 = 0;
    int16_t duration = 0;
};

// A named sequence of frames of a sprite file; callers start it by id. The reserved header byte is kept as read.
struct SprAnimation {
    int16_t id = 0;
    int16_t frameCount = 0;
    uint8_t reserved = 0;
    int totalDuration = 0;
    std::vector<AnimationFrameInfo> steps;

    void initWithBytes(DataBlock& block);
    // The step, or null (logged) for an index that is negative or not below the frame count.
    const AnimationFrameInfo* getFrameInfo(int index) const;
};

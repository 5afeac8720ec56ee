/*
 * Reads one animation record byte by byte, so the order of the reads must match the stored order,
 * and hands out its steps with a bounds check.
 */
#include "ui/sprite/SprAnimation.h"

#include "app/util/DataBlock.h"
#include "core/Log.h"

void SprAnimation::initWithBytes(DataBlock& block) {
    frameCount = static_cast<int16_t>(block.readByte());
    id = static_cast<int16_t>(block.readByte());
    reserved = static_cast<uint8_t>(block.readByte());
    steps.resize(static_cast<size_t>(frameCount));
    totalDuration = 0;
    for (AnimationFrameInfo& step : steps) {
        step.frameNumber = static_cast<int16_t>(block.readByte());
        step.duration = static_cast<int16_t>(block.readByte());
        // Sums clock units, not seconds: steps of 2, 3 and 4 give 9, which is 9/16 s.
        totalDuration += step.duration;
    }
}

const AnimationFrameInfo* SprAnimation::getFrameInfo(int index) const {
    if (index < 0 || index >= frameCount) {
        engine::logError("[Error]SprAnimation::getFrameInfo: Invalid Index:%i", index);
        return nullptr;
    }
    return &steps[static_cast<size_t>(index)];
}

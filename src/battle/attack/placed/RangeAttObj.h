#pragma once

#include "battle/attack/AttObj.h"

// A number of strikes one after another at random points within 350 on either side of a point at the target: each
// strike plays once, and when it stops the object starts the next until its strike count is spent.
class RangeAttObj : public AttObj {
public:
    static constexpr float kSpread = 700, kHalfSpread = 350;

    static engine::Ref<RangeAttObj> create();

    // The factory's settings: how many strikes, the point they scatter around, the sound of each strike.
    void setStrikes(int count, engine::Point rangePoint, int soundId);

    int doInitAttack() override;
    int doEnd() override;
    bool checkActive() override;

    int getStrikeCount() const { return strikeCount_; }
    engine::Point getRangePoint() const { return rangePoint_; }

protected:
    RangeAttObj() = default;

private:
    int strikeCount_ = 0;
    engine::Point rangePoint_;
    int soundId_ = -1;
};

#pragma once

#include "battle/attack/AttObj.h"

// Pulls every unit that counts the owner as its enemy towards a point, 10 points a frame (not scaled by time), until
// the sprite reaches its first frame with a direction point.
class DragCloserObj : public AttObj {
public:
    static constexpr float kPullStep = 10;

    static engine::Ref<DragCloserObj> create();

    void setClosingPoint(engine::Point p) { closingPoint_ = p; }
    engine::Point getClosingPoint() const { return closingPoint_; }
    bool isClosing() const { return closing_; }
    int doInitAttack() override;
    void updateObj(float dt) override;

protected:
    DragCloserObj() = default;

private:
    void pullAll();

    bool closing_ = false;
    engine::Point closingPoint_;
};

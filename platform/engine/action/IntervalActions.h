#pragma once

#include "action/Action.h"
#include "core/Geometry.h"

namespace engine {

// Moves by a delta. Each update applies only the change since the previous one, so moves that run at the same time
// on one node add up, and a position set from outside while it runs is kept.
class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

protected:
    Point delta_;
    Point start_;
    Point previous_;
};

// Moves to a position; the delta is measured when the action starts, then it behaves as a MoveBy.
class MoveTo : public MoveBy {
public:
    static Ref<MoveTo> create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    Point end_;
};

// Scales to the given factors, measured from the scale the node has when the action starts.
class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static Ref<ScaleBy> create(float duration, float scale);
    static Ref<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

// Turns to an angle in degrees (clockwise) the short way round: the start angle is taken modulo 360 and the turn is
// at most 180 degrees either way.
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;

private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

// Turns by an angle in degrees, clockwise for positive values.
class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

private:
    float delta_ = 0;
    float start_ = 0;
};

// Changes the opacity from the node's value at the start to a given one, through the node's virtual setOpacity().
class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;

private:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

// From fully transparent to opaque, whatever the opacity was before.
class FadeIn : public ActionInterval {
public:
    static Ref<FadeIn> create(float duration);
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

// From opaque to fully transparent, whatever the opacity was before.
class FadeOut : public ActionInterval {
public:
    static Ref<FadeOut> create(float duration);
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

// Waits; used between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float duration);
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override { return clone(); }
};

}  // namespace engine

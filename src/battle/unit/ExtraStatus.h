#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"

class Model;
class SimpleAnimation;
class Sprite;

// Kinds of the timed and instant effects that hits put on a unit. Several kinds behave alike and differ only in
// their picture; the behaviour is decided by the groups of ExtraStatus (isRoot, isSlow, isHurt, isDuration).
enum E_EXTRA_STATUS : int {
    EXTRA_STATUS_NONE = 0,
    EXTRA_STATUS_ROOT = 1,
    EXTRA_STATUS_SLOW = 2,
    EXTRA_STATUS_BURN = 3,
    EXTRA_STATUS_POISON = 4,
    EXTRA_STATUS_KNOCK_BACK = 5,
    EXTRA_STATUS_MARK = 6,
    EXTRA_STATUS_FREEZE = 7,
    EXTRA_STATUS_CHILL = 8,
    EXTRA_STATUS_BLEED = 9,
    EXTRA_STATUS_MARK_2 = 10,
    EXTRA_STATUS_SHOCK = 11,
    EXTRA_STATUS_VENOM = 12,
    EXTRA_STATUS_CURSE = 13,
    EXTRA_STATUS_SCORCH = 14,
    EXTRA_STATUS_CRIPPLE = 15,
    EXTRA_STATUS_BIND = 16,
    EXTRA_STATUS_WEAK = 17,
    EXTRA_STATUS_STUN = 18,
    EXTRA_STATUS_WITHER = 19,
    EXTRA_STATUS_DIRECT_DAMAGE = 20,
    EXTRA_STATUS_KNOCK_UP = 21,
    EXTRA_STATUS_ICE = 22,
    EXTRA_STATUS_LIFE_DRAIN = 23,
};

// One timed effect on a unit: rooted, slowed, weakened or hurt over time (burning, poison and the like), or a kind
// that is only kept until it runs out. It switches its effect on the unit on when made and off when it ends, and
// shows an effect sprite on the unit and an icon above it.
//
// The unit is a bound back reference: the unit owns the status manager that owns this status.
class ExtraStatus : public engine::Object {
public:
    // A damage-over-time status hurts each time its tick passes this.
    static constexpr float kTickSeconds = 0.5f;
    // Height of the icon over the unit's effect point.
    static constexpr float kIconRise = 30;
    // A slow of 100 % or more leaves the unit this speed scale.
    static constexpr float kMinSpeedScale = 0.01f;

    ExtraStatus(int kind, float value, float duration, Model* unit);
    ~ExtraStatus() override;

    // False for the instant kinds, which are applied at once and never kept.
    static bool isDuration(int kind);
    static bool isSlowOrWeak(int kind);
    static bool isRoot(int kind);
    static bool isSlow(int kind);
    static bool isHurt(int kind);
    // The effect sprite file of a kind, or an empty text.
    static std::string getSpriteID(int kind);
    // Kinds whose sprite sits on top of the unit rather than at its feet.
    static bool followsTop(int kind);

    bool isHurted() const { return isHurt(kind_); }
    virtual void setActive(bool active) { active_ = active; }
    virtual void update(float dt);
    virtual void updateSprite(float dt);
    virtual void draw();
    // Switches the kind's effect on the unit on or off.
    virtual void setModelStatus(bool on);
    virtual bool shouldMakeFlip() const { return true; }
    virtual void updateDir();

    // A second status of the same kind only renews value and time; the tick runs on.
    void renew(float value, float duration);

    int getKind() const { return kind_; }
    float getValue() const { return value_; }
    float getRemaining() const { return remaining_; }
    float getTickTimer() const { return tick_; }
    bool isActive() const { return active_; }
    Sprite* getSprite() const { return sprite_.get(); }
    SimpleAnimation* getIcon() const { return icon_.get(); }

private:
    void startIcon();
    void tick(float dt);

    int kind_;
    float value_;
    float remaining_;
    float tick_ = 0;
    bool active_ = true;
    Model* unit_;
    engine::Ref<Sprite> sprite_;
    engine::Ref<SimpleAnimation> icon_;
};

/*
 * Runs one timed effect on a unit from start to end. The constructor switches the effect on and
 * makes the pictures; update then counts the time down, deals periodic damage and switches the
 * effect off when the time is up. The static kind groups decide which branch of setModelStatus
 * applies and whether damage ticks. A null unit is tolerated: the status then only counts down.
 */
#include "battle/unit/ExtraStatus.h"

#include <array>
#include <cstdio>

#include "battle/effect/NumObjMgr.h"
#include "battle/effect/SimpleAniMgr.h"
#include "battle/unit/Model.h"
#include "core/Log.h"
#include "ui/sprite/SimpleAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

struct KindSprite {
    int kind;
    const char* file;
};

// Searched in order by getSpriteID. A kind without a row gets no sprite unless getSpriteID names
// it itself, so a bleeding unit shows only the icon.
constexpr std::array<KindSprite, 15> kSprites{{
    {EXTRA_STATUS_ROOT, "eff_20011.spr"},
    {EXTRA_STATUS_STUN, "eff_20011.spr"},
    {EXTRA_STATUS_SLOW, "eff_20013.spr"},
    {EXTRA_STATUS_CRIPPLE, "eff_20013.spr"},
    {EXTRA_STATUS_BURN, "eff_20012.spr"},
    {EXTRA_STATUS_SCORCH, "eff_20012.spr"},
    {EXTRA_STATUS_POISON, "eff_20010.spr"},
    {EXTRA_STATUS_VENOM, "eff_20010.spr"},
    {EXTRA_STATUS_FREEZE, "eff_20014.spr"},
    {EXTRA_STATUS_ICE, "eff_20014.spr"},
    {EXTRA_STATUS_CHILL, "eff_20015.spr"},
    {EXTRA_STATUS_SHOCK, "eff_20019.spr"},
    {EXTRA_STATUS_CURSE, "eff_20018.spr"},
    {EXTRA_STATUS_BIND, "eff_20020.spr"},
    {EXTRA_STATUS_WEAK, "eff_20023.spr"},
}};

// The number of one damage tick, in the status style.
// Style 2 numbers, drawn from the unit's side.
void showDamage(int value, Model* unit) { NumObjMgr::instance().addObj(value, unit, 2, 2); }

}  // namespace

// Lists the instant kinds only, so a kind added to the enum counts as timed until it is named
// here.
bool ExtraStatus::isDuration(int kind) {
    switch (kind) {
        case EXTRA_STATUS_NONE:
        case EXTRA_STATUS_KNOCK_BACK:
        case EXTRA_STATUS_MARK:
        case EXTRA_STATUS_MARK_2:
        case EXTRA_STATUS_DIRECT_DAMAGE:
        case EXTRA_STATUS_KNOCK_UP:
        case EXTRA_STATUS_LIFE_DRAIN:
            return false;
        default:
            return true;
    }
}

bool ExtraStatus::isSlowOrWeak(int kind) { return isSlow(kind) || kind == EXTRA_STATUS_WEAK; }

bool ExtraStatus::isRoot(int kind) {
    return kind == EXTRA_STATUS_ROOT || kind == EXTRA_STATUS_FREEZE || kind == EXTRA_STATUS_BIND ||
           kind == EXTRA_STATUS_STUN || kind == EXTRA_STATUS_ICE;
}

bool ExtraStatus::isSlow(int kind) {
    return kind == EXTRA_STATUS_SLOW || kind == EXTRA_STATUS_CHILL || kind == EXTRA_STATUS_CRIPPLE;
}

bool ExtraStatus::isHurt(int kind) {
    switch (kind) {
        case EXTRA_STATUS_BURN:
        case EXTRA_STATUS_POISON:
        case EXTRA_STATUS_BLEED:
        case EXTRA_STATUS_SHOCK:
        case EXTRA_STATUS_VENOM:
        case EXTRA_STATUS_CURSE:
        case EXTRA_STATUS_SCORCH:
        case EXTRA_STATUS_WITHER:
            return true;
        default:
            return false;
    }
}

std::string ExtraStatus::getSpriteID(int kind) {
    if (kind == EXTRA_STATUS_WITHER) return "eff_20027.spr";
    for (const KindSprite& entry : kSprites)
        if (entry.kind == kind) return entry.file;
    return {};
}

bool ExtraStatus::followsTop(int kind) {
    return kind == EXTRA_STATUS_BURN || kind == EXTRA_STATUS_FREEZE || kind == EXTRA_STATUS_SCORCH ||
           kind == EXTRA_STATUS_ICE;
}

// The effect is on as soon as the object exists. A virtual call made here runs this class's own
// setModelStatus, even when a subclass is being built.
ExtraStatus::ExtraStatus(int kind, float value, float duration, Model* unit)
    : kind_(kind), value_(value), remaining_(duration), unit_(unit) {
    setModelStatus(true);
    const std::string file = getSpriteID(kind);
    if (!file.empty()) sprite_ = Sprite::createWithFile(file);
    startIcon();
}

// Destruction does not undo the effect on the unit. Ending a status early takes
// setModelStatus(false) first, as clearAllStatus does.
ExtraStatus::~ExtraStatus() = default;

void ExtraStatus::startIcon() {
    if (unit_ == nullptr) return;
    char name[32];
    std::snprintf(name, sizeof name, "extra_icon_%d.png", kind_);
    engine::Point point = unit_->getModelEffAniPosition(unit_->getModelCollisonBox());
    // Y grows downwards, so subtracting lifts the icon. The point is worked out once here;
    // updateSprite gives the icon only time, no new position.
    point.y -= kIconRise;
    icon_ = SimpleAniMgr::instance().createChapterBufferAni(name, point);
    if (icon_) icon_->play();
    engine::logDebug("addBufferAni type=%d %s", kind_, name);
}

// Leaves tick_ alone, so frequent renewals cannot hold off the damage: renewed 0.4 s into a tick,
// the status still hurts once 0.5 s is passed, with the new value.
void ExtraStatus::renew(float value, float duration) {
    value_ = value;
    remaining_ = duration;
}

void ExtraStatus::setModelStatus(bool on) {
    if (unit_ == nullptr) return;
    Model::Hurt& hurt = unit_->hurt();
    if (isRoot(kind_)) {
        hurt.root = on;
    } else if (isSlow(kind_)) {
        hurt.slowed = on;
        // Full speed is restored first; switching off stops here.
        hurt.speedScale = 1.0f;
        if (on) {
            // The value is a percentage: 30 gives a scale of 0.7. A value of 130 gives -0.3, which
            // is raised to kMinSpeedScale so that the scale never turns negative.
            hurt.speedScale = 1.0f - value_ / 100.0f;
            if (hurt.speedScale < 0) hurt.speedScale = kMinSpeedScale;
        }
    } else if (kind_ == EXTRA_STATUS_WEAK) {
        if (on)
            unit_->setWeakPercent(value_ / 100.0f);
        else
            unit_->cleanWeak();
    }
}

// Needs a unit; update checks that. The timer restarts from zero and drops any excess, so a call
// hurts at most once: with frames of 0.2 s the damage falls on every third frame, at 0.6 s.
void ExtraStatus::tick(float dt) {
    tick_ += dt;
    if (tick_ <= kTickSeconds) return;
    tick_ = 0;
    // Both casts cut towards zero, so the health lost and the number shown agree: 7.8 takes 7 and
    // shows 7.
    unit_->changeHP(static_cast<int>(-value_));
    showDamage(static_cast<int>(value_), unit_);
}

void ExtraStatus::update(float dt) {
    if (!active_) return;
    remaining_ -= dt;
    // Damage comes before the expiry test, so the last frame can still hurt.
    if (isHurted() && unit_ != nullptr) tick(dt);
    if (remaining_ <= 0) {
        setModelStatus(false);
        active_ = false;
    }
    updateSprite(dt);
}

void ExtraStatus::updateSprite(float dt) {
    if (sprite_ && unit_ != nullptr) {
        engine::Point point = unit_->getPosition();
        // The unit's position is at its feet; going up by the box height reaches its top.
        if (followsTop(kind_)) point.y -= unit_->getModelCollisonBox().size.height;
        sprite_->setPosition(point);
        updateDir();
        sprite_->update(dt);
    }
    if (icon_) icon_->update(dt);
}

void ExtraStatus::updateDir() {
    if (sprite_ && unit_ != nullptr && shouldMakeFlip()) sprite_->setFlipX(unit_->getDir() == OBJ_DIR_LEFT);
}

void ExtraStatus::draw() {
    if (sprite_) sprite_->drawSprite();
    // The icon goes when its animation stops, while the sprite is drawn as long as the status is
    // kept.
    if (icon_ && icon_->isPlaying()) icon_->draw();
}

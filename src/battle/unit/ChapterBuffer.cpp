/*
 * Runs one lasting chapter effect on a unit. Creation applies an attack bonus at once and prepares
 * the sprite and icon; each update then counts down the time, fires the periodic HP or MP change,
 * takes the bonus back at the end and moves the pictures along with the unit. The type decides
 * which of these parts take effect.
 */
#include "battle/unit/ChapterBuffer.h"

#include <cmath>
#include <cstdio>

#include "battle/effect/NumObjMgr.h"
#include "battle/effect/SimpleAniMgr.h"
#include "battle/unit/Model.h"
#include "ui/sprite/SimpleAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

bool isBonus(int type) {
    return type == CHAPTER_BUFFER_SKILL_BONUS || type == CHAPTER_BUFFER_NORMAL_BONUS ||
           type == CHAPTER_BUFFER_CRITICAL_BONUS;
}

bool ticks(int type) {
    return type == CHAPTER_BUFFER_HP_LOSS || type == CHAPTER_BUFFER_HP_DECAY || type == CHAPTER_BUFFER_HP_GAIN ||
           type == CHAPTER_BUFFER_MP_GAIN;
}

// A share of the unit's maximum HP, rounded up.
int hpShare(Model& unit, float value) {
    // The sign of the value is dropped, so callers choose loss or gain themselves: a maximum of
    // 1250 with a value of -3 gives 37.5 and returns 38.
    return static_cast<int>(std::ceil(std::abs(unit.getValue(MODEL_ATTR_MAX_HP) * value / 100.0)));
}

}  // namespace

// Intervals below the minimum are raised to it, so 0.2 becomes 0.5 and a zero interval cannot tick
// on every frame.
ChapterBuffer::ChapterBuffer(int type, float value, float duration, float interval, Model* unit)
    : type_(type),
      value_(value),
      interval_(interval < kMinInterval ? kMinInterval : interval),
      remaining_(duration),
      unit_(unit) {}

ChapterBuffer::~ChapterBuffer() = default;

engine::Ref<ChapterBuffer> ChapterBuffer::initWithType(int type, float value, float duration, float interval,
                                                       Model* unit) {
    if (!isDuration(type)) return nullptr;
    engine::Ref<ChapterBuffer> buffer(new ChapterBuffer(type, value, duration, interval, unit));
    // The bonus counts from creation on, without waiting for the first update.
    buffer->setModelStatus(true);
    buffer->initSprite();
    buffer->addChapterBufferAni();
    return buffer;
}

std::string ChapterBuffer::getSpriteFile(int type, float value) {
    // A value of 0 is not up and takes the second picture of a pair, as it does for the icon.
    const bool up = value > 0;
    switch (type) {
        case CHAPTER_BUFFER_HP_LOSS:
            return "eff_20010.spr";
        case CHAPTER_BUFFER_HP_DECAY:
            return "eff_20024.spr";
        case CHAPTER_BUFFER_SKILL_BONUS:
            return up ? "eff_20037.spr" : "eff_20038.spr";
        case CHAPTER_BUFFER_NORMAL_BONUS:
            return up ? "eff_20035.spr" : "eff_20036.spr";
        case CHAPTER_BUFFER_HP_GAIN:
            return "eff_20033.spr";
        case CHAPTER_BUFFER_MP_GAIN:
            return "eff_20034.spr";
        case CHAPTER_BUFFER_CRITICAL_BONUS:
            return up ? "eff_20039.spr" : "eff_20040.spr";
        default:
            return {};
    }
}

std::string ChapterBuffer::getIconFile(int type, float value) {
    if (!isBonus(type)) return {};
    char name[32];
    // Type 2 with a value of 15 gives buff_icon_2_1.png, and with -15 buff_icon_2_2.png.
    std::snprintf(name, sizeof name, "buff_icon_%d_%d.png", type, value > 0 ? 1 : 2);
    return name;
}

void ChapterBuffer::initSprite() {
    const std::string file = getSpriteFile(type_, value_);
    if (!file.empty()) sprite_ = Sprite::createWithFile(file);
}

void ChapterBuffer::addChapterBufferAni() {
    const std::string file = getIconFile(type_, value_);
    if (file.empty() || unit_ == nullptr) return;
    engine::Point point = unit_->getModelEffAniPosition(unit_->getModelCollisonBox());
    point.y -= kIconRise;
    icon_ = SimpleAniMgr::instance().createChapterBufferAni(file, point);
}

void ChapterBuffer::setModelStatus(bool on) {
    if (unit_ == nullptr) return;
    Model::Vitals& vitals = unit_->vitals();
    // The field is overwritten, not added to, so applying twice does not double the bonus, and
    // switching off leaves 0 whatever was there before.
    const float bonus = on ? value_ : 0;
    if (type_ == CHAPTER_BUFFER_SKILL_BONUS) vitals.skillBonus = bonus;
    if (type_ == CHAPTER_BUFFER_NORMAL_BONUS) vitals.normalBonus = bonus;
    if (type_ == CHAPTER_BUFFER_CRITICAL_BONUS) vitals.criticalBonus = bonus;
}

void ChapterBuffer::applyTick() {
    switch (type_) {
        case CHAPTER_BUFFER_HP_LOSS:
        case CHAPTER_BUFFER_HP_DECAY: {
            const int loss = hpShare(*unit_, value_);
            unit_->changeHP(-loss);
            NumObjMgr::instance().addObj(loss, unit_, 2, 2);
            break;
        }
        case CHAPTER_BUFFER_HP_GAIN: {
            const int gain = hpShare(*unit_, value_);
            unit_->changeHP(gain);
            NumObjMgr::instance().addAuraHPEffObj(gain, unit_);
            break;
        }
        case CHAPTER_BUFFER_MP_GAIN:
            // MP gain is a flat amount, not a share of a maximum: 4.2 adds 5.
            unit_->increaseMP(static_cast<int>(std::ceil(value_)));
            NumObjMgr::instance().addMPEffObj(static_cast<int>(std::ceil(value_)), unit_);
            break;
        default:
            break;
    }
}

void ChapterBuffer::update(float dt) {
    // While the unit is dead the whole effect stands still, its remaining time included.
    if (!active_ || unit_ == nullptr || unit_->isDie()) return;
    remaining_ -= dt;
    if (ticks(type_)) {
        tick_ += dt;
        if (tick_ > interval_) {
            // Subtracting the interval instead of zeroing the timer carries the surplus over: 2.03
            // at an interval of 2 leaves 0.03. At most one change is applied per update, so after
            // a long frame the rest waits for the next ones.
            tick_ -= interval_;
            applyTick();
        }
    }
    // This follows the tick, so a change that falls due in the last frame is still applied.
    if (remaining_ <= 0) {
        setModelStatus(false);
        active_ = false;
    }
    follow(dt);
}

void ChapterBuffer::follow(float dt) {
    if (sprite_) {
        sprite_->setPosition(unit_->getPosition());
        sprite_->setFlipX(unit_->getDir() == OBJ_DIR_LEFT);
        sprite_->update(dt);
    }
    if (!icon_) return;
    if (iconDelay_ > 0) {
        iconDelay_ -= dt;
        // The delay crosses zero once, so the icon starts once. Its place is worked out again here
        // because the unit may have moved since creation.
        if (iconDelay_ <= 0) {
            icon_->setPoint(unit_->getModelEffAniPosition(unit_->getModelCollisonBox()));
            icon_->play();
        }
    }
    icon_->update(dt);
}

void ChapterBuffer::draw() {
    if (sprite_) sprite_->drawSprite();
    if (icon_ && icon_->isPlaying()) icon_->draw();
}

#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"

class Model;
class SimpleAnimation;
class Sprite;

// Kinds of the effect a chapter puts on every unit of a camp for the whole sub-chapter.
enum CHAPTER_BUFFER_TYPE : int {
    CHAPTER_BUFFER_HP_LOSS = 1,
    CHAPTER_BUFFER_SKILL_BONUS = 2,
    CHAPTER_BUFFER_NORMAL_BONUS = 3,
    CHAPTER_BUFFER_HP_DECAY = 4,
    CHAPTER_BUFFER_NONE = 5,
    CHAPTER_BUFFER_HP_CUT = 6,
    CHAPTER_BUFFER_HP_GAIN = 7,
    CHAPTER_BUFFER_MP_GAIN = 8,
    CHAPTER_BUFFER_CRITICAL_BONUS = 9,
};

// One chapter effect on a unit: an attack bonus while it lasts, or HP or MP changes every interval, with an effect
// sprite on the unit and, for the bonuses, an icon over it. Types 5 and 6 are never made into a buffer (the unit
// handles 6 once with a delayed HP cut).
//
// The unit is a bound back reference: the unit owns its chapter buffer.
class ChapterBuffer : public engine::Object {
public:
    static constexpr float kMinInterval = 0.5f;
    // Delay before the icon of a bonus shows.
    static constexpr float kIconDelay = 2.0f;
    static constexpr float kIconRise = 30;

    // Null for types 5 and 6.
    static engine::Ref<ChapterBuffer> initWithType(int type, float value, float duration, float interval, Model* unit);
    static bool isDuration(int type) { return type != CHAPTER_BUFFER_NONE && type != CHAPTER_BUFFER_HP_CUT; }
    // The sprite of a type (and, for the bonuses, the sign of the value); empty for the types without one.
    static std::string getSpriteFile(int type, float value);
    // The icon picture of a bonus type; empty for the other types.
    static std::string getIconFile(int type, float value);
    ~ChapterBuffer() override;

    void update(float dt);
    void draw();
    // Applies or removes the bonus of types 2, 3 and 9.
    void setModelStatus(bool on);
    void setActive(bool active) { active_ = active; }

    int getType() const { return type_; }
    float getValue() const { return value_; }
    float getInterval() const { return interval_; }
    float getRemaining() const { return remaining_; }
    float getTickTimer() const { return tick_; }
    bool isActive() const { return active_; }
    Sprite* getSprite() const { return sprite_.get(); }
    SimpleAnimation* getIcon() const { return icon_.get(); }

private:
    ChapterBuffer(int type, float value, float duration, float interval, Model* unit);
    void initSprite();
    void addChapterBufferAni();
    // The HP or MP change of one interval.
    void applyTick();
    void follow(float dt);

    int type_;
    float value_;
    float interval_;
    float remaining_;
    float tick_ = 0;
    bool active_ = true;
    Model* unit_;
    engine::Ref<Sprite> sprite_;
    engine::Ref<SimpleAnimation> icon_;
    float iconDelay_ = kIconDelay;
};

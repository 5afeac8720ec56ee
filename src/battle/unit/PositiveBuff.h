#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"

class Model;
class Sprite;

// A timed effect keyed by a type, with a value and an effect sprite played on the unit. The battle keeps, updates and
// draws a list of them on every unit, though nothing adds one yet.
//
// The unit is a bound back reference: the unit owns the buff manager that owns this buff.
class PositiveBuff : public engine::Object {
public:
    // Null when the sprite file cannot be loaded.
    static engine::Ref<PositiveBuff> create(int type, int duration, int value, bool loop, Model* unit,
                                            const std::string& spriteFile);
    bool initWithBuffType(int type, int duration, int value, bool loop, Model* unit, const std::string& spriteFile);

    // Takes dt off the time left; true while some is left.
    bool updateDuration(float dt);
    void checkActive(float dt);
    void update(float dt);
    void draw();
    void setActive(bool active) { active_ = active; }

    int getType() const { return type_; }
    int getValue() const { return value_; }
    float getRemaining() const { return remaining_; }
    bool isActive() const { return active_; }

private:
    void placeOnUnit();

    int type_ = 0;
    float remaining_ = 0;
    int value_ = 0;
    bool active_ = false;
    engine::Ref<Sprite> sprite_;
    Model* unit_ = nullptr;
};

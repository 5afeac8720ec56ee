#pragma once

#include <map>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

class Camera;
class Model;

namespace engine {
class Touch;
}

// One candidate of a pick: the player's own character (job 0) comes before a teammate under the same finger.
class ModelTouchPriority {
public:
    virtual ~ModelTouchPriority() = default;
    void initWith(Model* m);
    virtual Model* getM() const { return m_; }
    virtual void setM(Model* m) { m_ = m; }
    virtual int getPriority() const { return priority_; }
    virtual void setPriority(int priority) { priority_ = priority; }
    bool operator<(const ModelTouchPriority& other) const { return priority_ < other.priority_; }

private:
    Model* m_ = nullptr;
    int priority_ = 0;
};

// Picking and dragging the own team's units: a finger holds at most one unit and a unit is held by at most one
// finger. Each frame a held unit's drag target follows its finger's map point, stopped at the first wall or ground on
// the straight line towards it. Held units are not kept alive by the handler: a unit removed from the world is
// forgotten.
class ModelTouchHandler {
public:
    using Touches = std::vector<engine::Touch*>;
    // How far outside its bounding box a unit can still be picked.
    static constexpr float kPickMargin = 10;
    // Step of the drag line's wall test.
    static constexpr float kDragStep = 10;

    static ModelTouchHandler& instance();

    bool hasTouched();
    void modelTouchBegan(const Touches& touches);
    void modelTouchMoved(const Touches& touches);
    void modelTouchEnded(const Touches& touches);
    // The unit to pick at a map point, or none.
    Model* getTouchedModel(engine::Point mapPoint);
    static engine::Point touchPointToMapPoint(const engine::Touch* touch, const Camera& camera);
    Model* getTouchedModelInMap(engine::Touch* touch);
    void addObjectWith(engine::Touch* touch, Model* unit);
    void removeObject(engine::Touch* touch);
    // The touch that holds the unit, or none.
    engine::Touch* isModelTouched(const Model* unit);
    void updateTouchedModel();
    void updateOneTouchedModel(Model* unit);
    // Puts a released unit into a state of its own: stand, fly, fall or die.
    static void resetModelStatus(Model* unit);
    void clearAllObjects();
    // The world calls it before it lets a unit go.
    void forgetModel(const Model* unit);

private:
    ModelTouchHandler() = default;
    struct Hold {
        engine::Ref<engine::Touch> touch;
        engine::Weak<Model> model;
    };
    // Drops the entries whose unit is gone.
    void prune();

    std::map<engine::Touch*, Hold> held_;
};

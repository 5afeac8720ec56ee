#pragma once

#include <vector>

#include "battle/unit/ExtraStatus.h"
#include "core/Object.h"
#include "core/Ref.h"

class Model;

// The timed effects on one unit, at most one of each kind, in the order they came. Updated and drawn with the unit.
//
// The unit is a bound back reference, not a counted one: the unit owns this manager, and a counted reference back
// would keep both alive for ever.
class ExtraStatusMgr : public engine::Object {
public:
    explicit ExtraStatusMgr(Model* unit = nullptr) : unit_(unit) {}

    void initWithModel(Model* unit) { unit_ = unit; }
    Model* getModel() const { return unit_; }

    // Renews a status of that kind when one is kept; otherwise keeps a new one unless the kind is instant.
    void addStatus(int kind, float value, float duration);
    // Nothing while the unit is dead. Ended statuses are dropped after their update.
    void update(float dt);
    void draw();
    // Every status switches its effect off and ends; a dead unit keeps the ended entries.
    void clearAllStatus();
    ExtraStatus* getLastStatus() const { return statuses_.empty() ? nullptr : statuses_.back().get(); }
    ExtraStatus* getStatus(int kind) const;
    const std::vector<engine::Ref<ExtraStatus>>& getStatuses() const { return statuses_; }

private:
    Model* unit_;
    std::vector<engine::Ref<ExtraStatus>> statuses_;
};

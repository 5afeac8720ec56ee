/*
 * Holds a unit's timed effects and passes the frame's update and draw on to them. A status ends by
 * turning inactive, and update then removes it from the list.
 */
#include "battle/unit/ExtraStatusMgr.h"

#include <algorithm>

#include "battle/unit/Model.h"

void ExtraStatusMgr::addStatus(int kind, float value, float duration) {
    if (ExtraStatus* kept = getStatus(kind)) {
        kept->renew(value, duration);
        return;
    }
    // Tested after the lookup; an instant kind leaves no entry.
    if (!ExtraStatus::isDuration(kind)) return;
    statuses_.push_back(engine::make<ExtraStatus>(kind, value, duration, unit_));
}

ExtraStatus* ExtraStatusMgr::getStatus(int kind) const {
    for (const auto& status : statuses_)
        if (status->getKind() == kind) return status.get();
    return nullptr;
}

void ExtraStatusMgr::update(float dt) {
    if (unit_ != nullptr && unit_->isDie()) return;
    // A status may hurt the unit to death; the list is walked over a copy so that nothing it holds goes away.
    const std::vector<engine::Ref<ExtraStatus>> walk = statuses_;
    for (const auto& status : walk) status->update(dt);
    std::erase_if(statuses_, [](const engine::Ref<ExtraStatus>& s) { return !s->isActive(); });
}

void ExtraStatusMgr::draw() {
    for (const auto& status : statuses_) status->draw();
}

void ExtraStatusMgr::clearAllStatus() {
    for (const auto& status : statuses_) {
        status->setModelStatus(false);
        status->setActive(false);
    }
    // Inactive statuses return at once from their own update, so this call only removes them and
    // no damage or time passes.
    update(0);
}

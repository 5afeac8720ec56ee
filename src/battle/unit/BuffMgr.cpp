/*
 * Keeps a unit's timed buffs in a map keyed by type, so storing a buff replaces the earlier one of
 * that type. The frame update advances them and removes those that have ended.
 */
#include "battle/unit/BuffMgr.h"

#include <vector>

int BuffMgr::addLimitedBuffType(int type, int duration, int value, bool loop, Model* unit,
                                const std::string& spriteFile) {
    engine::Ref<PositiveBuff> buff = PositiveBuff::create(type, duration, value, loop, unit, spriteFile);
    if (!buff) return 0;
    buffs_[type] = buff;
    return 1;
}

void BuffMgr::addLimitedBuff(PositiveBuff* buff) {
    if (buff != nullptr) buffs_[buff->getType()] = buff;
}

PositiveBuff* BuffMgr::getLimitedBuff(int type) const {
    auto found = buffs_.find(type);
    return found == buffs_.end() ? nullptr : found->second.get();
}

int BuffMgr::getBuffValue(int type) const {
    const PositiveBuff* buff = getLimitedBuff(type);
    return buff ? buff->getValue() : 0;
}

void BuffMgr::update(float dt) {
    std::vector<int> ended;
    for (const auto& [type, buff] : buffs_) {
        if (buff->isActive()) buff->update(dt);
        // Tested again after the update, so a buff that ends in this frame goes in the same pass.
        // Erasing waits until the loop is over, because it would invalidate the iterator in use.
        if (!buff->isActive()) ended.push_back(type);
    }
    for (int type : ended) buffs_.erase(type);
}

void BuffMgr::draw() {
    for (const auto& [type, buff] : buffs_) buff->draw();
}

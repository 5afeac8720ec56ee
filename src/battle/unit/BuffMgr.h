#pragma once

#include <map>
#include <string>

#include "battle/unit/PositiveBuff.h"
#include "core/Object.h"
#include "core/Ref.h"

class Model;

// The limited buffs of one unit, one per type.
class BuffMgr : public engine::Object {
public:
    // 1 when the buff was made and stored (replacing one of the same type), 0 when it could not be made.
    int addLimitedBuffType(int type, int duration, int value, bool loop, Model* unit, const std::string& spriteFile);
    void addLimitedBuff(PositiveBuff* buff);
    PositiveBuff* getLimitedBuff(int type) const;
    int getBuffValue(int type) const;
    void removeBuff(int type) { buffs_.erase(type); }
    void removeAllBuff() { buffs_.clear(); }
    bool isEmpty() const { return buffs_.empty(); }
    // Ended buffs are dropped after the pass.
    void update(float dt);
    void draw();

private:
    std::map<int, engine::Ref<PositiveBuff>> buffs_;
};

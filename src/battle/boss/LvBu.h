#pragma once

#include "battle/boss/Boss.h"

// A boss with three special attacks and its stored normal attack. After an escape it strikes with its second
// special attack; after that one it may use the normal attack; otherwise it takes its first or third special attack
// at even odds.
class LvBu : public Boss {
public:
    static constexpr int kEscapeHits = 12;

    static engine::Ref<LvBu> create() { return engine::Ref<LvBu>(new LvBu()); }

    void nextAttProp() override;
    bool shouldEscape() override;

protected:
    LvBu();
    std::span<const BossAttack> attackTable() const override;
    BossRandom& random() override;

private:
    bool escaped_ = false;
};

#pragma once

#include <string>

#include "core/Object.h"

// Counts the team's attacks for the battle data text of the upload. Only the attack count is ever added to.
class HurtStatisticsMgr : public engine::Object {
public:
    static HurtStatisticsMgr* instance();

    void cleanAtkData() { atkCount_ = atkHurt_ = atkBeHurt_ = 0; }
    void addAtk() { ++atkCount_; }
    int getAtkCount() const { return atkCount_; }
    int getAtkHurt() const { return atkHurt_; }
    int getAtkBeHurt() const { return atkBeHurt_; }
    // The battle data text of the fight result: {"totalAtk":..,"totalBeAtk":..,"atkCount":..}.
    std::string getBattleDataText() const {
        return "{\"totalAtk\":" + std::to_string(atkHurt_) + ",\"totalBeAtk\":" + std::to_string(atkBeHurt_) +
               ",\"atkCount\":" + std::to_string(atkCount_) + "}";
    }

private:
    int atkCount_ = 0;
    int atkHurt_ = 0;
    int atkBeHurt_ = 0;
};

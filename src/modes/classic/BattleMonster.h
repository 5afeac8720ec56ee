#pragma once

#include "core/Ref.h"
#include "modes/classic/BattleModel.h"

// An event model of the classic battle: it stands (pose 0), looks shy while a player does its event (pose 1) and
// plays its dying animation once when the event has gone (pose 2).
class BattleMonster : public BattleModel {
public:
    static engine::Ref<BattleMonster> create();

    void updateState(float dt) override;
    void doDie(float dt) override;
    virtual bool getDoingEvent() const { return doingEvent_; }
    virtual void setDoingEvent(bool doing) { doingEvent_ = doing; }
    virtual void doShy(float dt);

private:
    BattleMonster() = default;
    bool doingEvent_ = false;
};

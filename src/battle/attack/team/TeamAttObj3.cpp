/*
 * Flies level: the record's count serves as the horizontal speed, and each step changes x alone.
 */
#include "battle/attack/team/TeamAttObj3.h"

void TeamAttObj3::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    if (params) setVelocity({static_cast<float>(params->count), 0});
    setUpAttack(prop, point);
}

int TeamAttObj3::doInitAttack() {
    startAnimation(true);
    return ATT_STATE_CHECK;
}

void TeamAttObj3::updateObj(float dt) {
    advanceSprite(dt);
    updatePosition(dt);
}

// A count of 200 and a dt of 0.05 give 10 points to the right per call.
void TeamAttObj3::updatePosition(float dt) { setPosition(position_.x + velocity_.x * dt, position_.y); }

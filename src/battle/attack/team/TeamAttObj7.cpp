/*
 * Puts one strike on the ground when its attack starts and adds no update or end rule of its own.
 */
#include "battle/attack/team/TeamAttObj7.h"

void TeamAttObj7::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    setUpAttack(prop, point);
}

int TeamAttObj7::doInitAttack() {
    startAnimation(false);
    handleSpritePosition();
    return ATT_STATE_CHECK;
}

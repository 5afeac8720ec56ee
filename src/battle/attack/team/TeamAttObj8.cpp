/*
 * The end of the play paces this chain, without a timer: when the sprite reports that it has
 * stopped, updateObj counts a link off and files the successor within the same call.
 */
#include "battle/attack/team/TeamAttObj8.h"

#include "ui/sprite/Sprite.h"

void TeamAttObj8::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    // Without a record the count keeps its default of 1: one strike plays and has no successor.
    if (params) {
        chainCount_ = params->count;
        minX_ = params->minX;
        maxX_ = params->maxX;
        minY_ = params->minY;
        maxY_ = params->maxY;
    }
    setUpAttack(prop, point);
}

int TeamAttObj8::doInitAttack() {
    startAnimation(false);
    if (chainCount_ <= 0) return ATT_STATE_END;
    handleSpritePosition();
    return ATT_STATE_CHECK;
}

void TeamAttObj8::updateObj(float dt) {
    advanceSprite(dt);
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() != Sprite::State::kStopped || successorMade_) return;
    if (nextLinkDue(chainCount_)) makeSuccessor();
    // The sprite is still stopped on later updates; without this flag each of them would lower the
    // count again.
    successorMade_ = true;
}

void TeamAttObj8::makeSuccessor() {
    const engine::Point at = randomPointIn(minX_, maxX_, minY_, maxY_);
    addLink<TeamAttObj8>(at, linkRecord(chainCount_, minX_, maxX_, minY_, maxY_).get());
}

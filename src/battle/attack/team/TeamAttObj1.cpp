/*
 * Builds a chain of effects in which each link, once its sprite has stopped, may create the next
 * one a step further on. The count and step travel from link to link in a CustomObj.
 */
#include "battle/attack/team/TeamAttObj1.h"

#include "ui/sprite/Sprite.h"

void TeamAttObj1::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    if (params) {
        chainCount_ = params->count;
        // Here minX carries the distance between links.
        step_ = params->minX;
    }
    setUpAttack(prop, point);
}

int TeamAttObj1::doInitAttack() {
    startAnimation(false);
    if (chainCount_ <= 0) return ATT_STATE_END;
    handleSpritePosition();
    return ATT_STATE_CHECK;
}

bool TeamAttObj1::checkActive() { return chainCount_ > 0; }

void TeamAttObj1::updateObj(float dt) {
    advanceSprite(dt);
    Sprite* sprite = getSprite();
    // A stopped sprite stays stopped, so successorMade_ limits the link to one try at a successor.
    if (!sprite || sprite->getState() != Sprite::State::kStopped || successorMade_) return;
    if (nextLinkDue(chainCount_)) nextSprite();
    successorMade_ = true;
}

void TeamAttObj1::nextSprite() {
    auto params = CustomObj::create();
    params->count = chainCount_;
    params->minX = step_;
    // From x = 500 with a step of 120, a link facing left puts the next at 380.
    const float x =
        getDir() == OBJ_DIR_LEFT ? position_.x - static_cast<float>(step_) : position_.x + static_cast<float>(step_);
    addLink<TeamAttObj1>({x, kLinkStartY}, params.get());
}

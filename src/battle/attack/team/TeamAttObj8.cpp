#include "battle/attack/team/TeamAttObj8.h"

#include "ui/sprite/Sprite.h"

void TeamAttObj8::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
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
    successorMade_ = true;
}

void TeamAttObj8::makeSuccessor() {
    const int x = randomIntBetween(minX_, maxX_);
    const int y = randomIntBetween(minY_, maxY_);
    auto params = CustomObj::create();
    params->count = chainCount_;
    params->minX = minX_;
    params->maxX = maxX_;
    params->minY = minY_;
    params->maxY = maxY_;
    addLink<TeamAttObj8>({static_cast<float>(x), static_cast<float>(y)}, params.get());
}

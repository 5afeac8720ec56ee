#include "modes/classic/BattleModel.h"

#include "core/Log.h"
#include "modes/classic/BattleMapProtocol.h"

void BattleModel::update(float dt) {
    updateState(dt);
    if (sprite_) sprite_->update(dt);
}

void BattleModel::draw() {
    if (!sprite_) return;
    // Drawn in map points under the classic battle's camera, not the battle world's.
    sprite_->setPosition(position_);
    sprite_->draw();
}

void BattleModel::updateState(float dt) {
    switch (state_) {
        case kStateStand:
            doStand(dt);
            break;
        case kStateWalk:
            doMoveTo(dt);
            break;
        default:
            engine::log("model update, unknown state = %d", state_);
    }
}

void BattleModel::changeState(int state) {
    if (state != state_) state_ = state;
}

void BattleModel::changeAni(int ani) {
    curAni_ = ani;
    if (!sprite_) return;
    const bool loop = ani == MODEL_ANI_STAND || ani == MODEL_ANI_MOVE;
    if (!sprite_->isAnimationIDExist(ani)) {
        // A body without the pose holds still, so that a model waiting for its pose to end does not wait for good.
        if (!loop) sprite_->setState(Sprite::State::kStopped);
        return;
    }
    sprite_->setCurrentAnimation(ani, loop, Sprite::kNoFollowUp);
}

void BattleModel::doStand(float) {
    if (curAni_ != MODEL_ANI_STAND) changeAni(MODEL_ANI_STAND);
}

void BattleModel::doMoveTo(float) {}

engine::Point BattleModel::computeTilePosition() const {
    return delegate_ ? delegate_->mapToTilePoint(position_) : tilePosition_;
}

bool BattleModel::checkActive() const {
    if (beRemove_) return false;
    const bool finished = !sprite_ || sprite_->getState() != Sprite::State::kPlaying;
    return !(toBeRemove_ && finished);
}

/*
 * Decides each frame whether a companion follows, fights or stands. skipsFrame() runs first, since
 * it filters out frames with nothing to do and fills an empty followed_, on which the later steps
 * rely. The refresh notification swaps that reference when the followed unit is exchanged. Npc8
 * shares these steps but looks for no target.
 */
#include "battle/npc/Npc7.h"

#include <cmath>

#include "battle/world/World.h"
#include "core/NotificationCenter.h"

namespace {

constexpr const char* kRefreshPlayer = "NOTIFICATION_REFRESH_PLAYER";

}  // namespace

Npc7::Npc7() {
    engine::NotificationCenter::instance().addObserver(this, kRefreshPlayer,
                                                       [this](engine::Object* data) { refreshPlayer(data); });
}

Npc7::~Npc7() { engine::NotificationCenter::instance().removeObserver(this, kRefreshPlayer); }

void Npc7::refreshPlayer(engine::Object* exchange) {
    const auto* data = dynamic_cast<ExChangeModelData*>(exchange);
    // The cast also yields null for an empty payload or one of another type; an exchange of some
    // other unit leaves followed_ alone.
    if (!data || !followed_ || followed_.get() != data->oldModel) return;
    followed_ = data->newModel;
}

void Npc7::resetFllower() { followed_ = World::instance()->getMyModel(1); }

void Npc7::faceTo(const Model* unit) {
    if (!unit) return;
    setDir(unit->getPosition().x > position_.x ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
}

void Npc7::stand() {
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
}

void Npc7::follow(Model* unit) {
    faceTo(unit);
    changeState(MODEL_STATE_MOVE);
    changeAni(MODEL_ANI_MOVE);
}

bool Npc7::shouldFollowing() const {
    // Only the horizontal distance counts, so a height difference alone does not start a walk.
    return followed_ && std::fabs(followed_->getPosition().x - position_.x) > kFollowDistance;
}

bool Npc7::skipsFrame() {
    if (isDie()) return true;
    if (!followed_) {
        // If this finds no member, followed_ stays null and the next frame tries again.
        resetFllower();
        return true;
    }
    return state_ == MODEL_STATE_DRAG || state_ == MODEL_STATE_FALL;
}

void Npc7::modelAI(float) {
    if (skipsFrame()) return;
    Model* target = findNearEnemy();
    setNearEnemy(target);
    // Following outranks fighting: a unit too far away walks even with an enemy in reach.
    if (shouldFollowing()) {
        follow(followed_);
        return;
    }
    faceTo(target);
    if (canAttack()) {
        changeState(MODEL_STATE_ATTACK);
    } else if (onGround_) {
        stand();
    }
}

void Npc8::modelAI(float) {
    if (skipsFrame()) return;
    if (shouldFollowing()) {
        follow(followed_);
    } else if (onGround_) {
        stand();
    } else {
        return;
    }
    // follow() has already turned the unit; this matters after stand(), which leaves the facing
    // alone.
    faceTo(followed_);
}

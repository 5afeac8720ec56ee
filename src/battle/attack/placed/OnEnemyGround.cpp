/*
 * Lets the base class choose the spot first, then drops that spot to the ground.
 */
#include "battle/attack/placed/OnEnemyGround.h"

engine::Ref<OnEnemyGround> OnEnemyGround::create() { return engine::Ref<OnEnemyGround>(new OnEnemyGround()); }

void OnEnemyGround::handleSpritePosition() {
    OnEnemyAttObj::handleSpritePosition();
    setPosition(getOnGroundPosition(position_, this));
}

/*
 * Lays a patch at the owner's position that lives by its duration alone, whatever its animation
 * does. Touching a unit goes through collided, which adds a status instead of calling for damage.
 */
#include "battle/attack/flying/FireObj.h"

#include <algorithm>

#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

engine::Ref<FireObj> FireObj::createWithModel(Model* owner, const AttProp& prop) {
    if (!owner) return {};
    const DirectedPosition mount = mountPointAt(owner->getPosition());
    engine::Ref<FireObj> obj(new FireObj());
    obj->initWithModel(owner, &mount, false, {}, prop);
    obj->setVelocity({0, kDropSpeed});
    obj->setIntervalCheckTime(kHitInterval);
    return obj;
}

int FireObj::doInitAttack() {
    if (Model* owner = getOwner()) setPosition(owner->getPosition());
    // Cancels the drop speed given at creation.
    setVelocity({});
    playFromStart(true);
    return ATT_STATE_CHECK;
}

void FireObj::updateObj(float dt) {
    hit_.duration -= dt;
    advanceSprite(dt);
    stepMotion(dt);
    // In PvP the patch is not moved onto the tile it touches.
    if (isPvpBattle()) return;
    TileCollisionData tile;
    if (touchesTile(tile)) setPosition(tile.contactPoint);
}

bool FireObj::checkActive() { return getSprite() && getDuration() > 0; }

void FireObj::collided(const engine::Rect& overlap, Model* unit) {
    Model* owner = getOwner();
    // An empty overlap or an invulnerable unit gets no status.
    if (overlap == engine::Rect() || !unit || !owner || unit->hurt().invulnerable) return;
    unit->addExtStatus(owner, this, burnAmount(owner->getValue(MODEL_ATTR_ATTACK), unit->getValue(MODEL_ATTR_DEFENSE)));
}

// Attack 120.7 against defence 50 gives 70; attack 50 against defence 80 gives 0.
int FireObj::burnAmount(double attack, double defence) { return std::max(static_cast<int>(attack - defence), 0); }

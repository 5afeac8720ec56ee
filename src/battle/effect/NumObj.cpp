/*
 * Creates, moves and draws the plain jumping number and supplies the motion that derived numbers
 * may reuse. setUp stores the inputs, picks a random launch and places the number; each update
 * then runs fall(), whose true result tells the owner to drop it. Drawing converts the map
 * position through the camera and queues either the fixed texture or the digits in the strip that
 * digitStyle picks. The random generator is shared by all numbers, so seeding it affects each
 * later launch.
 */
#include "battle/effect/NumObj.h"

#include <random>

#include "battle/effect/NumHelper.h"
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"

namespace {

std::mt19937& numberRandom() {
    static std::mt19937 generator(static_cast<unsigned>(std::random_device{}()));
    return generator;
}

// A 32-bit draw over 2^32: uniform in [0, 1).
float unitDraw() { return static_cast<float>(static_cast<double>(numberRandom()()) / 4294967296.0); }

// Replay units keep their numbers for a fixed life instead of letting them fall to the ground.
bool isReplayUnit(const Model* unit) { return unit && unit->isReplayUnit(); }

}  // namespace

void NumObj::seedRandom(unsigned seed) { numberRandom().seed(seed); }

engine::Ref<NumObj> NumObj::initWithNumber(int value, Model* unit, engine::Point point, int dir, int kind) {
    engine::Ref<NumObj> number(new NumObj());
    number->setUp(value, unit, point, dir, kind);
    return number;
}

engine::Ref<NumObj> NumObj::initWithNumber(int value, Model* unit, int dir, int kind) {
    return initWithNumber(value, unit, {-1, -1}, dir, kind);
}

engine::Ref<NumObj> NumObj::initWithModel(Model* unit, int dir, engine::Point point) {
    auto number = initWithNumber(0, unit, point, dir, 0);
    number->useTexture_ = true;
    number->setTex(engine::TextureCache::instance().addImage(kBlockText));
    return number;
}

NumObj::~NumObj() = default;

void NumObj::setUp(int value, Model* unit, engine::Point point, int dir, int kind) {
    number_ = value;
    model_ = unit;
    startPoint_ = point;
    numDir_ = dir;
    kind_ = kind;
    // Must come after numDir_ is stored, because the launch reads it for the sign of the
    // horizontal speed.
    setVelocity();
    // Without a unit, (-1, -1) is taken as an ordinary position.
    if (point == engine::Point(-1, -1) && unit)
        setPosition(unit->getPosition().x - 20, unit->getPosition().y - 40);
    else
        setPosition(point);
    life_ = kLife;
}

void NumObj::setVelocity() {
    // The order of the draws matters for a seeded run: horizontal speed, vertical speed, then
    // gravity.
    const float u1 = unitDraw(), u2 = unitDraw(), u3 = unitDraw();
    const float vx = 30 + 20 * u1;
    // Up is negative: draws of 0.5, 0.5 and 0.5 to the left give a velocity of (-40, -300) and a
    // gravity of 525.
    velocity_ = {numDir_ == NUM_DIR_LEFT ? -vx : vx, -(250 + 100 * u2)};
    acceleration_ = {0, 450 + 150 * u3};
    startVelocity_ = velocity_;
}

bool NumObj::fall(float dt) {
    // Velocity changes before position, so the step uses the new speed: at -300 with gravity 500
    // and dt 0.1 it becomes -250 and the number rises 25.
    velocity_.x += acceleration_.x * dt;
    velocity_.y += acceleration_.y * dt;
    position_.x += velocity_.x * dt;
    position_.y += velocity_.y * dt;
    // Replay numbers return here on their life alone and never reach the tile map.
    if (isReplayUnit(model_.get())) {
        life_ -= dt;
        return life_ < 0;
    }
    TileCollisionData data;
    if (Map::getTileMap().checkCollision(this, data)) return true;
    // Below the map there is no ground left to meet.
    const float mapHeight = World::instance()->getCurMapHeight();
    return position_.y > (mapHeight > 0 ? mapHeight : Camera::kDesignHeight);
}

bool NumObj::updateObj(float dt) { return fall(dt); }

engine::Texture* NumObj::getTex() const { return tex_.get(); }
void NumObj::setTex(engine::Texture* texture) { tex_ = texture; }

int NumObj::digitStyle() const {
    // The boss style wins over the unit's type; without a unit the number uses strip 1, as over a
    // monster.
    if (kind_ == kBossStyle) return kBossStyle;
    if (!model_) return 1;
    return model_->getType() == MODEL_TYPE_MONSTER ? 1 : 2;
}

void NumObj::draw() {
    queueQuads();
    BatchRenderer::instance().drawQuads();
}

void NumObj::queueQuads() {
    const engine::Point at = Camera::instance().toDraw(position_);
    if (useTexture_) {
        // A missing texture draws nothing; it does not fall back to the digits.
        if (tex_) BatchRenderer::instance().renderImage(tex_.get(), at.x, at.y);
        return;
    }
    NumHelper::instance().queueNum(number_, at, digitStyle(), {1, 1});
}

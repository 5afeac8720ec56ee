/*
 * Moves a pet through three states: it stands, now and then plays an idle action, and runs after
 * its target when that gets too far away. update runs the handler of the current state, which may
 * switch to another through changeState, and then advances the sprite. Position and direction live
 * both in the game object and in the sprite, so changes go through setPosition and setDir, which
 * keep the two alike.
 */
#include "town/Pet.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"

namespace {
// Scales a 32-bit number to the range from 0 up to, but not including, 1.
constexpr double kTwoToMinus32 = 1.0 / 4294967296.0;
// Together with the spread, an idle action lasts from 2 to about 4 seconds.
constexpr float kActionBase = 2.0f;
constexpr float kActionSpread = 2.0f;
// The remainder is 0 to 4, so with the base a pet stands for 5 to 9 whole seconds.
constexpr long kStandSpread = 5;
constexpr int kStandBase = 5;

// The random source of idle actions, seeded once per process with the time in milliseconds.
void seedOnce() {
    static const bool seeded = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        srand48(static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        return true;
    }();
    (void)seeded;
}

// mrand48 answers a signed number. The cast moves the negative half above the positive one, so -1
// becomes 4294967295 and gives a value just under 1, never a negative one.
double uniform() { return static_cast<double>(static_cast<std::uint32_t>(mrand48())) * kTwoToMinus32; }
}  // namespace

Pet::Pet() {
    seedOnce();
    active_ = true;
    loadBody(kDefaultBody);
    changeState(kStateStand);
}

// The old sprite is dropped even when the new file fails; the pet then goes on without a picture,
// which is why every use of sprite_ is checked. The new sprite takes over the present position.
bool Pet::loadBody(const std::string& file) {
    sprite_ = Sprite::createWithFile(file);
    bodyFile_ = file;
    curAniId_ = -1;
    if (sprite_) sprite_->setPosition(position_);
    return static_cast<bool>(sprite_);
}

engine::Ref<Pet> Pet::initWithMonsterId(int monsterId) {
    const MonsterData* monster = MonsterDataMgr::instance().getMonster(monsterId);
    if (monster == nullptr) return nullptr;
    auto pet = engine::make<Pet>();
    pet->loadBody("npc_" + std::to_string(monster->mAniId) + ".spr");
    // The constructor has already set the stand state, and changeState ignores a state that does
    // not change. Without this reset the new sprite would not be given its stand animation.
    pet->state_ = -1;
    pet->changeState(kStateStand);
    pet->initShadow();
    return pet;
}

// The argument is ignored: the pet keeps the default body from the constructor and only gains a
// shadow.
engine::Ref<Pet> Pet::initWithSpr(const std::string& /*unused*/) {
    auto pet = engine::make<Pet>();
    pet->initShadow();
    return pet;
}

int Pet::nextStandSeconds() {
    seedOnce();
    return static_cast<int>(lrand48() % kStandSpread) + kStandBase;
}

void Pet::setFollowTarget(GameObj* target) {
    followTarget_ = target;
    // The pet starts at its target instead of running to it from its old place.
    if (target != nullptr) setPosition(target->getPosition());
}

bool Pet::shouldFollow() const {
    if (followTarget_ == nullptr) return false;
    const float dx = followTarget_->getPosition().x - position_.x;
    const float dy = followTarget_->getPosition().y - position_.y;
    // Compares squares, which spares a square root; kFollowDistanceSq must therefore be a squared
    // distance.
    return dx * dx + dy * dy >= kFollowDistanceSq;
}

void Pet::changeState(int state) {
    // Staying in a state neither restarts its animation nor draws a new action time, so the
    // handlers may call this every frame.
    if (state == state_) return;
    state_ = state;
    if (state == kStateAction) actionTime_ = static_cast<float>(kActionBase + kActionSpread * uniform());
    if (sprite_ && (state == kStateStand || state == kStateFollow || state == kStateAction))
        sprite_->setCurrentAnimation(state, true, Sprite::kNoFollowUp);
}

void Pet::doStand(float dt) {
    standTime_ -= dt;
    if (standTime_ <= 0) {
        // The next standing time is drawn before the action starts. It does not run down during
        // the action or while following, as only doStand reduces it.
        standTime_ = static_cast<float>(nextStandSeconds());
        changeState(kStateAction);
        return;
    }
    changeState(shouldFollow() ? kStateFollow : kStateStand);
}

void Pet::doAction(float dt) {
    actionTime_ -= dt;
    if (actionTime_ <= 0)
        changeState(kStateStand);
    else if (shouldFollow())
        changeState(kStateFollow);
}

void Pet::doFollow(float dt) {
    // The target is used unchecked below, so shouldStop has to answer true when there is none.
    if (shouldStop()) {
        changeState(kStateStand);
        return;
    }
    const engine::Point target = followTarget_->getPosition();
    const double dx = target.x - position_.x;
    const double dy = target.y - position_.y;
    // A target straight above or below: atan of infinity is a quarter turn.
    const double angle = std::atan(std::abs(dy) / std::abs(dx));
    // The angle is worked out from absolute distances, so the signs put the direction back. For a
    // target 30 to the right and 40 lower in y, cos is 0.6 and sin 0.8, and the velocity is 0.6
    // and -0.8 times kRunSpeed.
    const double sx = target.x > position_.x ? 1 : -1;
    const double sy = target.y > position_.y ? 1 : -1;
    velocity_ = {static_cast<float>(std::cos(angle) * kRunSpeed * sx),
                 static_cast<float>(std::sin(angle) * kRunSpeed * sy)};
    setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
    // A target at the same x gives sx -1, so the pet then faces left.
    setDir(sx > 0 ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
}

void Pet::update(float dt) {
    if (!active_) return;
    switch (state_) {
        case kStateFollow:
            doFollow(dt);
            break;
        case kStateAction:
            doAction(dt);
            break;
        case kStateStand:
            doStand(dt);
            break;
        default:
            break;
    }
    // Comes after the state handlers, so an animation they have just chosen advances in the same
    // frame.
    if (sprite_) sprite_->update(dt);
}

void Pet::draw() {
    if (!active_) return;
    // Drawn first, so that the body covers whatever the base class draws.
    VillageRole::draw();
    if (sprite_) sprite_->drawSprite();
}

void Pet::setPosition(float x, float y) {
    GameObj::setPosition(x, y);
    if (sprite_) sprite_->setPosition(x, y);
}

void Pet::setDir(int dir) {
    GameObj::setDir(dir);
    // The picture is mirrored for left only, so the art itself has to face right.
    if (sprite_) sprite_->setFlipX(dir == OBJ_DIR_LEFT);
}

void Pet::initShadow() { shadowTex_ = loadShadow(); }

const std::string& Pet::getName() {
    // The name is built on the first call and kept; a body or owner set later does not change it.
    if (objName_.empty()) {
        const std::string body = sprite_ ? bodyFile_ : "";
        const std::string owner = petOwner_ != nullptr ? petOwner_->getObjName() : "";
        objName_ = "pet:" + body + " owner=" + owner;
    }
    return objName_;
}

/*
 * Holds the steps that the team attack kinds build on. A kind's initWithTeamId calls the one here
 * first, takes its own values from the record and then calls setUpAttack, which needs the property
 * and the start point; its doInitAttack starts the animation. Chains lower their count with
 * nextLinkDue, pack what is left into a record and file the next link with the manager.
 */
#include "battle/attack/team/TeamSuperObj.h"

#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr float kTeamIntervalCheckTime = 0.5f;
// The map assumed when the world has none: one screen.
constexpr float kScreenWidth = 1066, kScreenHeight = 640;

// Entry `i` of the status's effect lists; none unless every list holds it.
TeamSkillEffect effectAt(const TeamSkillMgr::Status& status, int i) {
    // The four lists are read in parallel: two types with only one rate leave the second effect at
    // its zero defaults.
    if (i >= status.efftype_size() || i >= status.effrate_size() || i >= status.effstay_size() ||
        i >= status.effvalue_size())
        return {};
    return {status.efftype(i), status.effrate(i), status.effstay(i), status.effvalue(i)};
}

}  // namespace

TeamSuperObj::~TeamSuperObj() = default;

void TeamSuperObj::initWithTeamId(int teamId, const AttProp& /*prop*/, engine::Point /*point*/, CustomObj* /*params*/) {
    teamId_ = teamId;
    const TeamSkillMgr::Status* status = TeamSkillMgr::instance()->getTeamSkillDataById(teamId);
    // An id without a status keeps both effects at their defaults; the attack itself goes on.
    if (!status) return;
    effect1_ = effectAt(*status, 0);
    effect2_ = effectAt(*status, 1);
}

void TeamSuperObj::setUpAttack(const AttProp& prop, engine::Point point) {
    setDir(OBJ_DIR_RIGHT);
    source_.ownerAtkId = 0;
    setAttProp(prop);
    hit_.attackType = prop.mAttackType;
    hit_.collSpriteId = prop.mCollAniID;
    // Both sparks start out the same, so choosing between them by extraAttack makes no difference
    // until one is changed.
    hit_.extCollSpriteId = prop.mCollAniID;
    source_.attPropId = prop.mId;
    progress_.intervalCheckTime = kTeamIntervalCheckTime;
    setPosition(point);
    initSprite(prop);
}

engine::Point TeamSuperObj::getOnGroundPosition(engine::Point point, GameObj* /*unused*/) {
    // The height is measured from where the object stands, so it is moved to the point first and
    // put back there afterwards. Since y grows downward the height is added: y 100 with 240 to the
    // ground gives 340.
    setPosition(point);
    const float height = getModelHeightFromGround();
    setPosition(point);
    return {point.x, point.y + height};
}

void TeamSuperObj::hitUnit(Model* unit) { unit->underAttackByTeamObj(this); }

int TeamSuperObj::randomIntBetween(int a, int b) { return UnitRandom::between(a, b); }

void TeamSuperObj::startAnimation(bool loop) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->setCurrentAnimationIndex(0, 0, false);
    // The line above makes the first animation current by its index; its id is then read back to
    // set the loop mode.
    sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), loop, Sprite::kNoFollowUp);
}

void TeamSuperObj::advanceSprite(float dt) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->setPosition(position_);
    sprite->update(dt);
    // The sprite's update may move it, and the object follows. Naming GameObj skips any override
    // of setPosition.
    GameObj::setPosition(sprite->getPosition().x, sprite->getPosition().y);
}

void TeamSuperObj::playOnceOrStop(int animationId) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    if (sprite->isAnimationIDExist(animationId))
        sprite->setCurrentAnimation(animationId, false, Sprite::kNoFollowUp);
    else
        sprite->setState(Sprite::State::kStopped);
}

void TeamSuperObj::dropToGround() { setPosition(getOnGroundPosition(position_)); }

engine::Size TeamSuperObj::mapSize() {
    if (!World::instance()->getMap()) return {kScreenWidth, kScreenHeight};
    return World::instance()->getMapSize();
}

bool TeamSuperObj::insideMap() const {
    const engine::Size size = mapSize();
    // The edges count as inside: x equal to the width still passes.
    return position_.x >= 0 && position_.x <= size.width && position_.y >= 0 && position_.y <= size.height;
}

bool TeamSuperObj::nextLinkDue(int& chainCount) {
    if (chainCount <= 0) return false;
    // The caller's own count is lowered: 3 becomes 2 and 2 becomes 1, both true, then 1 becomes 0,
    // false, so a count of 3 makes three links. A count of zero or less is left as it is.
    return --chainCount > 0;
}

void TeamSuperObj::fileWithManager(TeamSuperObj* obj) { TeamSkillMgr::addAttObj(obj); }

engine::Ref<CustomObj> TeamSuperObj::linkRecord(int count, int minX, int maxX, int minY, int maxY) {
    auto params = CustomObj::create();
    // value1 and value2 stay 0 here; a kind that needs them fills them in afterwards.
    params->count = count;
    params->minX = minX;
    params->maxX = maxX;
    params->minY = minY;
    params->maxY = maxY;
    return params;
}

engine::Point TeamSuperObj::randomPointIn(int minX, int maxX, int minY, int maxY) {
    // Separate statements fix the order of the draws; swapping them would give other places from
    // the same generator state.
    const int x = randomIntBetween(minX, maxX);
    const int y = randomIntBetween(minY, maxY);
    return {static_cast<float>(x), static_cast<float>(y)};
}

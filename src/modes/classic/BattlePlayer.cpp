/*
 * Walks a player along a route found by AStar. setMovingTileTarget fills route_ and aims the first
 * segment; doMoveTo then moves the player a little each frame, asks shouldStopMoving whether the
 * segment is over, and aims the next one. While walking, step_ is the index of the tile being
 * left, so route_[step_ + 1] is the tile being approached.
 */
#include "modes/classic/BattlePlayer.h"

#include <cmath>

#include "core/Log.h"
#include "modes/classic/AStar.h"
#include "modes/classic/BattleMapProtocol.h"
#include "modes/classic/BattleMgr.h"
#include "ui/sprite/Sprite.h"

namespace {
bool sameTile(engine::Point a, engine::Point b) { return a.x == b.x && a.y == b.y; }
}  // namespace

engine::Ref<BattlePlayer> BattlePlayer::create() { return engine::Ref<BattlePlayer>(new BattlePlayer()); }

BattlePlayer::BattlePlayer() : fightSprite_(Sprite::createWithFile(kFightSprite)) {
    setModelType(kModelPlayer);
    if (fightSprite_)
        fightSprite_->setCurrentAnimation(fightSprite_->getCurrentAnimationID(), true, Sprite::kNoFollowUp);
}

BattlePlayer::~BattlePlayer() = default;

void BattlePlayer::update(float dt) {
    BattleModel::update(dt);
    if (fighting_) placeFightSprite(dt);
}

void BattlePlayer::placeFightSprite(float dt) {
    if (!fightSprite_) return;
    engine::Rect box;
    if (sprite_ && sprite_->getAnimation(MODEL_ANI_STAND, box))
        fightSprite_->setPosition(position_.x, position_.y - box.size.width);
    fightSprite_->update(dt);
}

void BattlePlayer::draw() {
    BattleModel::draw();
    if (fighting_ && fightSprite_) fightSprite_->draw();
}

void BattlePlayer::setPosition(float x, float y) {
    BattleModel::setPosition(x, y);
    // Every move refreshes the stored tile from the map point; before a delegate is set, the tile
    // keeps its old value.
    if (getDelegate()) setTilePosition(getDelegate()->mapToTilePoint(position_));
}

// Leaves route_, step_ and the velocity as they are; the next walk replaces them.
void BattlePlayer::playerStand() {
    walk_.arrived = true;
    changeAni(MODEL_ANI_STAND);
    changeState(kStateStand);
}

engine::Point BattlePlayer::getLastRouteStep() const { return route_.empty() ? kNoTile : route_.front(); }

void BattlePlayer::setMovingTileTarget(engine::Point tile) {
    BattleMapProtocol* map = getDelegate();
    if (!map) {
        engine::log("mDelegate is nil , %s", "setMovingTileTarget");
        return;
    }
    // This check comes before the route is cleared, so a tap on the current tile doesn't interrupt
    // a walk in progress.
    if (sameTile(tile, getTilePosition())) return;
    route_.clear();
    step_ = -1;
    playerStand();
    engine::Ref<AStar> search = engine::make<AStar>();
    search->start(getTilePosition(), tile, BattleMgr::instance(), route_, ASTAR_MODE_SIDES);
    // One tile makes no segment; the player already stands, and step_ stays -1.
    if (route_.size() < 2) return;
    step_ = 0;
    setTilePosition(route_[0]);
    const engine::Point start = map->tileToMapPoint(route_[0]);
    // A player interrupted between two tiles is put on the first tile's point before setting off.
    setPosition(start);
    startSegment(start, map->tileToMapPoint(route_[1]));
}

void BattlePlayer::startSegment(engine::Point start, engine::Point target) {
    walk_.start = start;
    walk_.target = target;
    // A purely vertical segment counts as facing left. Its x already equals the target's, so in
    // shouldStopMoving the vertical test alone decides.
    setDir(target.x > start.x ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
    setVerticalDir(target.y > start.y ? kTargetAbove : target.y < start.y ? kTargetBelow : kVerticalLevel);
    walk_.arrived = false;
    changeAni(MODEL_ANI_MOVE);
    changeState(kStateWalk);
    // Dividing by the length keeps the speed the same in every direction: a segment of (60, 80)
    // has length 100 and gives the velocity (180, 240).
    const float dx = target.x - start.x, dy = target.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment without length stands still and ends on the next frame.
    setVelocity(length > 0 ? engine::Point(dx / length * kWalkSpeed, dy / length * kWalkSpeed) : engine::Point());
}

void BattlePlayer::doMoveTo(float dt) {
    BattleMapProtocol* map = getDelegate();
    if (!map) return;
    if (shouldStopMoving()) {
        ++step_;
        // With three tiles, step_ becomes 1 after the first segment and 2 after the second, which
        // is the last index, so no segment is left.
        if (step_ >= static_cast<int>(route_.size()) - 1) {
            playerStand();
            return;
        }
        setTilePosition(route_[static_cast<size_t>(step_)]);
        // The new segment starts from the actual position, not the tile's centre, so a small
        // overshoot doesn't make the player jump back.
        startSegment(position_, map->tileToMapPoint(route_[static_cast<size_t>(step_) + 1]));
        return;
    }
    const engine::Point next(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
    // The tile under the next point is tested before moving, so the player stops short of a
    // blocked tile instead of entering it.
    const engine::Point tile = map->mapToTilePoint(next);
    const int column = static_cast<int>(tile.x), row = static_cast<int>(tile.y);
    const BattleMgr* grid = BattleMgr::instance();
    if (map->canCrossWith(column, row) && column >= 0 && column < grid->getMapCol() && row >= 0 &&
        row < grid->getMapRow()) {
        setPosition(next);
    } else {
        playerStand();
    }
}

// Compares by direction instead of equality, because a frame's step can carry the player past the
// target. On a slanted segment both axes must have got there.
bool BattlePlayer::shouldStopMoving() const {
    const float x = position_.x, y = position_.y, tx = walk_.target.x, ty = walk_.target.y;
    bool across = false;
    if (dir_ == OBJ_DIR_LEFT)
        across = x <= tx;
    else if (dir_ == OBJ_DIR_RIGHT)
        across = x >= tx;
    else
        return false;
    switch (getVerticalDir()) {
        case kTargetBelow:
            return across && y <= ty;
        case kTargetAbove:
            return across && y >= ty;
        default:
            return across;
    }
}

void BattlePlayer::forceJumpToTilePoint(engine::Point tile) {
    setVelocity({0, 0});
    setTilePosition(tile);
    // setPosition computes the tile again from the map point; the tile set above is what remains
    // without a delegate.
    if (getDelegate()) setPosition(getDelegate()->tileToMapPoint(tile));
    playerStand();
}

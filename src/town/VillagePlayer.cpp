/*
 * Moves a player's figure through the town or the world map and keeps its body, name labels and
 * equipment up to date. setMovingTarget fixes the velocity, facing and vertical direction once;
 * update then takes a step per frame until a stop test succeeds. The town walk checks tiles and
 * contact with the NPC being sought, while the simple walk only compares positions. Arrivals are
 * posted as notifications for the own player alone. Labels and equipment are rebuilt from server
 * or local data, separately from the walking.
 */
#include "town/VillagePlayer.h"

#include <cmath>

#include "battle/unit/ModelSprite.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/ServerPlayerInfo.h"
#include "text/Label.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr int kEquipParts = 7;
constexpr int kLabelFontSize = 2;
constexpr float kLabelWidth = 200, kLabelHeight = 30;
constexpr int kWinLastFrameAtLeast = 2;
}  // namespace

VillagePlayer::VillagePlayer() {
    // The role starts as the own player, which is the one that posts arrival notifications; a
    // figure for somebody else needs another role set afterwards.
    roleType_ = kRoleOwnPlayer;
    delegate_ = Village::instance();
    active_ = true;
    engine::logDebug("VillagePlayer()");
}

VillagePlayer::~VillagePlayer() {
    engine::logDebug("~VillagePlayer: %s", objName_.c_str());
    if (nameTexture_) nameTexture_->removeFromParent();
    if (unionNameTexture_) unionNameTexture_->removeFromParent();
}

// Sex matters only for other players' names. An unknown kind gives white for both fill and stroke.
engine::Color3B VillagePlayer::getTextColor(int kind, bool stroke, int sex) {
    switch (kind) {
        case kColorOwnName:
            return stroke ? engine::Color3B{91, 64, 7} : engine::Color3B{247, 250, 49};
        case kColorUnionName:
            return stroke ? engine::Color3B{8, 26, 33} : engine::Color3B{132, 247, 107};
        case kColorOtherName:
            if (sex == 0) return stroke ? engine::Color3B{3, 59, 64} : engine::Color3B{12, 251, 255};
            return stroke ? engine::Color3B{116, 13, 13} : engine::Color3B{254, 158, 183};
        default:
            return {255, 255, 255};
    }
}

void VillagePlayer::initVillagePlayerSprite(int id, int job, int gender) {
    objId_ = id;
    job_ = job;
    sex_ = gender;
    // The job name stands in as the name until updatePlayerInfo brings the real one.
    objName_ = CharacterInfoDataMgr::instance().getJobName(job, true);
    auto body = ModelSprite::create();
    body->initDefaultSpr(job, gender);
    sprite_ = engine::Ref<Sprite>(body);
    // doStand compares curAniId_ with kAniStand, so it is reset together with the new body and
    // does not describe the old one.
    curAniId_ = -1;
    sprite_->setPosition(position_);
    nameHeight_ = kNameHeightFactor * static_cast<float>(sprite_->getSpriteMinHeight());
}

void VillagePlayer::changeEquip() {
    PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    // A job without local player info is dressed with quality 0.
    const int quality = info != nullptr ? info->getEquipQuality() : 0;
    Icon icon;
    const int code = MonsterItemDataMgr::instance().getIconBy(job_, sex_, kEquipParts, quality, icon);
    engine::logDebug("code=%d", code);
    engine::logDebug("刷新自己，从本地读数据,job=%d, quality=%d", job_, quality);
    if (auto* body = engine::cast<ModelSprite>(sprite_.get())) body->updateSprite(icon);
}

void VillagePlayer::updatePlayerInfo(ServerPlayerInfo* info) {
    if (info == nullptr) {
        engine::log("updatePlayerInfo: info is nil");
        return;
    }
    objName_ = info->name;
    unionName_ = info->unionName;
    level_ = info->level;
    // The names must be stored first, because the labels are built from them.
    initDefaultData();
    Icon icon;
    const int code = MonsterItemDataMgr::instance().getIconBy(info->characterId, info->gender, kEquipParts,
                                                              info->equipQuality, icon);
    // If no icon is found, the new names and level stay and the body keeps its previous look.
    if (code != MonsterItemDataMgr::RESULT_OK) return;
    if (auto* body = engine::cast<ModelSprite>(sprite_.get())) body->updateSprite(icon);
    engine::logDebug("刷新别人信息 = %d, playerName = %s sex=%d,weapon=%d,helmet=%d,armor=%d", code, objName_.c_str(),
                     info->gender, icon.weapon1, icon.helmet, icon.armor);
}

void VillagePlayer::initPlayerProperty(PlayerInfo* info) {
    if (info == nullptr) return;
    level_ = info->level;
    teamExp_ = info->exp;
    nextLevelExp_ = info->nextLevelReqExp;
}

void VillagePlayer::initDefaultData() {
    initNameString();
    initUnionNameString();
    // The shadow is loaded once, whereas the labels are rebuilt on each call because their texts
    // may have changed.
    if (!shadowTex_) shadowTex_ = loadShadow();
}

// The old label is taken off its parent first, or its text would stay on screen beside the new
// one. The new label is not attached to any node here.
void VillagePlayer::replaceLabel(engine::Ref<engine::Label>& label, const std::string& text) {
    if (label && label->getParent() != nullptr) {
        engine::logDebug("mNameTexture->removeFromParent");
        label->removeFromParent();
    }
    label = ViewHelper::createLabelTTF(text, kLabelFontSize, {kLabelWidth, kLabelHeight});
}

void VillagePlayer::initNameString() {
    replaceLabel(nameTexture_, objName_);
    engine::logDebug("initNameString:%s", objName_.c_str());
}

void VillagePlayer::initUnionNameString() {
    if (unionNameTexture_ && unionNameTexture_->getParent() != nullptr) unionNameTexture_->removeFromParent();
    // Clearing first means that a player whose union name is now empty ends up with no union
    // label.
    unionNameTexture_.reset();
    if (!unionName_.empty()) replaceLabel(unionNameTexture_, unionName_);
    engine::logDebug("initUnionNameString:%s", unionName_.c_str());
}

// Puts the player at the NPC that matches how the village was entered: 1 gives the general map
// NPC, 2 the elite map NPC and anything else the born point. The NPC's grid place is converted to
// map coordinates.
void VillagePlayer::resetPosition() {
    Village* village = Village::instance();
    const int enter = village->getEnterType();
    const int type = enter == 1 ? NPC_TYPE_GENERAL_MAP : enter == 2 ? NPC_TYPE_ELITE_MAP : NPC_TYPE_BORN_POINT;
    NpcInfo* npc = NpcMgr::instance()->getAnyNpcByType(type);
    if (npc == nullptr) {
        engine::log("resetPosition error!");
        return;
    }
    const engine::Point p =
        village->tileToMapPoint({static_cast<float>(npc->getGx()), static_cast<float>(npc->getGy())});
    setPosition(p);
    engine::logDebug("resetPosition type=%d %f,%f", type, static_cast<double>(p.x), static_cast<double>(p.y));
    // Cleared only after a successful placement, so when no NPC is found the enter type is still
    // there for another call.
    village->setEnterType(0);
}

// --- walking --------------------------------------------------------------------------------------------------------

void VillagePlayer::setMovingTarget(const engine::Point& target) {
    if (delegate_ == nullptr) {
        engine::log("mDelegate is nil.");
        return;
    }
    moveStart_ = position_;
    movingTarget_ = target;
    isStopped_ = false;
    // The walk animation is required, not just decoration: doMoveTo does nothing while the sprite
    // shows another one.
    changeAni(kAniWalk);
    changeState(kStateWalk);
    const double dx = target.x - position_.x;
    const double dy = target.y - position_.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    engine::Point v{0, 0};
    // Scales the direction to length 1 before applying the speed. From (0,0) to (30,40) the length
    // is 50, giving 0.6 and 0.8 of kWalkSpeed. A target at the current spot keeps the velocity at
    // zero and avoids a division by zero.
    if (len > 0) v = {static_cast<float>(dx / len * kWalkSpeed), static_cast<float>(dy / len * kWalkSpeed)};
    if (isInWorldMap_) v = {v.x * kWorldMapSpeedFactor, v.y * kWorldMapSpeedFactor};
    velocity_ = v;
    // An equal x counts as left, so the direction has a value even for a purely vertical walk.
    setDir(target.x > position_.x ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
    const float rise = target.y - position_.y;
    // Map y grows downwards, hence a positive difference means down. Differences within 1 count as
    // level, and shouldStopMoving then looks at x alone: a target y of 100.5 from 100 is level.
    moveDirY_ = rise > 1.0f ? kMoveDown : rise < -1.0f ? kMoveUp : kMoveLevel;
}

// Leaves velocity_ as it is; setMovingTarget overwrites it before the next walk.
void VillagePlayer::playerStand() {
    isStopped_ = true;
    changeAni(kAniStand);
    changeState(kStateStand);
}

void VillagePlayer::doMoveTo(float dt) {
    if (!sprite_ || sprite_->getCurrentAnimationID() != kAniWalk) return;
    // Arrival is tested before stepping and the position is not snapped to the target. With steps
    // of 10 and a target x of 100, a player walking right from 95 moves to 105 and stops there on
    // the next frame.
    if (shouldStopMoving()) {
        playerStand();
        if (roleType_ == kRoleOwnPlayer) engine::NotificationCenter::instance().post(kReachTarget, this);
        return;
    }
    const engine::Point next{position_.x + velocity_.x * dt, position_.y + velocity_.y * dt};
    if (delegate_ != nullptr) {
        const engine::Point tile = delegate_->mapToTilePoint(next);
        // The next tile is tested before the move is made, so the player never enters a blocked
        // one. Fractions are cut off: tile 3.7, 5.2 is checked as 3, 5.
        if (delegate_->canCrossWith(static_cast<int>(tile.x), static_cast<int>(tile.y))) {
            setPosition(next);
            Village::instance()->sortAllModel();
            return;
        }
    }
    // A blocked tile ends the walk where the player stands, without an arrival.
    playerStand();
}

bool VillagePlayer::shouldStopMoving() {
    Village* village = Village::instance();
    VillageRole* target = village->getFindRoadNpc();
    const bool bossTarget = target != nullptr && (target == static_cast<VillageRole*>(village->getWorldBoss()) ||
                                                  target == static_cast<VillageRole*>(village->getSingleBoss()));
    // For an ordinary NPC, touching its box is enough to arrive. For either boss that shortcut is
    // ignored and the player walks on to the target point.
    if (isBoundingBoxCollide() && !bossTarget) return true;
    const float x = position_.x, y = position_.y;
    const float tx = movingTarget_.x, ty = movingTarget_.y;
    if (dir_ != OBJ_DIR_LEFT && dir_ != OBJ_DIR_RIGHT) return false;
    // Being past the target counts as reached, since a step seldom lands exactly on it. Going
    // right and up from (100,100) to (200,80), the walk ends once x is at least 200 and y at most
    // 80.
    const bool reachedX = dir_ == OBJ_DIR_LEFT ? x <= tx : x >= tx;
    switch (moveDirY_) {
        case kMoveLevel:
            return reachedX;
        case kMoveUp:
            return reachedX && y <= ty;
        case kMoveDown:
            return reachedX && y >= ty;
        default:
            return false;
    }
}

bool VillagePlayer::isBoundingBoxCollide() {
    VillageRole* npc = Village::instance()->getFindRoadNpc();
    if (npc == nullptr) return false;
    const float x = position_.x, tx = movingTarget_.x;
    // With an NPC being sought, reaching the target's x already counts as contact, whatever the y.
    if (dir_ == OBJ_DIR_LEFT && x <= tx) return true;
    if (dir_ == OBJ_DIR_RIGHT && x >= tx) return true;
    engine::Rect mine, theirs;
    getModelBoundingBox(mine);
    npc->getModelBoundingBox(theirs);
    // Halving the NPC's box height makes the player come closer vertically before the boxes meet.
    // Edges that just touch count as an overlap.
    theirs.size.height *= 0.5f;
    return mine.minX() <= theirs.maxX() && mine.maxX() >= theirs.minX() && mine.minY() <= theirs.maxY() &&
           mine.maxY() >= theirs.minY();
}

// The simple walk steps without tile checks or re-sorting the models, and posts its own arrival
// notification.
void VillagePlayer::doMoveToOld(float dt) {
    if (shouldStopMovingInWorldMap()) {
        isStopped_ = true;
        changeAni(kAniStand);
        changeState(kStateStand);
        if (roleType_ == kRoleOwnPlayer) engine::NotificationCenter::instance().post(kReachTargetInWorldMap, this);
        return;
    }
    setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
}

// Arrival means being inside a square around the target or having gone past it in x. With a radius
// of 5 and a target x of 100, walking left ends between 95 and 105 if y fits as well, or below 95
// whatever y is.
bool VillagePlayer::shouldStopMovingInWorldMap() const {
    const double x = position_.x, y = position_.y;
    const double tx = movingTarget_.x, ty = movingTarget_.y;
    const double r = kWorldMapArrival;
    if (x >= tx - r && x <= tx + r && y >= ty - r && y <= ty + r) return true;
    if (dir_ == OBJ_DIR_LEFT) return x < tx - r;
    return x > tx + r;
}

void VillagePlayer::doStand(float /*dt*/) {
    // Applied only on a mismatch, so the stand animation does not restart on each frame.
    if (curAniId_ != kAniStand) changeAni(kAniStand);
}

void VillagePlayer::doWin(float /*dt*/) {
    if (!sprite_) return;
    if (sprite_->getCurrentAnimationID() != kAniWin) {
        changeAni(kAniWin);
        // Returns at once so that the frame test below only ever sees frames of the win animation.
        return;
    }
    const int frame = sprite_->getCurrentFrameIndex();
    // The last frame ends the win state: with 8 frames that is index 7. The index must also be at
    // least kWinLastFrameAtLeast.
    if (frame >= kWinLastFrameAtLeast && frame == sprite_->getCurrentFrameCount() - 1) {
        changeState(kStateStand);
        changeAni(kAniStand);
    }
}

void VillagePlayer::updateState(float dt) {
    switch (state_) {
        case kStateStand:
            doStand(dt);
            break;
        case kStateDead:
            if (sprite_ && sprite_->getCurrentAnimationID() != kAniDead) changeAni(kAniDead);
            break;
        case kStateWalk:
            if (simpleWalking_)
                doMoveToOld(dt);
            else
                doMoveTo(dt);
            break;
        case kStateWin:
            doWin(dt);
            break;
        default:
            engine::log("model update, unknown state = %d", state_);
    }
}

void VillagePlayer::update(float dt) {
    // The state goes first, so an animation chosen in this frame is already the one the sprite
    // advances.
    updateState(dt);
    if (sprite_) sprite_->update(dt);
    updatePlayerEffect(dt);
}

void VillagePlayer::setPosition(float x, float y) {
    VillageRole::setPosition(x, y);
    // tilePos_ is worked out from position_, so the base class must store the new position first.
    // Moving the player by writing position_ directly would leave the tile behind.
    if (delegate_ != nullptr) tilePos_ = delegate_->mapToTilePoint(position_);
}

void VillagePlayer::stopAutoFindRoad() {
    isMovingToNpc_ = false;
    isAutoFindRoad_ = false;
    targetVillage_ = 0;
    originalVilage_ = 0;
    targetNpc_ = 0;
    targetCopyType_ = 0;
    // Only the state changes here; the next update runs doStand, which switches the animation. No
    // arrival is posted, as the walk was called off.
    changeState(kStateStand);
    velocity_ = {0, 0};
    findRoadState_ = kFindRoadNone;
}

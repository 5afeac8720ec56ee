/*
 * Runs a town NPC: links it to the missions and union building that concern it, drives its idle
 * and facing animations, and draws its stacked labels and overhead sign. initNpcData has to come
 * first, because it sets the type and the mission list that the other methods read. Mission
 * queries then refresh the list against the team leader, which also picks the sign. Each frame,
 * update advances the countdown, state and sprites, and draw places the labels for the current
 * camera. A building's countdown reaching zero raises its level here and rebuilds the level label.
 */
#include "town/VillageNpc.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "player/union/UnionCityData.h"
#include "player/union/UnionMgr.h"
#include "story/DialogInfo.h"
#include "story/DialogMgr.h"
#include "text/Label.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr int kLabelFontSize = 2;
constexpr float kLabelWidth = 200, kLabelHeight = 30;
constexpr float kStrokeWidth = 2;
constexpr engine::Color3B kLabelFill{5, 248, 11};
constexpr engine::Color3B kLabelStroke{15, 59, 5};
constexpr engine::Color3B kCountdownFill{255, 0, 0};
// Labels stack upwards from this far above the feet, each a gap above the one under it.
constexpr float kLabelBase = 120;
constexpr float kLabelGap = 3;
// Marks a name height not yet measured; draw replaces it once a sprite exists to measure.
constexpr float kUnsetNameHeight = -1;

engine::Ref<engine::Label> makeLabel(const std::string& text, const engine::Color3B& fill) {
    engine::Ref<engine::Label> label = ViewHelper::createLabelTTF(text, kLabelFontSize, {kLabelWidth, kLabelHeight});
    if (!label) return nullptr;
    // With a centred anchor, the positions set in placeLabel are label centres, not corners.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setVerticalAlignment(engine::TextVAlignment::Center);
    label->setColor(fill);
    label->enableStroke(kLabelStroke, kStrokeWidth);
    return label;
}

// Detaches the label before releasing it, since letting go of this reference does not take it off
// the parent node. An empty reference is accepted, so callers need no check.
void dropLabel(engine::Ref<engine::Label>& label) {
    if (label) label->removeFromParent();
    label.reset();
}

// Decides both who casts a shadow and who may turn to the leader, because changeNpcState asks
// shouldDrawShadow. Adding a type here switches on both.
bool reactsToLeader(int type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 7:
        case 8:
        case 14:
        case 15:
        case 16:
            return true;
        default:
            return false;
    }
}
}  // namespace

VillageNpc::VillageNpc() {
    roleType_ = kRoleNpc;
    active_ = true;
    nameHeight_ = kUnsetNameHeight;
}

VillageNpc::~VillageNpc() {
    if (nameTexture_) nameTexture_->removeFromParent();
    if (levelTexture_) levelTexture_->removeFromParent();
    if (cdTimeTexture_) cdTimeTexture_->removeFromParent();
}

// Passing null drops the building; updateTimeString and initLevelString then return early.
void VillageNpc::setBuilding(UnionBuilding* building) {
    if (building != building_.get()) building_ = building;
}

// Rebuilds the mission list from scratch, so a repeated call adds no duplicates. An id without an
// NpcInfo keeps the type and name it already had. The type and building must be set before the
// init calls at the end, which choose what to create from them.
void VillageNpc::initNpcData() {
    NpcInfo* info = NpcMgr::instance()->getNpcInfo(npcId_);
    if (info != nullptr) {
        npcType_ = info->getType();
        objName_ = info->getName();
    }
    missionStatus_.clear();
    for (const auto& mission : MissionMgr::instance()->getAllMission()) {
        if (!mission) {
            engine::log("not MissionData object.....");
            continue;
        }
        // An NPC keeps a mission if it is at either end, giving it or receiving the hand-in. One
        // that does both still gets a single entry.
        if (mission->receiveNpc != npcId_ && mission->arriveNpc != npcId_) continue;
        auto status = engine::make<MissionStatus>();
        status->missionId = mission->id;
        // Entries start as not offered and stay so until refreshNpcMissionStatusBy compares them
        // with a leader.
        status->status = kNotOffered;
        status->targetNum = 0;
        missionStatus_.push_back(status);
    }
    if (npcType_ == NPC_TYPE_UNION_BUILDING && info != nullptr) {
        // Without the union's city data the building stays unknown and no level is shown.
        if (UnionCityData* city = UnionMgr::instance()->getCurUnionData()) {
            // The building is found by the NPC's info value, used here as the building type. When
            // the city has none, a blank one of that type is registered, so later lookups can find
            // it.
            UnionBuilding* building = city->getBuildingData(info->getValue());
            if (building == nullptr) {
                auto made = engine::make<UnionBuilding>();
                made->type = info->getValue();
                city->addBuildingData(made);
                // The made reference ends with this block, so the raw pointer relies on the city
                // holding its own reference until setBuilding takes one.
                building = made.get();
            }
            setBuilding(building);
        }
    }
    initShadow();
    initNameTexture();
    initLevelString();
    initSprite();
}

// Turns the leader's mission statuses into this NPC's view of them, then updates the sign and the
// sorted list. A null leader, or a mission the leader has no status for, leaves the entry not
// offered and out of validMissions_.
void VillageNpc::refreshNpcMissionStatusBy(VillagePlayer* leader) {
    validMissions_.clear();
    for (const auto& entry : missionStatus_) {
        const MissionData* mission = MissionMgr::instance()->getMissionData(entry->missionId);
        const MissionStatus* known = leader != nullptr ? leader->getMissionStatus(entry->missionId) : nullptr;
        if (known == nullptr || mission == nullptr) {
            entry->status = kNotOffered;
            entry->targetNum = 0;
            continue;
        }
        // The entry is listed before its side is worked out, so validMissions_ can also hold
        // missions whose status ends as kNotOffered.
        validMissions_.push_back(entry);
        entry->targetNum = known->targetNum;
        const int s = known->status;
        const bool giver = mission->receiveNpc == npcId_;
        int side = kNotOffered;
        // When one NPC both gives and takes back a mission, the leader's status applies unchanged.
        // Otherwise it is split: with giver 5 and receiver 9, kCanReceive shows only at 5, while
        // kInProgress and kReadyToHandIn show only at 9, the other NPC getting kNotOffered.
        if (mission->arriveNpc == mission->receiveNpc)
            side = s;
        else if (s == kCanReceive)
            side = giver ? kCanReceive : kNotOffered;
        else if (s == kInProgress || s == kReadyToHandIn)
            side = giver ? kNotOffered : s;
        entry->status = side;
        entry->primary = mission->primary;
    }
    if (symbolSpr_) {
        // Only one sign fits, so a hand-in beats an offer, and an offer beats a mission in
        // progress. Sign ids differ from status values: kReadyToHandIn is 2 but plays sign 1, and
        // kCanReceive is 0 but plays sign 2.
        const int ani = hasStatus(kReadyToHandIn) ? kSignDone
                        : hasStatus(kCanReceive)  ? kSignReceive
                        : hasStatus(kInProgress)  ? kSignInProgress
                                                  : -1;
        if (ani >= 0)
            symbolSpr_->setCurrentAnimation(ani, true, Sprite::kNoFollowUp);
        else
            symbolSpr_->setState(Sprite::State::kStopped);
    }
    // Has to come last, because sortMission copies the entries and would otherwise copy stale
    // sides.
    sortMission();
}

// The returned reference is to validMissions_, which each refresh clears and refills. Take a copy
// before looping over it with calls such as getMissionDesc or getDialogTo, since those refresh too
// and would invalidate the iteration.
const std::vector<engine::Ref<MissionStatus>>& VillageNpc::getNpcRelatingMission() {
    refreshNpcMissionStatusBy(Village::instance()->getTeamLeader());
    return validMissions_;
}

bool VillageNpc::hasMission() { return !getNpcRelatingMission().empty(); }

MissionStatus* VillageNpc::findStatus(int missionId) const {
    for (const auto& entry : missionStatus_)
        if (entry->missionId == missionId) return entry.get();
    return nullptr;
}

// Reads the sides left by the last refresh and does not refresh itself, so the isExist checks are
// only as current as that call.
bool VillageNpc::hasStatus(int status) const {
    return std::any_of(missionStatus_.begin(), missionStatus_.end(),
                       [status](const auto& e) { return e->status == status; });
}

// Answers null when this NPC has no part in the mission at its present stage, so the dialog and
// text methods need no such check of their own.
engine::Ref<MissionData> VillageNpc::getNpcRelatingMisson(int missionId) {
    refreshNpcMissionStatusBy(Village::instance()->getTeamLeader());
    const MissionStatus* entry = findStatus(missionId);
    if (entry == nullptr || entry->status == kNotOffered || entry->status == kNeverOffered) return nullptr;
    const MissionData* mission = MissionMgr::instance()->getMissionData(missionId);
    if (mission == nullptr) return nullptr;
    // The status and target count are written into a copy, which keeps this NPC's view out of the
    // mission data that MissionMgr hands out.
    auto copy = engine::make<MissionData>();
    copy->copyFrom(*mission);
    copy->status = entry->status;
    copy->targetNum = entry->targetNum;
    return copy;
}

// The leader argument is ignored: statuses come from the village's team leader through
// getNpcRelatingMisson. An empty list means there is nothing to say about this mission.
std::vector<engine::Ref<DialogInfo>> VillageNpc::getDialogTo(VillagePlayer* /*leader*/, int missionId) {
    engine::Ref<MissionData> mission = getNpcRelatingMisson(missionId);
    if (!mission) return {};
    int dialog = 0;
    switch (mission->status) {
        case kCanReceive:
            dialog = mission->descReady;
            break;
        case kInProgress:
            dialog = mission->descUndone;
            break;
        case kReadyToHandIn:
            dialog = mission->descComplete;
            break;
        default:
            return {};
    }
    return getStoryDialog(dialog);
}

std::string VillageNpc::getMissionDesc(int missionId) {
    engine::Ref<MissionData> mission = getNpcRelatingMisson(missionId);
    if (!mission) return {};
    return "[" + mission->getMissionTypeStr() + "]" + mission->name;
}

std::string VillageNpc::getMissionDescSuffix(int missionId) {
    engine::Ref<MissionData> mission = getNpcRelatingMisson(missionId);
    if (!mission) return {};
    Language* language = Language::instance();
    switch (mission->status) {
        case kCanReceive: {
            const VillagePlayer* leader = Village::instance()->getTeamLeader();
            // Without a leader the level counts as 0 in the check that chooses between the plain
            // text and the one naming the mission's level.
            const int level = leader != nullptr ? leader->getLevel() : 0;
            if (MissionMgr::instance()->canReceiveMission(missionId, level))
                return language->getText("VILLAGE_INFO_2", "");
            return TextFormat::format(language->getText("VILLAGE_INFO_1", ""),
                                      {static_cast<long long>(mission->level)});
        }
        case kInProgress:
            return language->getText("VILLAGE_INFO_3", "");
        case kReadyToHandIn:
            return language->getText("VILLAGE_INFO_4", "");
        default:
            return language->getText("VILLAGE_INFO_5", "");
    }
}

std::vector<engine::Ref<DialogInfo>> VillageNpc::getStoryDialog(int dialogId) const {
    // An unknown dialog id gives an empty chain rather than an error.
    return DialogMgr::instance()->getDialogs(dialogId).value_or(DialogMgr::Chain{});
}

std::string VillageNpc::getNormalDialog() const {
    const NpcInfo* info = NpcMgr::instance()->getNpcInfo(npcId_);
    return info != nullptr ? info->getChat() : std::string();
}

bool VillageNpc::isBornPoint() const { return npcType_ == NPC_TYPE_BORN_POINT; }
bool VillageNpc::shouldDrawNameTexture() const { return npcType_ != NPC_TYPE_BORN_POINT; }
bool VillageNpc::shouldDrawTimeString() const { return npcType_ == NPC_TYPE_UNION_BUILDING; }

// Looks the type up by id instead of using npcType_, so the answer does not depend on initNpcData
// having run. Ids below 1 and unknown ids get no shadow.
bool VillageNpc::shouldDrawShadow() const {
    if (npcId_ < 1) return false;
    const NpcInfo* info = NpcMgr::instance()->getNpcInfo(npcId_);
    return info != nullptr && reactsToLeader(info->getType());
}

// --- state ----------------------------------------------------------------------------------------------------------

void VillageNpc::changeNpcState(int state) {
    if (state != kStateIdle && state != kStateFacing) {
        engine::log("invalid npc state =%d", state);
        return;
    }
    // Re-entering the current state does nothing, so the talk animation and talkTime_ restart only
    // on a real change from idle to facing.
    if (state == npcState_ || !shouldDrawShadow()) return;
    npcState_ = state;
    if (state == kStateFacing) {
        changenpcAni(kAniTalk);
        talkTime_ = kTalkSeconds;
    }
}

void VillageNpc::changenpcAni(int id) {
    if (!sprite_) return;
    if (!sprite_->isAnimationIDExist(id)) {
        engine::log("invalid ani %d", id);
        return;
    }
    // A running talk animation is never cut short from here; it plays once and falls back to
    // standing by itself. doStand sets the sprite directly and does interrupt it.
    if (sprite_->getCurrentAnimationID() == kAniTalk) return;
    if (id == kAniStand)
        sprite_->setCurrentAnimation(kAniStand, true, Sprite::kNoFollowUp);
    else if (id == kAniTalk)
        sprite_->setCurrentAnimation(kAniTalk, false, kAniStand);
}

void VillageNpc::doStand(float /*dt*/) {
    if (sprite_ && sprite_->getCurrentAnimationID() != kAniStand)
        sprite_->setCurrentAnimation(kAniStand, true, Sprite::kNoFollowUp);
}

void VillageNpc::doFace(float dt) {
    faceTime_ += dt;
    if (faceTime_ <= kFaceSeconds) return;
    if (sprite_) sprite_->setCurrentAnimation(kAniTalk, false, kAniStand);
    faceTime_ = 0;
}

void VillageNpc::updateState(float dt) {
    switch (npcState_) {
        case kStateIdle:
            doStand(dt);
            break;
        case kStateFacing:
            doFace(dt);
            break;
        default:
            engine::log("villagenpc update, unknown state = %d", npcState_);
    }
}

void VillageNpc::update(float dt) {
    // The last step can take talkTime_ slightly below zero, where it stays, so test it with > 0
    // and not against 0.
    if (talkTime_ > 0) talkTime_ -= dt;
    updateTimeString();
    // A born point has no state or sprite to advance, but its timers above still run.
    if (isBornPoint()) return;
    updateState(dt);
    if (sprite_) sprite_->update(dt);
    if (symbolSpr_) symbolSpr_->update(dt);
}

// --- drawing --------------------------------------------------------------------------------------------------------

float VillageNpc::placeLabel(engine::Label* label, float x, float y) {
    // A missing label takes no height, yet the caller still adds its gap. Starting at y 100 with
    // labels 30 high, all three land at 130, 163 and 196; the name alone lands at 136.
    if (!label) return y;
    const float height = label->getContentSize().height;
    label->setPosition(x, y + height);
    if (label->getParent() == nullptr && parentNode_ != nullptr) parentNode_->addChild(label);
    return y + height;
}

void VillageNpc::updateFlagPosition(float /*dt*/) {
    const Camera& camera = Camera::instance();
    // Map y grows downwards, so subtracting the base moves the labels up: feet at 500 give a start
    // at 380 before conversion. The camera offset is then taken off, which is why this runs on
    // each draw.
    engine::Point p = camera.toDraw({position_.x, position_.y - kLabelBase});
    p.x -= camera.getX();
    p.y -= camera.getY();
    p.y = placeLabel(cdTimeTexture_.get(), p.x, p.y) + kLabelGap;
    p.y = placeLabel(levelTexture_.get(), p.x, p.y) + kLabelGap;
    placeLabel(nameTexture_.get(), p.x, p.y);
    if (symbolSpr_) symbolSpr_->setPosition(position_);
}

void VillageNpc::draw() {
    VillageRole::draw();
    if (sprite_) {
        sprite_->drawSprite();
        // Measured once, on the first draw that has a sprite.
        if (nameHeight_ == kUnsetNameHeight)
            nameHeight_ = kNameHeightFactor * static_cast<float>(sprite_->getSpriteMaxHeight());
    }
    updateFlagPosition(0);
    // The sign is drawn after the body so that it lies on top, and a stopped sign is not drawn at
    // all.
    if (symbolSpr_ && symbolSpr_->getState() != Sprite::State::kStopped) symbolSpr_->drawSprite();
}

void VillageNpc::initNameTexture() {
    if (isBornPoint()) return;
    dropLabel(nameTexture_);
    nameTexture_ = makeLabel(objName_, kLabelFill);
    engine::logDebug("initNameTexture = %s", objName_.c_str());
}

void VillageNpc::initLevelString() {
    if (npcType_ != NPC_TYPE_UNION_BUILDING) return;
    // The old label goes before the building check, so an NPC that lost its building does not keep
    // showing a level.
    dropLabel(levelTexture_);
    // A building NPC outside a union city has no building and so no level.
    if (!building_) return;
    levelTexture_ = makeLabel("LV" + std::to_string(building_->level), kLabelFill);
}

void VillageNpc::initCDTimeString() {
    dropLabel(cdTimeTexture_);
    // Takes its text from showCdTime_, which must be set before this is called.
    cdTimeTexture_ = makeLabel(GameCommon::getTimeTextWithoutSuffix(showCdTime_), kCountdownFill);
}

void VillageNpc::updateTimeString() {
    if (!building_) return;
    const long long cd = building_->cdTime;
    if (cd > 0) {
        // The label is touched only when the number of seconds changes, not on each frame.
        if (cd == showCdTime_) return;
        showCdTime_ = static_cast<int>(cd);
        if (!cdTimeTexture_)
            initCDTimeString();
        else
            cdTimeTexture_->setString(GameCommon::getTimeTextWithoutSuffix(showCdTime_));
        return;
    }
    dropLabel(cdTimeTexture_);
    // showCdTime_ also records that a countdown was running. Going from 1 to 0 gets past this line
    // and raises the level once; the next frame finds 0 and returns, as does a building that never
    // had a countdown.
    if (showCdTime_ == 0) return;
    // The upgrade is finished here as soon as the countdown ends; the server's next reply agrees.
    showCdTime_ = 0;
    ++building_->level;
    initLevelString();
}

void VillageNpc::initShadow() {
    if (shouldDrawShadow()) shadowTex_ = loadShadow();
}

void VillageNpc::initSprite() {
    symbolSpr_ = Sprite::createWithFile("symbols.spr");
    // The sign stays hidden until a mission refresh finds something to show.
    if (symbolSpr_) symbolSpr_->setState(Sprite::State::kStopped);
}

void VillageNpc::setModelAniID(int id) {
    const std::string file = "npc_" + std::to_string(id) + ".spr";
    // A failed load leaves no sprite, and the methods that use it test for that. Id 12 loads
    // npc_12.spr.
    sprite_ = Sprite::createWithFile(file);
    curAniId_ = -1;
    if (!sprite_) {
        engine::log("setModelAniID error, spr is nil, aniID=%d", id);
        return;
    }
    // The new sprite knows nothing of earlier setPosition calls, so it is given the current place
    // here.
    sprite_->setPosition(position_);
    engine::logDebug("setModelAniID # sprite=%s name=%s", file.c_str(), objName_.c_str());
}

void VillageNpc::setPosition(float x, float y) {
    GameObj::setPosition(x, y);
    if (sprite_) sprite_->setPosition(x, y);
}

void VillageNpc::setDir(int dir) {
    GameObj::setDir(dir);
    if (!sprite_) {
        engine::log("setDir, sprite is NULL");
        return;
    }
    sprite_->setFlipX(dir == OBJ_DIR_LEFT);
}

AABBox2 VillageNpc::getModelStaticBoundingBox() {
    AABBox2 box = VillageRole::getModelStaticBoundingBox();
    // Smaller y is higher on the map, so lowering minY by kSignReach extends the box upwards: a
    // top edge at 300 becomes 200.
    if (symbolSpr_ && symbolSpr_->getState() == Sprite::State::kPlaying) box.minY -= kSignReach;
    return box;
}

void VillageNpc::sortMission() {
    std::vector<engine::Ref<MissionStatus>> sorted = validMissions_;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return *a < *b; });
    validMissions_.clear();
    for (const auto& entry : sorted) {
        // The sorted list holds separate copies, so later changes to missionStatus_ entries reach
        // it only through the next refresh.
        auto copy = engine::make<MissionStatus>();
        copy->copyFrom(*entry);
        validMissions_.push_back(copy);
    }
}

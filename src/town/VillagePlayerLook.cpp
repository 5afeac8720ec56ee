// A town player's effects, head labels and drawing, and the own leader's mission lists.
#include <algorithm>

#include "battle/world/Camera.h"
#include "core/Log.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionStatus.h"
#include "protocol/MissionProto.pb.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

namespace {
constexpr float kStrokeWidth = 2;
// Pulls the name down towards the union name. With a union label 30 high, the name is placed 30 -
// 5 = 25 above it.
constexpr float kUnionLabelOverlap = 5;

// Returns null when the file cannot be loaded. With playing false the sprite is put into the
// stopped state, which keeps it out of updating and drawing until playOnce() starts it.
engine::Ref<Sprite> makeEffect(const char* file, bool playing) {
    engine::Ref<Sprite> effect = Sprite::createWithFile(file);
    if (!effect) return nullptr;
    effect->setScale(1, 1);
    if (!playing) effect->setState(Sprite::State::kStopped);
    return effect;
}

bool isPlaying(const Sprite* sprite) { return sprite != nullptr && sprite->getState() == Sprite::State::kPlaying; }

// Starts the animation already selected, this time without looping. A null sprite is ignored, so
// the play methods may be called before initPlayerEffect().
void playOnce(Sprite* sprite) {
    if (sprite != nullptr) sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
}

// Orders by the entries' own operator<, not by pointer value. The list is then refilled with fresh
// copies, so a pointer taken before the sort no longer refers to an entry of the list. std::sort
// is not stable: entries that compare equal may change places.
template <class T>
void sortByOrder(std::vector<engine::Ref<T>>& list) {
    std::vector<engine::Ref<T>> sorted = list;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return *a < *b; });
    list.clear();
    for (const auto& item : sorted) {
        auto copy = engine::make<T>();
        copy->copyFrom(*item);
        list.push_back(copy);
    }
}

// Scans from the front, so with duplicate ids the first entry wins. An unknown id gives null.
template <class T>
T* findMission(const std::vector<engine::Ref<T>>& list, int id) {
    for (const auto& item : list)
        if (item->id == id) return item.get();
    return nullptr;
}
}  // namespace

void VillagePlayer::initPlayerEffect() {
    // Level-up and revive wait in the stopped state until they are triggered, while the two signs
    // below run from the start.
    levelUpSpr_ = makeEffect("att_6493.spr", false);
    reviveSpr_ = makeEffect("att_1003.spr", false);
    signSpr1_ = makeEffect("eff_32027.spr", true);
    signSpr2_ = makeEffect("eff_32028.spr", true);
    drawSign_ = true;
}

void VillagePlayer::playLevelUpSpr() { playOnce(levelUpSpr_.get()); }

void VillagePlayer::playReviveSpr() {
    engine::logDebug("playReviveSpr!!!!!!");
    playOnce(reviveSpr_.get());
}

void VillagePlayer::updatePlayerEffect(float dt) {
    // isPlaying() also filters out null, so effects that failed to load need no test of their own
    // here.
    for (Sprite* effect : {levelUpSpr_.get(), reviveSpr_.get(), signSpr1_.get(), signSpr2_.get()})
        if (isPlaying(effect)) effect->update(dt);
}

void VillagePlayer::drawPlayerEffect() {
    for (Sprite* effect : {levelUpSpr_.get(), reviveSpr_.get()}) {
        if (!isPlaying(effect)) continue;
        // The position is set again on every draw so that a running effect follows the player
        // while it walks.
        effect->setPosition(position_);
        effect->drawSprite();
    }
}

void VillagePlayer::drawSignSprite1() {
    if (!isPlaying(signSpr1_.get())) return;
    // With y pointing down, adding moves the sign below the feet and subtracting moves it above
    // the head. For y 500 and a name height of 120 the world map gives 620, and the town gives 500
    // - (120 + 70) = 310.
    const float y = isInWorldMap_ ? position_.y + nameHeight_ : position_.y - (nameHeight_ + kSignAboveName);
    signSpr1_->setPosition(position_.x, y);
    signSpr1_->drawSprite();
}

void VillagePlayer::drawSignSprite2() {
    if (!isPlaying(signSpr2_.get())) return;
    signSpr2_->setPosition(position_);
    signSpr2_->drawSprite();
}

void VillagePlayer::placeLabel(engine::Label* label, float x, float y, int colorKind) {
    const Camera& camera = Camera::instance();
    const engine::Point at = camera.toDraw({x, y});
    label->setPosition(at.x - camera.getX(), at.y - camera.getY());
    // The move above happens on every call, but colour, outline and attaching happen once, when
    // the label has no parent yet. A later change of sex therefore does not recolour an attached
    // label. Without a parent node the label stays unattached and the next draw tries again.
    if (label->getParent() != nullptr || parentNode_ == nullptr) return;
    label->setColor(getTextColor(colorKind, false, sex_));
    label->enableStroke(getTextColor(colorKind, true, sex_), kStrokeWidth);
    parentNode_->addChild(label);
}

void VillagePlayer::drawRoleNameAboveHead() {
    if (isInWorldMap_) return;
    // Labels are built on demand, here and for the name below, as soon as there is text but no
    // label.
    if (!unionNameTexture_ && !unionName_.empty()) {
        engine::logDebug("re-init union name = %s", unionName_.c_str());
        initUnionNameString();
    }
    if (!nameTexture_ && !objName_.empty()) {
        engine::logDebug("re-init player name = %s", objName_.c_str());
        initNameString();
    }
    // Worked out while it is still 0 and then kept: a sprite with a minimum height of 100 gives
    // 120. Swapping the sprite later does not change it here.
    if (nameHeight_ == 0 && sprite_)
        nameHeight_ = kNameHeightFactor * static_cast<float>(sprite_->getSpriteMinHeight());
    // The lowest label sits this far above the feet. For y 500 and a name height of 120 that is
    // 500 - 120 - 20 = 360.
    float y = position_.y - nameHeight_ - kNameGap;
    const float x = position_.x;
    if (unionNameTexture_) {
        placeLabel(unionNameTexture_.get(), x, y, kColorUnionName);
        // The name goes above the union name. Without a union label y stays put, and the name
        // takes the lower place.
        y -= unionNameTexture_->getContentSize().height - kUnionLabelOverlap;
    }
    if (!nameTexture_) {
        engine::logDebug("$$$$$玩家 %d 没有名字", objId_);
        return;
    }
    placeLabel(nameTexture_.get(), x, y, roleType_ == kRoleOwnPlayer ? kColorOwnName : kColorOtherName);
}

// The order decides what covers what. The signs come first, then the base class adds the shadow,
// then the running effects, and the body goes last so that it lies on top of them.
void VillagePlayer::draw() {
    if (drawSign_) {
        drawSignSprite1();
        drawSignSprite2();
    }
    VillageRole::draw();
    drawRoleNameAboveHead();
    drawPlayerEffect();
    if (sprite_) sprite_->drawSprite();
}

// --- mission lists --------------------------------------------------------------------------------------------------

void VillagePlayer::refreshAllMissionListWithArray(
    const google::protobuf::RepeatedPtrField<pb::PbMissionStatus>& statuses) {
    allMissionStatus_.clear();
    if (statuses.empty()) engine::logDebug("refreshAllMissionListWithArray: array is nil");
    for (const pb::PbMissionStatus& entry : statuses) {
        auto status = engine::make<MissionStatus>();
        // Entries that fail to parse are left out, so the list can be shorter than the reply.
        if (status->parseFromData(&entry)) allMissionStatus_.push_back(status);
    }
}

void VillagePlayer::refreshReceiveMissionList(const pb::PbMissionList* list) {
    receiveMissions_.clear();
    if (list != nullptr) {
        for (const pb::PbMissionData& entry : list->mission()) {
            auto mission = engine::make<MissionData>();
            if (mission->parseFromData(&entry)) receiveMissions_.push_back(mission);
        }
    }
    sortReceiveMission();
    // A current mission of 1 or more is kept even if the new list does not contain it. Otherwise
    // the first mission in sort order is chosen.
    if (curMissionId_ < 1) resetCurMission();
}

void VillagePlayer::refreshCanReceiveMission(const pb::PbMissionList* list) {
    canReceiveMissions_.clear();
    if (list != nullptr) {
        for (const pb::PbMissionData& entry : list->mission()) {
            auto mission = engine::make<MissionData>();
            if (mission->parseFromData(&entry)) canReceiveMissions_.push_back(mission);
        }
    }
    sortAllCanReceiceMission();
}

void VillagePlayer::sortReceiveMission() { sortByOrder(receiveMissions_); }

void VillagePlayer::sortAllCanReceiceMission() { sortByOrder(canReceiveMissions_); }

bool VillagePlayer::resetCurMission() {
    // Sorting first makes front() the mission that comes first by operator<. The empty test below
    // is needed because front() on an empty vector is undefined.
    sortReceiveMission();
    curMissionId_ = receiveMissions_.empty() ? 0 : receiveMissions_.front()->id;
    return !receiveMissions_.empty();
}

void VillagePlayer::missionDidReceive(int id) {
    Village::instance()->refreshMissionList();
    // Set after the refresh call, so the mission just taken stays the current one whatever the
    // refresh did to the id.
    curMissionId_ = id;
}

void VillagePlayer::missionDidCompleted(int /*id*/) {
    Village::instance()->refreshMissionList();
    // Chooses from the received list as it stands at this moment, without looking at the completed
    // id.
    resetCurMission();
}

MissionStatus* VillagePlayer::getMissionStatus(int id) const {
    // Status entries name their key missionId, so the findMission() helper, which reads id, does
    // not fit here.
    for (const auto& status : allMissionStatus_)
        if (status->missionId == id) return status.get();
    return nullptr;
}

MissionData* VillagePlayer::getCanReceiveMission(int id) const {
    if (canReceiveMissions_.empty()) engine::logDebug("mCanReceiveMisions is nil");
    return findMission(canReceiveMissions_, id);
}

MissionData* VillagePlayer::getReceiveMission(int id) const {
    if (receiveMissions_.empty()) engine::logDebug("mCanReceiveMisions is nil");
    return findMission(receiveMissions_, id);
}

bool VillagePlayer::isMissionCompleted(int id) const {
    const MissionStatus* status = getMissionStatus(id);
    // A mission without a status entry counts as not completed.
    return status != nullptr && status->status == MissionData::kStatusFinished;
}

void VillagePlayer::printAllMissionStatus() const {
    engine::logDebug("missionID    status  targetNum\n");
    for (const auto& s : allMissionStatus_) engine::logDebug("%d     %d    %d", s->missionId, s->status, s->targetNum);
}

void VillagePlayer::printAllReceiveMission() const {
    for (const auto& m : receiveMissions_) engine::logDebug("%d %s pro=%d", m->id, m->name.c_str(), m->primary);
}

void VillagePlayer::printAllCanReceiveMission() const {
    for (const auto& m : canReceiveMissions_) engine::logDebug("%d %s pro=%d", m->id, m->name.c_str(), m->primary);
}

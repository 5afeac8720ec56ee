/*
 * Keeps a town player's walk, look and mission bookkeeping in one object. Many setters just store
 * a value that a later step reads: names and sprites are picked up by draw(), and the auto-walk
 * state is polled by the town scene on its frame update. Mission replies replace whole lists, and
 * the lookups then hand out pointers to the entries of those lists. Labels and effect sprites can
 * be null, so the drawing code tests them before use.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionStatus.h"
#include "town/VillageRole.h"

class BattleMapProtocol;
class PlayerInfo;
class ServerPlayerInfo;

namespace engine {
class Label;
}

namespace com::zelno::veltrane::kr5::protocol {
class PbMissionList;
class PbMissionStatus;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace google::protobuf {
// A declaration is enough here because the template is used just as a reference parameter. The
// protobuf headers stay out of everything that includes this header.
template <typename T>
class RepeatedPtrField;
}

// A player in town, the own leader or another player. It walks to a target point at a fixed speed, stopped by the
// map's crossing table, draws its name and union name above its head and its effects, and for the own leader keeps
// the mission lists and auto-walk targets the town screens use.
class VillagePlayer : public VillageRole {
public:
    enum State { kStateStand = 0, kStateDead = 3, kStateWalk = 6, kStateWin = 10 };
    // Animation ids are numbered apart from the states: winning is state 10 but animation 12, and
    // walking is state 6 but animation 1. A state passed to changeAni() would therefore start a
    // different animation or none.
    enum Ani { kAniStand = 0, kAniWalk = 1, kAniDead = 3, kAniWin = 12 };
    enum FindRoadState { kFindRoadNone = 0, kFindRoadAcrossVillages = 1, kFindRoadInVillage = 2 };
    enum MoveDirY { kMoveLevel = 0, kMoveUp = 1, kMoveDown = 2 };
    // Selects the row for getTextColor(). placeLabel() passes the same kind twice, once for the
    // fill and once for the outline.
    enum TextColorKind { kColorOwnName = 1, kColorUnionName = 2, kColorOtherName = 3 };
    // Combined with the factor below, the world map speed is 300 * 0.5 = 150.
    static constexpr float kWalkSpeed = 300;
    // Half the town speed on the world map.
    static constexpr float kWorldMapSpeedFactor = 0.5f;
    // The world map's arrival square is twice this wide.
    static constexpr float kWorldMapArrival = 40;
    static constexpr float kNameGap = 20;
    // Added to the name height when the sign hangs over the head in town. The world map position
    // does not use it.
    static constexpr float kSignAboveName = 70;
    static constexpr int kLevelUpSound = 1007;
    static constexpr const char* kReachTarget = "KEY_REACH_TARGET";
    static constexpr const char* kReachTargetInWorldMap = "KEY_REACH_TARGET_IN_WORLD_MAP";

    VillagePlayer();
    ~VillagePlayer() override;

    // With stroke set the result is the outline colour, otherwise the fill colour of the same
    // kind.
    static engine::Color3B getTextColor(int kind, bool stroke, int sex);

    void initVillagePlayerSprite(int id, int job, int gender);
    void changeEquip();
    void updatePlayerInfo(ServerPlayerInfo* info);
    void initPlayerProperty(PlayerInfo* info);
    void initDefaultData();
    void initNameString();
    void initUnionNameString();
    void resetPosition();

    // --- walking ------------------------------------------------------------------------------------------------
    void setMovingTarget(const engine::Point& target);
    void doMoveTo(float dt);
    void doMoveToOld(float dt);
    bool shouldStopMoving();
    bool isBoundingBoxCollide();
    bool shouldStopMovingInWorldMap() const;
    void playerStand();
    void doStand(float dt);
    virtual void doWin(float dt);
    void updateState(float dt);
    void update(float dt) override;
    // Stores the state and nothing more: no animation is started and no timer is touched here, so
    // the caller has to do that as well.
    void changeState(int state) {
        if (state != state_) state_ = state;
    }
    // Overriding this overload hides the others of the same name. The using line below brings them
    // back, so calls that pass a Point still compile.
    void setPosition(float x, float y) override;
    using VillageRole::setPosition;

    // --- effects and drawing ------------------------------------------------------------------------------------
    void initPlayerEffect();
    void playLevelUpSpr();
    void playReviveSpr();
    void updatePlayerEffect(float dt);
    void drawPlayerEffect();
    void drawSignSprite1();
    void drawSignSprite2();
    void drawRoleNameAboveHead();
    void draw() override;
    // draw() tests the field itself and not this getter. An override changes what callers are
    // told, not what gets drawn.
    virtual bool getDrawSign() const { return drawSign_; }
    virtual void setDrawSign(bool value) { drawSign_ = value; }

    // --- auto-walk fields ---------------------------------------------------------------------------------------
    void setCurSectionID(int id) {
        curSectionId_ = id;
        // Any id raises the flag, even the starting value -1. Whether a section was asked for is
        // thus kept apart from which one it is.
        isFindSection_ = true;
    }
    int getCurSectionID() const { return curSectionId_; }
    bool isFindSection() const { return isFindSection_; }
    // The id is not checked against the received missions. A value below 1 counts as no choice,
    // and the next refreshReceiveMissionList() then picks one.
    void setCurMission(int id) { curMissionId_ = id; }
    int getCurMissionId() const { return curMissionId_; }
    void setTargetVillage(int id) { targetVillage_ = id; }
    int getTargetVillage() const { return targetVillage_; }
    void setTargetNpc(int id) { targetNpc_ = id; }
    int getTargetNpc() const { return targetNpc_; }
    void setTargetCopyType(int type) { targetCopyType_ = type; }
    int getTargetCopyType() const { return targetCopyType_; }
    void setOriginalVilage(int id) { originalVilage_ = id; }
    int getOriginalVilage() const { return originalVilage_; }
    // Takes effect on the next frame of the town scene, which reads this state in its update and
    // acts on it.
    void changeFindRoadState(int state) { findRoadState_ = state; }
    int getFindRoadState() const { return findRoadState_; }
    int getFindChapterState() const { return findChapterState_; }
    void setFindChapterState(int state) { findChapterState_ = state; }
    // Raises the flag alone. Target village, target NPC and the find-road state have their own
    // setters and must be set separately.
    void startAutoFindRoad() { isAutoFindRoad_ = true; }
    bool isAutoFindRoad() const { return isAutoFindRoad_; }
    void stopAutoFindRoad();
    bool isMovingToNpc() const { return isMovingToNpc_; }
    void setMovingToNpc(bool value) { isMovingToNpc_ = value; }

    // --- mission lists (own leader) -----------------------------------------------------------------------------
    void refreshAllMissionListWithArray(
        const google::protobuf::RepeatedPtrField<com::zelno::veltrane::kr5::protocol::PbMissionStatus>& statuses);
    // A null list is accepted and leaves the player with no missions of that kind. The same holds
    // for refreshCanReceiveMission().
    void refreshReceiveMissionList(const com::zelno::veltrane::kr5::protocol::PbMissionList* list);
    void refreshCanReceiveMission(const com::zelno::veltrane::kr5::protocol::PbMissionList* list);
    void sortReceiveMission();
    void sortAllCanReceiceMission();
    // Returns false when there is no received mission, in which case the current id becomes 0.
    bool resetCurMission();
    void missionDidReceive(int id);
    void missionDidCompleted(int id);
    // The pointer is borrowed from the list and is null for an unknown id. A refresh drops the old
    // entries, and sorting replaces mission entries with copies, so look the mission up again
    // instead of keeping the pointer.
    MissionStatus* getMissionStatus(int id) const;
    MissionData* getCanReceiveMission(int id) const;
    MissionData* getReceiveMission(int id) const;
    bool isMissionCompleted(int id) const;
    const std::vector<engine::Ref<MissionStatus>>& getAllMissionList() const { return allMissionStatus_; }
    // Refers to the live list. Sorting clears and refills it, so do not call resetCurMission() or
    // a refresh while looping over it.
    const std::vector<engine::Ref<MissionData>>& getReceiveMissionList() const { return receiveMissions_; }
    int getReceiveMissionCount() const { return static_cast<int>(receiveMissions_.size()); }
    // Leaves the current mission id as it was, so the id may name a mission that
    // getReceiveMission() no longer finds.
    void removeReceiveMissionList() { receiveMissions_.clear(); }
    const std::vector<engine::Ref<MissionData>>& getAllCanReceiveMissions() const { return canReceiveMissions_; }
    void removeAllCanReceiveMissions() { canReceiveMissions_.clear(); }
    void printAllMissionStatus() const;
    void printAllReceiveMission() const;
    void printAllCanReceiveMission() const;

    // --- plain state --------------------------------------------------------------------------------------------
    void setSex(int sex) { sex_ = sex; }
    int getSex() const { return sex_; }
    void setJob(int job) { job_ = job; }
    int getJob() const { return job_; }
    void setDelegate(BattleMapProtocol* delegate) { delegate_ = delegate; }
    BattleMapProtocol* getDelegate() const { return delegate_; }
    void setSimpleWalking(bool value) { simpleWalking_ = value; }
    bool getSimpleWalking() const { return simpleWalking_; }
    void setIsInWorldMap(bool value) { isInWorldMap_ = value; }
    bool getIsInWorldMap() const { return isInWorldMap_; }
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    std::int64_t getTeamExp() const { return teamExp_; }
    void setTeamExp(std::int64_t exp) { teamExp_ = exp; }
    std::int64_t getNextLevelExp() const { return nextLevelExp_; }
    void setNextLevelExp(std::int64_t exp) { nextLevelExp_ = exp; }
    const std::string& getUnionName() const { return unionName_; }
    // Changes the string but not a label that already exists. The drawing code builds a union
    // label just when there is none, so a rename needs initUnionNameString() too.
    void setUnionName(const std::string& name) { unionName_ = name; }
    bool isStopped() const { return isStopped_; }
    const engine::Point& getMovingTarget() const { return movingTarget_; }
    // Moves the walk target without starting a walk (the first upload in a town).
    void setMovingTargetOnly(const engine::Point& target) { movingTarget_ = target; }
    const engine::Point& getTilePos() const { return tilePos_; }
    int getMoveDirY() const { return moveDirY_; }
    bool getHasPet() const { return hasPet_; }
    void setHasPet(bool value) { hasPet_ = value; }
    // Null as long as no label has been built. Callers must test it.
    engine::Label* getNameLabel() const { return nameTexture_.get(); }
    engine::Label* getUnionNameLabel() const { return unionNameTexture_.get(); }
    Sprite* getLevelUpSpr() const { return levelUpSpr_.get(); }
    Sprite* getReviveSpr() const { return reviveSpr_.get(); }

private:
    static void replaceLabel(engine::Ref<engine::Label>& label, const std::string& text);
    void placeLabel(engine::Label* label, float x, float y, int colorKind);

    // Progress entries are keyed by mission id and kept apart from the two mission lists below, so
    // a mission can have a status here without being in either of them.
    std::vector<engine::Ref<MissionStatus>> allMissionStatus_;
    std::vector<engine::Ref<MissionData>> receiveMissions_;
    std::vector<engine::Ref<MissionData>> canReceiveMissions_;
    int curMissionId_ = 0;
    int curSectionId_ = -1;
    bool isFindSection_ = false;
    int targetVillage_ = 0;
    int originalVilage_ = 0;
    int targetNpc_ = 0;
    int targetCopyType_ = 0;
    bool isInWorldMap_ = false;
    bool isAutoFindRoad_ = false;
    int findRoadState_ = kFindRoadNone;
    int findChapterState_ = 0;
    engine::Ref<engine::Label> nameTexture_;
    engine::Ref<engine::Label> unionNameTexture_;
    std::string unionName_;
    engine::Point tilePos_;
    int moveDirY_ = kMoveLevel;
    // A plain pointer that does not keep the delegate alive.
    BattleMapProtocol* delegate_ = nullptr;
    bool simpleWalking_ = false;
    int job_ = 0;
    bool isStopped_ = true;
    engine::Point movingTarget_{-1, -1};
    int level_ = 0;
    int sex_ = 0;
    std::int64_t teamExp_ = 0;
    std::int64_t nextLevelExp_ = 0;
    engine::Point moveStart_;
    // Each may be null, for instance when its file could not be loaded. The play, update and draw
    // helpers skip null sprites.
    engine::Ref<Sprite> levelUpSpr_, signSpr1_, signSpr2_, reviveSpr_;
    bool hasPet_ = false;
    bool isMovingToNpc_ = false;
    // Off until initPlayerEffect() turns it on, so players without that call show no signs.
    bool drawSign_ = false;
};

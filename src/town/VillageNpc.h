#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "town/VillageRole.h"

class DialogInfo;
class MissionData;
class MissionStatus;
class UnionBuilding;
class VillagePlayer;

namespace engine {
class Label;
}

// An NPC standing in town: its body, shadow and name, the level and upgrade countdown of a union building, and a
// sign over its head telling whether it has a mission to give, to hand in or in progress. It turns to the leader
// when the leader stands close, and answers the mission dialogs with the missions and texts that belong to it.
class VillageNpc : public VillageRole {
public:
    enum NpcState { kStateIdle = 0, kStateFacing = 1 };
    enum Ani { kAniStand = 0, kAniTalk = 1 };
    // Sign animations: in progress, ready to hand in, can be received.
    enum SignAni { kSignInProgress = 0, kSignDone = 1, kSignReceive = 2 };
    // Mission statuses as an NPC sees them; an NPC marks a mission it does not offer as not offered.
    enum MissionSide { kCanReceive = 0, kInProgress = 1, kReadyToHandIn = 2, kNeverOffered = 3, kNotOffered = 4 };
    static constexpr float kTalkSeconds = 2.0f;
    static constexpr float kFaceSeconds = 5.0f;
    // While the sign shows, the NPC's box reaches this much higher so that a tap on the sign hits it.
    static constexpr float kSignReach = 100;

    VillageNpc();
    ~VillageNpc() override;

    virtual UnionBuilding* getBuilding() const { return building_.get(); }
    virtual void setBuilding(UnionBuilding* building);

    void initNpcData();
    void refreshNpcMissionStatusBy(VillagePlayer* leader);
    const std::vector<engine::Ref<MissionStatus>>& getNpcRelatingMission();
    bool hasMission();
    engine::Ref<MissionData> getNpcRelatingMisson(int missionId);
    std::vector<engine::Ref<DialogInfo>> getDialogTo(VillagePlayer* leader, int missionId);
    std::string getMissionDesc(int missionId);
    std::string getMissionDescSuffix(int missionId);
    std::vector<engine::Ref<DialogInfo>> getStoryDialog(int dialogId) const;
    std::string getNormalDialog() const;
    bool isExistDoneMission() const { return hasStatus(kReadyToHandIn); }
    bool isExistReceiveMission() const { return hasStatus(kCanReceive); }
    bool isExistUndoneMission() const { return hasStatus(kInProgress); }
    bool isBornPoint() const;
    bool shouldDrawNameTexture() const;
    bool shouldDrawTimeString() const;
    bool shouldDrawShadow() const;

    void changeNpcState(int state);
    void changenpcAni(int id);
    void updateState(float dt);
    void doStand(float dt);
    void doFace(float dt);
    void update(float dt) override;
    void changeState(int state) { state_ = state; }
    // The seconds the union building's countdown shows.
    void setShowCdTime(int seconds) { showCdTime_ = seconds; }
    int getShowCdTime() const { return showCdTime_; }

    void draw() override;
    void updateFlagPosition(float dt);
    void initNameTexture();
    void initLevelString();
    void initCDTimeString();
    void updateTimeString();
    void initShadow();
    void initSprite();
    void setModelAniID(int id);
    void setPosition(float x, float y) override;
    using VillageRole::setPosition;
    void setDir(int dir) override;
    AABBox2 getModelStaticBoundingBox() override;
    void sortMission();
    void initStatusIcon() {}
    int getNPCStatusIcon(int) const { return 0; }

    int getNpcType() const { return npcType_; }
    int getNpcState() const { return npcState_; }
    float getTalkTime() const { return talkTime_; }
    float getFaceTime() const { return faceTime_; }
    Sprite* getSymbolSpr() const { return symbolSpr_.get(); }
    const std::vector<engine::Ref<MissionStatus>>& getMissionStatusArray() const { return missionStatus_; }
    const std::vector<engine::Ref<MissionStatus>>& getValidMissions() const { return validMissions_; }
    engine::Label* getNameLabel() const { return nameTexture_.get(); }
    engine::Label* getLevelLabel() const { return levelTexture_.get(); }
    engine::Label* getCountdownLabel() const { return cdTimeTexture_.get(); }

private:
    bool hasStatus(int status) const;
    MissionStatus* findStatus(int missionId) const;
    // Puts a label (when there is one) at its height above y and answers the height where the next one goes: the
    // countdown, the level and the name stack without covering each other.
    float placeLabel(engine::Label* label, float x, float y);

    int npcType_ = 0;
    std::vector<engine::Ref<MissionStatus>> missionStatus_;
    std::vector<engine::Ref<MissionStatus>> validMissions_;
    int npcState_ = kStateIdle;
    float faceTime_ = 0;
    engine::Ref<engine::Label> nameTexture_;
    engine::Ref<engine::Label> levelTexture_;
    engine::Ref<engine::Label> cdTimeTexture_;
    float talkTime_ = 0;
    engine::Ref<Sprite> symbolSpr_;
    int showCdTime_ = 0;
    engine::Ref<UnionBuilding> building_;
};

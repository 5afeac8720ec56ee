#pragma once

#include <string>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/RunningMissionProto.pb.h"

class CCBRunnings;

// The board game's scene: it holds the board screen, asks for the board on entry and hands the screen every board
// reply (show, give up, throw, complete) and the board's end-of-walk action. Leaving is the screen's business.
class RunningsScene : public BaseScene {
public:
    static engine::Ref<RunningsScene> create();

    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    // What a completed mission paid, in the order coins, energy, honour, gems; empty when it paid nothing.
    static std::string getRewardDesc(const pb::PbRunningsMissionStatus& status);

    CCBRunnings* getRunningsView() const { return runningsView_; }

private:
    bool initScene();
    void onShow(const pb::PbRunningsMissionStatus& status);
    void onDice(const pb::PbRunningsMissionStatus& status);
    void onReward(const pb::PbRunningsMissionStatus& status);

    // Owned by the node tree.
    CCBRunnings* runningsView_ = nullptr;
};

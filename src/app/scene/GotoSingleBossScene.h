#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

// The loading scene of the player's own single-boss town: it enters the boss on the server, reads the boss city's
// map, loads the boss's data, places the leader and the boss and ends in the town scene in boss mode. One step a
// frame; a step that needs the server waits for the reply.
//
// A refused reply, a reply that does not parse or a missing city file sends the player back to the normal town at
// the last city; a refusal shows the server's message.
class GotoSingleBossScene : public BaseScene {
public:
    enum Step : int {
        kStepReset = 0,
        kStepEnter = 1,
        kStepReadCity = 2,
        kStepPlace = 3,
        kStepCityId = 4,
        kStepMapImage = 5,
        kStepDone = 6,
    };

    static engine::Ref<GotoSingleBossScene> create();
    GotoSingleBossScene();

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;
    void handleAction(Action*) {}

    // Runs the current step; returns the loading bar's percentage.
    int doLoadingLogic();
    void nextStep() {
        ++step_;
        waiting_ = false;
    }
    int getStep() const { return step_; }
    bool isWaiting() const { return waiting_; }

private:
    int readCity();
    void place();
    void onEnter(const pb::Result& result);
    void onBossData(const pb::Result& result);
    void backToTown(const pb::Result* refused);

    bool waiting_ = false;
    int step_ = kStepReset;
    engine::Ref<CCBLoading> loadingView_;
};

#pragma once

#include <string>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

// The loading scene of the world-boss town, shared by every player of the server: it resets the boss state, joins
// the boss, reads the boss city's map, loads the boss's data and the ranking players' names, places the leader and
// the boss and ends in the town scene in boss mode. One step a frame; a step that needs the server waits for the
// reply.
//
// A refused reply, a reply that does not parse or a missing city file sends the player back to the normal town at
// the last city; a refusal shows the server's message.
class GotoBossScene : public BaseScene {
public:
    enum Step : int {
        kStepReset = 0,
        kStepJoin = 1,
        kStepReadCity = 7,
        kStepRanking = 8,
        kStepLeader = 9,
        kStepBoss = 10,
        kStepCityId = 11,
        kStepMapImage = 12,
        kStepDone = 13,
    };

    static engine::Ref<GotoBossScene> create();
    GotoBossScene();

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
    const std::string& getCityFileName() const { return cityFileName_; }

private:
    void readCity();
    void initTeamPlayer();
    void placeAndEnter();
    void onJoin(const pb::Result& result);
    void onBossData(const pb::Result& result);
    void onPlayerInfos(const pb::Result& result);
    void backToTown(const pb::Result* refused);

    bool waiting_ = false;
    int step_ = kStepReset;
    std::string cityFileName_;
    engine::Ref<CCBLoading> loadingView_;
};

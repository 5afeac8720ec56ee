#pragma once

#include <string>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

// The loading scene between the normal town and the union town: it prepares the town model as a union town, opens
// the union named by the union manager, reads the union city's file, places the leader and the NPCs, loads the
// mission list and ends in the town scene. It reads no tables.
//
// A refused open-union or mission-list reply does not open a town without a city: it shows the server's message
// and goes back to the normal town at the last city.
class GotoUnionScene : public BaseScene {
public:
    enum Step : int {
        kStepVillageStatus = 0,
        kStepOpenUnion = 1,
        kStepMapImage = 2,
        kStepLeader = 3,
        kStepCityData = 4,
        kStepNpcs = 5,
        kStepPlacement = 6,
        kStepMissions = 7,
        kStepFinish = 8,
    };
    static constexpr int kUnionVillage = 3;

    static engine::Ref<GotoUnionScene> create();

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    void beginLoading() {
        waiting_ = false;
        step_ = kStepVillageStatus;
    }
    void wait() { waiting_ = true; }
    void nextStep() {
        waiting_ = false;
        ++step_;
    }
    void doLoadingLogic();
    void setVillageStatus();
    void readUnionData();
    void refreshPlayerStatu();

    int getStep() const { return step_; }
    bool isWaiting() const { return waiting_; }
    const std::string& getUnionFileName() const { return unionFileName_; }

protected:
    // A reconnect dropped the request the loading waits for, whose reply then never comes: back to town.
    void onReconnected() override;

private:
    void step(const char* barKey, int percent);
    void onOpenUnion(const pb::Result& result);
    void onMissionList(const pb::Result& result);
    void backToTown(const pb::Result& result);

    bool waiting_ = false;
    int step_ = kStepVillageStatus;
    std::string unionFileName_;
    engine::Ref<CCBLoading> loadingView_;
};

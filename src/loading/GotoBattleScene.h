#pragma once

#include <string>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

// The loading of a classic battle, one step a frame behind the loading view: the start or restore request, the wait
// for its reply (which carries the battle data and names the map file), the map and its pictures, the event models,
// then the players; then the battle scene. A refused or unreadable reply, or a map file that cannot be read, leaves
// for the town.
class GotoBattleScene : public BaseScene {
public:
    enum Step : int {
        kStepRequest = 0,
        kStepWait = 1,
        kStepMap = 2,
        kStepModels = 3,
        kStepPlayers = 4,
        kStepDone = 5,
    };
    static constexpr int kRequestPercent = 10;
    static constexpr int kMapPercent = 80;
    static constexpr int kFullPercent = 100;

    static engine::Ref<GotoBattleScene> create();
    GotoBattleScene();
    ~GotoBattleScene() override;

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;
    void handleAction(Action* action);
    // Back to the player's last town: the battle is left and the town loading posted.
    void exitWithException();
    int doLoadingLogic();
    void setNextStep() { ++step_; }

    int getStep() const { return step_; }
    const std::string& getMapData() const { return mapData_; }
    CCBLoading* getLoadingView() const { return loadingView_.get(); }

protected:
    // A reconnect while the battle data is awaited dropped its request, whose reply then never comes: back to town.
    void onReconnected() override;

private:
    void initializeBattleMapData();
    void initializePlayers();
    void onBattleKey(const pb::Result& result);

    engine::Ref<CCBLoading> loadingView_;
    int step_ = kStepRequest;
    std::string mapData_;
    bool leaving_ = false;
};

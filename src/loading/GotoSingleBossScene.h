#pragma once

#include "core/Ref.h"
#include "loading/BossLoadingScene.h"

// The loading scene of the player's own single-boss town: it enters the boss on the server, reads the boss city's
// map, loads the boss's data, places the leader and the boss and ends in the town scene in boss mode. One step a
// frame; a step that needs the server waits for the reply.
class GotoSingleBossScene : public BossLoadingScene {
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

    void handleResponse(pb::Result* result) override;
    int doLoadingLogic() override;
    using BossLoadingScene::onEnter;

private:
    int readCity();
    void place();
    void onEnter(const pb::Result& result);
    void onBossData(const pb::Result& result);
};

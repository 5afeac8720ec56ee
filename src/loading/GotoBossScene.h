#pragma once

#include <string>

#include "core/Ref.h"
#include "loading/BossLoadingScene.h"

// The loading scene of the world-boss town, shared by every player of the server: it resets the boss state, joins
// the boss, reads the boss city's map, loads the boss's data and the ranking players' names, places the leader and
// the boss and ends in the town scene in boss mode. One step a frame; a step that needs the server waits for the
// reply.
class GotoBossScene : public BossLoadingScene {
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

    void handleResponse(pb::Result* result) override;
    int doLoadingLogic() override;
    const std::string& getCityFileName() const { return cityFileName_; }

private:
    void readCity();
    void initTeamPlayer();
    void enterTown() override;
    void onJoin(const pb::Result& result);
    void onBossData(const pb::Result& result);
    void onPlayerInfos(const pb::Result& result);

    std::string cityFileName_;
};

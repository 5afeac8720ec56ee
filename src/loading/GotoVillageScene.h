#pragma once

#include <cstdint>
#include <string>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

// The scene shown while the player enters a town: after login, a battle, the statistics screen, a resource update
// or a screen that sends the player back. It runs its steps one a frame behind the loading view, waits where a
// step needs the server, and ends in the town scene. The data tables are read here once after each login (again
// after a boss mode replaced some), one group a frame so that the bar keeps moving.
//
// Any refused reply while loading ends at the title scene with the server's message. A city reply that names no
// city is not taken for one: the town would open without its people.
class GotoVillageScene : public BaseScene {
public:
    enum Step : int {
        kStepShowSetting = 0,
        kStepTables = 1,
        kStepMapImage = 2,
        kStepRoster = 3,
        kStepLeader = 4,
        kStepOpenCity = 5,
        kStepCityData = 6,
        kStepNpcs = 7,
        kStepPlacement = 8,
        kStepMissions = 9,
        kStepFinish = 10,
        kStepDone = 11,
    };
    static constexpr int kTablesDone = 10;
    static constexpr int kMapImagePercent = 75;
    static constexpr int kRosterPercent = 80;
    static constexpr int kLeaderPercent = 85;
    static constexpr int kCityDataPercent = 90;
    static constexpr int kNormalVillage = 1;

    static engine::Ref<GotoVillageScene> create();
    GotoVillageScene();

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    void beginLoading() {
        step_ = kStepShowSetting;
        waiting_ = false;
    }
    void wait() { waiting_ = true; }
    void nextStep() {
        waiting_ = false;
        ++step_;
    }
    void setProgress(int percent);
    void doLoadingLogic();
    void readFileWithStep(int group);
    void readCityData();

    // The cap on shown other players for a crowd setting; the cap itself for an unknown setting.
    static int otherPlayerCap(int setting, int defaultCap, int currentCap);

    int getStep() const { return step_; }
    bool isWaiting() const { return waiting_; }
    int getTableStep() const { return tableStep_; }
    const std::string& getCityFileName() const { return cityFileName_; }
    CCBLoading* getLoadingView() const { return loadingView_.get(); }

protected:
    // A reconnect drops the request whose reply the step waits for, together with the old connection, so that the
    // reply never comes: the step asks again on the new connection and the loading goes on.
    void onReconnected() override;

private:
    void applyShowOtherPlayer();
    // Sends the request whose reply the current step waits for (roster, city, missions).
    void askForStepReply();
    void onOpenCity(const pb::Result& result);
    void onMissionList(const pb::Result& result);
    void setBarText(const char* key);

    int step_ = kStepShowSetting;
    engine::Ref<CCBLoading> loadingView_;
    bool waiting_ = false;
    std::string cityFileName_;
    int tableStep_ = 0;
    // The socket manager's queue drops when the step's request was queued.
    std::uint64_t dropsWhenAsked_ = 0;
};

#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

namespace engine {
class Object;
}

// A developer look at the town's own screens one by one: the HUD's button bars, daily rewards and tips, the rank
// cell, chapter info and fast battle, the boss and user panels, the tutorial's arrow and dialog, the achievement
// reward and the city banner. The tutorial dialog takes its layout, background and NPC from the scene's own
// switches, so each kind can be looked at in turn.
class VillageTest : public BaseTest {
public:
    static constexpr int kFirstGuidePosition = 1;
    static constexpr float kLongPressSeconds = 1.0f;
    static constexpr float kArrowFrameSeconds = 0.2f;
    static constexpr int kArrowFrames = 4;
    static constexpr int kFastBattleEnergy = 5;
    static constexpr int kSampleChapter = 1;

    static const char* getName() { return "Village"; }
    static engine::Ref<VillageTest> create() { return createTestScene<VillageTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void button();
    void dailyReward();
    void rankCell();
    void chapterInfo();
    void leftView();
    void topExt();
    void userInfoView();
    void fastBattle();
    void createGuideAni();
    void guideView();
    void isLong();
    void hasNpc();
    void setDir1();
    void setDir2();
    void setDir3();
    void setDir4();
    void dailyTips();
    void achievementReward();
    void cityName();

    // The long-press button's target.
    void printStuff(engine::Object* sender, unsigned event);

    int getGuidePosition() const { return guidePosition_; }
    bool getIsLong() const { return isLong_; }
    bool getHasNpc() const { return hasNpc_; }

private:
    int guidePosition_ = kFirstGuidePosition;
    bool isLong_ = false;
    bool hasNpc_ = false;
};

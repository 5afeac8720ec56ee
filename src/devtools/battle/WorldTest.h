#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class CCBGameView;
class GameTouchLayer;

// A developer battle without a server: the world started from the recorded battle files in turn, with the battle
// HUD, units added and rewarded by hand, the team's members walked and powered up, and the camera moved. Its frame
// is the battle's alone: the scene base's queued actions, reconnect and heartbeat do not run while it is shown.
class WorldTest : public BaseTest {
public:
    static constexpr int kSampleMonster = 10001;
    static constexpr float kNewUnitX = 1300;
    static constexpr float kNewUnitY = 300;
    static constexpr int kNewUnitHp = 10;

    static const char* getName() { return "World"; }
    static engine::Ref<WorldTest> create() { return createTestScene<WorldTest>(); }

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void update(float dt) override;
    void draw() override;

    void testInitData();
    void testAddModel();
    void testRemoveModel() {}
    void testAddMonster();
    void testAddReward();
    void testPlayer1Move() { flipAdvance(1); }
    void testPlayer2Move() { flipAdvance(2); }
    void testPlayer3Move() { flipAdvance(3); }
    void testPlayer1Skill() { powerUp(1); }
    void testPlayer2Skill() { powerUp(2); }
    void testPlayer3Skill() { powerUp(3); }
    void moveByCameraX();
    void negativeMoveByCameraX();
    void moveByCameraY();
    void negativeMoveByCameraY();
    void zoomInByCamera();
    void zoomOutByCamera();

    CCBGameView* getGameView() const { return gameView_; }

    // The process-wide counters: the number of the next battle file (1 to 12 in turn) and the next attack type
    // that "testAddMonster" tries. No scene resets them.
    static int nextBattleFile();
    static int nextAttackType();
    static void resetCounters();

private:
    // Adds a monster of the id as the sample unit is added.
    static void addMonster(int monsterId);
    static void flipAdvance(int slot);
    static void powerUp(int slot);

    GameTouchLayer* touchLayer_ = nullptr;  // a child
    CCBGameView* gameView_ = nullptr;       // in the display area
};

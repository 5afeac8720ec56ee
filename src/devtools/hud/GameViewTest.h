#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/skill/TeamSkillMgr.h"
#include "core/Ref.h"
#include "devtools/BaseTest.h"

class TeamSkillView;

// A developer check of the battle HUD and its pieces, each put on screen without a battle. The scene's frame update
// only drives the team-skill row: while it is shown, queued actions, the reconnect logic and the heartbeat wait.
class GameViewTest : public BaseTest {
public:
    static constexpr engine::Point kSecondMarker{733, 320};
    static constexpr engine::Point kTeamSkillPosition{866, 440};
    static constexpr int kTeamSkills = 3;
    static constexpr int kMonsterCount = 100;
    static constexpr float kBossBarScale = 0.72f;

    static const char* getName() { return "GameView"; }
    static engine::Ref<GameViewTest> create() { return createTestScene<GameViewTest>(); }
    GameViewTest();
    ~GameViewTest() override;

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void update(float dt) override;

    void testAssistantView();
    void testGameView();
    void testSelectChapterView();
    void testTeamSkillIcon();
    void testTeamSkillView();
    void testPlayerLoc();
    void testMonsterLoc();
    void testHpbar();
    void testPlayerIcon();
    void testStatView();
    void testBossHpBar();

    TeamSkillView* getTeamSkillView() const { return teamSkillView_.get(); }

private:
    // Shown at the screen's centre.
    void addAtCentre(engine::Node* node);

    std::vector<std::unique_ptr<TeamSkillMgr::Status>> teamSkills_;
    engine::Ref<TeamSkillView> teamSkillView_;
};

/*
 * The menu entries build pieces of the battle HUD and put them on the display, at the centre, at
 * fixed places or where the view puts itself. The team-skill row differs: there is one at most,
 * the scene holds it as a direct child, owns the statuses it shows and steps it from the frame
 * update. Character data is loaded in init, before an entry can build a view.
 */
#include "devtools/hud/GameViewTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/game/CCBAssistantView.h"
#include "ccb/game/CCBGameHpBar.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "data/character/CharacterInfoDataMgr.h"

namespace {

constexpr std::array<TestEntry<GameViewTest>, 11> kMenu{{
    {"testAssistantView", &GameViewTest::testAssistantView},
    {"testGameView", &GameViewTest::testGameView},
    {"testSelectChapterView", &GameViewTest::testSelectChapterView},
    {"testTeamSkillIcon", &GameViewTest::testTeamSkillIcon},
    {"testTeamSkillView", &GameViewTest::testTeamSkillView},
    {"testPlayerLoc", &GameViewTest::testPlayerLoc},
    {"testMonsterLoc", &GameViewTest::testMonsterLoc},
    {"testHpbar", &GameViewTest::testHpbar},
    {"testPlayerIcon", &GameViewTest::testPlayerIcon},
    {"testStatView", &GameViewTest::testStatView},
    {"testBossHpBar", &GameViewTest::testBossHpBar},
}};

}  // namespace

GameViewTest::GameViewTest() = default;
GameViewTest::~GameViewTest() = default;

bool GameViewTest::init() {
    if (!BaseTest::init()) return false;
    CharacterInfoDataMgr::instance().loadDataFromFile();
    return true;
}

void GameViewTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<GameViewTest>(kMenu, names); }

void GameViewTest::subTestSelected(const char* name) { runEntry<GameViewTest>(*this, kMenu, name); }

void GameViewTest::update(float dt) {
    if (teamSkillView_) teamSkillView_->update(dt);
}

// Accepts null, so entries can pass the result of a creation straight in. That pointer comes from
// a temporary reference, which lives until the end of the caller's full expression, long enough
// for the display to take its own hold.
void GameViewTest::addAtCentre(engine::Node* node) {
    if (!node) return;
    node->setPosition(GameCommon::getCenter());
    addChildToDisplay(node);
}

void GameViewTest::testAssistantView() { addAtCentre(CCBAssistantView::createView().get()); }

void GameViewTest::testGameView() {
    if (engine::Ref<CCBGameView> view = CCBGameView::createView()) addChildToDisplay(view.get());
}

void GameViewTest::testSelectChapterView() {
    if (engine::Ref<CCBPopupSelectChapter> view = CCBPopupSelectChapter::createView()) addChildToDisplay(view.get());
}

void GameViewTest::testTeamSkillIcon() { addAtCentre(CCBTeamSkillIcon::createView().get()); }

void GameViewTest::testTeamSkillView() {
    // A second row would add three more statuses and take over the reference, leaving the first
    // row on screen but no longer updated.
    if (teamSkillView_) return;
    std::vector<const TeamSkillMgr::Status*> statuses;
    // The view is given plain pointers, so teamSkills_ has to keep the statuses alive while the
    // row uses them. Each status is its own heap object, so growth of the vector moves the owners
    // and leaves these pointers valid.
    for (int i = 0; i < kTeamSkills; ++i) {
        teamSkills_.push_back(std::make_unique<TeamSkillMgr::Status>());
        statuses.push_back(teamSkills_.back().get());
    }
    teamSkillView_ = TeamSkillView::create(statuses);
    teamSkillView_->setPosition(kTeamSkillPosition);
    addChild(teamSkillView_.get());
}

void GameViewTest::testPlayerLoc() {
    // Two passes show both directions: the marker at the centre gets true and the one at (733,
    // 320) gets false. If one cannot be made, the other is still tried.
    for (const auto& [at, left] : {std::pair{GameCommon::getCenter(), true}, std::pair{kSecondMarker, false}}) {
        engine::Ref<CCBPlayerLoc> marker = CCBPlayerLoc::createView();
        if (!marker) continue;
        marker->setPosition(at);
        marker->setDirection(left);
        addChildToDisplay(marker.get());
    }
}

void GameViewTest::testMonsterLoc() {
    // Uses the same two places as testPlayerLoc, so running both entries puts the markers on the
    // same spots; these also carry a count of 100.
    for (const auto& [at, left] : {std::pair{GameCommon::getCenter(), true}, std::pair{kSecondMarker, false}}) {
        engine::Ref<CCBMonsterLoc> marker = CCBMonsterLoc::createView();
        if (!marker) continue;
        marker->setPosition(at);
        marker->setCount(kMonsterCount);
        marker->setDirection(left);
        addChildToDisplay(marker.get());
    }
}

void GameViewTest::testHpbar() { addAtCentre(CCBGameHpBar::createView().get()); }

void GameViewTest::testPlayerIcon() { addAtCentre(CCBGamePlayerIcon::createView().get()); }

void GameViewTest::testStatView() { addAtCentre(CCBGameStatView::createView().get()); }

void GameViewTest::testBossHpBar() {
    engine::Ref<CCBWorldBossHpBar> bar = CCBWorldBossHpBar::createView();
    // Checked here although addAtCentre also takes null, because the scale is set on the bar
    // first.
    if (!bar) return;
    bar->setScale(kBossBarScale);
    addAtCentre(bar.get());
}

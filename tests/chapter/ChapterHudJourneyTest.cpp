/*
 * Plays the sample chapter's fight from the loading scene onwards and checks the HUD over it: the
 * members' HP bars, the combo counter and the team skill buttons. FightStage fills the singletons
 * and runs the loading scene; the journey driver then steps the game until GameScene is up, and
 * the test reads and taps its HUD. The singletons outlive the driver, so the test clears them
 * before its block ends.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/action/ActionManager.h"
#include "app/startup/ConfigManager.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "ccb/game/CCBGameHpBar.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/game/TeamSkillView.h"
#include "chapter/ChapterFight.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "fight/GameScene.h"
#include "loading/GotoChapterScene.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/Sprite.h"

namespace {

// The sample chapter's fight, started as the town starts it, with the team skills of the set-up.
class FightStage : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        ConfigManager::instance()->setInverseContentScale(1.0f);
        // The 100000 HP keep the members' bars nearly full through the first seconds; the test's
        // lower limit of 90 for the bar width depends on it.
        pb::FightInfo info = chaptertest::fightOf(4242, 100000, 50, false);
        // These entries must be in the message before setTeamSkillData gets it below. The test
        // counts on two buttons, in this order.
        for (int id : {3, 12}) {
            pb::PbTeamSkillStatus* status = info.add_teamskillstatus();
            status->set_skillid(id);
            status->set_skilllevel(1);
            status->set_mpuse(30);
            status->set_attacknum(0);
        }
        chaptertest::startFight(info);
        TeamSkillDataMgr::instance().loadDataFromFile();
        LoadingDataMgr::instance().loadMessage();
        TeamSkillMgr::instance()->setTeamSkillData(&info);
        // This changer does nothing, so a request for the next scene leads nowhere while the test
        // runs.
        GameScene::setSceneChanger([](GameScene::Next) {});
        engine::Director::instance().runWithScene(GotoChapterScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Gives null while another scene runs, such as the loading, so the result must be checked before
// use.
CCBGameView* hudOf(journey::Driver& driver) {
    auto* scene = dynamic_cast<GameScene*>(driver.runningScene());
    return scene ? scene->getGameView() : nullptr;
}

TEST(ChapterHudJourney, TheHudShowsOverTheSampleFight) {
    {
        // The game is declared before the driver that is handed it, so the driver is destroyed
        // first, and both are gone before the loop after the block.
        FightStage game;
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.awaitScene<GameScene>(30 * 30));
        CCBGameView* hud = hudOf(driver);
        ASSERT_NE(hud, nullptr);
        driver.step(30 * 3);
        EXPECT_NE(hud->getRemainTimeText(), nullptr);
        // The members' bars show their HP, nearly full after the first blows.
        for (int position = 1; position <= 3; ++position) {
            CCBGameHpBar* bar = hud->getStatView(position)->getMemberBar();
            ASSERT_NE(bar, nullptr) << position;
            Model* member = World::instance()->getMyModel(position);
            EXPECT_GT(bar->getHpLayer(0)->getTextureRect().size.width, 90)
                << position << " hp " << member->getHP() << " of " << member->getValue(0);
        }
        // With MP enough, the first team skill is pressed on the HUD: the whole row cools down.
        for (int position = 1; position <= 3; ++position) World::instance()->getMyModel(position)->setMP(300);
        // These steps let the HUD take up the new MP before the button's state is read.
        driver.step(2);
        TeamSkillView* row = hud->getTeamSkillView();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->getIcons().size(), 2u);
        CCBTeamSkillIcon* first = row->getIcons()[0];
        EXPECT_EQ(first->getState(), TEAM_SKILL_ICON_READY);
        // A combo of 22 hits stands as one number beside its word.
        for (int hit = 0; hit < 22; ++hit) World::instance()->comboAddOne();
        driver.step(6);
        ASSERT_TRUE(hud->getComboLayer()->isVisible());
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "battle-hud.png"));
        const engine::Size size = first->getContentSize();
        // The middle of the icon is turned from its own space into world coordinates, so the tap
        // lands on it wherever the row stands.
        driver.tapAt(first->convertToWorldSpace({size.width / 2, size.height / 2}));
        EXPECT_TRUE(first->isAnimating());
        EXPECT_TRUE(row->getIcons()[1]->isAnimating());
        EXPECT_TRUE(World::instance()->getBlackBackground());
        driver.step(30);
        EXPECT_EQ(row->getIcons()[1]->getState(), TEAM_SKILL_ICON_COOLING);
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "battle-hud-team-skill.png"));
        const std::vector<std::string> problems = driver.problems();
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        GameScene::setSceneChanger({});
        TeamSkillMgr::instance()->clean();
        World::instance()->cleanChapter();
        ChapterMgr::instance().setCurChapter(0);
    }
    // The body is empty, so the loop relies on getFirstAction taking each action off the queue; it
    // ends at the first null.
    while (ActionManager::instance()->getFirstAction()) {
    }
}

}  // namespace

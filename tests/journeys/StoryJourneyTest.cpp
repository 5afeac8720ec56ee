#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "app/action/ActionManager.h"
#include "app/startup/ConfigManager.h"
#include "ccb/game/BlackClothView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/StoryDialogView.h"
#include "ccb/game/SystemInfoView.h"
#include "ccb/stat/StatScene.h"
#include "chapter/ChapterFight.h"
#include "fight/GameScene.h"
#include "loading/GotoChapterScene.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "story/EventController.h"
#include "story/GameEvent.h"
#include "story/StoryScene.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr int kFps = 30;

// The sample chapter's fight with its start story on the first field and its end story on the last, started as
// the town starts a fight that opens with a story.
class StoryFightStage : public engine::ApplicationDelegate {
public:
    explicit StoryFightStage(int storyKind) : storyKind_(storyKind) {}
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setAnimationInterval(Sprite::kGameFrameTime);
        ConfigManager::instance()->setInverseContentScale(1.0f);
        pb::FightInfo info = chaptertest::fightOf(4242, 100000, 50, false);
        info.mutable_fightmap(0)->set_storystart("story_102_start.m2");
        info.mutable_fightmap(1)->set_storyend("story_102_end.m2");
        chaptertest::startFight(info);
        // The story's heroes come from the roster, as the login gives it.
        PlayerInfoMgr::instance()->cleanPlayerInfo();
        for (int job : {1, 2}) {
            auto hero = engine::make<PlayerInfo>();
            hero->job = job;
            hero->level = 10;
            hero->unlocked = true;
            hero->hp = 1000;
            hero->moveSpeed = 160;
            hero->gravity = 600;
            PlayerInfoMgr::instance()->addPlayInfo(hero);
        }
        if (storyKind_ == StoryScene::kEndStory) ChapterMgr::instance().nextSubChapter();
        World::instance()->setStoryType(storyKind_);
        GameScene::setSceneChanger([](GameScene::Next) {});
        engine::Director::instance().runWithScene(GotoChapterScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    int storyKind_;
};

void cleanUp() {
    GameScene::setSceneChanger({});
    StoryScene::setSceneChanger({});
    EventController::instance().clean();
    World::instance()->setStoryType(0);
    World::instance()->setStoryMode(false);
    World::instance()->cleanChapter();
    ChapterMgr::instance().setCurChapter(0);
    PlayerInfoMgr::instance()->cleanPlayerInfo();
    while (ActionManager::instance()->getFirstAction()) {
    }
}

// Taps the story screen until the running speech box is complete and taken, as a player reads.
bool readSpeech(journey::Driver& driver) {
    const engine::Weak<StoryDialogView> box(
        dynamic_cast<StoryDialogView*>(EventController::instance().getDialogView()));
    if (!box) return false;
    if (!driver.await([&box] { return box && box->isComplete(); }, kFps * 20)) return false;
    driver.tapAt({533, 400});
    return driver.await([&box] { return box && !box->isTimerRunning(); }, kFps);
}

TEST(StoryJourney, TheStartStoryPlaysAndLeadsIntoTheFight) {
    {
        StoryFightStage game(StoryScene::kStartStory);
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.awaitScene<StoryScene>(kFps * 10));
        auto* scene = dynamic_cast<StoryScene*>(driver.runningScene());
        GameEvent* root = scene->getRootEvent();
        ASSERT_NE(root, nullptr);
        const auto& events = root->getSubEvents();
        ASSERT_EQ(events.size(), 8u);
        EventController& controller = EventController::instance();

        // The bars come first, then the narration over them, page by page.
        ASSERT_TRUE(driver.await([&] { return controller.getSystemInfoView() != nullptr; }, kFps * 4));
        EXPECT_NE(controller.getBlackClothView(), nullptr);
        ASSERT_TRUE(driver.awaitText("Ember Gate, at dusk.", kFps * 4));
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-narration.png"));
        ASSERT_TRUE(driver.await([&] { return events[1]->isFinish(); }, kFps * 15));

        // Brannoc's speech of two pages: the second follows without a tap, the end waits for one; then the chief's.
        ASSERT_TRUE(driver.await([&] { return controller.getDialogView() != nullptr; }, kFps * 2));
        // The box is read afresh each time: one left over from a story before may still be there at first.
        auto shows = [&](const char* text) {
            auto* box = dynamic_cast<StoryDialogView*>(controller.getDialogView());
            return box && box->shownText() == text;
        };
        ASSERT_TRUE(driver.await([&] { return shows("The gate is quiet. Too quiet."); }, kFps * 10));
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-speech.png"));
        ASSERT_TRUE(driver.await([&] { return shows("The goblins cannot be far."); }, kFps * 10));
        ASSERT_TRUE(readSpeech(driver));
        ASSERT_TRUE(driver.await([&] { return events[3]->hasBegan(); }, kFps));
        ASSERT_TRUE(driver.await(
            [&] {
                auto* box = dynamic_cast<StoryDialogView*>(controller.getDialogView());
                return box && box->isComplete();
            },
            kFps * 20));
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-speech-right.png"));
        ASSERT_TRUE(readSpeech(driver));

        // Brannoc walks to the gate while the camera zooms in; the walk ends the parallel channel.
        Model* brannoc = World::instance()->getModelByNpcID(101);
        ASSERT_NE(brannoc, nullptr);
        const float startX = brannoc->getPosition().x;
        ASSERT_TRUE(driver.await([&] { return events[4]->isFinish(); }, kFps * 15));
        EXPECT_GT(brannoc->getPosition().x, startX + 200);
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-walk.png"));
        ASSERT_TRUE(driver.await([&] { return events[5]->hasBegan(); }, kFps));
        ASSERT_TRUE(readSpeech(driver));
        // The flash, then the fight.
        ASSERT_TRUE(driver.await([&] { return events[6]->hasBegan(); }, kFps));
        driver.step(4);
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-flash.png"));
        ASSERT_TRUE(driver.awaitScene<GameScene>(kFps * 10));
        EXPECT_EQ(World::instance()->getStoryType(), 0);
        EXPECT_FALSE(World::instance()->isStoryMode());
        driver.step(kFps);
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-then-fight.png"));
        cleanUp();
    }
}

TEST(StoryJourney, ASkippedEndStoryLeadsToTheResult) {
    {
        StoryFightStage game(StoryScene::kEndStory);
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.awaitScene<StoryScene>(kFps * 10));
        auto* scene = dynamic_cast<StoryScene*>(driver.runningScene());
        auto* hud = dynamic_cast<CCBGameView*>(scene->getGameView());
        ASSERT_NE(hud, nullptr);
        // An end story hides the skip button while it builds; the story scene shows it at its first frame.
        ASSERT_TRUE(
            driver.await([hud] { return hud->getSkipStoryView() && hud->getSkipStoryView()->isVisible(); }, kFps));
        ASSERT_TRUE(driver.await([&] { return EventController::instance().getDialogView() != nullptr; }, kFps * 4));
        driver.step(kFps);
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-end-skip.png"));
        // The skip button stands in the top-left corner, on the screen.
        engine::Layer* skip = hud->getSkipStoryView();
        const engine::Size size = skip->getContentSize();
        const engine::Point centre = skip->convertToWorldSpace({size.width / 2, size.height / 2});
        EXPECT_LT(centre.y, 640);
        EXPECT_GT(centre.y, 640 - size.height);
        driver.tapAt(centre);
        ASSERT_TRUE(driver.awaitScene<StatScene>(kFps * 2));
        EXPECT_EQ(World::instance()->flags().afterStory, 1);
        EXPECT_EQ(World::instance()->getStoryType(), 0);
        driver.step(kFps);
        ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "story-end-result.png"));
        cleanUp();
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "app/action/ActionManager.h"
#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/drop/ItemObjMgr.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "chapter/ChapterFight.h"
#include "core/Clock.h"
#include "fight/GameScene.h"
#include "loading/GotoChapterScene.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "scene/Director.h"
#include "support/engine/GlTestContext.h"
#include "support/engine/TouchDriver.h"

namespace {

constexpr double kFrame = 1.0 / 30;
using chaptertest::fightOf;
using chaptertest::startFight;

// A battle run through the real loading and battle scenes on a manual clock, until it leaves for the result screen.
// The frames are drawn with rasterising off, as the game's death timers run in drawing.
class BattleChapter : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        engine::Director::instance().reset();
        engine::Director::instance().setDesignResolutionSize(Camera::kDesignWidth, Camera::kDesignHeight,
                                                             engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().setRenderingEnabled(true);
        engine::Director::instance().setRasterizing(false);
        engine::Clock::instance().useManual(0);
        GameScene::setSceneChanger([this](GameScene::Next next) {
            if (next == GameScene::Next::kLoading) {
                ++loadings;
                engine::Director::instance().replaceScene(GotoChapterScene::create());
            } else {
                result = true;
                ++results;
            }
        });
    }
    void TearDown() override {
        GameScene::setSceneChanger({});
        World::instance()->cleanChapter();
        ChapterMgr::instance().setCurChapter(0);
        engine::Director::instance().reset();
        engine::Director::instance().setRenderingEnabled(false);
        engine::Director::instance().setRasterizing(true);
        engine::Clock::instance().useReal();
        while (ActionManager::instance()->getFirstAction()) {
        }
        GlTestContext::TearDown();
    }

    void frame() {
        engine::Clock::instance().advance(kFrame);
        engine::Director::instance().mainLoop();
    }
    // Frames until the result screen is asked for, or the limit; the script sees the frames of each battle scene.
    int runUntilResult(int limit, const std::function<void(int)>& script = {}) {
        engine::Director::instance().runWithScene(GotoChapterScene::create());
        int frames = 0, battleFrames = 0;
        engine::Scene* battle = nullptr;
        for (; frames < limit && !result; ++frames) {
            frame();
            engine::Scene* running = engine::Director::instance().getRunningScene();
            if (!dynamic_cast<GameScene*>(running)) continue;
            if (running != battle) {
                battle = running;
                battleFrames = 0;
            }
            if (script) script(++battleFrames);
        }
        return frames;
    }
    // Every living unit of one side falls, as a deadly hit would leave it.
    static void killSide(int camp) {
        for (const auto& [id, unit] : World::instance()->getAllModel()) {
            if (unit->getCamp() != camp || unit->isDie()) continue;
            unit->setHP(0);
            unit->checkDie();
        }
    }

    bool result = false;
    int loadings = 0;
    int results = 0;
};

TEST_F(BattleChapter, TwoSubChaptersAreWonThroughTheLoadingAndBattleScenes) {
    startFight(fightOf(4242, 100000, 5000, false));
    // Every round of enemies falls a second after it stands on the field.
    const int frames = runUntilResult(30 * 120, [](int battleFrame) {
        if (battleFrame % 30 == 0) killSide(MODEL_CAMP_MONSTER);
    });
    EXPECT_TRUE(result) << frames;
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(ChapterMgr::instance().getCurSubChapter(), 1);
    EXPECT_EQ(World::instance()->stats().battleResult, 1);
    EXPECT_TRUE(World::instance()->allModels().empty());
    // Once it has left, the battle scene stays still: it leaves once, and its later frames touch nothing.
    for (int i = 0; i < 30 * 6; ++i) frame();
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(World::instance()->allModels().empty());
    EXPECT_EQ(World::instance()->getMap(), nullptr);
}

TEST_F(BattleChapter, SeededRunsEndAlike) {
    struct End {
        int frames, draws, last, result, exchanges;
        std::vector<int> killed;
    };
    auto run = [this] {
        result = false;
        loadings = 0;
        startFight(fightOf(777, 100000, 5000, false));
        End end{};
        end.frames = runUntilResult(30 * 600);
        end.draws = World::instance()->getFightRandomCount();
        end.last = World::instance()->getFightRandomLastResult();
        end.result = World::instance()->stats().battleResult;
        end.exchanges = World::instance()->stats().exchangeCount;
        end.killed = World::instance()->stats().killedMonsters;
        engine::Director::instance().reset();
        return end;
    };
    const End first = run();
    const End second = run();
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_EQ(first.last, second.last);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.killed, second.killed);
}

// The first round is born while the loading scene sets the field up, before the battle scene shows it. Whatever the
// camera's last map left as its visual area (nothing yet, a story over a whole map, another battle), the monsters
// are born 100 points inside the part of the field a battle shows, and at the same places.
TEST_F(BattleChapter, TheFirstRoundIsBornInsideTheFieldWhateverTheCameraShowedBefore) {
    struct Before {
        const char* name;
        float left, right, top, bottom;
    };
    const Before befores[] = {
        {"a camera nothing has used", 0, 0, 0, 0},
        {"a story over a whole map", 0, 2000, 0, 640},
        {"another battle's field", 192, 1152, 96, 672},
    };
    std::vector<std::vector<float>> bornAt;
    for (const Before& before : befores) {
        SCOPED_TRACE(before.name);
        Camera& camera = Camera::instance();
        camera.setLeft(before.left);
        camera.setRight(before.right);
        camera.setTop(before.top);
        camera.setBottom(before.bottom);
        startFight(fightOf(777, 100000, 5000, false));
        engine::Director::instance().runWithScene(GotoChapterScene::create());
        for (int i = 0; i < 30 * 5 && !dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()); ++i)
            frame();
        ASSERT_NE(dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()), nullptr);
        const float fieldLeft = Camera::kBattleSideMargin + 100;
        const float fieldRight = World::instance()->getMapSize().width - Camera::kBattleSideMargin - 100;
        std::vector<float> xs;
        for (const auto& [id, unit] : World::instance()->getAllModel()) {
            if (unit->getCamp() != MODEL_CAMP_MONSTER) continue;
            xs.push_back(unit->getPosition().x);
            EXPECT_GE(xs.back(), fieldLeft) << "monster " << id;
            EXPECT_LE(xs.back(), fieldRight) << "monster " << id;
        }
        EXPECT_FALSE(xs.empty());
        bornAt.push_back(xs);
        World::instance()->cleanChapter();
        engine::Director::instance().reset();
    }
    EXPECT_EQ(bornAt[0], bornAt[1]);
    EXPECT_EQ(bornAt[0], bornAt[2]);
}

TEST_F(BattleChapter, AfterCleanChapterNothingOfTheBattleLives) {
    startFight(fightOf(4242, 100000, 5000, false));
    engine::Director::instance().runWithScene(GotoChapterScene::create());
    for (int i = 0; i < 30 * 20; ++i) frame();
    World::instance()->cleanChapter();
    EXPECT_TRUE(World::instance()->allModels().empty());
    EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty());
    EXPECT_EQ(ItemObjMgr::instance().getItemObjCount(), 0);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(World::instance()->getMyModel(slot), nullptr);
        EXPECT_EQ(World::instance()->getExchangeModel(slot), nullptr);
    }
}

TEST_F(BattleChapter, FallenMembersBringTheirReservesInThenTheFightIsLost) {
    startFight(fightOf(4242, 100000, 5000, true));
    std::vector<int> cameIn;
    const int frames = runUntilResult(30 * 120, [&cameIn](int battleFrame) {
        if (battleFrame == 30) killSide(MODEL_CAMP_PLAYER);
        if (battleFrame == 200) {
            for (int slot = 1; slot <= 3; ++slot)
                if (Model* member = World::instance()->getMyModel(slot)) cameIn.push_back(member->getObjId());
            killSide(MODEL_CAMP_PLAYER);
        }
    });
    EXPECT_TRUE(result) << frames;
    EXPECT_EQ(cameIn, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(World::instance()->stats().battleResult, 2);
    EXPECT_EQ(World::instance()->stats().exchangeCount, 3);
    EXPECT_EQ(World::instance()->stats().exchangedJobs, (std::vector<int>{4, 5, 7}));
    EXPECT_EQ(World::instance()->flags().failType, GAME_FAIL_BEATEN);
}

TEST_F(BattleChapter, WeakMembersAgainstStrongMonstersLoseAfterTheReserves) {
    startFight(fightOf(4242, 30, 1, true));
    const int frames = runUntilResult(30 * 300);
    EXPECT_TRUE(result) << frames;
    EXPECT_EQ(World::instance()->stats().battleResult, 2);
    EXPECT_EQ(World::instance()->stats().exchangeCount, 3);
}

TEST_F(BattleChapter, StrongMembersFightTwoSubChaptersAndWin) {
    startFight(fightOf(4242, 100000, 5000, false));
    const int frames = runUntilResult(30 * 300);
    EXPECT_TRUE(result) << frames;
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(ChapterMgr::instance().getCurSubChapter(), 1);
    EXPECT_EQ(World::instance()->stats().battleResult, 1);
    EXPECT_GT(World::instance()->getFightRandomCount(), 0);
}

// The view of both sample fields, zoomed 1.1 and held 192 points off the map's left edge: the camera's x is
// 192 × 1.1 = 211.2 and the screen shows map x 192 to 192 + 1066 / 1.1 = 1161.09. Nobody pans, so the camera stays
// there; the team starts at the centres of columns 5, 6 and 7 (264, 312, 360), and every unit fights in view.
TEST_F(BattleChapter, TheWholeFightOnTheSampleFieldsStaysInView) {
    startFight(fightOf(4242, 100000, 5000, false));
    constexpr float kViewLeft = 192, kViewRight = 1161.09f;
    int battles = 0, framesOutOfView = 0;
    std::string firstOut;
    const int frames = runUntilResult(30 * 300, [&](int battleFrame) {
        const Camera& camera = Camera::instance();
        if (battleFrame == 1) {
            ++battles;
            for (int slot = 1; slot <= 3; ++slot) {
                Model* member = World::instance()->getMyModel(slot);
                ASSERT_NE(member, nullptr);
                EXPECT_FLOAT_EQ(member->getPosition().x, 264 + 48 * (slot - 1)) << "slot " << slot;
            }
        }
        EXPECT_NEAR(camera.getX(), 211.2f, 1e-3f) << "battle " << battles << " frame " << battleFrame;
        EXPECT_NEAR(camera.getViewRect().minX(), kViewLeft, 1e-3f);
        EXPECT_NEAR(camera.getViewRect().maxX(), kViewRight, 1e-2f);
        for (const auto& [id, unit] : World::instance()->getAllModel()) {
            if (unit->isDie()) continue;
            const float x = unit->getPosition().x;
            if (x >= kViewLeft && x <= kViewRight) continue;
            if (framesOutOfView++ == 0)
                firstOut = "unit " + std::to_string(id) + " at x " + std::to_string(x) + ", battle " +
                           std::to_string(battles) + " frame " + std::to_string(battleFrame);
        }
    });
    EXPECT_TRUE(result) << frames;
    EXPECT_EQ(battles, 2);
    EXPECT_EQ(framesOutOfView, 0) << firstOut;
}

TEST_F(BattleChapter, AMemberIsDraggedAndTheMapPannedByTouch) {
    startFight(fightOf(4242, 100000, 1, false));
    engine::Director::instance().runWithScene(GotoChapterScene::create());
    for (int i = 0; i < 90; ++i) frame();
    ASSERT_NE(dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()), nullptr);
    Model* member = World::instance()->getMyModel(1);
    ASSERT_NE(member, nullptr);
    const engine::Point before = member->getPosition();
    const engine::Rect body = member->getBoundingBoxInMap();
    testing_support::TouchDriver finger;
    // Touches are given with y up from the screen's bottom edge.
    const engine::Point screen = Camera::instance().mapToScreen({body.midX(), body.midY()});
    finger.down({screen.x, Camera::kDesignHeight - screen.y});
    EXPECT_EQ(member->getState(), MODEL_STATE_DRAG);
    // Lifted by the finger, the member leaves the ground while it is held.
    float highest = before.y;
    for (int i = 0; i < 10; ++i) {
        finger.dragBy({0, 15}, 1);
        frame();
        highest = std::min(highest, member->getPosition().y);
    }
    EXPECT_LT(highest, before.y - 50);
    finger.up();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NE(member->getState(), MODEL_STATE_DRAG);
    EXPECT_FLOAT_EQ(member->getPosition().y, before.y);

    // A slow swipe over empty sky moves the view.
    const float cameraX = Camera::instance().getX();
    testing_support::TouchDriver pan(2);
    pan.down({800, 80});
    for (int i = 0; i < 10; ++i) {
        pan.dragBy({-20, 0}, 1);
        frame();
    }
    pan.up();
    frame();
    EXPECT_NE(Camera::instance().getX(), cameraX);
}

}  // namespace

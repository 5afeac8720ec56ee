/*
 * Puts requests to the shared story controller on a staged battle map and checks their effect on
 * the camera, the units, the dialog boxes and the requesting event. The tests build events, hand
 * them to the addRequest methods, then read the event's finished flag and the length of the
 * controller's queue. A camera request finishes its event on the spot, a walk finishes it only as
 * world updates bring the unit to its target, and a request that names a missing unit or place
 * leaves its event waiting in the queue.
 */
#include <gtest/gtest.h>

#include "battle/map/MapData.h"
#include "battle/world/ChapterObjMgr.h"
#include "ccb/game/BlackClothView.h"
#include "ccb/game/StoryDialogView.h"
#include "ccb/game/SystemInfoView.h"
#include "scene/LayerColor.h"
#include "story/StoryFixture.h"
#include "text/Label.h"

namespace {

using storytest::StoryStage;

// Passed inline, the returned Ref lives only to the end of that statement, so a test that checks
// the event afterwards keeps it in a local first.
engine::Ref<GameEvent> event(int type) { return GameEvent::create(type, 1); }

class StoryController : public StoryStage {
protected:
    // A reference to the shared instance, not a fresh controller: the queue and boxes left by one
    // request are still there for the next one.
    EventController& controller = EventController::instance();
};

// The other tests lean on these facts: they name units 101 and 201 and expect their boxes under
// getStoryBg(). If this test fails, look here before the later failures.
TEST_F(StoryController, TheStoryMapBringsItsUnitsAndScript) {
    ASSERT_NE(unit(101), nullptr);
    ASSERT_NE(unit(201), nullptr);
    ASSERT_NE(world->units().layoutMapFile->getBeginEvent(), nullptr);
    ASSERT_NE(hud->getStoryBg(), nullptr);
}

TEST_F(StoryController, CameraRequestsCompleteAtOnce) {
    Camera& camera = Camera::instance();
    camera.setMapCamera(0, 0, 1);
    engine::Ref<GameEvent> zoom = event(GameEvent::kCameraZoom);
    controller.addRequestCameraZoom(2.0f, zoom);
    // The target moves opposite to the request: a zoom of 2 gives 1 / 2 = 0.5. The bad values
    // below must leave this 0.5 untouched.
    EXPECT_FLOAT_EQ(camera.getTargetZoomZ(), 0.5f);
    EXPECT_TRUE(zoom->isFinish());
    EXPECT_EQ(controller.queueSize(), 0u);
    // A zoom of 0 or less would invert the camera: it is skipped, and the story goes on.
    for (float bad : {0.0f, -2.0f, GameEvent::kMissingZoom}) {
        // One capture for each value, so the line logged for one bad zoom cannot stand in for the
        // next.
        ui_testing::LogCapture log;
        engine::Ref<GameEvent> skipped = event(GameEvent::kCameraZoom);
        controller.addRequestCameraZoom(bad, skipped);
        EXPECT_FLOAT_EQ(camera.getTargetZoomZ(), 0.5f) << bad;
        EXPECT_TRUE(skipped->isFinish()) << bad;
        EXPECT_TRUE(log.has("zoom")) << bad;
    }
    for (int speed : {5, 50}) {
        engine::Ref<GameEvent> move = event(GameEvent::kMoveCamera);
        controller.addRequestMoveCameraTo(201, speed, move);
        EXPECT_TRUE(move->isFinish());
        // The event is finished while the camera is still on its way: the story does not wait for
        // the camera to arrive.
        EXPECT_TRUE(camera.isMoving());
    }
    engine::Ref<GameEvent> lock = event(GameEvent::kLockCamera);
    controller.addRequestLockCameraTo(101, lock);
    EXPECT_EQ(world->getLockCameraModel(), unit(101));
    controller.addRequestUnlockCamera(event(GameEvent::kUnlockCamera));
    EXPECT_EQ(world->getLockCameraModel(), nullptr);
}

TEST_F(StoryController, AMissingUnitOrPointHoldsItsEventInTheQueue) {
    // The first four cases name a unit that is not there; the last has a real walker, 101, but a
    // target 77 that cannot be found.
    const struct {
        const char* what;
        std::function<void(GameEvent*)> request;
        const char* line;
    } cases[] = {
        {"speech", [this](GameEvent* e) { controller.addRequestTextInfo("Hi", 999, e); },
         "addRequestTextInfo find npc 999 fail"},
        {"lock", [this](GameEvent* e) { controller.addRequestLockCameraTo(999, e); },
         "addRequestLockCameraTo find npc 999 fail"},
        {"emote", [this](GameEvent* e) { controller.addRequestShowFace(999, 1, 1, e); },
         "addRequestShowFace find npc 999 fail"},
        {"walker", [this](GameEvent* e) { controller.addRequestMoveToChar(999, 50, e); },
         "addRequesetMoveToChar find npc 999 fail"},
        {"walk target", [this](GameEvent* e) { controller.addRequestMoveToChar(101, 77, e); },
         "addRequestMoveToChar: can not find npc 77"},
    };
    for (const auto& c : cases) {
        // The case before left its event queued; without this the size of 1 expected below would
        // count that one too.
        controller.clean();
        ui_testing::LogCapture log;
        // A speech event serves for all requests, since the method called decides what is asked
        // for.
        engine::Ref<GameEvent> e = event(GameEvent::kSpeech);
        c.request(e);
        EXPECT_TRUE(log.has(c.line)) << c.what;
        EXPECT_FALSE(e->isFinish()) << c.what;
        EXPECT_EQ(controller.queueSize(), 1u) << c.what;
        // Asked again, the queued event is not taken twice.
        c.request(e);
        EXPECT_EQ(controller.queueSize(), 1u) << c.what;
    }
    ui_testing::LogCapture log;
    // Null and an object of another type are told apart, each with its own log line.
    controller.complete(nullptr);
    controller.complete(hud);
    EXPECT_TRUE(log.has("complete fail obj is nil"));
    EXPECT_TRUE(log.has("complete fail obj is not game event"));
}

TEST_F(StoryController, AWalkGoesAlongTheGroundAndCompletesOnArrival) {
    Model* brannoc = unit(101);
    // Without a roster the story's heroes stand at 0 HP; a dead unit cannot walk, and its walk completes at once.
    engine::Ref<GameEvent> dead = event(GameEvent::kMoveToChar);
    controller.addRequestMoveToChar(101, 50, dead);
    EXPECT_TRUE(dead->isFinish());
    brannoc->property().maxHp = 1000;
    brannoc->setHP(1000);
    for (int i = 0; i < 60; ++i) world->update(1.0f / 30);  // the units land on the ground first
    // Read only after the landing, because the walk keeps the unit's own height and takes just x
    // from place 50.
    const float y = brannoc->getPosition().y;
    const engine::Point target = ChapterObjMgr::instance().getLocation(50);
    ASSERT_NE(target.x, 0);
    engine::Ref<GameEvent> walk = event(GameEvent::kMoveToChar);
    controller.addRequestMoveToChar(101, 50, walk);
    EXPECT_TRUE(brannoc->walk().movingToTarget);
    EXPECT_FLOAT_EQ(brannoc->walk().target.y, y);
    EXPECT_FLOAT_EQ(brannoc->walk().target.x, target.x);
    int frames = 0;
    // 600 frames are 20 seconds of world time; the limit turns a walk that never arrives into a
    // failed check instead of an endless loop.
    while (!walk->isFinish() && frames < 600) {
        world->update(1.0f / 30);
        ++frames;
    }
    EXPECT_TRUE(walk->isFinish());
    EXPECT_NEAR(brannoc->getPosition().x, target.x, 10);
    EXPECT_EQ(controller.queueSize(), 0u);
    // Standing at the target already, no walk starts: the event does not wait for an arrival.
    engine::Ref<GameEvent> again = event(GameEvent::kMoveToChar);
    brannoc->setPosition(target.x, y);
    controller.addRequestMoveToChar(101, 50, again);
    EXPECT_TRUE(again->isFinish());
}

TEST_F(StoryController, SpeechesShareOneBoxThatOtherRequestsClose) {
    engine::Ref<GameEvent> first = event(GameEvent::kSpeech);
    // Parameter 1 is the portrait, text 1 the name and parameter 2 holds the side flag. They are
    // set before the request because the box is filled during that call.
    first->setParam(1, 21);
    first->setText1("Brannoc");
    first->setParam(2, GameEvent::kLeftBit);
    controller.addRequestTextInfo("One", 101, first);
    auto* box = dynamic_cast<StoryDialogView*>(controller.getDialogView());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), hud->getStoryBg());
    EXPECT_EQ(box->getNameStringLeft(), "head_21_1@2x.png");  // job 1: variant 1
    EXPECT_EQ(box->getLeftName()->getString(), "Brannoc");
    engine::Ref<GameEvent> second = event(GameEvent::kSpeech);
    controller.addRequestTextInfo("Two", 201, second);
    // The second speaker gets the same box, not a new one; a system message leaves it open as
    // well, and only the black bars close it.
    EXPECT_EQ(controller.getDialogView(), box);
    controller.addRequestSystemInfo("Narration", event(GameEvent::kSystemMessage));
    EXPECT_EQ(controller.getDialogView(), box);
    controller.addRequestShowBlackCloth(event(GameEvent::kBlackBars));
    EXPECT_EQ(controller.getDialogView(), nullptr);
    auto* bars = dynamic_cast<BlackClothView*>(controller.getBlackClothView());
    ASSERT_NE(bars, nullptr);
    // With the bars already up, a second request finishes at once and keeps the same view.
    engine::Ref<GameEvent> more = event(GameEvent::kBlackBars);
    controller.addRequestShowBlackCloth(more);
    EXPECT_TRUE(more->isFinish());
    EXPECT_EQ(controller.getBlackClothView(), bars);
    controller.clean();
    EXPECT_EQ(controller.getBlackClothView(), nullptr);
    EXPECT_EQ(bars->getParent(), nullptr);
}

TEST_F(StoryController, PortraitsAndNamesFollowTheSpeaker) {
    // The first number goes into the file name as it is, even -1; the last part counts from 1, so
    // (0, 1) gives 2 and (2, 0) gives 1.
    EXPECT_EQ(EventController::portraitFile(3, 0, 1), "head_3_2@2x.png");
    EXPECT_EQ(EventController::portraitFile(3, 2, 0), "head_3_1@2x.png");
    EXPECT_EQ(EventController::portraitFile(-1, 1, 0), "head_-1_1@2x.png");
    // The player's own hero of job 0 speaks with the player's name, not the record's.
    engine::Ref<Model> hero = Model::create();
    hero->setMonsterID(60000);
    hero->initNewPlayer(1, static_cast<PLAYER_JOB>(0), 0);
    // The speaker is looked up by this id, so it must be set and the hero added to the world
    // before the speech names 150.
    hero->identity().storyNpcId = 150;
    world->addModel(hero, false);
    UserData::instance()->setName("Ash of Brightwater");
    engine::Ref<GameEvent> speech = event(GameEvent::kSpeech);
    speech->setText1("Record name");
    speech->setParam(2, 0);  // on the right
    controller.addRequestTextInfo("Hello", 150, speech);
    ASSERT_NE(controller.getDialogView(), nullptr);
    // The cast to a reference throws if the box is of another type, so the test fails there rather
    // than reading through a null pointer.
    EXPECT_EQ(dynamic_cast<StoryDialogView&>(*controller.getDialogView()).getRightName()->getString(),
              "Ash of Brightwater");
}

TEST_F(StoryController, TheRootsLastMessageKeepsItsBox) {
    engine::Ref<GameEvent> root = GameEvent::create(GameEvent::kSequence, 0);
    engine::Ref<GameEvent> early = event(GameEvent::kSystemMessage), last = event(GameEvent::kSystemMessage);
    root->addSubEvent(early);
    root->addSubEvent(last);
    // The root must be known before the requests: noMissAni becomes 1 only for the event that is
    // the root's last sub-event, here the second one added.
    controller.setRootEvent(root);
    ui_testing::LogCapture log;
    controller.addRequestSystemInfo("Early", early);
    EXPECT_TRUE(log.has("addRequestSystemInfo info=Early noMissAni=0"));
    controller.addRequestSystemInfo("Last", last);
    EXPECT_TRUE(log.has("addRequestSystemInfo info=Last noMissAni=1"));
    ASSERT_NE(controller.getSystemInfoView(), nullptr);
    EXPECT_EQ(controller.getSystemInfoView()->getParent(), hud->getStoryBg());
    EXPECT_FALSE(last->isFinish());
}

}  // namespace

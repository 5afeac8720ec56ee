/*
 * Runs a story as a scene over the shared World, Camera and EventController singletons. init
 * prepares the world flags, the HUD, the root event and the camera; update then waits, steps the
 * script and watches the world's story end flag. Whoever wants the story over raises that flag,
 * and leaveIfEnded is the one place that acts on it, cleaning the controller and choosing the next
 * scene.
 */
#include "story/StoryScene.h"

#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "battle/map/MapData.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "loading/GotoChapterScene.h"
#include "loading/GotoVillageScene.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "scene/Layer.h"
#include "story/EventController.h"
#include "story/GameEvent.h"
#include "story/StoryStage.h"
#include "ui/net/Reply.h"

namespace {

std::function<void(StoryScene::Next)>& sceneChanger() {
    static std::function<void(StoryScene::Next)> changer;
    return changer;
}

std::function<engine::Ref<engine::Scene>()>& resultSceneMaker() {
    static std::function<engine::Ref<engine::Scene>()> maker;
    return maker;
}

}  // namespace

void StoryScene::setSceneChanger(std::function<void(Next)> changer) { sceneChanger() = std::move(changer); }

void StoryScene::setResultSceneMaker(std::function<engine::Ref<engine::Scene>()> maker) {
    resultSceneMaker() = std::move(maker);
}

engine::Ref<StoryScene> StoryScene::create() {
    auto scene = engine::make<StoryScene>();
    return scene->init() ? scene : nullptr;
}

// The camera and the world outlive the scene, so a camera lock or a switched-off bound check must
// not carry over into the next one.
StoryScene::~StoryScene() {
    Camera::instance().setNeedBoundCheck(true);
    World::instance()->cancelLockCamera();
}

bool StoryScene::init() {
    if (!BaseScene::init()) return false;
    Camera::instance().setNeedBoundCheck(true);
    World* world = World::instance();
    // Clears an end flag left by an earlier story, which could make the first update leave at
    // once. It has to come before the end() call below, or that call would be undone.
    world->setStoryEnd(false);
    world->setStoryMode(true);
    gameView_ = StoryStage::make();
    if (gameView_) addChild(gameView_);
    EventController& controller = EventController::instance();
    controller.setMainView(gameView_);
    MapData* storyMap = world->units().layoutMapFile;
    GameEvent* root = storyMap ? storyMap->getBeginEvent() : nullptr;
    root_ = root;
    controller.setRootEvent(root);
    if (!root) {
        engine::logError("[ERROR]StoryScene: the story map has no begin script; the story ends as if skipped");
        // Only raises the flag: init still succeeds, and the first update that is not paused
        // leaves the scene.
        end();
    }
    initCamera();
    started_ = true;
    resetReaminTime();
    return true;
}

void StoryScene::initCamera() {
    Camera& camera = Camera::instance();
    camera.reset();
    camera.setMapCamera(0, kCameraStartY, 1.0f);
    World* world = World::instance();
    // The flag is used up by one scene. When it is set, the camera stays at the 0, 300 and scale 1
    // given above instead of going to the map's start point.
    if (world->flags().cameraKept)
        world->flags().cameraKept = false;
    else
        resetCameraByM2();
    const engine::Size size = world->getMapSize();
    camera.setLeft(0);
    camera.setRight(size.width);
    camera.setTop(kCameraTop);
    camera.setBottom(size.height);
    camera.updateViewRect();
    camera.checkBound();
}

// Turns the map's start cell into a camera position scaled by its zoom. With zoom 2 and start
// point (10, 5), z is 0.5, x is 10 * 48 / 0.5 = 960 and y is 480.
void StoryScene::resetCameraByM2() {
    MapData* storyMap = World::instance()->units().layoutMapFile;
    if (!storyMap) return;
    const float zoom = storyMap->getZoom();
    const float z = 1.0f / zoom;
    const float x = static_cast<float>(storyMap->getStartPointX()) * kCell / z;
    const float y = static_cast<float>(storyMap->getStartPointY()) * kCell / z;
    Camera::instance().setMapCamera(x, y, z);
    engine::logDebug("=== setCamera form m2 (%f, %f, %f)  %f", static_cast<double>(x), static_cast<double>(y),
                     static_cast<double>(z), static_cast<double>(zoom));
}

void StoryScene::update(float dt) {
    // Once the scene has left, the controller is cleaned and the story mode is off, so further
    // updates must not step anything.
    if (left_) return;
    BaseScene::update(dt);
    World* world = World::instance();
    if (world->isGamePause()) return;
    // Comes after the pause check, so an ended story does not leave while the game is paused, and
    // before the world and the script are stepped, so an ended story gets no further step.
    if (leaveIfEnded()) return;
    world->update(dt);
    // The frame that uses up the wait does not step the script yet: with dt 0.5, four frames bring
    // 2 s down to 0 and the fifth runs the first step.
    if (remainTime_ > 0)
        remainTime_ -= dt;
    else
        updateEvent(dt);
    if (!gameView_) return;
    if (engine::Layer* skip = gameView_->getSkipStoryView(); skip && !skip->isVisible()) skip->setVisible(true);
}

bool StoryScene::leaveIfEnded() {
    World* world = World::instance();
    if (!world->getStoryEnd()) return false;
    const int kind = world->getStoryType();
    if (kind == kStartStory) {
        world->setStoryMode(false);
        EventController::instance().clean();
        world->setStoryType(0);
        leave(Next::kChapterLoading);
        return true;
    }
    // A story type that is neither start nor end leaves the flag up and the scene running.
    if (kind != kEndStory) return false;
    world->setStoryMode(false);
    world->cleanSubChapter();
    EventController::instance().clean();
    world->flags().afterStory = 1;
    // The flag is cleared as it is used, so it sends one story back to the town and not the next
    // one too.
    if (world->getReturnToTown()) {
        world->setReturnToTown(false);
        leave(Next::kTownLoading);
    } else {
        world->setStoryType(0);
        leave(Next::kResult);
    }
    return true;
}

void StoryScene::leave(Next next) {
    // Set before the changer runs, so an update during or after the change of scene does nothing.
    left_ = true;
    if (sceneChanger()) return sceneChanger()(next);
    switch (next) {
        case Next::kChapterLoading:
            SceneMgr::instance()->gotoScene(GotoChapterScene::create().get());
            break;
        case Next::kTownLoading:
            SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
            break;
        case Next::kResult:
            // Without an installed maker no change of scene is asked for.
            if (resultSceneMaker()) SceneMgr::instance()->gotoScene(resultSceneMaker()().get());
            break;
    }
}

void StoryScene::updateEvent(float dt) {
    if (!started_) return;
    EventController& controller = EventController::instance();
    // Asked before stepping, so the end is noticed in the frame after the script's last step.
    if (controller.isRootEventFinish()) {
        end();
        return;
    }
    controller.update(dt);
}

// Only raises the flag, so calling it twice does no harm, and the controller is not cleaned in the
// middle of a step.
void StoryScene::end() { World::instance()->setStoryEnd(true); }

void StoryScene::draw() { World::instance()->draw(); }

void StoryScene::actionDidExecute(Action* action) {
    if (!action) return;
    if (action->type == ACTION_NETWORK) handleResponse(action);
    if (action->type == ACTION_TITLE_FLOW) handleAction(action);
}

void StoryScene::handleResponse(Action* action) {
    auto* network = dynamic_cast<NetworkAction*>(action);
    pb::Result* result = network ? network->getResult() : nullptr;
    if (!result) return;
    // The common handling runs for accepted and refused results alike; only a refused one is
    // logged afterwards.
    handleCommonNetworkResponse(result);
    if (reply::accepted(*result)) return;
    engine::log("报错: %s", result->msg().c_str());
}

#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"

namespace engine {
class Node;
class Object;
}  // namespace engine

class GameEvent;
class StoryStage;

// Carries out what story events ask for, on the battle world, the camera, a unit or one of the story views shown
// on the story layer of the battle HUD, and completes each event when its request is done, which lets its
// sequence go on. It also steps the root of the running story for the story scene.
//
// An event is queued from its accepted request until it completes; a second request for a queued event does
// nothing. A request whose unit or target is missing is logged and its event stays queued, unfinished: the story
// then waits for the skip button. Consecutive speeches share one speech box, system messages leave it open, and
// every other request closes it; the black bars are made once per story.
//
// Two requests complete at once instead of hanging: a zoom of 0 or less (which would invert the camera) skips
// the zoom, and a walk that cannot start (a unit that cannot move, or already stands at the target) does not wait
// for an arrival that never comes.
class EventController {
public:
    static constexpr float kZoomSeconds = 1.0f;
    static constexpr float kCameraVelocityX = 200;

    static EventController& instance();

    void setMainView(StoryStage* view);
    void setRootEvent(GameEvent* event);
    GameEvent* getRootEvent() const { return root_.get(); }
    void update(float dt);
    bool isRootEventFinish() const;
    bool addEventToQueue(GameEvent* event);
    void complete(engine::Object* obj);
    void closeDialogView();
    void clean();

    void addRequestTextInfo(const std::string& text, int actorNpcId, GameEvent* event);
    void addRequestSystemInfo(const std::string& text, GameEvent* event);
    void addRequestUnlockCamera(GameEvent* event);
    void addRequestLockCameraTo(int npcId, GameEvent* event);
    void addRequestCameraZoom(float scale, GameEvent* event);
    void addRequestMoveCameraTo(int npcId, int speed, GameEvent* event);
    void addRequestShowFace(int npcId, int face, int times, GameEvent* event);
    void addRequestMoveToChar(int npcId, int targetKey, GameEvent* event);
    void addRequestShowBlackCloth(GameEvent* event);
    void addRequestLightScreen(GameEvent* event, int times, int interval);

    // The speech portrait of a head id for a unit of that job and sex, as "head_<id>_<variant>@2x.png".
    static std::string portraitFile(int headId, int job, int sex);

    size_t queueSize() const { return queue_.size(); }
    engine::Node* getDialogView() const { return dialogView_.get(); }
    engine::Node* getSystemInfoView() const { return systemInfoView_.get(); }
    engine::Node* getBlackClothView() const { return blackClothView_.get(); }

private:
    EventController() = default;
    bool accept(GameEvent* event);
    void completeAndClose(GameEvent* event);

    std::vector<engine::Ref<GameEvent>> queue_;
    engine::Weak<StoryStage> mainView_;
    engine::Weak<engine::Node> systemInfoView_;
    engine::Weak<engine::Node> dialogView_;
    engine::Weak<engine::Node> blackClothView_;
    engine::Weak<GameEvent> root_;
};

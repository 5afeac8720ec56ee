#pragma once

#include <functional>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class Action;
class GameEvent;
class StoryStage;
namespace engine {
class Scene;
}

// Plays the story script of a sub-chapter's story map over the battle world: before the fight (start story) or
// after it (end story). It waits 2 s, then steps the script once a frame through the event controller; when the
// script is done or the HUD's skip button is pressed it leaves at the next frame: a start story for the chapter
// loading (which then loads the fight), an end story for the result scene, or for the town when the story was to
// lead back there.
//
// A story map without a begin script ends as if skipped, rather than stepping nothing for ever.
class StoryScene : public BaseScene {
public:
    static constexpr float kWaitSeconds = 2.0f;
    static constexpr int kStartStory = 1;
    static constexpr int kEndStory = 2;
    static constexpr float kCell = 48;
    static constexpr float kCameraStartY = 300;
    static constexpr float kCameraTop = 96;

    // The scene a story leaves for; the chapter loading, the town loading and the result scene by default.
    enum class Next { kChapterLoading, kTownLoading, kResult };
    static void setSceneChanger(std::function<void(Next)> changer);
    // Makes the result scene; the screens install it.
    static void setResultSceneMaker(std::function<engine::Ref<engine::Scene>()> maker);

    static engine::Ref<StoryScene> create();
    ~StoryScene() override;

    bool init() override;
    void update(float dt) override;
    void draw() override;
    void actionDidExecute(Action* action) override;
    using BaseScene::handleResponse;
    virtual void handleResponse(Action* action);
    virtual void handleAction(Action*) {}

    void updateEvent(float dt);
    void end();
    void resetReaminTime() { remainTime_ = kWaitSeconds; }
    void resetCameraByM2();
    void resetCameraToMap() {}
    void updateCameraToMap() {}

    StoryStage* getGameView() const { return gameView_; }
    GameEvent* getRootEvent() const { return root_.get(); }
    float getRemainTime() const { return remainTime_; }
    bool hasLeft() const { return left_; }

private:
    void initCamera();
    // Acts on the story end flag; true when the scene has been left.
    bool leaveIfEnded();
    void leave(Next next);

    engine::Ref<StoryStage> gameView_;
    engine::Weak<GameEvent> root_;
    bool started_ = false;
    bool left_ = false;
    float remainTime_ = kWaitSeconds;
};

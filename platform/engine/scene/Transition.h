#pragma once

#include "core/Geometry.h"
#include "scene/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to an incoming one, then hands over to the incoming scene.
// While it runs it is the director's running scene; the incoming scene is already on stage (its updates and actions
// run) and touch dispatch is off. Push a transition like any scene.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // From 0 at the start to 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;
    // Ends the transition now: the incoming scene replaces it at the end of the frame.
    void finish();

protected:
    // The outgoing scene is the director's running scene at this call (an empty scene when there is none).
    bool initWithDuration(float duration, Scene* incoming);
    // Draws both scenes as they look at the given progress; the default shows the incoming scene.
    virtual void drawTransition(float progress);

private:
    void step(float dt);

    Ref<Scene> in_;
    Ref<Scene> out_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool left_ = false;
    bool cleanupOutgoing_ = false;
};

// Fades the outgoing scene into a colour during the first half and the incoming scene out of it in the second.
class FadeTransition : public TransitionScene {
public:
    static constexpr float kDefaultDuration = 0.6f;
    static Ref<FadeTransition> create(Scene* incoming, float duration = kDefaultDuration,
                                      const Color3B& color = colors::black);

protected:
    void drawTransition(float progress) override;

private:
    Color3B color_ = colors::black;
};

// The outgoing scene, cut into tiles, vanishes tile by tile from the bottom-left towards the top-right corner,
// uncovering the incoming scene. Each tile shrinks to its centre over part of the time, later the further it lies
// along the diagonal.
class TileFadeTransition : public TransitionScene {
public:
    static constexpr float kDefaultDuration = 0.8f;
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;
    static Ref<TileFadeTransition> create(Scene* incoming, float duration = kDefaultDuration);
    // The part of the tile at (column, row) still showing, from 1 (whole) to 0 (gone).
    static float tileCoverage(int column, int row, float progress);

protected:
    void drawTransition(float progress) override;
};

}  // namespace engine

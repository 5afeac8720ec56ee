#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

class Node;
class Scene;

// How the design area is fitted to the window. ShowAll scales it uniformly so that all of it is visible and fills
// the rest with bars.
enum class ResolutionPolicy { ShowAll };

// Callbacks registered by subsystems that hold GPU objects or caches; the director calls them without knowing them.
class HookList {
public:
    using Hook = std::function<void()>;
    // Returns an id for remove().
    int add(Hook hook);
    void remove(int id);
    void runAll() const;
    size_t size() const { return hooks_.size(); }

private:
    std::vector<std::pair<int, Hook>> hooks_;
    int nextId_ = 1;
};

// The frame loop and the scene stack. One instance, on the main thread.
//
// Scene changes requested during a frame take effect once the frame's timers and actions have run, and the last
// request of a frame wins: a scene replaced again before that point is never entered. The scene that leaves is
// released when the frame's autorelease pool drains, so code still running inside it stays valid.
class Director {
public:
    static Director& instance();

    // --- view -----------------------------------------------------------------------------------------------------
    // The drawable size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The size of the design area in points; what scenes and layers take as their content size.
    const Size& getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // The part of the frame, in pixels from the lower left, that shows the design area.
    const Rect& getViewport() const { return viewport_; }
    // Pixels per design point.
    float getViewScale() const { return viewScale_; }
    // A window position in pixels (y downwards) as a design point (y upwards).
    Point convertViewToDesign(const Point& viewPixels) const;
    Point convertDesignToView(const Point& designPoint) const;
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- frame loop -----------------------------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // One pass of the loop: a frame when animating, then the autorelease pool is drained either way.
    void mainLoop();
    // Ticks the scheduler and the actions (unless paused), applies a requested scene change, draws.
    void drawScene();
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Paused: no timers or actions run, but frames are still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopped: no frames at all (the application is in the background).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Set once a GL context exists; without it frames run their logic and visit the tree but issue no GL calls.
    void setRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
    bool isRenderingEnabled() const { return renderingEnabled_; }
    // When off, frames are visited but nothing reaches the pixels (all drawing is scissored away); used to step
    // frames quickly between screenshots.
    void setRasterizing(bool enabled) { rasterizing_ = enabled; }
    bool isRasterizing() const { return rasterizing_; }

    // --- scenes ---------------------------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    // The scene being drawn; during a transition this is the transition.
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    size_t getSceneStackSize() const { return stack_.size(); }
    // Whether the scene that leaves at the next change is cleaned up (false after a push).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    // Leaves the running scene and drops all scenes at the end of the frame.
    void end();
    bool hasEnded() const { return ended_; }

    // --- caches and the GL context --------------------------------------------------------------------------------
    // Releases cached data nothing uses (textures, frames); caches register with purgeHooks().
    void purgeCachedData();
    HookList& purgeHooks() { return purgeHooks_; }
    // After the GL context was lost and made again: programs and textures reload through the registered hooks,
    // then "event_come_to_foreground" is posted.
    void reloadAfterContextLoss();
    HookList& contextReloadHooks() { return contextReloadHooks_; }

    // Back to the state of a fresh process: no scenes, default view and timing; registered hooks stay. For tests and
    // shut-down.
    void reset();

private:
    Director();
    ~Director();
    void calculateDeltaTime();
    void setNextScene();
    void leaveRunningScene();
    void beginFrame();
    void endFrame();
    void updateViewport();

    Size frameSize_{1066, 640};
    Size designSize_{1066, 640};
    Rect viewport_{0, 0, 1066, 640};
    float viewScale_ = 1;
    float contentScaleFactor_ = 1;
    bool displayStats_ = false;

    double animationInterval_ = 1.0 / 60;
    double lastTime_ = 0;
    bool nextDeltaTimeZero_ = true;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool renderingEnabled_ = false;
    bool rasterizing_ = true;

    std::vector<Ref<Scene>> stack_;
    Ref<Scene> running_;
    Ref<Scene> next_;
    bool sendCleanupToScene_ = false;
    bool ended_ = false;

    HookList purgeHooks_;
    HookList contextReloadHooks_;
};

}  // namespace engine

#include "scene/Director.h"

#include <GLES2/gl2.h>

#include <cxxabi.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "action/ActionRunner.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/MainThread.h"
#include "core/NotificationCenter.h"
#include "input/TouchDispatcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "scene/Transition.h"

namespace engine {

namespace {
constexpr float kNearPlane = -1024;
constexpr float kFarPlane = 1024;
constexpr Size kDefaultSize{1066, 640};

// The class name of a scene as written in the source, for the verbose log.
std::string className(const Scene& scene) {
    const char* mangled = typeid(scene).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}
// The engine's services are made before main, each after those it uses, so that process exit destroys them in the
// reverse order and after every singleton made while the program runs: nodes that such singletons hold still take
// themselves out of the scheduler, the action runner, the touch dispatcher and the notification centre as they die.
// The director goes first of them: it lets go of its scenes and of what timers and actions still hold.
[[maybe_unused]] const bool kEngineServicesMade = [] {
    AutoreleasePool::instance();
    NotificationCenter::instance();
    TouchDispatcher::instance();
    Scheduler::instance();
    ActionRunner::instance();
    Director::instance();
    return true;
}();

}  // namespace

int HookList::add(Hook hook) {
    hooks_.emplace_back(nextId_, std::move(hook));
    return nextId_++;
}

void HookList::remove(int id) {
    std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

void HookList::runAll() const {
    const auto hooks = hooks_;
    for (const auto& entry : hooks) entry.second();
}

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() { updateViewport(); }

Director::~Director() {
    // At exit: the scenes go, then what timers and actions still hold, while the scheduler and the action runner are
    // both whole, since a node that one of them lets go takes itself out of the other.
    next_ = nullptr;
    running_ = nullptr;
    stack_.clear();
    AutoreleasePool::instance().drain();
    Scheduler& scheduler = Scheduler::instance();
    ActionRunner& actions = ActionRunner::instance();
    while (!scheduler.empty() || !actions.empty()) {
        scheduler.removeAll();
        actions.removeAll();
        AutoreleasePool::instance().drain();
    }
}

// --- view ---------------------------------------------------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) {
        logError("[Engine]design resolution %gx%g ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    updateViewport();
}

void Director::updateViewport() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) {
        viewScale_ = 1;
        viewport_ = Rect(0, 0, 0, 0);
        return;
    }
    viewScale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    const float w = designSize_.width * viewScale_;
    const float h = designSize_.height * viewScale_;
    viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Size Director::getVisibleSize() const { return designSize_; }

Point Director::getVisibleOrigin() const { return Point(0, 0); }

Point Director::convertViewToDesign(const Point& viewPixels) const {
    const float yUp = frameSize_.height - viewPixels.y;
    return Point((viewPixels.x - viewport_.minX()) / viewScale_, (yUp - viewport_.minY()) / viewScale_);
}

Point Director::convertDesignToView(const Point& designPoint) const {
    const float yUp = designPoint.y * viewScale_ + viewport_.minY();
    return Point(designPoint.x * viewScale_ + viewport_.minX(), frameSize_.height - yUp);
}

// --- frame loop ---------------------------------------------------------------------------------------------------

void Director::mainLoop() {
    if (animating_) drawScene();
    AutoreleasePool::instance().drain();
}

void Director::calculateDeltaTime() {
    const double now = Clock::instance().now();
    if (nextDeltaTimeZero_) {
        deltaTime_ = 0;
        nextDeltaTimeZero_ = false;
    } else {
        deltaTime_ = static_cast<float>(std::max(0.0, now - lastTime_));
    }
    lastTime_ = now;
}

void Director::drawScene() {
    calculateDeltaTime();
    if (!paused_) {
        Scheduler::instance().update(deltaTime_);
        ActionRunner::instance().update(deltaTime_);
    } else {
        // Replies from worker threads still arrive while timers and actions stand still.
        MainThread::drain();
    }
    if (next_ || ended_) setNextScene();
    beginFrame();
    MatrixStack& stack = MatrixStack::instance();
    stack.loadIdentity();
    stack.setProjection(glm::ortho(0.0f, designSize_.width, 0.0f, designSize_.height, kNearPlane, kFarPlane));
    if (running_) running_->visit();
    endFrame();
    ++totalFrames_;
}

void Director::beginFrame() {
    if (!renderingEnabled_) return;
    gl::invalidateState();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(frameSize_.width), static_cast<GLsizei>(frameSize_.height));
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(static_cast<GLint>(viewport_.minX()), static_cast<GLint>(viewport_.minY()),
               static_cast<GLsizei>(viewport_.size.width), static_cast<GLsizei>(viewport_.size.height));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!rasterizing_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
}

void Director::endFrame() {
    // Without a context the queued quads are dropped, so they never pile up.
    QuadBatch::instance().flush();
    if (!renderingEnabled_) return;
    if (!rasterizing_) glDisable(GL_SCISSOR_TEST);
}

void Director::pause() {
    if (paused_) return;
    paused_ = true;
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    nextDeltaTimeZero_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    animating_ = true;
    nextDeltaTimeZero_ = true;
}

// --- scenes -------------------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || !stack_.empty()) {
        logError("[Engine]runWithScene with a scene already running; replacing it");
        replaceScene(scene);
        return;
    }
    ended_ = false;
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    // The popped scene stays alive until the frame's end; it may be the caller.
    stack_.back()->autorelease();
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

void Director::end() {
    ended_ = true;
    next_ = nullptr;
}

void Director::leaveRunningScene() {
    if (!running_) return;
    running_->onExitTransitionDidStart();
    running_->onExit();
    if (sendCleanupToScene_) running_->cleanup();
}

void Director::setNextScene() {
    if (ended_) {
        leaveRunningScene();
        if (running_) running_->autorelease();
        running_ = nullptr;
        for (auto& scene : stack_) scene->autorelease();
        stack_.clear();
        return;
    }
    Ref<Scene> incoming = std::move(next_);
    next_ = nullptr;
    // A transition that comes in leaves the outgoing scene itself when it ends; a transition that goes out (finished
    // or cut short) is always left, and leaves what it holds.
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(running_.get()) != nullptr;
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;
    if (runningIsTransition || !incomingIsTransition) leaveRunningScene();
    if (running_) running_->autorelease();
    running_ = incoming;
    if (running_) logDebug("[Engine]scene %s runs", className(*running_).c_str());
    // The scene a transition brings in has been on stage since the transition began.
    if (!running_->isRunning()) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

// --- caches and the GL context --------------------------------------------------------------------------------------

void Director::purgeCachedData() {
    purgeHooks_.runAll();
#if defined(__GLIBC__)
    // The scene just left and the caches just purged leave free pages all over the heap, which the allocator
    // would keep for good: they go back to the system, so that the game's resident memory is what it holds.
    malloc_trim(0);
#endif
}

void Director::reloadAfterContextLoss() {
    contextReloadHooks_.runAll();
    NotificationCenter::instance().post("event_come_to_foreground");
}

void Director::reset() {
    next_ = nullptr;
    ended_ = true;
    setNextScene();
    ended_ = false;
    sendCleanupToScene_ = false;
    paused_ = false;
    animating_ = true;
    nextDeltaTimeZero_ = true;
    deltaTime_ = 0;
    totalFrames_ = 0;
    rasterizing_ = true;
    animationInterval_ = 1.0 / 60;
    designSize_ = kDefaultSize;
    frameSize_ = kDefaultSize;
    contentScaleFactor_ = 1;
    updateViewport();
    AutoreleasePool::instance().drain();
}

}  // namespace engine

/*
 * Configures the director for an empty scene and stops and restarts it as the application leaves
 * and regains the foreground. The callbacks act on the same director singleton: the foreground one
 * answers both calls of the background one, pause with resume and stopAnimation with
 * startAnimation, so a change to one needs its counterpart in the other.
 */
#include "PlaceholderDelegate.h"

#include "core/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace veltrane::linux_launcher {

namespace {
constexpr float kDesignWidth = 1066;
constexpr float kDesignHeight = 640;
constexpr double kFrameInterval = 1.0 / 60;
}  // namespace

bool PlaceholderDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setAnimationInterval(kFrameInterval);
    director.setContentScaleFactor(1.0f);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
    director.runWithScene(engine::Scene::create());
    return true;
}

void PlaceholderDelegate::applicationDidEnterBackground() {
    engine::log("PlaceholderDelegate::applicationDidEnterBackground");
    engine::Director::instance().pause();
    engine::Director::instance().stopAnimation();
}

void PlaceholderDelegate::applicationWillEnterForeground() {
    engine::log("PlaceholderDelegate::applicationWillEnterForeground");
    engine::Director::instance().resume();
    engine::Director::instance().startAnimation();
}

}  // namespace veltrane::linux_launcher

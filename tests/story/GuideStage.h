/*
 * Puts the engine's shared singletons into a known state before a test and takes them back
 * afterwards. Time moves in frame(), which advances the manual clock by one fixed step and then
 * runs the director's loop. A test plays a tutorial this way and reads the outcome from the
 * captured log lines or the recorded "Guide" events. The director, clock, search paths and profile
 * outlive the fixture, so a change made in SetUp needs its counterpart in TearDown.
 */
#pragma once

#include <string>
#include <vector>

#include "action/ActionRunner.h"
#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "input/TouchDispatcher.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "support/core/TempDir.h"
#include "support/engine/GlTestContext.h"
#include "support/paths/SamplePaths.h"

namespace storytest {

constexpr float kFrame = 1.0f / 30.0f;

// The sample's screens and pictures, a bare running scene on a manual clock, an empty profile in a fresh storage
// root, no analytics reports, and both tutorials as after a fresh start.
class GuideStage : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        director.setRenderingEnabled(true);
        director.setRasterizing(false);
        engine::Clock::instance().useManual(0);
        // Taken before the sample folder is added, so that TearDown restores the list without it.
        saved_ = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true);
        // The lambda holds `this`, so TearDown must replace it before the fixture and its folder
        // go away.
        FileUtil::setWritableRootSource([this] { return dir.path(); });
        UserProfile::instance()->clear();
        director.runWithScene(engine::Scene::create());
        // Runs before the resets below, so nothing this first frame triggers is left in the
        // tutorials or the analytics.
        frame();
        GuideMgr::instance().resetForTest();
        BattleGuideMgr::instance().cleanBattleGuide();
        host::AnalyticsRecorder::clear();
        // Installed last: `log` starts without the lines written during set-up.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // Removed first, because the sink writes into this fixture and the rest of the tear-down
        // may still log.
        engine::setLogSink(nullptr);
        GuideMgr::instance().resetForTest();
        BattleGuideMgr::instance().cleanBattleGuide();
        engine::Director::instance().reset();
        engine::Director::instance().setRenderingEnabled(false);
        engine::Director::instance().setRasterizing(true);
        engine::TouchDispatcher::instance().removeAllDelegates();
        engine::FileUtils::instance().setSearchPaths(saved_);
        FileUtil::setWritableRootSource({});
        UserProfile::instance()->clear();
        engine::Clock::instance().useReal();
        GlTestContext::TearDown();
    }

    // Frames of the director: timers, actions and scene changes, drawn without rasterising.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so the loop already sees this frame's time.
            engine::Clock::instance().advance(kFrame);
            engine::Director::instance().mainLoop();
        }
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != line.npos) return true;
        return false;
    }
    // The "Guide" events reported, as key=value.
    static std::vector<std::string> guideEvents() {
        std::vector<std::string> events;
        for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports()) {
            if (report.operation != "onEvent" || report.arguments.empty() || report.arguments[0] != "Guide") continue;
            std::string pairs;
            // Joined without a separator: {"Guide", "a=1", "b=2"} becomes "a=1b=2".
            for (size_t i = 1; i < report.arguments.size(); ++i) pairs += report.arguments[i];
            events.push_back(pairs);
        }
        return events;
    }

    TempDir dir;
    std::vector<std::string> log;

private:
    std::vector<std::string> saved_;
};

}  // namespace storytest

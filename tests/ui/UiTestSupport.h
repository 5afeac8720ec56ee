/*
 * Lets UI tests read the engine's log, run frames by hand and serve layouts from a temporary
 * directory. The helpers act on engine-wide singletons, so LogCapture and ScreenFiles are scope
 * objects that clear the log sink or put back the search paths when they end.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "action/ActionRunner.h"
#include "core/Log.h"
#include "core/Object.h"
#include "input/TouchDispatcher.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"
#include "support/core/TempDir.h"

namespace ui_testing {

// Every log line while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // The sink holds this object's address, so it must be gone before the lines are. It becomes
    // null, not the sink set before, so captures do not nest.
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t count(const std::string& part) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
    }
    bool has(const std::string& part) const { return count(part) > 0; }

    std::vector<std::string> lines;
};

inline constexpr float kFrame = 1.0f / 30.0f;

// Whole frames of timers and actions, as the director runs them, without drawing.
inline void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Scheduler::instance().update(kFrame);
        engine::ActionRunner::instance().update(kFrame);
        // Drained once per frame, so objects autoreleased in one frame do not pile up until the
        // end of the run.
        engine::AutoreleasePool::instance().drain();
    }
}

// Layout files in a temporary resource root searched first; the design resolution of the game.
class ScreenFiles {
public:
    ScreenFiles() {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        // Taken before the temporary path is added, so restoring it removes that path.
        saved_ = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().addSearchPath(dir_.path(), true);
    }
    ~ScreenFiles() {
        engine::FileUtils::instance().setSearchPaths(saved_);
        engine::TouchDispatcher::instance().removeAllDelegates();
        engine::AutoreleasePool::instance().drain();
    }
    void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }

private:
    // Destroyed after the destructor's body, when the search paths no longer name it.
    TempDir dir_;
    std::vector<std::string> saved_;
};

}  // namespace ui_testing

#pragma once

#include "story/GuideMgr.h"

// The town tutorial as the team popup sees it: the step that runs (GUIDE_STEP_NONE for none), and starting,
// stopping and reporting its steps.
namespace selectplayerguide {

inline int currentStep() { return GuideMgr::instance().mGuideStep; }
inline void start(int step) { GuideMgr::instance().startGuide(step); }
inline void stop() { GuideMgr::instance().stopGuide(); }
inline void reportStep(const char* value, const char* key) {
    GuideMgr::instance().sendAnalyticsGuideEventAfterRegister(value, key);
}

}  // namespace selectplayerguide

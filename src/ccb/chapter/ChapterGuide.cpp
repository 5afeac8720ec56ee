/*
 * Forwards every call to the GuideMgr or BattleGuideMgr singleton and keeps no state here, so a
 * step set through it is seen by other readers of those managers.
 */
#include "ccb/chapter/ChapterGuide.h"

#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"

namespace chapterguide {

int currentStep() { return GuideMgr::instance().mGuideStep; }

int pendingStep() { return GuideMgr::instance().mNextStep; }

void setPendingStep(int step) { GuideMgr::instance().mNextStep = step; }

void startGuide(int step, float x, float y) { GuideMgr::instance().startGuide(step, {x, y}); }

void stopGuide() { GuideMgr::instance().stopGuide(); }

void setBattleGuidePending(bool pending) { BattleGuideMgr::instance().mStartGuideFight = pending; }

// A null value is sent as an empty string.
void sendAnalyticsEvent(const char* value) { GuideMgr::instance().sendAnalyticsGuideEventAll(value ? value : ""); }

}  // namespace chapterguide

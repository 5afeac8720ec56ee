#pragma once

#include "story/GuideMgr.h"

// The town tutorial as the team popup sees it: the step that runs (-1 for none) and the steps it starts.
namespace selectplayerguide {

constexpr int kNone = -1;
constexpr int kUnlockSecondSlot = 70;
constexpr int kConfirmSecondSlot = 71;
constexpr int kPlaceSecondCard = 72;
constexpr int kStartFight = 73;
constexpr int kUnlockThirdSlot = 74;
constexpr int kConfirmThirdSlot = 75;
constexpr int kPlaceThirdCard = 76;
constexpr int kWithoutSecondCharacter = 55;
constexpr int kWithoutThirdCharacter = 63;

inline int currentStep() { return GuideMgr::instance().mGuideStep; }
inline void start(int step) { GuideMgr::instance().startGuide(step); }
inline void stop() { GuideMgr::instance().stopGuide(); }
inline void reportStep(const char* value, const char* key) {
    GuideMgr::instance().sendAnalyticsGuideEventAfterRegister(value, key);
}

}  // namespace selectplayerguide

#pragma once

#include "app/Pending.h"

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

inline int currentStep() {
    pending("GuideMgr::getCurStep");
    return kNone;
}
inline void start(int) { pending("GuideMgr::startGuide"); }
inline void stop() { pending("GuideMgr::stopGuide"); }
inline void reportStep(const char*, const char*) { pending("GuideMgr::sendGuideEvent"); }

}  // namespace selectplayerguide

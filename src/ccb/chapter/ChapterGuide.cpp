#include "ccb/chapter/ChapterGuide.h"

#include "app/Pending.h"

namespace chapterguide {

int currentStep() {
    pending("GuideMgr::getCurStep");
    return kNoStep;
}

int pendingStep() {
    pending("GuideMgr::getPendingStep");
    return kNoStep;
}

void setPendingStep(int) { pending("GuideMgr::setPendingStep"); }

void startGuide(int, float, float) { pending("GuideMgr::startGuide"); }

void stopGuide() { pending("GuideMgr::stopGuide"); }

void setBattleGuidePending(bool) { pending("BattleGuideMgr::setPending"); }

void sendAnalyticsEvent(const char*) { pending("GuideMgr::sendAnalyticsGuideEventAll"); }

}  // namespace chapterguide

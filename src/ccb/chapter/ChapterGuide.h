#pragma once

// The tutorial's steps as the chapter screens see them: the step that runs and the step waiting to start, both
// GUIDE_STEP_NONE while no tutorial runs, and the hand-offs the chapter screens make to it.
namespace chapterguide {

int currentStep();
int pendingStep();
void setPendingStep(int step);
void startGuide(int step, float x, float y);
void stopGuide();
// The battle tutorial's flag for the next fight.
void setBattleGuidePending(bool pending);
void sendAnalyticsEvent(const char* name);

}  // namespace chapterguide

#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "story/GuideDialogDelegate.h"
#include "story/GuideStep.h"

class GuideHud;
class GuideOverlay;

namespace engine {
class Node;
}

// The new player's tutorial outside battles: in the town, on the world map and in the town's popups. At most one
// step (GuideStep) is current. Showing a step puts the overlay on top of the running scene, flies its pointer to the
// step's target and usually shows a tip; what each step shows is the step table (GuideSteps.cpp). The manager
// itself knows only how to show a step, the few steps that follow one another directly on a tap, and the gates
// that the town HUD and map ask before acting on a touch. Most transitions are made by the screens: they read
// mGuideStep or mNextStep and start or stop steps at the right moment. Progress is not stored on the device; the
// town restarts the steps from the server's mission state.
//
// It also keeps the tutorial's analytics funnel: "Guide" events and a small status in the user profile.
class GuideMgr : public GuideDialogDelegate {
public:
    static constexpr int kOverlayZOrder = 100;
    static constexpr const char* kAnalyticsKey = "Key_Analytics";
    static constexpr const char* kGuideFlagKey = "Key_Guide_Flag";
    static constexpr const char* kGuideEvent = "Guide";
    static constexpr const char* kTouchEventKey = "touchEvent";
    static constexpr const char* kTipFolder = "guide";

    // mUserStatus: nothing known yet, the first login or registration on this device, a registration after an
    // earlier one.
    enum UserStatus : int { USER_STATUS_UNKNOWN = 0, USER_STATUS_FIRST = 1, USER_STATUS_AGAIN = 2 };

    // Made on first use; the game's tear-down destroys it, so that a new start of the game meets a fresh one and
    // the overlay goes while the engine is whole.
    static GuideMgr& instance();
    static void destroyInstance();
    ~GuideMgr() override;

    // Shows the step; point is a screen point that some steps point at (the others ignore it). Starting the step
    // that runs, or any step once the tutorial is closed, does nothing.
    void startGuide(int step, engine::Point point = {0, 0});
    // The overlay's tap: moves to the step that directly follows the current one, where there is one.
    void guideNextStep() override;
    // Ends the current step and takes the overlay off its scene; mTargetNpc and mNextStep stay.
    void stopGuide();
    // Switches the tutorial off for the rest of the process.
    void closeGuide();
    // The overlay, made on first use, and put into the running scene whenever it has no parent.
    GuideOverlay* getGuideDialog();

    // The gates. Each is true while no step runs.
    bool canTouchButton(int buttonTag) const;
    bool canTouchNpcForGuide(const engine::Node* npc) const;
    bool canTouchedVillageForGuide() const;
    // Opens the HUD's side menu when it is closed.
    void openMenuButton();
    // The town HUD has come back with its chat strip, or the strip has risen or dropped with the menu's bars: a tip
    // of the running step standing at the bottom stands on the strip again, as it would have had the strip been
    // there when the tip opened.
    void placeTipOnChatStrip();

    virtual int getUserStatus() const { return mUserStatus; }
    virtual void setUserStatus(int status) { mUserStatus = status; }
    virtual bool getFlag() const { return mFlag; }
    virtual void setFlag(bool flag) { mFlag = flag; }

    void loadAnalyticsStatu();
    void saveAnalyticsStatuByLoagin();
    void saveAnalyticsStatuByRegister();
    void saveOpenWorldMapFlag();
    void sendAnalyticsGuideEventAll(const std::string& value);
    void sendAnalyticsGuideEventAfterRegister(const std::string& value, const std::string& key);
    void sendAnalyticsGuideEventBeforeRegister(const std::string& value, const std::string& key);

    bool isRunning() const { return mGuideStep != GUIDE_STEP_NONE; }
    // Back to the state of a fresh start, profile reread (tests and a new login of the developer build).
    void resetForTest();

    // Read and written directly by the screens (see the class comment).
    bool mIsNewRole = false;  // set by a registration, cleared by a login; the town map then ignores touches
    int mGuideStep = GUIDE_STEP_NONE;
    // The NPC the current step points at. Borrowed: it turns null when the NPC leaves the town.
    engine::Weak<engine::Node> mTargetNpc;
    int mNextStep = GUIDE_STEP_NONE;  // the step the screen about to be opened shall start
    // The town HUD's buttons, set by the HUD. Borrowed: it turns null with the HUD, and the button steps then fail
    // softly like the NPC steps.
    engine::Weak<GuideHud> mButtonView;
    bool mResumeUpgradeGuide = false;  // the upgrade tutorial was left to fetch an item
    engine::Ref<GuideOverlay> mGuideDialog;
    int mUserStatus = USER_STATUS_UNKNOWN;
    bool mFlag = false;  // the world map was opened in the tutorial
    bool mIsClosed = false;

private:
    GuideMgr();
    // The step table: what each step shows once the overlay is reset and the step is current.
    void showStep(int step, engine::Point point);
    void writeProfileValue(const char* key, int value);
    void sendGuideEvent(const std::string& key, const std::string& value);
};

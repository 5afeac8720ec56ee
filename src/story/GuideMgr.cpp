/*
 * Runs the tutorial one step at a time: it shows the overlay for the current step, moves on when
 * the overlay is tapped, and limits what the player may touch meanwhile. startGuide records the
 * step and fills the overlay; a tap comes back through guideNextStep, which looks up the step in
 * kChains and starts another or stops. The touch checks read the same current step, so changing it
 * changes the allowed input at once. A separate part keeps the user status and a flag in the
 * profile, and that status decides which analytics events are sent.
 */
#include "story/GuideMgr.h"

#include <map>

#include "app/profile/UserProfile.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/GuideHud.h"
#include "story/GuideOverlay.h"

namespace {

// The HUD buttons each step lets through; every other tag is refused while a step runs.
struct ButtonGate {
    int tag;
    std::initializer_list<int> steps;
};
// canTouchButton stops at the first row with a matching tag, so each tag needs a single row that
// lists all its steps. One step may appear in several rows: GUIDE_STEP_EQUIP_BUTTON_UPGRADE lets
// through both 6 and 7.
const ButtonGate kButtonGates[] = {
    {2, {GUIDE_STEP_PLAYER_BUTTON, GUIDE_STEP_PLAYER_BUTTON_GRADE}},
    {3, {GUIDE_STEP_BAG_BUTTON}},
    {4, {GUIDE_STEP_TEAM_BUTTON_THIRD, GUIDE_STEP_TEAM_BUTTON}},
    {5, {GUIDE_STEP_FRIEND_BUTTON}},
    {6, {GUIDE_STEP_EQUIP_BUTTON, GUIDE_STEP_EQUIP_BUTTON_UPGRADE, GUIDE_STEP_EQUIP_BUTTON_REFINE}},
    {7, {GUIDE_STEP_EQUIP_BUTTON_UPGRADE}},
    {11, {GUIDE_STEP_WORLD_MAP_BUTTON}},
    {13,
     {GUIDE_STEP_MISSION_BUTTON, GUIDE_STEP_MISSION_BUTTON_AGAIN, GUIDE_STEP_MISSION_BUTTON_HINT,
      GUIDE_STEP_MISSION_BUTTON_THIRD}},
    {15, {GUIDE_STEP_SKILL_BUTTON}},
    {34, {GUIDE_STEP_PUB_BUTTON, GUIDE_STEP_PUB_BUTTON_AGAIN}},
    {108, {GUIDE_STEP_DRAW_BUTTON}},
    {109, {GUIDE_STEP_SHOP_BUTTON}},
    {114, {GUIDE_STEP_TIPS_BUTTON, GUIDE_STEP_RUNNINGS_BUTTON}},
};

// The steps that send the player walking to an NPC: only they let the town map take touches.
constexpr int kWalkingSteps[] = {GUIDE_STEP_MISSION_NPC, GUIDE_STEP_MISSION_HAND_IN_NPC, GUIDE_STEP_CHAPTER_NPC,
                                 GUIDE_STEP_ARENA_NPC};

// What a tap on the overlay leads to, for the steps that chain directly.
enum class Chain { None, Pending, GradeChoice, Next, Stop };
// The next field is read for Chain::Next only; the other kinds leave it at 0.
struct ChainRow {
    int step;
    Chain chain;
    int next;
};
// A step without a row here ignores the tap. Taps lead from GUIDE_STEP_UPGRADE_INTRO through
// layouts 1, 2 and 3, and at layout 3 the pending step takes over.
const ChainRow kChains[] = {
    {GUIDE_STEP_PROPERTY_INTRO, Chain::Pending, 0},
    {GUIDE_STEP_UPGRADE_LAYOUT_3, Chain::Pending, 0},
    {GUIDE_STEP_UPGRADE_LAYOUT_4, Chain::Pending, 0},
    {GUIDE_STEP_GRADE_INTRO, Chain::GradeChoice, 0},
    {GUIDE_STEP_UPGRADE_INTRO, Chain::Next, GUIDE_STEP_UPGRADE_LAYOUT_1},
    {GUIDE_STEP_UPGRADE_LAYOUT_1, Chain::Next, GUIDE_STEP_UPGRADE_LAYOUT_2},
    {GUIDE_STEP_UPGRADE_LAYOUT_2, Chain::Next, GUIDE_STEP_UPGRADE_LAYOUT_3},
    {GUIDE_STEP_SKILL_LAYOUT_1, Chain::Next, GUIDE_STEP_SKILL_LAYOUT_2},
    {GUIDE_STEP_SKILL_LAYOUT_2, Chain::Next, GUIDE_STEP_SKILL_INFO},
    {GUIDE_STEP_FAST_BATTLE_LAYOUT_1, Chain::Next, GUIDE_STEP_FAST_BATTLE_LAYOUT_2},
    {GUIDE_STEP_FAST_BATTLE_LAYOUT_2, Chain::Next, GUIDE_STEP_FAST_BATTLE_START},
    {GUIDE_STEP_FRIEND_INTRO, Chain::Next, GUIDE_STEP_FRIEND_ADD},
    {GUIDE_STEP_TEAM_UNLOCK_3, Chain::Stop, 0},
    {GUIDE_STEP_TEAM_SLOT_3, Chain::Stop, 0},
    {GUIDE_STEP_SHOP_INTRO, Chain::Stop, 0},
};

bool contains(std::initializer_list<int> steps, int step) {
    for (int s : steps)
        if (s == step) return true;
    return false;
}

// Holding the manager through a pointer lets destroyInstance delete it and the next instance()
// build a new one. References obtained earlier dangle after that.
std::unique_ptr<GuideMgr>& theGuideMgr() {
    static std::unique_ptr<GuideMgr> mgr;
    return mgr;
}

}  // namespace

GuideMgr& GuideMgr::instance() {
    std::unique_ptr<GuideMgr>& mgr = theGuideMgr();
    if (!mgr) mgr.reset(new GuideMgr());
    return *mgr;
}

void GuideMgr::destroyInstance() { theGuideMgr().reset(); }

GuideMgr::GuideMgr() { loadAnalyticsStatu(); }

// The overlay may outlive the manager, so its delegate is cleared first; a later tap would
// otherwise call a destroyed object. A delegate set by someone else is left in place.
GuideMgr::~GuideMgr() {
    if (!mGuideDialog) return;
    if (mGuideDialog->getDelegate() == this) mGuideDialog->setDelegate(nullptr);
    mGuideDialog->removeFromParent();
}

void GuideMgr::resetForTest() {
    stopGuide();
    mIsNewRole = false;
    mTargetNpc.reset();
    mNextStep = GUIDE_STEP_NONE;
    mButtonView.reset();
    mResumeUpgradeGuide = false;
    mUserStatus = USER_STATUS_UNKNOWN;
    mFlag = false;
    mIsClosed = false;
    // Must come last: the values set above are the fallbacks for keys missing from the profile,
    // and saved ones replace them.
    loadAnalyticsStatu();
}

// Makes the overlay on first use and adds it to the running scene when it has no parent, as after
// stopGuide. An overlay that has a parent stays where it is. With no running scene it is returned
// unattached, and the next call tries again.
GuideOverlay* GuideMgr::getGuideDialog() {
    if (!mGuideDialog) {
        mGuideDialog = GuideOverlay::make();
        if (!mGuideDialog) return nullptr;
        mGuideDialog->setDelegate(this);
    }
    if (!mGuideDialog->getParent()) {
        if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
            scene->addChild(mGuideDialog.get(), kOverlayZOrder);
            engine::logDebug("add to new scene");
        }
    }
    return mGuideDialog.get();
}

void GuideMgr::startGuide(int step, engine::Point point) {
    // Asking for the current step again does nothing, so callers may repeat a request without
    // resetting the overlay.
    if (step == mGuideStep || mIsClosed) return;
    if (GuideOverlay* dialog = getGuideDialog()) dialog->resetGuideDialogView();
    mGuideStep = step;
    // The old target goes with the old step; until a new one is set, canTouchNpcForGuide refuses
    // every NPC while the guide runs.
    mTargetNpc.reset();
    engine::logDebug("statGuide step = %d", step);
    // A step outside the range still becomes the current one, but nothing is shown for it.
    if (step < kFirstGuideStep || step > kLastGuideStep) return;
    showStep(step, point);
}

// Each case must return, because startGuide changes mGuideStep during the loop. After
// GUIDE_STEP_UPGRADE_INTRO starts layout 1, the very next row would match layout 1, and one tap
// would run through the chain.
void GuideMgr::guideNextStep() {
    for (const ChainRow& row : kChains) {
        if (row.step != mGuideStep) continue;
        switch (row.chain) {
            case Chain::Pending: {
                // Started first, cleared after: the pending step may itself be the one to run next.
                startGuide(mNextStep);
                mNextStep = GUIDE_STEP_NONE;
                return;
            }
            case Chain::GradeChoice: {
                // Any pending step leads to the stars, whatever it names.
                const bool pending = mNextStep != GUIDE_STEP_NONE;
                startGuide(pending ? GUIDE_STEP_GRADE_STARS : GUIDE_STEP_PLAYER_VIEW_CLOSE);
                if (pending) mNextStep = GUIDE_STEP_NONE;
                return;
            }
            case Chain::Next:
                startGuide(row.next);
                return;
            case Chain::Stop:
                stopGuide();
                return;
            case Chain::None:
                return;
        }
    }
}

// The pending step and the target NPC are kept, and so is the overlay pointer.
void GuideMgr::stopGuide() {
    mGuideStep = GUIDE_STEP_NONE;
    if (mGuideDialog && mGuideDialog->getParent()) {
        mGuideDialog->removeFromParent();
        engine::logDebug("remove from old scene");
    }
}

void GuideMgr::closeGuide() {
    // From here on startGuide ignores every request; resetForTest clears the flag again.
    mIsClosed = true;
    stopGuide();
}

bool GuideMgr::canTouchButton(int buttonTag) const {
    if (!isRunning()) return true;
    for (const ButtonGate& gate : kButtonGates)
        if (gate.tag == buttonTag) return contains(gate.steps, mGuideStep);
    return false;
}

bool GuideMgr::canTouchNpcForGuide(const engine::Node* npc) const {
    if (!isRunning()) return true;
    // The null test matters when no target is set: a null npc would otherwise equal the null
    // target and be let through.
    return npc && npc == mTargetNpc.get();
}

bool GuideMgr::canTouchedVillageForGuide() const {
    if (!isRunning()) return true;
    for (int step : kWalkingSteps)
        if (step == mGuideStep) return true;
    return false;
}

void GuideMgr::openMenuButton() {
    // Without a HUD there is no menu to open, and the call does nothing.
    if (GuideHud* hud = mButtonView.get()) hud->openMenuForGuide();
}

// The current values serve as defaults, so a key missing from the file leaves its field unchanged.
// The first log line shows the status before loading.
void GuideMgr::loadAnalyticsStatu() {
    engine::logDebug("loadTakingGameStatu :status = %d", mUserStatus);
    UserProfile* profile = UserProfile::instance();
    profile->readFromFile();
    mUserStatus = profile->numberForKey(kAnalyticsKey, mUserStatus);
    mFlag = profile->numberForKey(kGuideFlagKey, mFlag ? 1 : 0) != 0;
    engine::logDebug("GuideMgr::loadAnalyticsStatu status = %d, mFlag = %d", mUserStatus, mFlag ? 1 : 0);
}

// Saves to the profile's file on each call. The number is stored as text and read back with
// numberForKey.
void GuideMgr::writeProfileValue(const char* key, int value) {
    UserProfile* profile = UserProfile::instance();
    profile->saveKeyValue(key, std::to_string(value));
    profile->writeToFile();
}

// Only an unknown status changes, so later logins keep what is stored and write nothing.
void GuideMgr::saveAnalyticsStatuByLoagin() {
    if (mUserStatus != USER_STATUS_UNKNOWN) return;
    mUserStatus = USER_STATUS_FIRST;
    engine::logDebug("saveAnalyticsStatuByLoagin :status = %d", mUserStatus);
    writeProfileValue(kAnalyticsKey, mUserStatus);
}

// The first registration on an unknown status gives FIRST, and a second gives AGAIN. A login that
// already set FIRST counts too, so registering after it also gives AGAIN.
void GuideMgr::saveAnalyticsStatuByRegister() {
    mUserStatus = mUserStatus == USER_STATUS_UNKNOWN ? USER_STATUS_FIRST : USER_STATUS_AGAIN;
    engine::logDebug("saveAnalyticsStatuByRegister :status = %d", mUserStatus);
    writeProfileValue(kAnalyticsKey, mUserStatus);
}

void GuideMgr::saveOpenWorldMapFlag() {
    mFlag = true;
    writeProfileValue(kGuideFlagKey, 1);
}

void GuideMgr::sendGuideEvent(const std::string& key, const std::string& value) {
    host::Analytics::onEvent(kGuideEvent, std::map<std::string, std::string>{{key, value}});
}

void GuideMgr::sendAnalyticsGuideEventAll(const std::string& value) {
    engine::logDebug("sendAnalyticsGuideEventAll: key = %s, value = %s", kTouchEventKey, value.c_str());
    sendGuideEvent(kTouchEventKey, value);
}

// The value comes before the key, and as both are strings, swapped arguments still compile. Once
// the status is AGAIN, neither this method nor the one for before registration sends anything.
void GuideMgr::sendAnalyticsGuideEventAfterRegister(const std::string& value, const std::string& key) {
    if (mUserStatus != USER_STATUS_FIRST) return;
    engine::logDebug("sendAnalyticsGuideEventAfterRegister: key = %s, value = %s", key.c_str(), value.c_str());
    sendGuideEvent(key, value);
}

void GuideMgr::sendAnalyticsGuideEventBeforeRegister(const std::string& value, const std::string& key) {
    // A first login ends these events as well as a registration, since both move the status away
    // from unknown.
    if (mUserStatus != USER_STATUS_UNKNOWN) return;
    engine::logDebug("sendAnalyticsGuideEventBeforeRegister: key = %s, value = %s", key.c_str(), value.c_str());
    sendGuideEvent(key, value);
}

/*
 * Runs a dice board game whose squares hand out missions, with chests along a progress strip.
 * Buttons send requests for a throw, a reward or a dropped mission, and a status message then
 * updates the screen through refreshByStatus, or through refreshDiceByStatus after a throw. Both
 * store it with setStatus first, because refreshInfo and the text methods read status_ and not a
 * parameter. The mission panel is first parked out of sight by refreshInfo and later slid up by
 * showMissionInfoAni, which also brings back the throw controls if they were held back. The
 * tutorial can block leaving, deleting and starting a mission.
 */
#include "ccb/runnings/CCBRunnings.h"

#include <algorithm>
#include <map>

#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "host/Analytics.h"
#include "minigame/RunningsDataMgr.h"
#include "minigame/RunningsGLLayer.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kHeadingColour = "0xffef81";
constexpr const char* kTextColour = "0xffffff";
constexpr const char* kValueColour = "0x00ff00";
// The number is the chest's, counted from 1: chest 3 uses run_box3a.png once reached and
// run_box3.png before that.
constexpr const char* kBoxReached = "ccb/ccbResources/runnings/run_box%da.png";
constexpr const char* kBoxAhead = "ccb/ccbResources/runnings/run_box%d.png";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }
std::string text(const std::string& key) { return text(key.c_str()); }

std::string formatted(const char* key, long long value) { return TextFormat::format(text(key), {value}); }

// Shows the left part of a bar picture.
void setBar(engine::Sprite* sprite, float width) {
    if (!sprite) return;
    sprite->setTextureRect({0, 0, width, sprite->getTextureRect().size.height});
}

// Two type values stand for no task to do, so the panel, the texts and the throw controls treat
// them alike; only refreshInfo tells them apart.
bool hasMission(int type) { return type != CCBRunnings::kNoMission && type != CCBRunnings::kDiceReward; }

// The town view a mission type goes to; 0 for the types with nothing to open, -1 for an unknown type.
int openViewOf(int type) {
    // Types 6 and 8 have no entry and give 0, while 0 or 15 lie outside the known range and give
    // -1. doMissionPressed ignores the first case and shows a toast for the second.
    static const std::map<int, int> views{{1, 1},  {2, 2},   {3, 3},   {4, 4},   {5, 5},   {7, 6},
                                          {9, 10}, {10, 12}, {11, 13}, {12, 14}, {13, 15}, {14, 16}};
    if (auto found = views.find(type); found != views.end()) return found->second;
    return type >= 1 && type <= 14 ? 0 : -1;
}

GuideMgr& guide() { return GuideMgr::instance(); }

// The town view whose level-up page carries the board's lesson on: the equipment's.
constexpr int kEquipmentView = 1;

}  // namespace

// Without this the per-frame update, which keeps the money and gem labels current, would not run.
CCBRunnings::CCBRunnings() { scheduleUpdate(); }

CCBRunnings::~CCBRunnings() = default;

void CCBRunnings::bind(engine::ScreenBindings& b) {
    b.member("bgLayer", bgLayer);
    b.member("actionLayer", actionLayer);
    b.member("doingMissionLayer", doingMissionLayer);
    b.member("progressLayer", progressLayer);
    b.member("bar1", bar1);
    b.member("bar2", bar2);
    b.member("bar3", bar3);
    b.member("box1", box1);
    b.member("box2", box2);
    b.member("box3", box3);
    b.member("box4", box4);
    b.member("box5", box5);
    b.member("box6", box6);
    b.member("box7", box7);
    b.member("countLabel", countLabel);
    b.member("countLabel2", countLabel2);
    b.member("money", money);
    b.member("diamond", diamond);
    b.member("infoLayer", infoLayer);
    b.member("infoLabel", infoLabel);
    b.member("infoTitle", infoTitle);
    b.member("missionInfoLayer", missionInfoLayer);
    b.member("missionInfoLabel", missionInfoLabel);
    b.member("mission_name", mission_name);
    b.member("tipsLayer", tipsLayer);
    b.member("tipsLabel", tipsLabel);
    b.member("completeMissionBut", completeMissionBut);
    b.member("doMissionBut", doMissionBut);
    b.member("quickMission", quickMission);
    b.member("cancelMissionBut", cancelMissionBut);
    b.handler("onLeave", &CCBRunnings::onLeave);
    b.handler("delMissionPressed", &CCBRunnings::delMissionPressed);
    b.handler("doMissionPressed", &CCBRunnings::doMissionPressed);
    b.handler("quickCompletePressed", &CCBRunnings::quickCompletePressed);
    b.handler("completeMissionPressed", &CCBRunnings::completeMissionPressed);
    b.handler("onAction", &CCBRunnings::onAction);
}

void CCBRunnings::onLoadCompleted() {
    // The label stays hidden for good: it only lends its width, anchor and position to the
    // coloured text view that refreshInfo builds in its place.
    missionInfoLabel->setVisible(false);
    glLayer_ = RunningsGLLayer::create();
    // The board layer may fail to be created, so every later use of glLayer_ tests it first.
    if (glLayer_) bgLayer->addChild(glLayer_.get());
    const UnlockReqMgr& unlocks = UnlockReqMgr::instance();
    quickMission->setVisible(unlocks.VIPUnlock(SYSTEM_TYPE_BOARD_GAME, kQuickSite));
    ViewHelper::setControlButtonTitle(cancelMissionBut, text("RUNNINGS_VIEW_10"));
    ViewHelper::setControlButtonTitle(doMissionBut, text("RUNNINGS_VIEW_12"));
    mission_name->setString(text("RUNNINGS_VIEW_20"));
    // The tip names the value that unlocks quick completion; with no unlock row the label keeps
    // the text it was loaded with.
    if (const UnlockReqData* row = unlocks.getUnlockData(SYSTEM_TYPE_BOARD_GAME, kQuickSite))
        tipsLabel->setString(formatted("RUNNINGS_VIEW_08", row->unlockValue));
}

// Chests are numbered from 1, as in their picture names; a number outside 1 to kChestMarkers gives
// null.
engine::Sprite* CCBRunnings::getBox(int n) const {
    engine::Sprite* const boxes[kChestMarkers] = {box1, box2, box3, box4, box5, box6, box7};
    return n >= 1 && n <= kChestMarkers ? boxes[n - 1] : nullptr;
}

void CCBRunnings::update(float) {
    const int coins = UserData::instance()->status().coin;
    // Runs every frame, so the label is only rebuilt when the amount differs from the one last
    // shown. The gems below work the same way.
    if (shownMoney_ != coins) {
        shownMoney_ = coins;
        money->setString(GameCommon::getNumText(coins));
    }
    const int gems = UserData::instance()->getGem();
    if (shownGem_ != gems) {
        shownGem_ = gems;
        diamond->setString(GameCommon::getNumText(gems));
    }
}

// --- statuses ------------------------------------------------------------------------------------------------------

void CCBRunnings::setStatus(const pb::PbRunningsMissionStatus& status) {
    status_ = status;
    // The board layer holds its own copy of the status. Both copies are written here together, so
    // that the panels and the board cannot show different states.
    if (glLayer_) glLayer_->status() = status;
}

void CCBRunnings::refreshByStatus(const pb::PbRunningsMissionStatus& status) {
    setStatus(status);
    // A cost other than zero means a quick completion was asked for, and it is reported as a
    // purchase now that a status has arrived. The cost comes from the member because status_ has
    // just been overwritten. Zeroing it keeps the next status from reporting the same purchase
    // again.
    if (quickCompleteCost_ != 0) {
        host::AnalyticsItem::onPurchase(quickCompleteItemName_.c_str(), 1, quickCompleteCost_);
        quickCompleteCost_ = 0;
    }
    restorePanels();
}

// Rebuilds the panels from status_ alone, without any throw animation, so it can be called again
// whenever the stored status should be shown afresh.
void CCBRunnings::restorePanels() {
    progressLayer->setVisible(true);
    refreshRemainCount(status_.times());
    refreshProgress(status_.nowpoint());
    engine::logDebug("refreshByStatus, status.type = %d, value = %d, finishvalue = %d", status_.missiontype(),
                     status_.missionvalue(), status_.finishvalue());
    // A target of at least 1 means a mission is under way, and it can be completed once the count
    // reaches the target: 3 of 5 is still open, 5 of 5 is done.
    if (status_.missionvalue() >= 1) {
        actionLayer->setVisible(false);
        // A request left pending here would make showMissionInfoAni show the throw controls during
        // a mission.
        pendingShowAction_ = false;
        refreshInfo(false, true, status_.finishvalue() >= status_.missionvalue());
    } else {
        refreshInfo(false, false, false);
        actionLayer->setVisible(true);
    }
}

void CCBRunnings::refreshDiceByStatus(const pb::PbRunningsMissionStatus& status) {
    setStatus(status);
    refreshRemainCount(status.times());
    // Must be taken before refreshProgress overwrites curPoint_. Going from point 10 to 14 gives a
    // roll of 4, which plays animation 3, since the dice animations count from 0.
    const int rolled = status.nowpoint() - curPoint_;
    Sprite* dice = glLayer_ ? glLayer_->getDiceSprite() : nullptr;
    // A roll the dice has no face for is shown at once, without the throw and the walk.
    const bool animated = dice && rolled >= 1 && dice->isAnimationIDExist(rolled - 1);
    if (animated) {
        dice->setCurrentAnimation(rolled - 1, false, Sprite::kHoldLastFrame);
        dice->setState(Sprite::State::kPlaying);
    }
    refreshProgress(status.nowpoint());
    engine::logDebug("refreshDiceByStatus status.type = %d, canGetReward %d/%d", status.missiontype(),
                     status.missionvalue(), status.finishvalue());
    refreshInfo(false, true, status.finishvalue() >= status.missionvalue());
    if (!glLayer_) return;
    if (!animated) {
        if (dice) engine::log("refreshDiceByStatus: no throw of %d to show", rolled);
        // With no walk to wait for, the board is refreshed and the panel slid up right here. In
        // the animated case this method ends with the cat's target set and the panel still parked.
        refreshGLLayerByStatus(status);
        showMissionInfoAni();
        return;
    }
    if (Sprite* cat = glLayer_->getCatSprite()) {
        const engine::Point at = cat->getPosition();
        // The walk is relative to where the cat stands now: a roll of 4 puts the target four
        // square widths to the right at the same height.
        glLayer_->setCatTarget({at.x + PointObj::kWidth * static_cast<float>(rolled), at.y});
    }
}

void CCBRunnings::refreshGLLayerByStatus(const pb::PbRunningsMissionStatus&) {
    if (glLayer_) glLayer_->refreshPointObj();
}

// Chooses between three displays: the general information when there is no mission, nothing at all
// when a mission exists but slideIn is false, and otherwise the mission panel, filled but parked
// below its place. The first parameter is not used. canComplete only matters for the last display.
void CCBRunnings::refreshInfo(bool, bool slideIn, bool canComplete) {
    const int type = status_.missiontype();
    // Tested before slideIn, so a status without a mission never shows the mission panel. A dice
    // reward hides the general information as well.
    if (!hasMission(type)) {
        missionInfoLayer->setVisible(false);
        infoLayer->setVisible(type == kNoMission);
        doingMissionLayer->setVisible(false);
        infoLabel->setString(getInfoText());
        // Throws are left, but the controls are not shown yet: showMissionInfoAni does it, so that
        // after a throw they return only when the board has finished.
        if (status_.times() >= 1) pendingShowAction_ = true;
        return;
    }
    if (!slideIn) {
        missionInfoLayer->setVisible(false);
        infoLayer->setVisible(false);
        doingMissionLayer->setVisible(false);
        return;
    }
    // Out of sight below its resting place, from where showMissionInfoAni slides it up.
    missionInfoLayer->stopAllActions();
    // The height cancels out: with a panel 300 high the resting place is 300 minus kPanelTop and
    // the parked one is minus kPanelTop.
    missionInfoLayer->setPosition(0, panelRestingY() - missionInfoLayer->getContentSize().height);
    missionInfoLayer->setVisible(true);
    infoLayer->setVisible(false);
    doingMissionLayer->setVisible(true);
    // The text view is built anew for each status, so the previous one has to go first or the two
    // texts would overlap. If creation fails the pointer stays null and the panel shows without
    // text.
    if (missionInfoText_) missionInfoText_->removeFromParent();
    missionInfoText_ = nullptr;
    engine::Ref<ZNTextView> view =
        ZNTextView::create({0, 0, 0, 0}, getInfoText(), missionInfoLabel->getContentSize().width,
                           ViewHelper::getFontName(), kPanelFontSize, engine::Color3B{255, 255, 255});
    if (view) {
        view->setAnchorPoint(missionInfoLabel->getAnchorPoint());
        view->setPosition(missionInfoLabel->getPosition());
        missionInfoLayer->addChild(view.get());
        missionInfoText_ = view.get();
    }
    // Completing excludes the other two buttons: a finished mission can only be cashed in, an
    // unfinished one can be started or dropped.
    completeMissionBut->setVisible(canComplete);
    doMissionBut->setVisible(!canComplete);
    cancelMissionBut->setVisible(!canComplete);
}

float CCBRunnings::panelRestingY() const { return missionInfoLayer->getContentSize().height - kPanelTop; }

void CCBRunnings::showMissionInfoAni() {
    if (pendingShowAction_) {
        pendingShowAction_ = false;
        actionLayer->setVisible(true);
    }
    // Ends a slide still in progress, so that two moves do not pull the panel at the same time.
    missionInfoLayer->stopAllActions();
    missionInfoLayer->runAction(engine::MoveTo::create(kPanelSlideSeconds, {0, panelRestingY()}).get());
    if (guide().mNextStep == GUIDE_STEP_RUNNINGS_MISSION) {
        guide().startGuide(GUIDE_STEP_RUNNINGS_MISSION);
        // Cleared so that later slides do not start the lesson again. It also lifts the block that
        // a waiting step puts on onLeave.
        guide().mNextStep = GUIDE_STEP_NONE;
    }
}

// --- texts ---------------------------------------------------------------------------------------------------------

std::string CCBRunnings::getInfoText() const {
    // Without a mission the result is plain text for infoLabel; with one it is colour markup for
    // the text view: heading, task, heading, rewards.
    if (!hasMission(status_.missiontype())) return text("RUNNIINGS_INFO");
    std::string out = GameCommon::createColorString(text("RUNNINGS_VIEW_14"), kHeadingColour);
    if (const std::string desc = getRequstDesc(); !desc.empty())
        out += GameCommon::createColorString(desc, kTextColour);
    out += GameCommon::createColorString(text("RUNNINGS_VIEW_15"), kHeadingColour);
    const std::pair<int, const char*> rewards[] = {{status_.rewardmoney(), "RUNNINGS_VIEW_16"},
                                                   {status_.rewardenergy(), "RUNNINGS_VIEW_17"},
                                                   {status_.rewardhonor(), "RUNNINGS_VIEW_18"},
                                                   {status_.rewardgem(), "RUNNINGS_VIEW_19"}};
    for (const auto& [value, key] : rewards) {
        // Rewards that are not given are left out. With money 500 and energy 0 the line shows the
        // money caption and +500, and no energy entry. The two trailing spaces separate one reward
        // from the next.
        if (value < 1) continue;
        out += GameCommon::createColorString(text(key), kTextColour);
        out +=
            GameCommon::createColorString(TextFormat::format("+%d  ", {static_cast<long long>(value)}), kValueColour);
    }
    return out;
}

std::string CCBRunnings::getRequstDesc() const {
    const int type = status_.missiontype();
    std::string pattern;
    // The table's description wins. Types without a row use a numbered text whose key is
    // kMissionTextKeyOffset plus the type, and the remaining ones share a single general text.
    if (const RunningsMissionType* row = RunningsDataMgr::instance()->getRunningsMission(type))
        pattern = row->missionDesc;
    else if (type >= 1 && type <= kNamedMissionTypes)
        pattern = text("RUNNINGS_VIEW_" + std::to_string(kMissionTextKeyOffset + type));
    else
        pattern = text("RUNNINGS_VIEW_35");
    // The description comes from a table: only the two counts are filled in, whatever it asks for.
    return TextFormat::format(
        pattern, {static_cast<long long>(status_.finishvalue()), static_cast<long long>(status_.missionvalue())});
}

// --- progress ------------------------------------------------------------------------------------------------------

void CCBRunnings::refreshProgress(int points) {
    // Kept as the starting point from which refreshDiceByStatus works out the next roll, so each
    // new position has to pass through here.
    curPoint_ = points;
    refreshProgressBox(points);
    refreshProgressBar(points);
}

int CCBRunnings::getOpennedCount(int points) {
    int count = 0;
    for (const engine::Ref<RunningsReward>& chest : RunningsDataMgr::instance()->getAllRunningsReward()) {
        // Stops at the first chest that lies ahead, so the count is only right while the chests
        // are listed by rising pointID. A chest exactly at the given point counts as reached.
        if (chest->pointID > points) break;
        ++count;
    }
    return count;
}

void CCBRunnings::refreshProgressBar(int points) {
    // Points beyond the end of the track are capped, so that the point bar does not grow past its
    // full width.
    const int p = std::min(points, kMaxPoints);
    const int n = getOpennedCount(p);
    setBar(bar2, static_cast<float>(p) * kPointBarWidth / static_cast<float>(kMaxPoints));
    // The chest bars run one step ahead, up to the chest the player is heading for: two reached
    // chests fill three of the kChestMarkers parts. With all chests reached there is no next one,
    // and the full width is used instead of one part too many.
    const float w = n > kChestMarkers - 1
                        ? kChestBarWidth
                        : static_cast<float>(n + 1) * kChestBarWidth / static_cast<float>(kChestMarkers);
    // The strip has two positions: it starts at 0 and jumps to kScrolledStripX once kScrollAtChest
    // chests are reached. Only x changes.
    progressLayer->setPosition(n < kScrollAtChest ? 0 : kScrolledStripX, progressLayer->getPosition().y);
    setBar(bar1, w);
    setBar(bar3, w);
}

void CCBRunnings::refreshProgressBox(int points) {
    // The table may hold more chests than there are markers, so the count is limited to the
    // markers.
    const int n = std::min(getOpennedCount(points), kChestMarkers);
    for (int i = 1; i <= kChestMarkers; ++i) {
        engine::Sprite* box = getBox(i);
        ViewHelper::setSpriteTexture(box,
                                     TextFormat::format(i <= n ? kBoxReached : kBoxAhead, {static_cast<long long>(i)}));
        // Shows the reached chests and the one after them. With two reached, chests 1 and 2 have
        // the reached picture, chest 3 is shown as ahead, and those from 4 on are hidden.
        box->setVisible(i <= n + 1);
    }
}

void CCBRunnings::refreshRemainCount(int count) {
    if (remainCount_ == count) return;
    remainCount_ = count;
    countLabel->setString(formatted("RUNNINGS_VIEW_41", count));
    countLabel2->setString(formatted("RUNNINGS_VIEW_42", count));
}

// --- buttons -------------------------------------------------------------------------------------------------------

void CCBRunnings::onAction(engine::Button*, unsigned) {
    // Hidden before the request goes out, so that no second throw can be started from here while
    // the first is awaited. refreshInfo decides again from the next status whether the controls
    // come back.
    actionLayer->setVisible(false);
    pendingShowAction_ = false;
    ViewHelper::startLoading();
    Network::instance()->requestRunningDice();
}

void CCBRunnings::sendReward(bool quick) {
    actionLayer->setVisible(true);
    // status_ still holds the old mission here, so passing false for slideIn hides all three
    // information panels until the next status arrives. sendClean relies on the same effect.
    refreshInfo(false, false, false);
    ViewHelper::startLoading();
    Network::instance()->requestRunningReward(quick);
}

void CCBRunnings::sendClean() {
    actionLayer->setVisible(true);
    refreshInfo(false, false, false);
    ViewHelper::startLoading();
    Network::instance()->requestRunningClean();
}

void CCBRunnings::completeMissionPressed(engine::Button*, unsigned) { sendReward(false); }

void CCBRunnings::quickCompletePressed(engine::Button*, unsigned) {
    // Price and name are noted before asking, because the status that carries the price is
    // replaced before refreshByStatus reports the purchase.
    quickCompleteCost_ = status_.fastfinishgem();
    quickCompleteItemName_ = text("COST_QUICK_COMPLETE_RUNNING");
    if (GameFlag::instance()->get(GameFlag::SKIP_QUICK_COMPLETE)) return sendReward(true);
    askConfirm(formatted("RUNNINGS_VIEW_23", status_.fastfinishgem()), kQuickConfirm);
}

void CCBRunnings::delMissionPressed(engine::Button*, unsigned) {
    // The tutorial needs the mission, so it cannot be dropped while a lesson runs.
    if (guide().isRunning()) return;
    if (GameFlag::instance()->get(GameFlag::SKIP_DELETE_MISSION)) return sendClean();
    askConfirm(text("RUNNINGS_VIEW_40"), kDeleteConfirm);
}

void CCBRunnings::askConfirm(const std::string& message, int tag) {
    const std::string ok = text("CONFIRM_OK"), cancel = text("CONFIRM_CANCEL"), title = text("CONFIRM_INFO_1"),
                      select = text("CONFIRM_INFO_2");
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(
        message.c_str(), ok.c_str(), cancel.c_str(), title.c_str(), select.c_str(), nullptr);
    if (!confirm) {
        // Without a dialog no answer will come, and a price left noted would be reported as a
        // purchase with the next status.
        clearQuickComplete();
        return;
    }
    // The tag is how confirmTouched tells the two questions apart, since both report to this same
    // delegate.
    confirm->setTag(tag);
    confirm->setDelegate(this);
    // Placed beside this view when it has a parent, otherwise inside it.
    engine::Node* parent = getParent() ? getParent() : this;
    parent->addChild(confirm.get());
}

void CCBRunnings::confirmTouched(int result, CCBPopupConfirmView* view) {
    if (!view) return;
    const bool yes = result == ConfirmViewDelegate::kConfirm;
    if (view->getTag() == kDeleteConfirm) {
        // The tick is stored whatever the answer was, and delMissionPressed reads it to decide
        // whether to ask next time.
        GameFlag::instance()->set(GameFlag::SKIP_DELETE_MISSION, view->getSelect());
        if (yes) sendClean();
    } else if (view->getTag() == kQuickConfirm) {
        GameFlag::instance()->set(GameFlag::SKIP_QUICK_COMPLETE, view->getSelect());
        if (yes)
            sendReward(true);
        else
            clearQuickComplete();
    }
    // Comes last because the tag and the tick are read from the dialog above.
    view->removeFromParent();
}

void CCBRunnings::doMissionPressed(engine::Button*, unsigned) {
    // During a lesson the button works only in the step that teaches it.
    if (guide().isRunning() && guide().mGuideStep != GUIDE_STEP_RUNNINGS_MISSION) return;
    const int view = openViewOf(status_.missiontype());
    if (view < 0) {
        ViewHelper::showToastTextByLocalizable("RUNNINGS_VIEW_24");
        return;
    }
    if (view == 0) return;
    Village* village = Village::instance();
    // Set before the village scene is created, so that the choice is already in place when that
    // scene starts.
    village->setOpenViewId(view);
    if (guide().mGuideStep == GUIDE_STEP_RUNNINGS_MISSION) {
        const bool equipmentOpens =
            view == kEquipmentView && village->isUnlocked(Village::getVillageUiSiteByOpenId(view));
        // The lesson goes on only if the mission leads to the equipment view and that view is
        // unlocked; otherwise no step is left waiting for a page that does not open.
        guide().mNextStep = equipmentOpens ? GUIDE_STEP_ENHANCE_MARKER : GUIDE_STEP_NONE;
    }
    SceneMgr::instance()->gotoScene(VillageScene::create().get());
}

void CCBRunnings::onLeave(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // A step that waits in mNextStep blocks leaving just like a running lesson, because
    // showMissionInfoAni has yet to start it on this screen. The click sound plays even when
    // leaving is refused.
    if (guide().isRunning() || guide().mNextStep != GUIDE_STEP_NONE) return;
    SceneMgr::instance()->gotoScene(VillageScene::create().get());
}

/*
 * Fills the popup of one battle and hands its button presses on to the map view. initWith stores
 * the status and the map view, then picks one of two page fillers by battle type; each shows its
 * own layer, hides the other and writes its texts through the bound pointers, so the screen has to
 * be bound before initWith runs. The status is held strongly and the map view weakly, so an open
 * popup does not keep the map alive.
 */
#include "ccb/battle/CCBBattleInfoView.h"

#include <string>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "data/classic/BattleDataMgr.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleStatus.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr engine::Color3B kTitleColour{254, 212, 0};
constexpr engine::Color3B kTitleStroke{32, 14, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};

std::string localised(const char* key, const std::vector<TextFormat::Arg>& args) {
    return TextFormat::format(Language::instance()->getText(key, ""), args);
}

void show(engine::Node* node, bool visible) { node->setVisible(visible); }

void enable(engine::Button* button, bool enabled) { button->setEnabled(enabled); }
}  // namespace

CCBBattleInfoView::CCBBattleInfoView() = default;
CCBBattleInfoView::~CCBBattleInfoView() = default;

void CCBBattleInfoView::bind(engine::ScreenBindings& b) {
    b.member("multi", multiLayer);
    b.member("multiLevel", multiLevel);
    b.member("multiTimes", multiTimes);
    b.member("quickBattleBtn", quickBattleBtn);
    b.member("resetBattleBtn", resetBattleBtn);
    b.member("resumeBattleBtn", resumeBattleBtn);
    b.member("single", singleLayer);
    b.member("singleLevel", singleLevel);
    b.member("singleTimes", singleTimes);
    b.member("startBattleBtn", startBattleBtn);
    b.member("singleTitle", singleTitle);
    b.member("multiTitle", multiTitle);
    b.handler("lookReward", &CCBBattleInfoView::forward<&CCBBattleMapView::lookReward>);
    b.handler("battleQuick", &CCBBattleInfoView::forward<&CCBBattleMapView::battleQuick>);
    b.handler("battleResume", &CCBBattleInfoView::forward<&CCBBattleMapView::battleResume>);
    b.handler("battleStart", &CCBBattleInfoView::forward<&CCBBattleMapView::battleStart>);
    b.handler("battleReset", &CCBBattleInfoView::forward<&CCBBattleMapView::battleReset>);
    b.handler("roomQuick", &CCBBattleInfoView::forward<&CCBBattleMapView::roomQuick>);
    b.handler("roomCreate", &CCBBattleInfoView::forward<&CCBBattleMapView::roomCreate>);
    b.handler("roomSearch", &CCBBattleInfoView::forward<&CCBBattleMapView::roomSearch>);
    b.handler("close", &CCBBattleInfoView::forward<&CCBBattleMapView::battleInfoViewClose>);
}

// The map view's method is a template argument, so this one body serves all nine handlers in bind.
// Once the map view is gone the weak reference gives null and the press does nothing.
template <CCBBattleInfoView::Report kReport>
void CCBBattleInfoView::forward(engine::Button*, unsigned) {
    // The map view may remove this popup in its handler: keep it alive until the call returns.
    engine::Ref<CCBBattleInfoView> self(this);
    if (CCBBattleMapView* view = mapView_.get()) (view->*kReport)(this);
}

// A null status is stored but fills no page, so both layers stay as the screen file left them.
// Every type other than kSingle gets the multi-player page.
void CCBBattleInfoView::initWith(BattleStatus* status, CCBBattleMapView* mapView) {
    battleStatus_ = status;
    mapView_ = mapView;
    if (!status) return;
    if (status->getBattleType() == BattleStatus::kSingle)
        initBattleSingle();
    else
        initBattleMulti();
}

// Returns 0 when there is no status; battleStart and battleResume in the map view take that as "no
// map" and return.
int CCBBattleInfoView::getMapId() const { return battleStatus_ ? battleStatus_->getMapId() : 0; }

void CCBBattleInfoView::initBattleSingle() {
    show(singleLayer, true);
    show(multiLayer, false);
    const BattleStatus& status = *battleStatus_;
    const int mapId = status.getMapId();
    const BattleMgr* battle = BattleMgr::instance();
    ViewHelper::setLabelProperty(singleTitle, status.getName().c_str(), kTitleColour, kTitleStroke, kTextSize,
                                 kStrokeWidth);
    // A map without a table row still gets its level line, with an empty text in place of the
    // comment.
    const BattleClassicInfo* info = BattleDataMgr::instance().getBattleClassicInfo(mapId);
    const std::string level = localised("BATTLE_INFO_14", {info ? info->battleComment : std::string()});
    ViewHelper::setLabelProperty(singleLevel, level.c_str(), kWhite, kBlack, kTextSize, kStrokeWidth);
    const std::string times =
        localised("BATTLE_INFO_15", {battle->getUseTimesWithMap(mapId), battle->getSingleMaxUse()});
    ViewHelper::setLabelProperty(singleTimes, times.c_str(), kWhite, kBlack, kTextSize, kStrokeWidth);
    // A last log id that is not empty marks a battle begun but not finished. The four buttons work
    // as two pairs: resume and reset for such a battle, quick and start otherwise, never both
    // pairs at once.
    const bool unfinished = !status.getLastLogId().empty();
    show(resumeBattleBtn, unfinished);
    show(resetBattleBtn, unfinished);
    show(quickBattleBtn, !unfinished);
    show(startBattleBtn, !unfinished);
    if (unfinished) return;
    const bool playsLeft = battle->isBattleSingleTimesAvailable(mapId);
    // Quick battle needs a cleared map as well as a play left, while start needs just the play. An
    // open, uncleared map with plays left therefore shows start enabled and quick greyed; with no
    // plays left both are disabled.
    enable(quickBattleBtn, status.getOpenType() == BattleStatus::kSingleCleared && playsLeft);
    enable(startBattleBtn, playsLeft);
}

void CCBBattleInfoView::initBattleMulti() {
    show(singleLayer, false);
    show(multiLayer, true);
    const int mapId = battleStatus_->getMapId();
    const BattleClassicInfo* info = BattleDataMgr::instance().getBattleClassicInfo(mapId);
    // A map of level 20 shows the range 20 and 30; without a table row the level counts as 0 and
    // the range is 0 and 10.
    const int level = info ? info->level : 0;
    multiLevel->setString(localised("BATTLE_INFO_22", {level, level + kLevelRange}));
    const BattleMgr* battle = BattleMgr::instance();
    const std::string times =
        localised("BATTLE_INFO_23", {battle->getUseTimesWithMap(mapId), battle->getMultiMaxUse()});
    ViewHelper::setLabelProperty(multiTimes, times.c_str(), kWhite, kBlack, kTextSize, kStrokeWidth);
}

// Finds a bound label by its name in the screen file. An unknown name gives multiTitle, not null,
// and the name itself must not be null because a string is built from it.
engine::Label* CCBBattleInfoView::label(const char* name) const {
    const std::string key(name);
    if (key == "singleTitle") return singleTitle;
    if (key == "singleLevel") return singleLevel;
    if (key == "singleTimes") return singleTimes;
    if (key == "multiLevel") return multiLevel;
    if (key == "multiTimes") return multiTimes;
    return multiTitle;
}

// Same lookup for the buttons, with startBattleBtn as the answer to an unknown name.
engine::Button* CCBBattleInfoView::button(const char* name) const {
    const std::string key(name);
    if (key == "quickBattleBtn") return quickBattleBtn;
    if (key == "resetBattleBtn") return resetBattleBtn;
    if (key == "resumeBattleBtn") return resumeBattleBtn;
    return startBattleBtn;
}

/*
 * Fills the popup from the current campaign point and turns its buttons into map calls or
 * requests. The start button closes the popup and opens the map's team choice; the quick fight
 * sends its request at once while free ones are left, and otherwise only after a confirmation that
 * names the gem price. iniWith comes first, because it stores the map view that closing and
 * starting go through, and it may run again on an open popup to show a new status.
 */
#include "ccb/campaign/CCBPopupCampaignInfoView.h"

#include <algorithm>
#include <string>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBCampaignMonsterIcon.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "data/world/CampaignDataMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "net/Network.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

constexpr float kTitleSize = 22, kTextSize = 20, kStroke = 2;
// The monster strip's own backing is clear: the popup's panel shows behind the cards, not a red block.
constexpr engine::Color4B kStripColor{255, 0, 0, 0};

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void style(engine::Label* label, const std::string& value, float size) {
    ViewHelper::setLabelProperty(label, value.c_str(), engine::colors::white, engine::colors::black, size, kStroke);
}

}  // namespace

void CCBPopupCampaignInfoView::bind(engine::ScreenBindings& b) {
    b.member("Bg", Bg);
    b.member("monsterList", monsterList);
    b.member("progress", progress);
    b.member("times", times);
    b.member("title", title);
    b.member("quick", quick);
    b.handler("close", &CCBPopupCampaignInfoView::close);
    b.handler("startFight", &CCBPopupCampaignInfoView::startFight);
    b.handler("quickFight", &CCBPopupCampaignInfoView::quickFight);
}

float CCBPopupCampaignInfoView::monsterStripWidth(int monsters) {
    // Gaps lie only between cards, one fewer than the cards. Three monsters are counted as five
    // and give 5 * 100 + 4 * 5 = 520; seven give 700 + 30 = 730.
    const int n = std::max(monsters, kMinCards);
    return static_cast<float>(n) * kCardWidth + static_cast<float>(n - 1) * kCardGap;
}

void CCBPopupCampaignInfoView::iniWith(CCBCampaignMapView* mapView) {
    // Stored before the point is checked, so the close button works even when there is no current
    // point and the popup stays empty.
    mapView_ = mapView;
    CampaignMgr* campaign = CampaignMgr::instance();
    const CampaignPoint* point = campaign->getCurCampaignPoint();
    if (!point) return;
    const pb::PbPlayerCampaignStatus* status = campaign->getCampaignStatus();
    style(title, point->pointName, kTitleSize);
    style(progress,
          TextFormat::format(text("CAMPAIGN_INFO_VIEW_0"), {static_cast<long long>(point->progress),
                                                            static_cast<long long>(CampaignMgr::kSectionsPerPoint)}),
          kTextSize);
    style(times,
          TextFormat::format(text("CAMPAIGN_INFO_VIEW_1"), {static_cast<long long>(status->freefasttimes()),
                                                            static_cast<long long>(status->totalfreefasttimes())}),
          kTextSize);
    // A quick fight replays sections the run has once gone beyond: the point's last one must have been reached.
    quick->setEnabled(status->maxpoint() >= CampaignMgr::kSectionsPerPoint * point->pointId);
    addMonsters();
}

void CCBPopupCampaignInfoView::addMonsters() {
    const std::map<int, int> monsters = CampaignMgr::instance()->getMonsterList();
    // Each fill builds a new strip, so a second iniWith does not append its cards to those of the
    // first.
    engine::Ref<engine::LayerColor> strip = engine::LayerColor::create(
        kStripColor, monsterStripWidth(static_cast<int>(monsters.size())), monsterList->getViewSize().height);
    monsterList->setContainer(strip.get());
    int i = 0;
    // The map is keyed by monster id, so a monster met several times gets one card, in ascending
    // id order, and its count is not shown.
    for (const auto& [id, count] : monsters) {
        engine::Ref<CCBCampaignMonsterIcon> card = CCBCampaignMonsterIcon::createView();
        // A card that could not be created is skipped before i advances, so the next one takes its
        // place: the cards sit at x 50, 155, 260 with no hole.
        if (!card) continue;
        card->setPosition(kFirstCardX + kCardStep * static_cast<float>(i++), kCardY);
        strip->addChild(card.get());
        card->initWith(id);
    }
    updateChildrenTouchPriority();
}

void CCBPopupCampaignInfoView::close(engine::Button*, unsigned) {
    if (mapView_) mapView_->removeInfoView();
}

void CCBPopupCampaignInfoView::startFight(engine::Button*, unsigned) {
    // The map is copied to a local because removeInfoView takes this popup out of the tree that
    // holds it; no member may be read after that call.
    CCBCampaignMapView* map = mapView_;
    if (!map) return;
    map->removeInfoView();
    map->openSelectPlayerView();
}

void CCBPopupCampaignInfoView::startFast() { Network::instance()->requestCampaignFast(); }

void CCBPopupCampaignInfoView::quickFight(engine::Button*, unsigned) {
    const pb::PbPlayerCampaignStatus* status = CampaignMgr::instance()->getCampaignStatus();
    // Nothing is deducted here. The count shown changes when the reply brings a new status and
    // iniWith runs again.
    if (status->freefasttimes() > 0) {
        startFast();
        return;
    }
    const std::string message =
        TextFormat::format(text("CAMPAIGN_INFO_VIEW_4"), {static_cast<long long>(status->fastbattlegem())});
    // The texts are kept in named strings so that the pointers from c_str stay valid during the
    // createView call.
    const std::string ok = text("CONFIRM_OK"), cancel = text("CONFIRM_CANCEL"), heading = text("CONFIRM_INFO_3");
    engine::Ref<CCBPopupConfirmView> confirm =
        CCBPopupConfirmView::createView(message.c_str(), ok.c_str(), cancel.c_str(), heading.c_str(), nullptr, nullptr);
    if (!confirm) return;
    confirm->setTag(kQuickConfirmTag);
    confirm->setDelegate(this);
    addChild(confirm.get());
}

void CCBPopupCampaignInfoView::confirmTouched(int button, CCBPopupConfirmView* view) {
    if (!view) return;
    // Only kBack declines; any other button sends the request. The dialog is removed either way.
    if (view->getTag() == kQuickConfirmTag && button != ConfirmViewDelegate::kBack) startFast();
    view->removeFromParent();
}

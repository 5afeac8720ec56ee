/*
 * Shows one page of the campaign map: a background layer, a map layer with the points on it, and
 * the coin and gem counts. onLoadCompleted prepares the two scroll views, and initWith fills them
 * with new layers, again at each page turn. The map's scrolling drives the background at half the
 * distance. A tap on a point opens the info popup, and a reset goes through a confirm popup whose
 * answer comes back to confirmTouched.
 */
#include "ccb/campaign/CCBCampaignMapView.h"

#include <algorithm>
#include <string>

#include "app/common/GameCommon.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "core/Log.h"
#include "data/world/CampaignDataMgr.h"
#include "loading/GotoVillageScene.h"
#include "modes/campaign/CampaignMapScrollView.h"
#include "modes/campaign/CampaignMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// What a label's leading number reads when it has none.
constexpr int kUnreadable = -999;
// A negative z draws a node behind siblings at 0. This one orders the map's scroll inside bg2, the
// next orders scrollView1 among its own siblings.
constexpr int kMapScrollZ = -1;
constexpr int kBackgroundZ = -2;
constexpr int kFirstRunSection = 1;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// Sets a count label again when its leading number is not the count: a count shown in ten-thousands never reads
// back as itself, so such a label is set every frame.
void refreshCount(engine::Label* label, int count) {
    if (!label) return;
    // A label reading 500 for a count of 500 is left alone, which saves setting the text on each
    // frame. Text with no leading number reads as -999 and so gets replaced.
    if (StringUtil::intValue(label->getString().c_str(), kUnreadable) == count) return;
    label->setString(GameCommon::getNumText(count));
}

int playerCoins() { return UserData::instance()->status().coin; }

}  // namespace

void CCBCampaignMapView::bind(engine::ScreenBindings& b) {
    b.member("LB_COIN", LB_COIN);
    b.member("LB_GEM", LB_GEM);
    b.member("scrollView1", scrollView1);
    b.member("nextPageBtn", nextPageBtn);
    b.member("prePageBtn", prePageBtn);
    b.member("reset", reset);
    b.member("bg2", bg2);
    b.handler("actionBack", &CCBCampaignMapView::actionBack);
    b.handler("seeRule", &CCBCampaignMapView::seeRule);
    b.handler("resetProgress", &CCBCampaignMapView::resetProgress);
    b.handler("onClickShowPrePage", &CCBCampaignMapView::onClickShowPrePage);
    b.handler("onClickshowNextPage", &CCBCampaignMapView::onClickshowNextPage);
}

void CCBCampaignMapView::onLoadCompleted() {
    LB_COIN->setString(kCoinPlaceholder);
    LB_GEM->setString(kGemPlaceholder);
    // The background must not be dragged by itself: scrollViewDidScroll places it to match the
    // map.
    scrollView1->setTouchEnabled(false);
    scrollView1->setDirection(engine::ScrollDirection::Horizontal);
    engine::Ref<CampaignMapScrollView> scroll = CampaignMapScrollView::create(bg2->getContentSize());
    if (scroll) {
        scroll->setPosition(0, 0);
        scroll->setDirection(engine::ScrollDirection::Horizontal);
        scroll->setDelegate(this);
        bg2->addChild(scroll.get(), kMapScrollZ);
        mapScroll_ = scroll.get();
    }
    // Has to follow the block above, because it hands the map layer to mapScroll_ as its
    // container.
    initWith();
    scrollView1->setZOrder(kBackgroundZ);
}

// Builds the page that CampaignMgr currently names, so a page turn has to be made there before
// this is called. Both layers are created afresh, and the points of the earlier page go with the
// old map layer instead of being updated.
void CCBCampaignMapView::initWith() {
    CampaignMgr* campaign = CampaignMgr::instance();
    page_ = campaign->getCurPage();
    engine::logDebug("============ cur page=%d", page_);
    // One point record supplies the tile grid and the size of both layers for the whole page.
    // Without a record the method returns before it touches the layers, the page buttons or the
    // counts.
    const CampaignPoint* first = CampaignDataMgr::instance().getCampaignPointByMapId(page_);
    if (!first) {
        engine::log("point is nil %d", page_);
        return;
    }
    bg1Columns_ = first->bg1Col, bg1Rows_ = first->bg1Row;
    bg2Columns_ = first->bg2Col, bg2Rows_ = first->bg2Row;
    bg1Width_ = first->bg1Width, bg1Height_ = first->bg1Height;
    bg2Width_ = first->bg2Width, bg2Height_ = first->bg2Height;
    engine::logDebug("===== mBG1MapCol=%d,mBG1MapRow=%d,mBG2MapCol=%d,mBG2MapRow=%d", bg1Columns_, bg1Rows_,
                     bg2Columns_, bg2Rows_);
    engine::logDebug("====== mBG1MapWidth=%d,mBG1MapHeight=%d,mBG2MapWidth=%d,mBG2MapHeight=%d", bg1Width_, bg1Height_,
                     bg2Width_, bg2Height_);
    backgroundLayer_ = engine::Layer::create();
    backgroundLayer_->setContentSize(engine::Size{static_cast<float>(bg1Width_), static_cast<float>(bg1Height_)});
    scrollView1->setContainer(backgroundLayer_.get());
    mapLayer_ = engine::Layer::create();
    mapLayer_->setContentSize(engine::Size{static_cast<float>(bg2Width_), static_cast<float>(bg2Height_)});
    if (mapScroll_) mapScroll_->setContainer(mapLayer_.get());
    // Tiles and points share the map layer, so the tiles go in first and the points end up above
    // them.
    initBg();
    initPoint();
    prePageBtn->setVisible(campaign->hasPrePage());
    nextPageBtn->setVisible(campaign->hasNextPage());
    LB_COIN->setString(GameCommon::getNumText(playerCoins()));
    LB_GEM->setString(GameCommon::getNumText(UserData::instance()->getGem()));
    const pb::PbPlayerCampaignStatus* status = campaign->getCampaignStatus();
    // A run at its first section has nothing to reset.
    reset->setEnabled(campaign->hasRightToReset() && status->nowpoint() != kFirstRunSection);
}

// Columns and rows count from 1, in the file names as in the loops: page 3, column 2, row 1 of the
// background asks for campaign_bg_3_2_1.png. Rows run downward from the view's top while y grows
// upward. If a tile were 256 wide and high, that one would sit at (256, 384) in a view 640 high.
void CCBCampaignMapView::layTiles(engine::Node* layer, const char* pattern, int columns, int rows) {
    const float height = getContentSize().height;
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const std::string name = TextFormat::format(
                pattern, {static_cast<long long>(page_), static_cast<long long>(c), static_cast<long long>(r)});
            engine::Ref<engine::Sprite> tile = ViewHelper::createSpriteWithFileUsingRandomReader(name);
            if (!tile) {
                engine::log("image is nil %s", name.c_str());
                // A missing picture leaves a hole, but the other tiles keep their places, since
                // positions come from c and r and not from a running count.
                continue;
            }
            // Makes the computed position the tile's lower-left corner; a centred anchor would
            // shift the grid by half a tile.
            tile->setAnchorPoint(engine::Point{0, 0});
            tile->setPosition(kTileSize * static_cast<float>(c - 1), height - kTileSize * static_cast<float>(r));
            layer->addChild(tile.get());
        }
    }
}

void CCBCampaignMapView::initBg() {
    layTiles(backgroundLayer_.get(), "campaign_bg_%d_%d_%d.png", bg1Columns_, bg1Rows_);
    layTiles(mapLayer_.get(), "campaign_middle_%d_%d_%d.png", bg2Columns_, bg2Rows_);
}

// Places the page's points and derives each one's state from section numbers. If a point has 5
// sections, point 3 spans 11 to 15. With now at 16 it is completed, with progress 5. At 13 it is
// in progress with 2, as the current section is not yet done. With now at 8, it counts as reached
// before if the furthest section is 12, but as ahead if that is 11, because the comparison is
// strict.
void CCBCampaignMapView::initPoint() {
    CampaignDataMgr& tables = CampaignDataMgr::instance();
    const pb::PbPlayerCampaignStatus* status = CampaignMgr::instance()->getCampaignStatus();
    const int now = status->nowpoint();
    const int reached = status->maxpoint();
    engine::logDebug("===== initPoint  nowPoint=%d,maxPont=%d", now, reached);
    const int top = std::max(now, reached);
    const float height = getContentSize().height;
    for (const CampaignPoint& point : tables.getCampaignPointsByMapId(page_)) {
        const int first = CampaignMgr::kSectionsPerPoint * (point.pointId - 1) + 1;
        const int last = CampaignMgr::kSectionsPerPoint * point.pointId;
        int progress = 0;
        CampaignPointState state = kCampaignPointAhead;
        if (now > last) {
            progress = CampaignMgr::kSectionsPerPoint, state = kCampaignPointCompleted;
        } else if (now >= first) {
            // At the point's first section this gives 0, and setProgress then hides the fill.
            progress = now - first, state = kCampaignPointInProgress;
        } else if (first < top) {
            state = kCampaignPointReachedBefore;
        }
        engine::Ref<CCBCampaignMapPoint> view = CCBCampaignMapPoint::createView();
        if (!view) continue;
        view->setDelegate(this);
        // The table measures y downward from the top: 100 in a view 640 high becomes 540.
        view->setPosition(static_cast<float>(point.positionX), height - static_cast<float>(point.positionY));
        // getPointView finds the view by this tag, so it has to be the point's id.
        view->setTag(point.pointId);
        mapLayer_->addChild(view.get());
        view->setName(point.pointName);
        // The icon number is the point's own, so that a point reached before shows its picture.
        view->setId(point.icon);
        view->setProgress(progress);
        view->setState(state);
        // The loop's point is const, so the progress is written through getPoints instead, to
        // every record with the same id. A point whose view could not be created is skipped above
        // and leaves its records unchanged.
        for (CampaignPoint& record : tables.getPoints())
            if (record.pointId == point.pointId) record.progress = progress;
    }
}

// Returns null before the first page is laid, when no child carries the tag, or when the child
// found is not a point view.
CCBCampaignMapPoint* CCBCampaignMapView::getPointView(int pointId) const {
    return mapLayer_ ? dynamic_cast<CCBCampaignMapPoint*>(mapLayer_->getChildByTag(pointId)) : nullptr;
}

// Limits the offset to the scrollable range, then halves it, so the background moves half as far
// as the map. With a view of 1000 and content of 1600 the lowest offset is -600: 50 gives 0, -400
// gives -200, and -900 is held at -600 and gives -300. Offsets past either end therefore don't
// pull the background along.
float CCBCampaignMapView::parallaxX(float offsetX, float viewWidth, float contentWidth) {
    const float lowest = viewWidth - contentWidth;
    float x = offsetX > 0 ? 0 : offsetX;
    if (x < lowest) x = lowest;
    return x / 2;
}

void CCBCampaignMapView::scrollViewDidScroll(engine::ScrollView* view) {
    // Only the map's scroll may drive the background; a callback from any other scroll view is
    // ignored.
    if (!view || view != mapScroll_) return;
    const engine::Point offset = view->getContentOffset();
    const float viewWidth = view->getViewSize().width;
    const float contentWidth = view->getContainer() ? view->getContainer()->getContentSize().width : 0;
    engine::logDebug("offset.x = %f, size.height = %f", offset.x, contentWidth);
    engine::logDebug("a=%f,b=%f a-b=%f", viewWidth, contentWidth, viewWidth - contentWidth);
    engine::logDebug("max=%f, min=%f", 0.0, viewWidth - contentWidth);
    // Only x is limited and halved; y follows the map unchanged.
    scrollView1->setContentOffset(engine::Point{parallaxX(offset.x, viewWidth, contentWidth), offset.y}, false);
}

// Polls the counts on each update, so a change made elsewhere shows up without a notice to this
// view.
void CCBCampaignMapView::update(float) { refreshLabels(); }

void CCBCampaignMapView::refreshLabels() {
    refreshCount(LB_COIN, playerCoins());
    refreshCount(LB_GEM, UserData::instance()->getGem());
}

void CCBCampaignMapView::onClickshowNextPage(engine::Button*, unsigned) {
    CampaignMgr* campaign = CampaignMgr::instance();
    // The button is hidden on the last page, but the check is made again here so that the manager
    // is never turned past the end. The turn comes before initWith, which reads the page number
    // from the manager.
    if (!campaign->hasNextPage()) return;
    campaign->nextPage();
    initWith();
}

void CCBCampaignMapView::onClickShowPrePage(engine::Button*, unsigned) {
    CampaignMgr* campaign = CampaignMgr::instance();
    if (!campaign->hasPrePage()) return;
    campaign->prePage();
    initWith();
}

// Only asks the question, with the gem cost in the message; nothing is reset until confirmTouched
// gets the answer. The tag tells that method which popup is answering, and this view has to be the
// delegate to be called at all.
void CCBCampaignMapView::resetProgress(engine::Button*, unsigned) {
    const std::string message = TextFormat::format(
        text("CAMPAIGN_MAP_VIEW_0"), {static_cast<long long>(CampaignMgr::instance()->getResetUsedGem())});
    const std::string ok = text("CONFIRM_OK"), cancel = text("CONFIRM_CANCAL"), title = text("CAMPAIGN_MAP_VIEW_1");
    engine::Ref<CCBPopupConfirmView> confirm =
        CCBPopupConfirmView::createView(message.c_str(), ok.c_str(), cancel.c_str(), title.c_str(), nullptr, nullptr);
    if (!confirm) return;
    confirm->setDelegate(this);
    confirm->setTag(kResetConfirmTag);
    addChild(confirm.get());
}

void CCBCampaignMapView::confirmTouched(int button, CCBPopupConfirmView* view) {
    if (!view) return;
    // Any button but kBack counts as consent, and only on the popup tagged for the reset. Whatever
    // the answer, the popup is removed below.
    if (view->getTag() == kResetConfirmTag && button != ConfirmViewDelegate::kBack) {
        Network::instance()->requestCampaignReset();
        ViewHelper::startLoading();
    }
    view->removeFromParent();
}

void CCBCampaignMapView::actionBack(engine::Button*, unsigned) {
    CampaignMgr::instance()->clean();
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}

// The popup is given this view, not the point: the argument is used for the null check alone.
void CCBCampaignMapView::pointBeClicked(CCBCampaignMapPoint* point) {
    if (!point) return;
    engine::Ref<CCBPopupCampaignInfoView> popup = CCBPopupCampaignInfoView::createView();
    if (!popup) return;
    popup->iniWith(this);
    const engine::Size size = getContentSize();
    popup->setPosition(size.width / 2, size.height / 2);
    addChild(popup.get());
    // The local reference ends with this method, so the raw pointer relies on the popup staying a
    // child of this view. removeInfoView clears it.
    infoView_ = popup.get();
}

void CCBCampaignMapView::removeInfoView() {
    if (!infoView_) return;
    CCBPopupCampaignInfoView* popup = infoView_;
    // Cleared before the removal, which may destroy the popup: a call that arrives meanwhile finds
    // null and returns.
    infoView_ = nullptr;
    popup->removeFromParent();
}

void CCBCampaignMapView::openSelectPlayerView() {
    engine::Ref<CCBPopupSelectPlayer> popup = CCBPopupSelectPlayer::createView();
    if (!popup) return;
    popup->initWith(CCBPopupSelectPlayer::kModeCampaign, 0);
    addChild(popup.get());
    // Kept so that closeSelectPlayerView can find the popup; if creation fails, the pointer is
    // left untouched.
    selectPlayer_ = popup.get();
}

// Follows the same order as removeInfoView, and a second call does nothing because the pointer is
// already null.
void CCBCampaignMapView::closeSelectPlayerView() {
    if (!selectPlayer_) return;
    CCBPopupSelectPlayer* popup = selectPlayer_;
    selectPlayer_ = nullptr;
    popup->removeFromParent();
}

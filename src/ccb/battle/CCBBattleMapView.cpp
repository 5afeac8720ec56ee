/*
 * Draws the map of battles and leads the player from a tapped point into a battle. Loading builds
 * the scrolled container and the counter texts; refresh then fills them from the battle tables and
 * BattleMgr, and can be run again. A tap opens the select button, its choice opens the information
 * popup, and the popup's start or resume writes the chosen map and mode into BattleMgr before the
 * jump action is queued. At most one select button and one popup are tracked, and each is removed
 * before its successor is made.
 */
#include "ccb/battle/CCBBattleMapView.h"

#include <cmath>
#include <numbers>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/battle/CCBBattleInfoView.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "core/Log.h"
#include "data/classic/BattleDataMgr.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleStatus.h"
#include "player/UserData.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr const char* kPictureFolder = "battle";
constexpr const char* kLeftPicture = "map_mj1@2x.png";
constexpr const char* kRightPicture = "map_mj2@2x.png";
constexpr engine::Color4B kClearRed{255, 0, 0, 0};
constexpr engine::Color3B kCounterColour{255, 255, 255};

std::string localised(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

// The leading :: is needed: without it the name would find this member function instead of the
// free template.
engine::Ref<CCBBattleMapView> CCBBattleMapView::createView() { return ::createView<CCBBattleMapView>(); }

CCBBattleMapView::~CCBBattleMapView() = default;

void CCBBattleMapView::bind(engine::ScreenBindings& b) {
    b.member("lb_battle_desc", lbBattleDesc);
    b.member("lb_battle_name", lbBattleName);
    b.member("lb_multi_time", lbMultiTime);
    b.member("lb_single_time", lbSingleTime);
    b.member("scroll_view", scrollView);
    b.handler("actionBack", &CCBBattleMapView::close);
}

void CCBBattleMapView::onLoadCompleted() {
    scrollView->setDirection(engine::ScrollDirection::Horizontal);
    // The strongly negative order keeps the wide map behind the view's other children, such as the
    // name and counter labels.
    scrollView->setZOrder(kScrollViewZ);
    scrollView->setDelegate(this);
    scrollView->setBounceable(false);
    buildMapPictures();
    // The placeholder strings stand until refreshLabel writes the real counters.
    singleTimesText_ = addCounterText(lbSingleTime, "xxxxx");
    multiTimesText_ = addCounterText(lbMultiTime, "zzzzzzz");
}

void CCBBattleMapView::buildMapPictures() {
    // The pictures come through the art cache, so that only the first open decodes them; their sizes give the
    // layer's and their places.
    engine::Ref<engine::LayerColor> layer = engine::LayerColor::create(kClearRed, 0, 0);
    // Both pictures go in at the origin first, because their sizes are known only after loading;
    // they are placed below.
    engine::Sprite* leftPicture = ViewHelper::addImageToUsingRandomReader(layer, kLeftPicture, {0, 0});
    engine::Sprite* rightPicture = ViewHelper::addImageToUsingRandomReader(layer, kRightPicture, {0, 0});
    const engine::Size left = leftPicture ? leftPicture->getContentSize() : engine::Size();
    const engine::Size right = rightPicture ? rightPicture->getContentSize() : engine::Size();
    // Pictures 1000 and 800 wide give a layer 1800 wide, with the right one starting at x = 1000.
    // The height comes from the left picture alone, and a picture that failed to load counts as
    // zero wide.
    layer->setContentSize({left.width + right.width, left.height});
    if (leftPicture) leftPicture->setPosition({0, left.height});
    if (rightPicture) rightPicture->setPosition({left.width, left.height});
    // A bare pointer: it stays valid because the scroll view holds the layer as its container.
    // Points, lines and the select button are all added to this layer, so they scroll with the
    // map.
    container_ = layer.get();
    scrollView->setContainer(layer);
}

// Empties the label and uses it as a frame for a text view of the same size, pinned to its top
// left corner. The text view can show two colours in one line, which refreshLabel relies on.
// Returns null if it cannot be made, and refreshLabel checks for that.
engine::Ref<ZNTextView> CCBBattleMapView::addCounterText(engine::Label* holder, const char* placeholder) {
    holder->setString("");
    const engine::Size size = holder->getContentSize();
    engine::Ref<ZNTextView> text = ZNTextView::create(kClearRed, placeholder, size.width, GameCommon::kDefaultFont,
                                                      kCounterFontSize, kCounterColour);
    if (!text) return nullptr;
    text->setContentSize(size);
    text->setAnchorPoint({0, 1});
    text->setPosition({0, size.height});
    holder->addChild(text);
    return text;
}

void CCBBattleMapView::onEnter() {
    CCBBase::onEnter();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
}

// Logs the touch and declines it, so this view claims none for itself; taps are handled by the
// points' own buttons.
bool CCBBattleMapView::onTouchBegan(engine::Touch*) {
    engine::logDebug("CCBBattleMapView::onTouchBegan");
    return false;
}

void CCBBattleMapView::clearMap() {
    // A refresh draws everything anew: the old points and lines go first.
    for (const engine::Ref<CCBBattleMapPoint>& point : points_) point->removeFromParent();
    // The list holds bare pointers, so it is emptied right after the nodes are taken off the map
    // and nothing may use the old entries in between.
    for (engine::Node* line : lines_) line->removeFromParent();
    lines_.clear();
    points_.clear();
}

// The order matters: clearing comes first, then the lines are added to the container while the
// points are being built, and the points themselves last, after the lines they cover. With no
// table rows the map stays bare but the counters are still updated.
void CCBBattleMapView::refresh() {
    clearMap();
    refreshLabel();
    const std::vector<BattleClassicInfo> rows = BattleDataMgr::instance().getBattleClassicInfos();
    if (!rows.empty()) initBattleMapWithArray(rows);
    if (!container_) return;
    for (const engine::Ref<CCBBattleMapPoint>& point : points_) container_->addChild(point);
}

void CCBBattleMapView::refreshLabel() {
    const BattleMgr* battle = BattleMgr::instance();
    // Builds a label in white followed by the numbers in a second colour: 3 and 5 give "3/5".
    auto counter = [](const char* key, int left, int most) {
        return GameCommon::createColorString(localised(key), "0xffffff") +
               GameCommon::createColorString(TextFormat::format("%d/%d", {left, most}), "0xffac53");
    };
    if (singleTimesText_)
        singleTimesText_->setText(counter("BATTLE_INFO_35", battle->getSingleTimes(), battle->getSingleMaxTimes()));
    if (multiTimesText_)
        multiTimesText_->setText(counter("BATTLE_INFO_36", battle->getMultiTimes(), battle->getMultiMaxTimes()));
}

void CCBBattleMapView::initBattleMapWithArray(const std::vector<BattleClassicInfo>& rows) {
    points_.clear();
    for (const BattleClassicInfo& row : rows) {
        // Multi-player rows get no point of their own; they are reached through the single-player
        // map in battleMultiSelect. Maps without a status, or neither open nor cleared, are left
        // out too.
        if (row.battleType != BattleStatus::kSingle) continue;
        const BattleStatus* status = BattleMgr::instance()->getBattleStatus(row.mapId);
        if (!status) continue;
        const int open = status->getOpenType();
        if (open != BattleStatus::kOpen && open != BattleStatus::kSingleCleared) continue;
        engine::Ref<CCBBattleMapPoint> point = CCBBattleMapPoint::createView();
        if (!point) continue;
        // The table's row is looked up again so that the point borrows the table's own record.
        point->initWithBattleInfo(BattleDataMgr::instance().getBattleClassicInfo(row.mapId), this);
        point->setAnchorPoint({0.5f, 0.5f});
        // The table counts y down from the top and the layer counts it up, so a row at y = 200
        // lands at 640 - 200 = 440. The cast to int drops any fraction.
        point->setCenter({static_cast<float>(row.positionX),
                          static_cast<float>(static_cast<int>(kMapHeight - static_cast<float>(row.positionY)))});
        // The map id travels as the point's value, is copied to the select button on a tap, and is
        // what the battle is looked up by later.
        point->setValue(row.mapId);
        if (open == BattleStatus::kSingleCleared)
            point->open();
        else
            point->close();
        points_.push_back(point);
    }
    // Lines need a second pass, since the map a point follows may stand later in the table. A path
    // of 2 on map 3 joins point 3 to point 2; a path below 1 means no line, and so does a map that
    // got no point above. A path to itself is skipped because a line of no length has no angle.
    for (const engine::Ref<CCBBattleMapPoint>& point : points_) {
        const BattleClassicInfo* info = point->getInfo();
        if (!info || info->path < 1) continue;
        const CCBBattleMapPoint* from = getMapPoint(info->path);
        if (!from || from == point.get()) continue;
        const engine::Point a = point->getCenter(), b = from->getCenter();
        drawLineFrom(a, b);
        engine::logDebug("drawLineFrom %f,%f->%f,%f", static_cast<double>(a.x), static_cast<double>(a.y),
                         static_cast<double>(b.x), static_cast<double>(b.y));
    }
}

// Lays a row of dots in a flat node as long as the distance, then turns the node about its middle,
// which sits halfway between the two points. From (100, 100) to (400, 500) the length is 500, the
// middle (250, 300) and the angle about -53 degrees. dy is negated so that a line rising to the
// right gets a negative angle.
void CCBBattleMapView::drawLineFrom(engine::Point a, engine::Point b) {
    const float dx = b.x - a.x, dy = -(b.y - a.y);
    const float d = std::sqrt(dx * dx + dy * dy);
    engine::Ref<engine::Node> line = engine::Node::create();
    line->setContentSize({d, kLineHeight});
    line->setAnchorPoint({0.5f, 0.5f});
    if (container_) container_->addChild(line);
    line->setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    const std::string dot = GameCommon::getCcbResroucePath(kPictureFolder, "dottedline.png");
    const float step = GameCommon::getImageWidth(dot.c_str()) + kDotGap;
    // Only whole steps are drawn: a length of 90 with a step of 20 gives 4 dots, at 0, 20, 40 and
    // 60. The test keeps a step of zero out of the division.
    const int count = step > 0 ? static_cast<int>(d / step) : 0;
    for (int k = 0; k < count; ++k) ViewHelper::addImageTo(line, dot, {static_cast<float>(k) * step, 0});
    // atan gives -90 to 90 degrees, so swapping the two ends yields the same tilt, which suits a
    // plain row of dots. For a vertical line dx is 0, the quotient is infinite and the result is
    // 90 or -90.
    const double angle = std::atan(static_cast<double>(dy) / static_cast<double>(dx)) * 180 / std::numbers::pi;
    engine::logDebug("angle =%f", angle);
    line->setRotation(static_cast<float>(angle));
    lines_.push_back(line.get());
}

// Linear search over the points now shown; null means that the map has no point, not that it does
// not exist.
CCBBattleMapPoint* CCBBattleMapView::getMapPoint(int mapId) const {
    for (const engine::Ref<CCBBattleMapPoint>& point : points_)
        if (point->getInfo() && point->getInfo()->mapId == mapId) return point.get();
    return nullptr;
}

void CCBBattleMapView::buttonBeClicked(engine::Object* sender) {
    engine::logDebug("buttonBeClicked.");
    auto* point = dynamic_cast<CCBBattleMapPoint*>(sender);
    if (!point) return;
    // Both the old select button and an open popup belong to the point tapped before, so they go
    // first.
    removeAllTopView();
    selectButton_ = CCBBattleSelectButton::createView();
    if (selectButton_) {
        const engine::Point at = point->getPosition();
        selectButton_->initWithPosition({at.x, at.y + kSelectButtonRise}, true, point->getIsSingleDone());
        if (container_) container_->addChild(selectButton_);
        selectButton_->setParent(this);
        selectButton_->setValue(point->getValue());
    }
    // Name and description are updated even if the select button could not be made.
    showBattleDesc(point->getValue());
}

void CCBBattleMapView::showBattleDesc(int mapId) {
    const BattleClassicInfo* info = BattleDataMgr::instance().getBattleClassicInfo(mapId);
    if (!info) return;
    lbBattleName->setString(info->battleName);
    lbBattleDesc->setString(info->battleDesc);
}

void CCBBattleMapView::battleSingleSelect(CCBBattleSelectButton* button) {
    BattleStatus* status = button ? BattleMgr::instance()->getBattleStatus(button->getValue()) : nullptr;
    if (!status) {
        engine::log("_status is nil.1");
        return;
    }
    // infoView_ tracks a single popup; without this call an earlier one would stay on screen with
    // no way to reach it.
    battleInfoViewClose(nullptr);
    openBattleInfoWith(status);
}

void CCBBattleMapView::battleMultiSelect(CCBBattleSelectButton* button) {
    const BattleStatus* single = button ? BattleMgr::instance()->getBattleStatus(button->getValue()) : nullptr;
    if (!single) {
        engine::log("_status is nil.1");
        return;
    }
    // The button carries the single-player map's id, so the multi-player map is found in two
    // steps: the status of the single map names the other map's id, and that id gives the status
    // to show.
    BattleStatus* multi = BattleMgr::instance()->getBattleStatus(single->getBattleMultiMapId());
    if (!multi) {
        engine::log("_status is nil.2 mapid=%d", single->getBattleMultiMapId());
        return;
    }
    battleInfoViewClose(nullptr);
    openBattleInfoWith(multi);
}

void CCBBattleMapView::openBattleInfoWith(BattleStatus* status) {
    infoView_ = CCBBattleInfoView::createView();
    if (!infoView_) return;
    infoView_->setAnchorPoint({0.5f, 0.5f});
    infoView_->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    infoView_->initWith(status, this);
    addChild(infoView_);
}

void CCBBattleMapView::removeAllTopView() {
    if (selectButton_) selectButton_->removeFromParent();
    if (infoView_) infoView_->removeFromParent();
    selectButton_ = nullptr;
    infoView_ = nullptr;
}

// Closes the tracked popup whatever the argument is, which is why the select methods can pass
// null. When the popup's own button leads here, its forward method still holds a reference, so it
// survives the removal.
void CCBBattleMapView::battleInfoViewClose(CCBBattleInfoView*) {
    if (infoView_) infoView_->removeFromParent();
    infoView_ = nullptr;
}

void CCBBattleMapView::battleStart(CCBBattleInfoView* view) {
    const int mapId = view ? view->getMapId() : 0;
    if (mapId < 1) return;
    BattleMgr::instance()->setBattleMulti(false);
    const BattleStatus* status = BattleMgr::instance()->getBattleStatus(mapId);
    if (!status) return;
    engine::logDebug("battleStart %d %d", status->getCurrencyType(), status->getCurrencyValue());
    // A currency type of 0 means no price and the battle starts at once. Otherwise a question with
    // the price is opened, and the start waits for confirmTouched.
    if (status->getCurrencyType() == 0) return battleStartExtent(mapId);
    const std::string text =
        TextFormat::format(localised("BATTLE_INFO_38"), {static_cast<long long>(status->getCurrencyValue())});
    addConfirmView(kStartConfirmTag, text.c_str(), mapId);
}

void CCBBattleMapView::addConfirmView(int tag, const char* text, int mapId) {
    const std::string ok = localised("CONFIRM_OK"), cancel = localised("CONFIRM_CANCAL");
    const std::string title = localised("CAMPAIGN_MAP_VIEW_1");
    engine::Ref<CCBPopupConfirmView> question =
        CCBPopupConfirmView::createView(text, ok.c_str(), cancel.c_str(), title.c_str(), nullptr, nullptr);
    if (!question) return;
    question->setDelegate(this);
    question->setTag(tag);
    addChild(question);
    // The answer brings back only the button and the question view, so the map is remembered here
    // and the tag tells which question was asked.
    confirmMapId_ = mapId;
}

void CCBBattleMapView::confirmTouched(int button, CCBPopupConfirmView* view) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Every button other than kBack counts as consent. The tag is read before the view is removed
    // below.
    if (view && view->getTag() == kStartConfirmTag && button != kBack) battleStartExtent(confirmMapId_);
    if (view) view->removeFromParent();
}

// Shared by the free start and the confirmed one. A running fast battle blocks both with a toast,
// before anything in BattleMgr is changed.
void CCBBattleMapView::battleStartExtent(int mapId) {
    if (UserData::instance()->status().hasFastBattle) {
        ViewHelper::showToastText(localised("BATTLE_INFO_37"));
        return;
    }
    BattleMgr* battle = BattleMgr::instance();
    battle->setCurMapId(mapId);
    battle->setRestoreBattle(false);
    const BattleStatus* status = battle->getBattleStatus(mapId);
    // An open map not yet cleared asks for the analytics upload.
    if (status && status->getOpenType() == BattleStatus::kOpen) battle->setNeedUploadAnalytics(true);
    jumpToBattleStage();
}

void CCBBattleMapView::battleResume(CCBBattleInfoView* view) {
    const int mapId = view ? view->getMapId() : 0;
    if (mapId <= 0) return;
    if (UserData::instance()->status().hasFastBattle) {
        ViewHelper::showToastText(localised("BATTLE_INFO_37"));
        return;
    }
    BattleMgr* battle = BattleMgr::instance();
    battle->setBattleMulti(false);
    battle->setCurMapId(mapId);
    // This flag is what sets a resume apart from a fresh start, which writes false. No price
    // question is asked on this path.
    battle->setRestoreBattle(true);
    const BattleStatus* status = battle->getBattleStatus(mapId);
    const int open = status ? status->getOpenType() : 0;
    battle->setNeedUploadAnalytics(open == BattleStatus::kOpen);
    engine::logDebug("=====status = %d, battleID = %d, mNeedUploadAnalytics = %d", open, mapId,
                     battle->getNeedUploadAnalytics() ? 1 : 0);
    jumpToBattleStage();
}

// The action carries no arguments, so map id, mode and restore flag must already be in BattleMgr
// when it is queued.
void CCBBattleMapView::jumpToBattleStage() { ActionManager::instance()->addAction(ACTION_BATTLE_MAP_JUMP); }

void CCBBattleMapView::close(engine::Button*, unsigned) {
    ActionManager::instance()->addAction(ACTION_GOTO_VILLAGE_LOADING);
}

void CCBBattleMapView::showFullScreenTip() { engine::logDebug("showFullScreenTip...."); }

/*
 * Shows the VIP levels as swipeable pages, with the player's level in digits and a bar that fills
 * step by step. Once the layout is bound, onLoadCompleted replaces its scroll view by a paged one
 * and its sample labels by one title and text for each level. From then on update moves the
 * displayed amount towards its target, while refreshView brings the texts, digits and page in line
 * with the player's level. The bar has a level of its own, m_displayVipLevel, which climbs as the
 * bar fills and can differ from the level shown in digits.
 */
#include "ccb/vip/CCBVipView.h"

#include <algorithm>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "data/vip/VIPDataMgr.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

std::string formatted(const char* key, int value) {
    return TextFormat::format(text(key), {static_cast<long long>(value)});
}

std::string fraction(int current, int max) {
    return TextFormat::format("%d/%d", {static_cast<long long>(current), static_cast<long long>(max)});
}

void replaceAll(std::string& value, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, since it would match at each position and
    // the loop would not end.
    for (std::size_t at = value.find(from); at != std::string::npos; at = value.find(from, at + to.size()))
        value.replace(at, from.size(), to);
}

// A new label of the template's look, place and anchor.
engine::Ref<engine::Label> copyOf(const engine::Label& label, const std::string& value) {
    // Font, box and alignment are fixed at creation and the rest is set afterwards; a stroke on
    // the template is not carried over.
    engine::Ref<engine::Label> copy =
        engine::Label::create(value, label.getFontName(), label.getFontSize(), label.getDimensions(),
                              label.getHorizontalAlignment(), label.getVerticalAlignment());
    copy->setColor(label.getColor());
    copy->setAnchorPoint(label.getAnchorPoint());
    copy->setPosition(label.getPosition());
    return copy;
}

}  // namespace

engine::Ref<CCBVipView> CCBVipView::createView() {
    // The leading :: selects the free template, as the plain name would find this member function.
    // Both class names share one loader.
    return ::createView<CCBVipView>(
        {{kAlternateClass, CCBVipViewLoader::loader()}, {kSecondAlternateClass, CCBVipViewLoader::loader()}});
}

CCBVipView::~CCBVipView() = default;

void CCBVipView::bind(engine::ScreenBindings& b) {
    // The strings are the names the layout is matched by, so renaming a field must leave its
    // string as it is.
    b.member("title", title);
    b.member("listTitle", listTitle);
    b.member("vip", vip);
    b.member("icon", icon);
    b.member("infoScrollView", infoScrollView);
    b.member("cLayer", cLayer);
    b.member("vipTitle", vipTitle);
    b.member("vipDesc", vipDesc);
    b.member("needChargeL", needChargeL);
    b.member("nextVIPL", nextVIPL);
    b.member("bar", bar);
    b.member("bar_light", bar_light);
    b.member("expDesc", expDesc);
    b.member("testBtn", testBtn);
    b.handler("onBackPressed", &CCBVipView::onBackPressed);
    b.handler("test", &CCBVipView::test);
}

int CCBVipView::playerVipLevel() { return UserData::instance()->status().realVipLevel; }

void CCBVipView::onLoadCompleted() {
    testBtn->setVisible(false);
    // Set before initVipDesc, which opens the page for shownLevel_.
    shownLevel_ = m_displayVipLevel = playerVipLevel();
    pageView_ = PageScrollView::create();
    // The paged view takes over the place, sizes and direction of the layout's scroll view, so
    // these are read before that one is removed.
    pageView_->setPosition(infoScrollView->getPosition());
    pageView_->setContentSize(infoScrollView->getContentSize());
    pageView_->setViewSize(infoScrollView->getViewSize());
    pageView_->setDirection(infoScrollView->getDirection());
    infoScrollView->getParent()->addChild(pageView_.get());
    initVipDesc();
    infoScrollView->removeFromParent();
    infoScrollView = nullptr;
    // The full size is kept before the texture rect is cut to zero width, because drawBar scales
    // from it.
    fullBarSize_ = bar->getContentSize();
    bar->setTextureRect({0, 0, 0, fullBarSize_.height});
    setLevelImage(shownLevel_);
    title->setString(text("VIP_VIEW_INFO_1"));
    title->enableStroke(engine::colors::black, 2);
    listTitle->setString(text("VIP_VIEW_INFO_2"));
    listTitle->enableStroke(engine::colors::black, 2);
    needChargeL->setString(formatted("VIP_VIEW_INFO_5", 0));
    nextVIPL->setString(formatted("VIP_VIEW_INFO_6", kLoadTimeNextLevel));
    ViewHelper::setSpriteTexture(icon, "ccb/ccbResources/stat/t15.png");
    icon->setAnchorPoint({0, 0.5f});
    ViewHelper::addBackground(this);
    m_displayCurExp = 0;
    // Needs the table, which initVipDesc has loaded by now; the same holds for getDisplayMaxExp
    // below.
    maxGem_ = VIPDataMgr::instance().getMaxGem();
    expDesc->setString(fraction(0, getDisplayMaxExp()));
    scheduleUpdate();
}

void CCBVipView::initVipDesc() {
    VIPDataMgr& table = VIPDataMgr::instance();
    table.loadFromFile();
    const int count = table.getVipDataCount();
    const float w = cLayer->getContentSize().width;
    container_ = engine::Ref<engine::Node>(engine::Layer::create().get());
    container_->setContentSize(cLayer->getContentSize());
    for (int n = 1; n <= count; ++n) {
        std::string desc = table.getVipDesc(n);
        // The table writes a line break as a backslash followed by n; the label needs a real
        // newline.
        replaceAll(desc, "\\n", "\n");
        // Each level lies one page width further right: with w = 600 the labels of level 3 move by
        // 1200.
        const float shift = static_cast<float>(n - 1) * w;
        for (engine::Ref<engine::Label> copy :
             {copyOf(*vipTitle, formatted("VIP_VIEW_INFO_7", n)), copyOf(*vipDesc, desc)}) {
            copy->setPositionX(copy->getPositionX() + shift);
            container_->addChild(copy.get());
        }
    }
    // The layer and its two labels served only as templates, so the pointers are cleared once the
    // copies exist.
    cLayer->removeFromParent();
    cLayer = nullptr;
    vipTitle = vipDesc = nullptr;
    pageView_->setContainer(container_.get(), count);
    const engine::Point origin = pageView_->getPosition();
    const engine::Size view = pageView_->getViewSize();
    pageControl_ = PageControls::addMyPageControl(pageView_->getParent(),
                                                  {origin.x + kDotsShare * view.width, origin.y + kDotsLift},
                                                  {0.5f * view.width, view.height}, pageView_.get(), count);
    showPage(shownLevel_);
}

// Pages count from 0, so a player of level v sees the page of level v + 1; a page beyond the last leaves the pages
// where they are.
void CCBVipView::showPage(int page) {
    if (!pageControl_ || page < 0 || page >= pageControl_->getNumberOfPages()) return;
    pageControl_->setCurrentPage(page);
    pageView_->setCurPage(page);
}

void CCBVipView::initWithParent(engine::Node*) { shownLevel_ = playerVipLevel(); }

void CCBVipView::setLevelImage(int level) {
    // The digits are a new node each time. They take the anchor and place of the number before
    // them, or of the layout's vip node the first time, and the old node leaves only after its
    // parent has received the new one. If no digits can be made, the old number stays.
    engine::Ref<engine::LabelAtlas> digits = ViewHelper::getNumLabel(kDigits, std::to_string(level), 0);
    if (!digits) return;
    if (levelNumber_) {
        digits->setAnchorPoint(levelNumber_->getAnchorPoint());
        digits->setPosition(levelNumber_->getPosition());
        levelNumber_->getParent()->addChild(digits.get());
        levelNumber_->removeFromParent();
    } else if (vip) {
        digits->setAnchorPoint(vip->getAnchorPoint());
        digits->setPosition(vip->getPosition());
        vip->getParent()->addChild(digits.get());
        vip->removeFromParent();
        vip = nullptr;
    }
    levelNumber_ = digits;
}

void CCBVipView::initTextImageView() {
    const int next = playerVipLevel() + 1;
    const VipData* level =
        next <= VIPDataMgr::instance().getVipDataCount() ? VIPDataMgr::instance().getVipData(next) : nullptr;
    // At the highest level there is no next one, and both texts keep what they last showed.
    if (!level) return;
    // Shows what is still missing: a need of 500 with vipExp_ at 120 gives 380.
    needChargeL->setString(formatted("VIP_VIEW_INFO_5", level->getNeedGem() - vipExp_));
    nextVIPL->setString(formatted("VIP_VIEW_INFO_6", next));
}

void CCBVipView::refreshView() {
    // The texts are refreshed on each call because the amount can change while the level does not;
    // the rest runs only on a change of level.
    initTextImageView();
    const int level = playerVipLevel();
    if (level == shownLevel_) return;
    shownLevel_ = level;
    setLevelImage(level);
    showPage(level);
    if (auto* town = dynamic_cast<CCBVillage*>(getParent())) town->initTopLeftView();
}

int CCBVipView::getDisplayMaxExp() const {
    const VIPDataMgr& table = VIPDataMgr::instance();
    const int next = m_displayVipLevel + 1;
    // The goal is the need of the level after the displayed one. In a table of 10 levels, level 9
    // uses the need of level 10, and level 10 falls back to the table's maximum.
    if (next >= 1 && next <= table.getVipDataCount()) return table.getVipData(next)->getNeedGem();
    return table.getMaxGem();
}

void CCBVipView::update(float dt) {
    CCBBasePopup::update(dt);
    updateExpValue(dt);
}

float CCBVipView::getBarWidth() const { return bar->getTextureRect().size.width; }

void CCBVipView::drawBar() {
    // The bar is cut to a share of its texture, not stretched, and the light sits at the cut edge.
    // 150 of 600 on a bar 400 wide gives a width of 100; a maximum of 0 gives an empty bar.
    const float share =
        m_displayMaxExp > 0 ? static_cast<float>(m_displayCurExp) / static_cast<float>(m_displayMaxExp) : 0.0f;
    const float width = share * fullBarSize_.width;
    bar->setTextureRect({0, 0, width, fullBarSize_.height});
    bar_light->setPositionX(bar->getPositionX() + width);
    expDesc->setString(fraction(m_displayCurExp, m_displayMaxExp));
}

void CCBVipView::updateExpValue(float) {
    m_displayMaxExp = getDisplayMaxExp();
    // Nothing moves once the target is reached, while it is 0, or when it is at or above the
    // table's maximum.
    if (m_displayCurExp >= m_displayToReachExp || m_displayToReachExp >= maxGem_ || m_displayToReachExp == 0) return;
    // The division drops the remainder, so a maximum below kSteps would give a step of 0 and the
    // bar would stand still; hence at least 1.
    m_displayAddExp = std::max(m_displayMaxExp / kSteps, 1);
    // Neither the level's maximum nor the target is overshot, which lets the equality test below
    // catch a full bar.
    m_displayCurExp = std::min({m_displayCurExp + m_displayAddExp, m_displayMaxExp, m_displayToReachExp});
    engine::logDebug(
        "m_displayCurExp=%d m_displayMaxExp=%d m_displayAddExp=%d m_displayToReachExp=%d m_displayVipLevel=%d",
        m_displayCurExp, m_displayMaxExp, m_displayAddExp, m_displayToReachExp, m_displayVipLevel);
    drawBar();
    // The amount is not reset on a new level; only the maximum grows. If one level needs 100 and
    // the next 300, the bar is full at 100 and goes on from about a third in the next frame.
    if (m_displayCurExp == m_displayMaxExp) ++m_displayVipLevel;
}

void CCBVipView::stopAni() {
    m_displayCurExp = m_displayToReachExp;
    m_displayMaxExp = getDisplayMaxExp();
    drawBar();
}

// Only raises the target; the following frames of updateExpValue move the bar there.
void CCBVipView::test(engine::Object*, unsigned) { m_displayToReachExp += kTestExp; }

void CCBVipView::onBackPressed(engine::Object*, unsigned) {
    if (auto* town = dynamic_cast<CloseViewDelegate*>(getParent())) {
        town->closeView(this);
        // Returns at once, as the parent may have released this view while closing it. A parent
        // that is no CloseViewDelegate leaves the view to remove itself.
        return;
    }
    removeFromParent();
}

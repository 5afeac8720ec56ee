/*
 * Shows the results of a batch re-roll on two pages set side by side and lets the player save one
 * of them. The popup holds the current values, the results and the chosen index, and hands the
 * pages the same shared data; a tapped button reports its tag to selectProperty, which marks the
 * choice on both pages. Saving and re-rolling only send a request and start the loading display.
 * New data enters through setRandomData after a re-roll and through updateCharacterData for
 * changed values, and each rebuilds both tables.
 */
#include "ccb/player/CCBPopupCleanPointBatch.h"

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

// This pair picks the unlock row whose costValue1 is the price, both in the question of cleanAgain
// and in the sum that sendCostData reports.
constexpr int kRerollSystem = 33, kBatchSite = 2;
constexpr int kPages = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

}  // namespace

// --- a page of four results --------------------------------------------------------------------------------------

engine::Ref<CCBCleanPointBatchPage> CCBCleanPointBatchPage::create(CCBPopupCleanPointBatch* owner,
                                                                   character::Values current,
                                                                   character::ValuesList results, int group, int page) {
    engine::Ref<CCBCleanPointBatchPage> view = createView();
    // A page that cannot be filled is dropped here, so the caller gets either a page with its
    // table or null.
    if (!view || !view->initWith(owner, std::move(current), std::move(results), group, page)) return nullptr;
    return view;
}

void CCBCleanPointBatchPage::bind(engine::ScreenBindings& b) {
    b.member("btn1", btn1);
    b.member("btn2", btn2);
    b.member("btn3", btn3);
    b.member("btn4", btn4);
    b.member("highlight1", highlight1);
    b.member("highlight2", highlight2);
    b.member("highlight3", highlight3);
    b.member("highlight4", highlight4);
    b.member("tableLayer", tableLayer);
    b.handler("selectedProperty", &CCBCleanPointBatchPage::selectedProperty);
}

// Counts from 1, so 1 gives btn1 and 4 gives btn4, while 0 or 5 gives null. The loops in this
// class stay within 1 to kResultsPerPage and therefore use the result unchecked.
engine::Button* CCBCleanPointBatchPage::getButton(int k) const {
    engine::Button* const buttons[] = {btn1, btn2, btn3, btn4};
    return k >= 1 && k <= kResultsPerPage ? buttons[k - 1] : nullptr;
}

engine::Sprite* CCBCleanPointBatchPage::getHighlight(int k) const {
    engine::Sprite* const marks[] = {highlight1, highlight2, highlight3, highlight4};
    return k >= 1 && k <= kResultsPerPage ? marks[k - 1] : nullptr;
}

// Hides the highlights so that nothing looks chosen before refreshByTag runs. The buttons and
// highlights are used unchecked, so bind must have filled them by now.
void CCBCleanPointBatchPage::onLoadCompleted() {
    const std::string selected = GameCommon::getCcbResroucePath("FastBattle", "ss_button5.png");
    for (int k = 1; k <= kResultsPerPage; ++k) {
        ViewHelper::setControlButtonBg(getButton(k), engine::ControlState::Selected, selected);
        getHighlight(k)->setVisible(false);
    }
}

bool CCBCleanPointBatchPage::initWith(CCBPopupCleanPointBatch* owner, character::Values current,
                                      character::ValuesList results, int group, int page) {
    // Results are required to open a page, although refreshCharacter may set them to null later
    // on.
    if (!owner || !current || !results) return false;
    owner_ = owner;
    current_ = std::move(current);
    results_ = std::move(results);
    group_ = group;
    page_ = page;
    for (int k = 1; k <= kResultsPerPage; ++k) {
        // The tag is the result's index in the whole batch: on page 1 the second button gets 1 x 4
        // + 2 - 1 = 5. The highlight carries the same number, so refreshByTag can test both
        // against one index.
        getButton(k)->setTag(page * kResultsPerPage + k - 1);
        getHighlight(k)->setTag(page * kResultsPerPage + k - 1);
    }
    // The table starts without a source; refreshTable below supplies one before the first reload.
    engine::Ref<engine::TableView> table = engine::TableView::create(nullptr, tableLayer->getContentSize());
    if (!table) return false;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    tableLayer->addChild(table.get());
    table_ = table.get();
    refreshTable();
    return true;
}

// Builds a new source from whatever current_ and results_ hold at this moment, so callers must
// assign them first. After refreshCharacter the source is built with null results.
void CCBCleanPointBatchPage::refreshTable() {
    source_ = PlayerViewDataSource::createCleanPointBatch(current_.get(), results_.get(), group_, page_,
                                                          tableLayer->getContentSize().width);
    table_->setDataSource(source_.get());
    table_->reloadData();
}

void CCBCleanPointBatchPage::selectedProperty(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The tag already counts through the whole batch, so the popup need not know which page was
    // tapped. The owner is held weakly, and a tap after it has gone does nothing.
    if (button && owner_) owner_->selectProperty(button->getTag());
}

// Marks at most one result and clears the rest. Index 5 matches no tag on page 0, which holds 0 to
// 3, and the second button on page 1; -1 matches nothing and so clears a page.
void CCBCleanPointBatchPage::refreshByTag(int index) {
    for (int k = 1; k <= kResultsPerPage; ++k) {
        getButton(k)->setSelected(getButton(k)->getTag() == index);
        getHighlight(k)->setVisible(getHighlight(k)->getTag() == index);
    }
}

void CCBCleanPointBatchPage::enableButtons(bool enabled) {
    for (int k = 1; k <= kResultsPerPage; ++k) getButton(k)->setEnabled(enabled);
}

// Leaves the marks alone, so a choice stays on the same position over the new results. The buttons
// are switched on again because refreshCharacter may have switched them off.
void CCBCleanPointBatchPage::refreshData(character::ValuesList results) {
    results_ = std::move(results);
    refreshTable();
    enableButtons(true);
}

// With the results gone there is nothing to choose, so the buttons stay off until refreshData
// brings a new batch.
void CCBCleanPointBatchPage::refreshCharacter(character::Values values) {
    current_ = std::move(values);
    results_ = nullptr;
    refreshTable();
    enableButtons(false);
}

// --- the popup ---------------------------------------------------------------------------------------------------

engine::Ref<CCBPopupCleanPointBatch> CCBPopupCleanPointBatch::createView() {
    return ::createView<CCBPopupCleanPointBatch>();
}

engine::Ref<CCBPopupCleanPointBatch> CCBPopupCleanPointBatch::create(engine::Node* owner, character::Values current,
                                                                     character::ValuesList results, int group) {
    engine::Ref<CCBPopupCleanPointBatch> popup = createView();
    // Unlike a page, the popup is returned even when values or results are null; it then has a
    // title but no pages.
    if (popup) popup->initWith(owner, std::move(current), std::move(results), group);
    return popup;
}

void CCBPopupCleanPointBatch::bind(engine::ScreenBindings& b) {
    b.member("scrollLayer", scrollLayer);
    b.member("titleLabel", titleLabel);
    b.handler("close", &CCBPopupCleanPointBatch::close);
    b.handler("saveNewProperty", &CCBPopupCleanPointBatch::saveNewProperty);
    b.handler("cleanAgain", &CCBPopupCleanPointBatch::cleanAgain);
}

void CCBPopupCleanPointBatch::initWith(engine::Node* owner, character::Values current, character::ValuesList results,
                                       int group) {
    owner_ = owner;
    current_ = std::move(current);
    results_ = std::move(results);
    group_ = group;
    // The group number is part of the text key: group 2 reads CLEAN_CHARACTER_POINT_VIEW_2.
    const std::string name = text(TextFormat::format("CLEAN_CHARACTER_POINT_VIEW_%d", {group}).c_str());
    ViewHelper::initTitleWith(titleLabel, name.c_str());
    if (current_ && results_) createScrollView();
    // Without a row cost_ stays 0, which makes sendCostData report nothing.
    if (const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kRerollSystem, kBatchSite))
        cost_ = row->costValue1;
    else
        engine::log("找不到解锁数据");
    itemName_ = text("COST_CLEAN_POINT_BATCH");
}

void CCBPopupCleanPointBatch::createScrollView() {
    page0_ = CCBCleanPointBatchPage::create(this, current_, results_, group_, 0);
    page1_ = CCBCleanPointBatchPage::create(this, current_, results_, group_, 1);
    if (!page0_ || !page1_) return;
    const engine::Size one = page0_->getContentSize();
    // The strip holds both pages in a row while the view is one page wide. With pages 600 wide the
    // strip is 1200 and the second page starts at 600, so one page fills the view at a time.
    engine::Ref<engine::LayerColor> strip =
        engine::LayerColor::create({0, 0, 0, 0}, one.width + page1_->getContentSize().width, one.height);
    page1_->setPosition(one.width, 0);
    strip->addChild(page0_.get());
    strip->addChild(page1_.get());
    engine::Ref<PageScrollView> pages = PageScrollView::create();
    if (!pages) return;
    pages->setViewSize(one);
    pages->setContentSize(one);
    pages->setDirection(engine::ScrollDirection::Horizontal);
    pages->setContainer(strip.get(), kPages);
    scrollLayer->addChild(pages.get());
    const engine::Point at = scrollLayer->getPosition();
    // The x position adds half the layer and half the dots' width: a layer at 100 that is 600 wide
    // gives 100 + 300 + 20 = 420.
    PageControls::addMyPageControl(this, {at.x + scrollLayer->getContentSize().width * 0.5f + kDotsWidth * 0.5f, at.y},
                                   {kDotsWidth, kDotsHeight}, pages.get(), kPages);
}

// Both pages are told, because the page that held the former choice must clear its mark. The index
// is not checked here; saveNewProperty does that before using it.
void CCBPopupCleanPointBatch::selectProperty(int index) {
    chosen_ = index;
    for (CCBCleanPointBatchPage* page : {page0_.get(), page1_.get()})
        if (page) page->refreshByTag(index);
}

// Keeps chosen_, so a save after a re-roll sends the new result in the same position.
void CCBPopupCleanPointBatch::setRandomData(character::ValuesList results) {
    results_ = std::move(results);
    for (CCBCleanPointBatchPage* page : {page0_.get(), page1_.get()})
        if (page) page->refreshData(results_);
}

void CCBPopupCleanPointBatch::updateCharacterData(character::Values values) {
    results_ = nullptr;
    current_ = std::move(values);
    // The old choice pointed into results that have just been dropped, so it is reset and unmarked
    // on both pages.
    selectProperty(-1);
    for (CCBCleanPointBatchPage* page : {page0_.get(), page1_.get()})
        if (page) page->refreshCharacter(current_);
}

void CCBPopupCleanPointBatch::sendCostData() {
    // Reports one purchase at the price read when the popup opened.
    if (cost_ > 0) host::AnalyticsItem::onPurchase(itemName_.c_str(), 1, static_cast<double>(cost_));
}

void CCBPopupCleanPointBatch::saveNewProperty(engine::Object*, unsigned) {
    if (!results_) {
        ViewHelper::showToastText(text("CLEAN_CHARACTER_POINT_VIEW_13"));
        return;
    }
    // Catches both no choice, which is -1, and a button without a result behind it: with five
    // results, index 5 is refused.
    if (chosen_ < 0 || chosen_ >= results_->upgradevalue_size()) {
        ViewHelper::showToastText(text("CLEAN_CHARACTER_POINT_VIEW_12"));
        return;
    }
    const auto& chosen = results_->upgradevalue(chosen_);
    ViewHelper::startLoading();
    // The request names the result by its own idx, not by its position on the pages. Nothing shown
    // changes until updateCharacterData is called.
    Network::instance()->requestCharacterUgradeSave(chosen.characterid(), group_, chosen.idx());
}

void CCBPopupCleanPointBatch::cleanAgain(engine::Object*, unsigned) {
    clickSound();
    if (GameFlag::instance()->skipBatchCleanConfirm()) return reroll();
    // The price is read again for the question, and without a row there is neither question nor
    // re-roll.
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kRerollSystem, kBatchSite);
    if (!row) {
        engine::log("找不到解锁数据");
        return;
    }
    const std::string question = TextFormat::format(text("CLEAN_CHARACTER_POINT_VIEW_15"), {row->costValue1});
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(question.c_str());
    if (!confirm) return;
    confirm->setTag(kConfirmTag);
    confirm->setDelegate(this);
    addChild(confirm.get());
}

// The character id comes from current_, so this still works after a save has cleared the results.
// The last argument tells a batch from the single popup's request, which passes false.
void CCBPopupCleanPointBatch::reroll() {
    if (!current_) return;
    ViewHelper::startLoading();
    Network::instance()->requestCharacterUgradeRandom(current_->characterid(), group_, true);
}

void CCBPopupCleanPointBatch::confirmTouched(int code, CCBPopupConfirmView* view) {
    clickSound();
    if (!view) return;
    // The player's setting is stored whatever the answer, so declining with it switched on also
    // skips the next question.
    GameFlag::instance()->set(GameFlag::SKIP_BATCH_CLEAN, view->getSelect());
    if (code == ConfirmViewDelegate::kConfirm) reroll();
    // Removed last, because the setting is read from this view above.
    view->removeFromParent();
}

void CCBPopupCleanPointBatch::close(engine::Object*, unsigned) {
    auto* screen = dynamic_cast<CCBPopupPlayerView*>(owner_.get());
    if (!screen) return;
    // Drops only the popup's own references. The strip still holds the pages as children, but
    // later updates no longer reach them.
    page0_ = nullptr;
    page1_ = nullptr;
    screen->closeCleanPointView();
}

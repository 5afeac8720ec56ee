/*
 * Shows one re-rolled result beside the current values, with a table that is rebuilt whenever
 * either side changes. Saving and re-rolling send a request and leave the display as it is;
 * setRandomData then brings a new result, and updateCharacterData brings new values and clears the
 * result. A re-roll asks for its price first unless the player has switched the question off, and
 * the answer returns through confirmTouched. While the tutorial runs, saving and closing work only
 * on their own steps and re-rolling is blocked.
 */
#include "ccb/player/CCBPopupCleanPointSingle.h"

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
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/TableView.h"

namespace {

constexpr int kRerollSystem = 33, kSingleSite = 1;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

}  // namespace

engine::Ref<CCBPopupCleanPointSingle> CCBPopupCleanPointSingle::create(engine::Node* owner, character::Values current,
                                                                       character::Values result, int group) {
    engine::Ref<CCBPopupCleanPointSingle> popup = createView();
    // The popup is returned even with a null result; saving then shows a message instead of
    // sending a request.
    if (popup) popup->initWith(owner, std::move(current), std::move(result), group);
    return popup;
}

void CCBPopupCleanPointSingle::bind(engine::ScreenBindings& b) {
    b.member("tableLayer", tableLayer);
    b.member("titleLabel", titleLabel);
    b.member("cleanPointLabelBefore", cleanPointLabelBefore);
    b.member("cleanPointLabelAfter", cleanPointLabelAfter);
    b.handler("close", &CCBPopupCleanPointSingle::close);
    b.handler("saveNewProperty", &CCBPopupCleanPointSingle::saveNewProperty);
    b.handler("cleanAgain", &CCBPopupCleanPointSingle::cleanAgain);
}

void CCBPopupCleanPointSingle::initWith(engine::Node* owner, character::Values current, character::Values result,
                                        int group) {
    owner_ = owner;
    current_ = std::move(current);
    result_ = std::move(result);
    group_ = group;
    const std::string name = text(TextFormat::format("CLEAN_CHARACTER_POINT_VIEW_%d", {group}).c_str());
    ViewHelper::initTitleWith(titleLabel, name.c_str());
    cleanPointLabelBefore->setString(text("CLEAN_CHARACTER_POINT_VIEW_7"));
    cleanPointLabelAfter->setString(text("CLEAN_CHARACTER_POINT_VIEW_8"));
    // The table starts without a source and gets one from refreshTable below, which must therefore
    // run after table_ is set. If no table can be made, the titles and buttons still work.
    engine::Ref<engine::TableView> table = engine::TableView::create(nullptr, tableLayer->getContentSize());
    if (table) {
        table->setDirection(engine::ScrollDirection::Vertical);
        table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        tableLayer->addChild(table.get());
        table_ = table.get();
    }
    refreshTable();
    // Without a row cost_ stays 0, and sendCostData then reports nothing.
    if (const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kRerollSystem, kSingleSite))
        cost_ = row->costValue1;
    else
        engine::log("找不到解锁数据");
    itemName_ = text("COST_CLEAN_POINT_SINGLE");
}

// The source is built anew from current_ and result_, so both must be assigned before this call. A
// null result is passed on as null.
void CCBPopupCleanPointSingle::refreshTable() {
    if (!table_) return;
    source_ = PlayerViewDataSource::createCleanPointSingle(current_.get(), result_.get(), group_,
                                                           tableLayer->getContentSize().width);
    table_->setDataSource(source_.get());
    table_->reloadData();
}

void CCBPopupCleanPointSingle::setRandomData(character::Values result) {
    result_ = std::move(result);
    refreshTable();
}

void CCBPopupCleanPointSingle::updateCharacterData(character::Values values) {
    // The offer is cleared along with the change of values, so the same result cannot be saved a
    // second time.
    result_ = nullptr;
    current_ = std::move(values);
    refreshTable();
}

void CCBPopupCleanPointSingle::sendCostData() {
    if (cost_ > 0) host::AnalyticsItem::onPurchase(itemName_.c_str(), 1, static_cast<double>(cost_));
}

void CCBPopupCleanPointSingle::saveNewProperty(engine::Object*, unsigned) {
    clickSound();
    GuideMgr& guide = GuideMgr::instance();
    // During the tutorial a save counts only on the step that asks for it; at other times the tap
    // just makes its sound.
    if (guide.isRunning() && guide.mGuideStep != GUIDE_STEP_PROPERTY_CONFIRM_AGAIN) return;
    if (!result_) {
        ViewHelper::showToastText(text("CLEAN_CHARACTER_POINT_VIEW_13"));
        return;
    }
    ViewHelper::startLoading();
    // The character id and idx both come from the result itself, so the request names exactly the
    // offer on display.
    Network::instance()->requestCharacterUgradeSave(result_->characterid(), group_, result_->idx());
}

void CCBPopupCleanPointSingle::cleanAgain(engine::Object*, unsigned) {
    clickSound();
    // No tutorial step lets this through, unlike saving and closing, which each have one.
    if (GuideMgr::instance().isRunning()) return;
    if (GameFlag::instance()->skipSingleCleanConfirm()) return reroll();
    // The question shows the price as it stands now, not cost_ from the opening. Without a row
    // nothing is asked and nothing is sent.
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kRerollSystem, kSingleSite);
    if (!row) {
        engine::log("找不到解锁数据");
        return;
    }
    const std::string question = TextFormat::format(text("CLEAN_CHARACTER_POINT_VIEW_14"), {row->costValue1});
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(question.c_str());
    if (!confirm) return;
    confirm->setTag(kConfirmTag);
    confirm->setDelegate(this);
    addChild(confirm.get());
}

// The shown result stays until setRandomData replaces it. The last argument, false, asks for a
// single re-roll.
void CCBPopupCleanPointSingle::reroll() {
    if (!current_) return;
    ViewHelper::startLoading();
    Network::instance()->requestCharacterUgradeRandom(current_->characterid(), group_, false);
}

void CCBPopupCleanPointSingle::confirmTouched(int code, CCBPopupConfirmView* view) {
    clickSound();
    if (!view) return;
    // Stored on either answer, so a player who declines can still switch off later questions.
    GameFlag::instance()->set(GameFlag::SKIP_SINGLE_CLEAN, view->getSelect());
    if (code == ConfirmViewDelegate::kConfirm) reroll();
    view->removeFromParent();
}

void CCBPopupCleanPointSingle::close(engine::Object*, unsigned) {
    GuideMgr& guide = GuideMgr::instance();
    if (guide.isRunning() && guide.mGuideStep != GUIDE_STEP_PROPERTY_CLOSE) return;
    // The next tutorial step starts before the popup goes, since it points at closing the
    // character screen behind it.
    if (guide.mGuideStep == GUIDE_STEP_PROPERTY_CLOSE) guide.startGuide(GUIDE_STEP_PLAYER_VIEW_CLOSE, {0, 0});
    // The owner is held weakly and must be the character screen; otherwise no close is requested.
    if (auto* screen = dynamic_cast<CCBPopupPlayerView*>(owner_.get())) screen->closeCleanPointView();
}

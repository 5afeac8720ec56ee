/*
 * Runs the attribute page: three tabs, each with its own scrolling table, and buttons that re-roll
 * the chosen group once or in a batch. A group's number from 1 to 3 ties everything together: it
 * is the tab button's tag, the tag of the group's scroll layer, the key in sources_ and the group
 * sent to the server. A re-roll passes from the button through ask, unless the player chose to
 * skip the question, and from confirmTouched to send. New values come in through setCharacterData,
 * which rebuilds the tables and selects a tab again. While the guide runs, it decides which
 * buttons respond.
 */
#include "ccb/player/CCBCharacterProperty.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

constexpr engine::Color3B kTitleStroke{0, 13, 69};
constexpr float kTitleSize = 28, kStroke = 2;
constexpr engine::Size kFallbackSize{410, 400};

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

int guideStep() { return GuideMgr::instance().mGuideStep; }

}  // namespace

// Passes owner and values on only if the screen loaded; the page can be null.
engine::Ref<CCBCharacterProperty> CCBCharacterProperty::createView(CCBBase* owner, character::Values values) {
    engine::Ref<CCBCharacterProperty> page = createView();
    if (page) page->initWith(owner, std::move(values));
    return page;
}

void CCBCharacterProperty::bind(engine::ScreenBindings& b) {
    b.member("title", title);
    b.member("propertyLayer", propertyLayer);
    b.member("singleCleanBtn", singleCleanBtn);
    b.member("batchCleanBtn", batchCleanBtn);
    b.member("tab1", tab1);
    b.member("tab2", tab2);
    b.member("tab3", tab3);
    b.handler("onTabPress", &CCBCharacterProperty::onTabPress);
    b.handler("onSingleClean", &CCBCharacterProperty::onSingleClean);
    b.handler("onBatchClean", &CCBCharacterProperty::onBatchClean);
    b.handler("close", &CCBCharacterProperty::close);
}

void CCBCharacterProperty::onLoadCompleted() {
    ViewHelper::initTitleWith(title, text("PROPERTY_VIEW_01").c_str());
    const char* keys[] = {"CHARACTER_PROPERTY_VIEW_4", "CHARACTER_PROPERTY_VIEW_5", "CHARACTER_PROPERTY_VIEW_6"};
    for (int group = 1; group <= kGroups; ++group)
        ViewHelper::setControlButtonTitle(getGroupButton(group), text(keys[group - 1]));
}

// Turns a group from 1 to 3 into its tab button, so group 2 gives tab2. Other numbers give null,
// which highlightButton accepts.
engine::Button* CCBCharacterProperty::getGroupButton(int group) const {
    engine::Button* const buttons[] = {tab1, tab2, tab3};
    return group >= 1 && group <= kGroups ? buttons[group - 1] : nullptr;
}

void CCBCharacterProperty::initWith(CCBBase* owner, character::Values values) {
    owner_ = owner;
    values_ = std::move(values);
    const int id = values_ ? values_->characterid() : -1;
    UnlockReqMgr& unlocks = UnlockReqMgr::instance();
    // Whether batch re-rolls are open is asked for this character. If not, the batch button
    // disappears and the single one moves to kSingleShift left of the page's middle.
    if (!unlocks.isUnlock(static_cast<SYSTEM_TYPE>(kRerollSystem), kBatchSite, id)) {
        batchCleanBtn->setVisible(false);
        singleCleanBtn->setPositionX(getContentSize().width * 0.5f - kSingleShift);
    }
    setupPropertyLayer();
    // Must follow setupPropertyLayer: it hides the layers of the other groups, and these have to
    // exist by then.
    highlightButton(getGroupButton(1));
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep != GUIDE_STEP_PROPERTY_INTRO) return;
    // If saving is still locked, the lesson cannot be completed: a message says what unlocks it
    // and the guide goes on to closing the view.
    if (!unlocks.isUnlock(static_cast<SYSTEM_TYPE>(kSaveSystem), 1, id)) {
        ViewHelper::showFadeToastText(TextFormat::format(text("UNLOCK_TYPE_8"), {text("PLAYER_INFO_1")}) +
                                      unlocks.getUnlockHint(kSaveSystem, 1));
        guide.mNextStep = GUIDE_STEP_PLAYER_VIEW_CLOSE;
        return;
    }
    const UnlockReqData* single = unlocks.getUnlockData(kRerollSystem, kSingleSite);
    // The lesson continues with a re-roll only when the player can pay for a single one; otherwise
    // it too goes on to closing the view.
    const bool affordable = single && UserData::instance()->hasEnoughCurrency(single->costType1, single->costValue1);
    guide.mNextStep = affordable ? GUIDE_STEP_PROPERTY_ADD_POINT : GUIDE_STEP_PLAYER_VIEW_CLOSE;
}

void CCBCharacterProperty::setupPropertyLayer() {
    engine::Size size = kFallbackSize;
    if (propertyLayer)
        size = propertyLayer->getContentSize();
    else
        engine::log("m_propertyLayer not initialled");
    // Drops the sources of the former tables. setCharacterData removes the layers that hold those
    // tables beforehand.
    sources_.clear();
    if (!values_) return;
    for (int group = 1; group <= kGroups; ++group) {
        engine::Ref<ScrollArrowLayer> arrows = ScrollArrowLayer::create(size);
        engine::Ref<PlayerViewDataSource> source =
            PlayerViewDataSource::createCharacterProperty(values_.get(), group, size.width);
        // A group whose parts cannot be created is left out and the others are still built;
        // showPropertyScrollLayer copes with the missing layer.
        if (!arrows || !source) continue;
        engine::Ref<engine::TableView> table = engine::TableView::create(source.get(), size);
        if (!table) continue;
        // The tag is the group number by which the layer is later shown, hidden and removed.
        arrows->setTag(group);
        arrows->setDirection(engine::ScrollDirection::Vertical);
        table->setDirection(engine::ScrollDirection::Vertical);
        // The arrow layer is the table's delegate and also gets the table itself, so it can follow
        // the scrolling.
        table->setDelegate(arrows.get());
        table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        table->reloadData();
        arrows->setTable(table.get());
        propertyLayer->addChild(arrows.get());
        // Keeps the source referenced after this loop, since the table goes on asking it for
        // cells.
        sources_[group] = source;
    }
}

void CCBCharacterProperty::setCharacterData(character::Values values, int group) {
    values_ = std::move(values);
    // The old layers must go before the new ones are built, or two layers would share each tag and
    // the lookup by tag could find the outdated one.
    for (int g = 1; g <= kGroups; ++g) propertyLayer->removeChildByTag(g);
    setupPropertyLayer();
    highlightButton(getGroupButton(group));
}

void CCBCharacterProperty::highlightButton(engine::Button* button) {
    if (!button) {
        engine::log("CCBCharacterProperty::highlightButton: no button");
        return;
    }
    // Remembered for send, which takes the group of the re-roll from this button's tag.
    current_ = button;
    for (int group = 1; group <= kGroups; ++group)
        getGroupButton(group)->setHighlighted(getGroupButton(group) == button);
    // The tag has to equal the group number: it picks the visible layer and the single button's
    // title, so tag 2 uses the key CLEAN_CHARACTER_POINT_VIEW_2.
    showPropertyScrollLayer(button->getTag());
    const std::string single = text(TextFormat::format("CLEAN_CHARACTER_POINT_VIEW_%d", {button->getTag()}).c_str());
    ViewHelper::setControlButtonTitle(singleCleanBtn, single, engine::colors::white, kTitleStroke, kTitleSize, kStroke);
    ViewHelper::setControlButtonTitle(batchCleanBtn, text("CHARACTER_PROPERTY_VIEW_3"), engine::colors::white,
                                      kTitleStroke, kTitleSize, kStroke);
}

void CCBCharacterProperty::showPropertyScrollLayer(int group) {
    for (int g = 1; g <= kGroups; ++g)
        if (engine::Node* layer = propertyLayer->getChildByTag(g)) layer->setVisible(g == group);
}

// --- the buttons -------------------------------------------------------------------------------------------------

void CCBCharacterProperty::onTabPress(engine::Object* sender, unsigned) {
    clickSound();
    // Tabs are fixed during the guide; the click is heard but the group stays.
    if (GuideMgr::instance().isRunning()) return;
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) {
        engine::log("CCBCharacterProperty::onTabPress: not a button");
        return;
    }
    highlightButton(button);
}

void CCBCharacterProperty::onSingleClean(engine::Object*, unsigned) {
    clickSound();
    // During the guide a single re-roll is allowed only at the step that teaches it.
    if (GuideMgr::instance().isRunning() && guideStep() != GUIDE_STEP_PROPERTY_ADD_POINT) return;
    // The lesson includes the question, so at its step the question is asked even if the player
    // chose to skip it.
    if (GameFlag::instance()->skipSingleCleanConfirm() && guideStep() != GUIDE_STEP_PROPERTY_ADD_POINT)
        return send(false);
    ask(false);
}

void CCBCharacterProperty::onBatchClean(engine::Object*, unsigned) {
    clickSound();
    if (GuideMgr::instance().isRunning()) return;
    if (GameFlag::instance()->skipBatchCleanConfirm()) return send(true);
    ask(true);
}

void CCBCharacterProperty::ask(bool batch) {
    // The price in the question comes from the unlock row of the single or the batch re-roll;
    // without that row nothing is asked or sent.
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kRerollSystem, batch ? kBatchSite : kSingleSite);
    if (!row) {
        engine::log("找不到解锁数据");
        return;
    }
    const char* key = batch ? "CLEAN_CHARACTER_POINT_VIEW_15" : "CLEAN_CHARACTER_POINT_VIEW_14";
    const std::string question = TextFormat::format(text(key), {row->costValue1});
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(question.c_str());
    CCBBase* owner = owner_.get();
    if (!confirm || !owner) return;
    // Both questions report to confirmTouched, where this tag tells them apart.
    confirm->setTag(batch ? kBatchConfirmTag : kSingleConfirmTag);
    confirm->setDelegate(this);
    owner->addChild(confirm.get());
    GuideMgr& guide = GuideMgr::instance();
    if (!batch && guide.mGuideStep == GUIDE_STEP_PROPERTY_ADD_POINT) {
        // In the lesson the values are hidden while the question is open; confirmTouched shows
        // them again.
        propertyLayer->setVisible(false);
        guide.startGuide(GUIDE_STEP_PROPERTY_CONFIRM, {0, 0});
    }
}

void CCBCharacterProperty::send(bool batch) {
    // Character and group both come from stored state, so values and a selected tab are needed
    // before the loading display starts.
    if (!values_ || !current_) return;
    ViewHelper::startLoading();
    Network::instance()->requestCharacterUgradeRandom(values_->characterid(), current_->getTag(), batch);
}

void CCBCharacterProperty::confirmTouched(int code, CCBPopupConfirmView* view) {
    clickSound();
    if (!view) return;
    const bool batch = view->getTag() == kBatchConfirmTag;
    // The player's choice about skipping the question is stored for its own kind of re-roll,
    // whichever answer was given.
    GameFlag::instance()->set(batch ? GameFlag::SKIP_BATCH_CLEAN : GameFlag::SKIP_SINGLE_CLEAN, view->getSelect());
    // The lesson hides the values while it asks; answered, they show again. Declined, the lesson points at the
    // re-roll again: its question step has nothing else left to tap.
    propertyLayer->setVisible(true);
    if (code == ConfirmViewDelegate::kConfirm)
        send(batch);
    else if (!batch && guideStep() == GUIDE_STEP_PROPERTY_CONFIRM)
        GuideMgr::instance().startGuide(GUIDE_STEP_PROPERTY_ADD_POINT, {0, 0});
    // Comes last, because the tag and the selection are read from the view above.
    view->removeFromParent();
}

void CCBCharacterProperty::close(engine::Object*, unsigned) {
    ActionManager::instance()->addAction(ACTION_CLOSE_CHARACTER_VIEW);
}

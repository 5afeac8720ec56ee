/*
 * Runs the character screen: a list of unlocked jobs, the chosen job's level, model and equipment
 * on the left, and a tabbed page on the right. The chosen job_ and tab_ steer everything; changing
 * either goes through refreshRightView, which shows a kept page or has it built. The re-roll and
 * grade pages need server data, so their builders look in the caches first and send a request when
 * nothing is there. Pages are kept per tab and job, and the level-up page takes the current page's
 * place while an equipment slot is open.
 */
#include "ccb/player/CCBPopupPlayerView.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/equip/CCBEquipItemIcon.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/player/CCBCharacterGrade.h"
#include "ccb/player/CCBCharacterProperty.h"
#include "ccb/player/CCBPopupCleanPointBatch.h"
#include "ccb/player/CCBPopupCleanPointSingle.h"
#include "ccb/player/CCBPropertyView.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kStroke = 2;
constexpr float kPowerFontSize = 26;
constexpr engine::Point kModelPosition{100, 10};
constexpr int kJobImageKind = 3;
// The re-roll tab needs the first two systems unlocked, the grade tab the third.
constexpr int kRerollSystem = 33, kRerollSaveSystem = 46, kGradeSystem = 34;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

// Keeps the colour and font size the label already has and changes only its text and black
// outline.
void outline(engine::Label* label, const std::string& value) {
    ViewHelper::setLabelProperty(label, value.c_str(), label->getColor(), kBlack, label->getFontSize(), kStroke);
}

}  // namespace

CCBPopupPlayerView::CCBPopupPlayerView() = default;
CCBPopupPlayerView::~CCBPopupPlayerView() = default;

engine::Ref<CCBPopupPlayerView> CCBPopupPlayerView::create(int status, int tab, int job) {
    engine::Ref<CCBPopupPlayerView> view = createView();
    if (view) view->initWith(status, tab, job);
    return view;
}

void CCBPopupPlayerView::bind(engine::ScreenBindings& b) {
    b.member("headLayer", headLayer);
    b.member("leftTitle", leftTitle);
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("button3", button3);
    b.member("button4", button4);
    b.member("expBarSpr", expBarSpr);
    b.member("expLabel", expLabel);
    b.member("levelLabel", levelLabel);
    b.member("playerNameLabel", playerNameLabel);
    b.member("combatPowerLabel", combatPowerLabel);
    b.member("spriteLayer", spriteLayer);
    b.member("leftLayer", leftLayer);
    b.member("rightLayer", rightLayer);
    b.member("equipLayer", equipLayer);
    b.member("selectedImage", selectedImage);
    b.handler("action", &CCBPopupPlayerView::action);
}

void CCBPopupPlayerView::onLoadCompleted() { ViewHelper::addBackground(this); }

// Tabs count from 1, so tab 1 gives button1; anything outside 1 to 4 gives null.
engine::Button* CCBPopupPlayerView::getTabButton(int tab) const {
    engine::Button* const buttons[] = {button1, button2, button3, button4};
    return tab >= 1 && tab <= 4 ? buttons[tab - 1] : nullptr;
}

int CCBPopupPlayerView::combatPowerOf(int job) const {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    return info ? info->combatPower : 0;
}

std::string CCBPopupPlayerView::jobName() const { return CharacterInfoDataMgr::instance().getJobName(job_, true); }

// --- opening -----------------------------------------------------------------------------------------------------

bool CCBPopupPlayerView::initWith(int status, int tab, int job) {
    job_ = job;
    status_ = status;
    tab_ = tab;
    // The full bar size is taken once, before refreshPlayerInfo cuts the bar down to the
    // experience reached. Read later, it would give the shortened width and the bar would shrink
    // with each refresh.
    if (barSize_.width == 0 && barSize_.height == 0) barSize_ = expBarSpr->getContentSize();
    addPlayerHeader(job);
    setupButtons();
    refreshPlayerInfo();
    // Comes before refreshRightView, which ends by hiding the level-up page and showing the tab's
    // page.
    initEquipUpdate();
    if (PlayerInfoMgr::instance()->getPlayerInfo(job_)) lastPower_ = combatPowerOf(job_);
    refreshRightView(tab);
    return true;
}

void CCBPopupPlayerView::addPlayerHeader(int job) {
    const std::vector<int> jobs = UserData::instance()->getJobArray();
    const float width = headLayer->getContentSize().width;
    engine::Ref<engine::LayerColor> strip = engine::LayerColor::create({0, 0, 0, 0}, width, 0);
    heads_.clear();
    currentHead_ = nullptr;
    float y = 0, selectedY = 0;
    // Walks the jobs backwards, so the last job sits at y 0 and the first one gets the largest y.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(*it);
        // A skipped job adds no step to y, so the list has no gaps.
        if (!info || !info->unlocked) continue;
        engine::Ref<CCBBagHead> head = CCBBagHead::createView();
        if (!head) continue;
        // A weak reference, so the head's callback does not keep the screen alive and does nothing
        // after it has gone.
        engine::Weak<CCBPopupPlayerView> self(this);
        head->initWith(*it, UserData::instance()->getPlayerGender(*it), [self](engine::Object* sender, unsigned e) {
            if (self) self->playerInfo(sender, e);
        });
        head->setPosition(0, y);
        heads_.push_back(head);
        strip->addChild(head.get());
        const bool shown = *it == job;
        head->setBeTap(shown);
        if (shown) {
            currentHead_ = head.get();
            lastPower_ = info->combatPower;
            selectedY = y;
        }
        y += kHeadStep;
    }
    // The height is known only now: three heads make it three times kHeadStep.
    strip->setContentSize({width, y});
    const engine::Size area = headLayer->getContentSize();
    engine::Ref<ScrollArrowLayer> list = ScrollArrowLayer::create(area);
    list->setContainer(strip.get());
    list->setDirection(engine::ScrollDirection::Vertical);
    headLayer->addChild(list.get());
    // Scrolls the chosen head to the middle: with an area 600 high and the head at 200, the offset
    // is 300 - 200 = 100, which puts the head at 300.
    list->setContentOffset({0, area.height * 0.5f - selectedY});
}

void CCBPopupPlayerView::setupButtons() {
    ViewHelper::initTitleWith(leftTitle, text("PLAYER_VIEW_01").c_str());
    const char* titles[] = {"PLAYER_VIEW_TAG_2", "PLAYER_VIEW_TAG_14", "PLAYER_VIEW_TAG_12", "PLAYER_VIEW_TAG_13"};
    for (int tab = 1; tab <= 4; ++tab) ViewHelper::setControlButtonTitle(getTabButton(tab), text(titles[tab - 1]));
    // Hidden but still titled and highlighted with the others, so it must stay bound.
    button4->setVisible(false);
}

void CCBPopupPlayerView::highlightButtons(int tab) {
    for (int i = 1; i <= 4; ++i) getTabButton(i)->setHighlighted(i == tab);
}

// The head's button carries the job as its tag and has the head as its parent, which is how both
// are found from the sender.
void CCBPopupPlayerView::playerInfo(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int job = button->getTag();
    // A tap on the job already shown must not rebuild the model or the pages.
    if (job == job_) return;
    job_ = job;
    if (currentHead_) currentHead_->setBeTap(false);
    currentHead_ = dynamic_cast<CCBBagHead*>(button->getParent());
    if (currentHead_) currentHead_->setBeTap(true);
    // Works from job_, so the new job has to be set before this. The tab stays the same, but its
    // page is looked up for the new job.
    refreshRightView(tab_);
    lastPower_ = combatPowerOf(job_);
    refreshPlayerInfo();
}

// --- the left side -----------------------------------------------------------------------------------------------

void CCBPopupPlayerView::refreshPlayerInfo() {
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    const PlayerInfo* info =
        status_ == kOtherPlayerStatus ? roster->getOtherPlayerInfo(job_) : roster->getPlayerInfo(job_);
    if (!info) {
        engine::log("CCBPopupPlayerView::refreshPlayerInfo: no record of job %d", job_);
        return;
    }
    const long long exp = std::max<long long>(info->exp, 0);
    // Guards the division below: a requirement of 0 or less counts as 1, just as negative
    // experience counts as 0 above.
    const long long next = info->nextLevelReqExp <= 0 ? 1 : info->nextLevelReqExp;
    // With 50 of 200 experience and a bar 300 wide the width is 75. At the highest level the bar
    // stays empty.
    const double width =
        info->maxLevelFlag ? 0.0 : static_cast<double>(exp) / static_cast<double>(next) * barSize_.width;
    expBarSpr->setTextureRect({0, 0, static_cast<float>(width), barSize_.height});
    // At the highest level the experience is written on both sides, for example 500/500.
    outline(expLabel, TextFormat::format("EXP:%lld/%lld", {exp, info->maxLevelFlag ? exp : next}));
    outline(levelLabel, TextFormat::format("Lv%d", {info->level}));
    const std::string icon = CharacterInfoDataMgr::instance().getJobImage(job_, kJobImageKind);
    engine::Node* holder = levelLabel->getParent();
    // The icon is made once and afterwards only changes its texture, so later refreshes add no
    // second sprite.
    if (!jobIcon_) {
        jobIcon_ = ViewHelper::createSpriteWithFileUsingRandomReader(icon);
        if (jobIcon_) holder->addChild(jobIcon_.get());
    } else {
        ViewHelper::setSpriteTextureUsingRandomReader(jobIcon_.get(), icon);
    }
    if (jobIcon_) {
        jobIcon_->setAnchorPoint({0.5f, 0.5f});
        const engine::Point level = levelLabel->getPosition();
        // Sets the icon's centre to the left of the label by half of each width: a label at 200
        // that is 60 wide and an icon 40 wide give 200 - 30 - 20 = 150.
        jobIcon_->setPosition(
            level.x - levelLabel->getContentSize().width * 0.5f - jobIcon_->getContentSize().width * 0.5f, level.y);
    }
    refreshModelSprite();
    refreshCombatPowerLabel();
    refreshEquip();
}

void CCBPopupPlayerView::refreshModelSprite() {
    // The old model must leave the layer by itself; clearing model_ would drop only this screen's
    // reference and leave it on show beside the new one.
    if (model_) model_->removeFromParent();
    model_ = nullptr;
    if (const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_)) {
        model_ = ModelSprite::create();
        model_->initWithJob(job_, info->getModelIcon(), UserData::instance()->getPlayerGender(job_));
        model_->setPosition(kModelPosition);
        model_->setCurrentAnimation(0, true, ::Sprite::kNoFollowUp);
        spriteLayer->addChild(model_.get());
    }
    // The name is set even when the job has no record and therefore no model.
    outline(playerNameLabel, jobName());
}

void CCBPopupPlayerView::refreshCombatPowerLabel() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("CCBPopupPlayerView::refreshCombatPowerLabel: no record of job %d", job_);
        return;
    }
    const std::string power = TextFormat::format(text("EQUIP_INFO_21"), {info->combatPower});
    ViewHelper::setLabelProperty(combatPowerLabel, power.c_str(), kWhite, kBlack, kPowerFontSize, kStroke);
}

void CCBPopupPlayerView::refreshEquip() {
    if (!equip_) equip_ = Equip::create();
    equip_->refreshEquipBy(job_);
    // Cleared first, or the icons of the former job would stay beneath the new ones.
    equipLayer->removeAllChildren();
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) addEquipIcon(equip_->getItemBySlot(slot), slot);
}

// Three cases: no item hides the slot's placeholder, an item without a value shows it as an empty
// slot, and an item with a value hides it and puts an icon there instead.
void CCBPopupPlayerView::addEquipIcon(Item* item, int slot) {
    engine::Node* place = leftLayer->getChildByTag(slot);
    if (!place) return;
    if (!item) {
        place->setVisible(false);
        return;
    }
    if (!item->value) {
        place->setVisible(true);
        return;
    }
    place->setVisible(false);
    engine::Ref<CCBEquipItemIcon> icon = CCBEquipItemIcon::createView();
    if (!icon) return;
    icon->initWithItem(item);
    // The position is measured in leftLayer but used in equipLayer, so the two layers must share
    // an origin for the icon to land on its slot.
    if (engine::Node* own = leftLayer->getChildByTag(item->slot)) icon->setPosition(own->getPosition());
    equipLayer->addChild(icon.get());
    if (!canUpdateEquip(item)) return;
    engine::Ref<engine::Sprite> plus =
        ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("updateItem", "updateItem_plus.png"));
    if (!plus) return;
    const engine::Size size = plus->getContentSize();
    // Puts the plus in a corner of the icon: on an icon 100 wide, a plus of 30 by 30 is placed at
    // 85, 15.
    plus->setPosition(icon->getContentSize().width - size.width * 0.5f, size.height * 0.5f);
    icon->addChild(plus.get());
}

bool CCBPopupPlayerView::canUpdateEquip(const Item* item) const {
    if (!item) return false;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("canUpdateEquip: info is nil! job = %d", job_);
        return false;
    }
    if (!item->value) return false;
    // Both limits are strict: an item of level 10 cannot be raised by a character of level 10, nor
    // once it has reached mLevelEnd.
    return item->value->level < info->level && item->value->level < item->value->mLevelEnd;
}

engine::Point CCBPopupPlayerView::getEquipIconViewPoint(int slot) const {
    if (slot < kFirstSlot || slot > kLastSlot) return {0, 0};
    const engine::Node* place = leftLayer->getChildByTag(slot);
    return place ? place->getPosition() : engine::Point{0, 0};
}

// Tests a square of side kSlotSide around each placeholder and returns the first that holds the
// point, so the lower slot wins where two overlap; -1 means none. Only leftLayer's own position is
// added, so the point must be in the coordinates of that layer's parent. Hidden placeholders count
// too, since a filled slot hides its placeholder.
int CCBPopupPlayerView::getIndexWithPoint(const engine::Point& point) const {
    const engine::Point origin = leftLayer->getPosition();
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const engine::Node* place = leftLayer->getChildByTag(slot);
        if (!place) continue;
        const engine::Point centre{origin.x + place->getPosition().x, origin.y + place->getPosition().y};
        const engine::Rect box{centre.x - kSlotSide / 2, centre.y - kSlotSide / 2, kSlotSide, kSlotSide};
        if (box.contains(point)) return slot;
    }
    return -1;
}

void CCBPopupPlayerView::setLightItem(int slot) {
    // A slot out of range or without a placeholder would put the mark at 0, 0; onTouchBegan passes
    // only slots that were found.
    selectedImage->setPosition(getEquipIconViewPoint(slot));
    selectedImage->setVisible(true);
}

// --- the level-up page -------------------------------------------------------------------------------------------

void CCBPopupPlayerView::initEquipUpdate() {
    // One level-up page serves all jobs; onTouchBegan gives it the job and the item each time it
    // opens.
    update_ = CCBUpdateEquip::createView();
    if (!update_) return;
    const std::string normal = GameCommon::getCcbResroucePath("bag", "b_back1.png");
    const std::string pressed = GameCommon::getCcbResroucePath("bag", "b_back2.png");
    // A strong reference here would close a circle, from the screen to the page, its button, the
    // callback and back to the screen.
    engine::Weak<CCBPopupPlayerView> self(this);
    engine::Ref<engine::Button> close =
        ViewHelper::createControlButton(normal, pressed, [self](engine::Object* sender, unsigned e) {
            if (self) self->equipUpdateClose(sender, e);
        });
    if (close) {
        close->setName(kUpdateCloseName);
        const engine::Size page = update_->getContentSize();
        const engine::Size button = close->getContentSize();
        // Measured back from the page's far edges: on a page 800 wide, a button 80 wide is placed
        // at 800 - 60 = 740.
        close->setPosition(page.width - button.width * 0.75f, page.height - button.height * 0.8f);
        update_->addChild(close.get());
    }
    rightLayer->addChild(update_.get());
    update_->setVisible(false);
    selectedImage->setVisible(false);
}

// The level-up page and the current tab page take turns, so one is hidden whenever the other
// shows. Hiding also clears the slot mark, while showing leaves it to setLightItem.
void CCBPopupPlayerView::showEquipUpdate(bool visible) {
    if (!visible) selectedImage->setVisible(false);
    if (update_) update_->setVisible(visible);
    if (currentPage_) currentPage_->setVisible(!visible);
}

void CCBPopupPlayerView::equipUpdateClose(engine::Object*, unsigned) { showEquipUpdate(false); }

bool CCBPopupPlayerView::onTouchBegan(engine::Touch* touch) {
    CCBBasePopup::onTouchBegan(touch);
    touchedSlot_ = getIndexWithPoint(touch->getLocation());
    // equip_ exists only after the first refreshEquip, and a touch outside the slots gives -1;
    // either way there is no item and the right side stays as it is.
    Item* item = touchedSlot_ != -1 && equip_ ? equip_->getItemBySlot(touchedSlot_) : nullptr;
    if (item && update_) {
        setLightItem(touchedSlot_);
        // The job goes in before the item, as the page may still hold the job of an earlier visit.
        update_->setJobID(job_);
        update_->refreshItemView(item);
        showEquipUpdate(true);
    }
    // The touch is claimed whether or not it hit a slot.
    return true;
}

void CCBPopupPlayerView::update(float dt) {
    // The model and the level-up page are advanced from here, the latter even while it is hidden.
    if (model_) model_->update(dt);
    if (update_) update_->update(dt);
    CCBBasePopup::update(dt);
}

// --- the tabs and their pages ------------------------------------------------------------------------------------

bool CCBPopupPlayerView::tabUnlocked(int tab) const {
    const UnlockReqMgr& unlocks = UnlockReqMgr::instance();
    // Holds the first system found locked, so the hint at the end tells the player about that one;
    // 0 means the tab is open. Tabs other than re-roll and grade are not checked.
    int failed = 0;
    if (tab == kTabReroll) {
        if (!unlocks.isUnlock(static_cast<SYSTEM_TYPE>(kRerollSystem), 1, job_))
            failed = kRerollSystem;
        else if (!unlocks.isUnlock(static_cast<SYSTEM_TYPE>(kRerollSaveSystem), 1, job_))
            failed = kRerollSaveSystem;
    } else if (tab == kTabGrade && !unlocks.isUnlock(static_cast<SYSTEM_TYPE>(kGradeSystem), 1, job_)) {
        failed = kGradeSystem;
    }
    if (failed == 0) return true;
    const std::string what = text(tab == kTabReroll ? "PLAYER_INFO_1" : "PLAYER_INFO_2");
    ViewHelper::showFadeToastText(TextFormat::format(text("UNLOCK_TYPE_8"), {what}) + unlocks.getUnlockHint(failed, 1));
    return false;
}

void CCBPopupPlayerView::action(engine::Object* sender, unsigned) {
    clickSound();
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    const int tab = button->getTag();
    // Checked before tab_ changes, so a refused tap leaves the screen on its present tab and only
    // shows the hint.
    if (!tabUnlocked(tab)) return;
    if (tab == tab_) return;
    tab_ = tab;
    refreshRightView(tab);
}

// Finds the page of the current job on this tab, or null if none has been built. Tabs count from 1
// and pages_ from 0, hence the shift.
engine::Node* CCBPopupPlayerView::getRightView(int tab) const {
    if (tab < kTabProperty || tab > kTabGrade) return nullptr;
    const auto& pages = pages_[tab - 1];
    auto it = pages.find(job_);
    return it == pages.end() ? nullptr : it->second.get();
}

// Shows the tab's page for job_, building it when it is missing or of another type. A builder that
// succeeds stores its page and calls this again, and the second pass finds the page and shows it.
// A builder that has to wait for the server returns at once, so the former page stays visible
// under the new tab's highlight until a later refresh finds the data.
void CCBPopupPlayerView::refreshRightView(int tab) {
    highlightButtons(tab);
    engine::Node* page = getRightView(tab);
    if (tab == kTabProperty && !dynamic_cast<CCBPropertyView*>(page)) {
        initProperty();
    } else if (tab == kTabReroll && !dynamic_cast<CCBCharacterProperty*>(page)) {
        initCharaterProperty();
    } else if (tab == kTabGrade && !dynamic_cast<CCBCharacterGrade*>(page)) {
        initCharacterGradeView();
    } else if (page) {
        page->setVisible(true);
        // The former page is only hidden, not removed, so going back to its tab or job shows it
        // again without building it.
        if (currentPage_ && currentPage_ != page) currentPage_->setVisible(false);
        currentPage_ = page;
    }
    // Closes the level-up page, so changing tab or job always leaves the player on a tab page.
    showEquipUpdate(false);
}

void CCBPopupPlayerView::addRightView(engine::Node* node, int tab) {
    if (!node) {
        engine::log("CCBPopupPlayerView::addSubView subView == NULL");
        return;
    }
    rightLayer->addChild(node);
    // Starts hidden; the refreshRightView call that follows in the builders makes it visible and
    // hides the former page.
    node->setVisible(false);
    // Runs after the page has been added, so that its children are covered as well.
    updateChildrenTouchPriority();
    // Stored under job_ as it is now. An earlier page in that place loses its entry but stays in
    // rightLayer, so a replacement should go through removeRightView first.
    if (tab >= kTabProperty && tab <= kTabGrade) pages_[tab - 1][job_] = node;
}

void CCBPopupPlayerView::removeRightView(int tab) {
    if (tab < kTabProperty || tab > kTabGrade) return;
    auto& pages = pages_[tab - 1];
    auto it = pages.find(job_);
    if (it == pages.end()) return;
    // Forgotten before the page goes, or showEquipUpdate would later show or hide a page that has
    // left the screen.
    if (currentPage_ == it->second.get()) currentPage_ = nullptr;
    // Taken off the layer before the entry is erased, because the entry may hold the last
    // reference.
    it->second->removeFromParent();
    pages.erase(it);
}

void CCBPopupPlayerView::initProperty() {
    engine::Ref<CCBPropertyView> page = CCBPropertyView::create(status_, job_);
    if (!page) {
        engine::log("CCBPopupPlayerView::initProperty propertyView create failed");
        return;
    }
    addRightView(page.get(), kTabProperty);
    refreshRightView(kTabProperty);
}

void CCBPopupPlayerView::initCharaterProperty() {
    // Nothing cached means the values have not arrived yet: ask for them and leave. Once
    // addCharacterValue has stored them, another refreshRightView gets past this point.
    character::Values values = getCharacterValue(job_);
    if (!values) {
        ViewHelper::startLoading();
        Network::instance()->requestCharacterUgradeShow(job_);
        return;
    }
    engine::Ref<CCBCharacterProperty> page = CCBCharacterProperty::createView(this, values);
    if (!page) return;
    addRightView(page.get(), kTabReroll);
    refreshRightView(kTabReroll);
}

void CCBPopupPlayerView::initCharacterGradeView() {
    character::FragmentState state = getCharacterStatus(job_);
    if (!state) {
        ViewHelper::startLoading();
        Network::instance()->requestCharacterFramentStatus(job_, false);
        return;
    }
    // Takes out whatever is stored for this tab and job, so no old page stays behind in rightLayer
    // when the new one is added.
    removeRightView(kTabGrade);
    engine::Ref<CCBCharacterGrade> page = CCBCharacterGrade::create(state, getParent());
    if (!page) return;
    addRightView(page.get(), kTabGrade);
    refreshRightView(kTabGrade);
}

// --- the caches ------------------------------------------------------------------------------------------------

void CCBPopupPlayerView::addCharacterValue(const PbUpgradeValue& values) {
    // Filed under the id in the data, not under job_, so an answer that arrives after the player
    // has switched jobs still goes to the right one. It replaces the entry only; a page already
    // built keeps the values it was given.
    values_[values.characterid()] = character::share(values);
}

void CCBPopupPlayerView::addCharacterStatus(
    const com::zelno::veltrane::kr5::protocol::PbCharacterFragmentStatus& state) {
    // Filed by the id in the data as well, replacing any earlier state of that character.
    states_[state.characterid()] = character::share(state);
}

character::Values CCBPopupPlayerView::getCharacterValue(int job) const {
    auto it = values_.find(job);
    // Null is how the page builder learns that it must ask the server.
    return it == values_.end() ? nullptr : it->second;
}

character::FragmentState CCBPopupPlayerView::getCharacterStatus(int job) const {
    auto it = states_.find(job);
    return it == states_.end() ? nullptr : it->second;
}

// Both re-roll popups close through here; they share the base class, so the cast fits either. The
// exit starts before the reference is dropped, and with no popup open the call does nothing.
void CCBPopupPlayerView::closeCleanPointView() {
    if (auto* popup = dynamic_cast<CCBBasePopup*>(cleanPoint_.get())) popup->doScaleActionOnExit();
    cleanPoint_ = nullptr;
}

/*
 * Runs the equipment popup: a column of character heads, the chosen character's model, figures and
 * worn items, and on the right one of four tabs (level up, upgrade, refining, bag). initWith opens
 * it for a character and a tab; later a tap on a head goes through playerInfo and a tap on a tab
 * through action and selectTab. These paths rebuild the worn slots from equip_, then
 * refreshRightView hands curItem_ and job_ to the visible page. tab_ and job_ must be set before
 * the slots are built, because the marks on the slots depend on them.
 */
#include "ccb/equip/CCBPopupEquip.h"

#include <algorithm>

#include "action/Actions.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/HeadStrip.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Bag.h"
#include "player/item/Equip.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCaption{255, 239, 129};
constexpr engine::Color3B kTitleStroke{67, 0, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kStroke = 2;
// Slot numbers serve three purposes here: they look up items in equip_, they are the tags of the
// placeholder nodes on the screen, and they are the keys of the worn items in dragItems_.
constexpr int kWeaponSlot = 1003;
constexpr int kArmorSlot = 1004;
constexpr engine::Point kModelPosition{100, 10};
constexpr const char* kMarkFolder = "updateItem";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

int guideStep() { return GuideMgr::instance().mGuideStep; }
bool guideRunning() { return GuideMgr::instance().isRunning(); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

}  // namespace

CCBPopupEquip::CCBPopupEquip() : equip_(Equip::create()), bag_(engine::make<Bag>()) {}
CCBPopupEquip::~CCBPopupEquip() = default;

void CCBPopupEquip::bind(engine::ScreenBindings& b) {
    b.member("SAtkLabel", SAtkLabel);
    b.member("attLabel", attLabel);
    b.member("defLabel", defLabel);
    b.member("hpLabel", hpLabel);
    b.member("afterButton", afterButton);
    b.member("beforeButton", beforeButton);
    b.member("bagView", bagView);
    b.member("baglayer", baglayer);
    b.member("dropButton", dropButton);
    b.member("expBarSpr", expBarSpr);
    b.member("expLabel", expLabel);
    b.member("levelLabel", levelLabel);
    b.member("playerNameLabel", playerNameLabel);
    b.member("combatPowerLabel", combatPowerLabel);
    b.member("headScrollLayer", headScrollLayer);
    b.member("leftTitle", leftTitle);
    b.member("rightTitle", rightTitle);
    b.member("pagLabel", pagLabel);
    b.member("playerInfoLayer", playerInfoLayer);
    b.member("rightLayer", rightLayer);
    b.member("selectedImage", selectedImage);
    b.member("spriteLayer", spriteLayer);
    b.member("jobImage", jobImage);
    b.member("tab1", tab1);
    b.member("tab2", tab2);
    b.member("tab3", tab3);
    b.member("tab4", tab4);
    b.member("image1", image1);
    b.member("image2", image2);
    b.member("image3", image3);
    b.member("image4", image4);
    b.member("image5", image5);
    b.member("image6", image6);
    b.handler("action", &CCBPopupEquip::action);
    b.handler("before", &CCBPopupEquip::before);
    b.handler("after", &CCBPopupEquip::after);
    b.handler("drop", &CCBPopupEquip::drop);
    b.handler("onBackPressed", &CCBPopupEquip::onBackPressed);
    b.handler("showUnlockHint", &CCBPopupEquip::showUnlockHint);
}

void CCBPopupEquip::onLoadCompleted() {
    ViewHelper::initTitleWith(leftTitle, text("PLAYER_VIEW_TAG_1").c_str());
    ViewHelper::initTitleWith(rightTitle, text("PLAYER_VIEW_TAG_7").c_str());
    const char* tabTitles[] = {"PLAYER_VIEW_TAG_8", "PLAYER_VIEW_TAG_9", "PLAYER_VIEW_TAG_10", "PLAYER_VIEW_TAG_11"};
    // Tab numbers start at 1 and the titles at 0, hence tab - 1.
    for (int tab = kTabLevelUp; tab <= kTabBag; ++tab)
        ViewHelper::setControlButtonTitle(getTabButton(tab), text(tabTitles[tab - 1]));
    // The full width is taken now, while the bar is uncropped. refreshPlayerInfo later cuts the
    // bar down, and measuring it then would make it shrink further with each refresh.
    fullBarWidth_ = expBarSpr->getContentSize().width;
    initUpdateEquipView();
    initUpgradeEquipView();
    initRefiningEquipView();
    ViewHelper::addBackground(this);
}

// The three pages are made once, at the bag panel's place in rightLayer.
void CCBPopupEquip::initUpdateEquipView() {
    update_ = CCBUpdateEquip::createView();
    // A page that cannot be made stays null. The rest of the popup tests the page pointers before
    // use, so the other tabs keep working.
    if (!update_) return;
    update_->setPosition(baglayer->getPosition());
    update_->setVisible(tab_ == kTabLevelUp);
    rightLayer->addChild(update_.get());
}

void CCBPopupEquip::initUpgradeEquipView() {
    upgrade_ = CCBUpgradeEquip::createView();
    if (!upgrade_) return;
    upgrade_->setOwner(this);
    upgrade_->setPosition(baglayer->getPosition());
    upgrade_->setVisible(tab_ == kTabUpgrade);
    rightLayer->addChild(upgrade_.get());
}

void CCBPopupEquip::initRefiningEquipView() {
    refining_ = CCBRefiningEquip::createView();
    if (!refining_ || !rightLayer) return;
    refining_->setOwner(this);
    refining_->setPosition(baglayer->getPosition());
    refining_->setVisible(tab_ == kTabRefining);
    rightLayer->addChild(refining_.get());
}

engine::Button* CCBPopupEquip::getTabButton(int tab) const {
    switch (tab) {
        case kTabLevelUp:
            return tab1;
        case kTabUpgrade:
            return tab2;
        case kTabRefining:
            return tab3;
        case kTabBag:
            return tab4;
        default:
            return nullptr;
    }
}

// The map holds bag cells under 0 to kSlotsPerPage - 1 and worn items under their slot numbers, so
// one lookup serves both. An index with nothing shown gives null.
CCBDragItem* CCBPopupEquip::getDragItem(int index) const {
    auto it = dragItems_.find(index);
    return it == dragItems_.end() ? nullptr : it->second.get();
}

void CCBPopupEquip::setCurItem(Item* item) { curItem_ = item; }
void CCBPopupEquip::setSellItem(Item* item) { sellItem_ = item; }

int CCBPopupEquip::combatPowerOf(int job) const {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    return info ? info->combatPower : 0;
}

// --- opening and the character ---------------------------------------------------------------------------------

void CCBPopupEquip::initWith(int job, int tab) {
    addPlayerHeader(job);
    tab_ = tab >= kTabLevelUp && tab <= kTabBag ? tab : kTabBag;
    refreshPlayer(job);
    setDefaultTapType(tab_);
}

void CCBPopupEquip::setDefaultTapType(int tab) {
    engine::Button* button = playerInfoLayer->getChildByTag<engine::Button>(tab);
    if (!button) button = getTabButton(tab);
    currentTab_ = button;
    if (button) {
        // The current tab's button is disabled and highlighted, the same state selectTab gives a
        // new tab and takes from the old one.
        button->setEnabled(false);
        button->setHighlighted(true);
    }
    refreshRightView();
}

void CCBPopupEquip::addPlayerHeader(int job) {
    // The callback holds a weak reference, so a head tapped after the popup is gone does nothing
    // and the heads do not keep the popup alive.
    engine::Weak<CCBPopupEquip> self(this);
    headstrip::Column column =
        headstrip::addColumn(headScrollLayer, job, kHeadStep, [self](engine::Object* sender, unsigned e) {
            if (self) self->playerInfo(sender, e);
        });
    heads_ = std::move(column.heads);
    selectedHead_ = column.selected;
    // This is the starting figure from which getCombatPowerChangeDesc works out the next change.
    combatPower_ = combatPowerOf(job);
}

// Switches to the character whose job is the tapped button's tag. The head is normally the
// button's parent; if it is not, the heads are searched for that job. Taps are ignored while the
// guide runs.
void CCBPopupEquip::playerInfo(engine::Object* sender, unsigned) {
    clickSound();
    if (guideRunning()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int job = button->getTag();
    auto* head = dynamic_cast<CCBBagHead*>(button->getParent());
    if (!head) {
        for (const engine::Ref<CCBBagHead>& h : heads_)
            if (h->getJob() == job) head = h.get();
    }
    if (selectedHead_) selectedHead_->setBeTap(false);
    selectedHead_ = head;
    if (head) head->setBeTap(true);
    refreshPlayer(job);
    refreshRightView();
    // The starting figure moves to the new character; otherwise the difference between two
    // characters would be reported as a gain or loss.
    combatPower_ = combatPowerOf(job);
    // The bag cells are not rebuilt for another character, but which items can be worn depends on
    // job_, so their dimming is worked out again.
    if (tab_ == kTabBag) setDragingItemOpacity();
}

// Loads a character's worn items and redraws the left side. The selected slot carries over: with a
// ring selected on one character, the same slot is selected on the next, even if it is empty
// there. Without a worn selection the weapon slot is taken, or the armour slot at the upgrade
// introduction of the guide.
void CCBPopupEquip::refreshPlayer(int job) {
    job_ = job;
    int slot = guideStep() == GUIDE_STEP_UPGRADE_INTRO ? kArmorSlot : kWeaponSlot;
    // The slot is read before equip_ is refreshed and curItem_ replaced, since both steps end the
    // old selection.
    if (curItem_ && curItem_->isEquiped()) slot = curItem_->slot;
    equip_->refreshEquipBy(job);
    setCurItem(equip_->getItemBySlot(slot));
    initModelSprite(job);
    refreshPlayerInfo();
    addEquipView();
    if (tab_ != kTabBag) setLightItem(slot);
    refreshGuideHooks(slot);
}

// Chooses how the guide goes on, depending on what the character wears: a filled slot leads to the
// step that uses the item, an empty one to the closing step, so the guide does not ask for an item
// that is not there. It reads equip_ and curItem_, so refreshPlayer calls it after setting them.
void CCBPopupEquip::refreshGuideHooks(int) {
    GuideMgr& guide = GuideMgr::instance();
    switch (guide.mGuideStep) {
        case GUIDE_STEP_UPGRADE_INTRO:
            guide.mNextStep = equip_->getItemBySlot(kWeaponSlot) ? GUIDE_STEP_UPGRADE_ITEM : GUIDE_STEP_EQUIP_CLOSE;
            break;
        case GUIDE_STEP_UPGRADE_RESUME:
            if (!curItem_) guide.startGuide(GUIDE_STEP_EQUIP_CLOSE);
            break;
        case GUIDE_STEP_UPGRADE_LAYOUT_4:
            guide.mNextStep = equip_->getItemBySlot(kArmorSlot) ? GUIDE_STEP_REFINE_ITEM : GUIDE_STEP_EQUIP_CLOSE;
            break;
        default:
            break;
    }
}

void CCBPopupEquip::initModelSprite(int job) {
    // The old model goes first. If the new job has no player info, the popup is left without a
    // model, which is why playUpdateAni and update test model_.
    if (model_) {
        model_->removeFromParent();
        model_ = nullptr;
    }
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    if (!info) {
        engine::log("job = %d", job);
        return;
    }
    model_ = ModelSprite::create();
    model_->initWithJob(job, info->getModelIcon(), UserData::instance()->getPlayerGender(job));
    model_->setPosition(kModelPosition);
    model_->setCurrentAnimation(0, true, ::Sprite::kNoFollowUp);
    spriteLayer->addChild(model_.get());
}

void CCBPopupEquip::refreshPlayerInfo() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("job = %d", job_);
        return;
    }
    // The bar's width is the share of experience reached: 50 of 200 on a bar 300 wide gives 75.
    // Negative experience counts as 0, a requirement of 0 or less as 1 to avoid dividing by zero,
    // and the clamp keeps the result within the bar.
    const long long exp = std::max<long long>(info->exp, 0);
    const long long next = info->nextLevelReqExp;
    double width = 0;
    if (!info->maxLevelFlag) {
        const double whole = next <= 0 ? 1.0 : static_cast<double>(next);
        width = static_cast<double>(exp) / whole * fullBarWidth_;
        width = std::clamp(width, 0.0, static_cast<double>(fullBarWidth_));
    }
    // The bar is shortened by cropping its texture rather than by scaling, so the picture is not
    // squeezed.
    engine::Rect rect = expBarSpr->getTextureRect();
    rect.size.width = static_cast<float>(width);
    expBarSpr->setTextureRect(rect);
    // At the top level the bar stays at width 0 and the text repeats the experience on both sides,
    // such as "EXP:500/500".
    const long long shownNext = info->maxLevelFlag ? exp : next;
    const std::string expText = TextFormat::format("EXP:%lld/%lld", {exp, shownNext});
    ViewHelper::setLabelProperty(expLabel, expText.c_str(), kCaption, kBlack, 22, kStroke);
    const std::string name = CharacterInfoDataMgr::instance().getJobName(job_, true);
    ViewHelper::setLabelProperty(playerNameLabel, name.c_str(), kCaption, kTitleStroke, 26, kStroke);
    ViewHelper::setSpriteTextureUsingRandomReader(jobImage, CharacterInfoDataMgr::instance().getJobImage(job_, 3));
    const std::string level = TextFormat::format("Lv%d", {static_cast<long long>(info->level)});
    ViewHelper::setLabelProperty(levelLabel, level.c_str(), kCaption, kTitleStroke, 22, kStroke);
    refreshCombatPowerLabel();
}

void CCBPopupEquip::refreshCombatPowerLabel() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) return;
    const std::string power = TextFormat::format(text("EQUIP_INFO_21"), {static_cast<long long>(info->combatPower)});
    ViewHelper::setLabelProperty(combatPowerLabel, power.c_str(), kWhite, kBlack, 26, kStroke);
}

// Describes the combat power with its change since the last stored figure, and stores the new one.
// A fall from 1200 to 1150 gives "(-50)" in red; no change gives "(+0)" in green. Because it
// updates combatPower_, a second call in a row reports +0, so call it once per change.
std::string CCBPopupEquip::getCombatPowerChangeDesc() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    const int now = info ? info->combatPower : combatPower_;
    const int delta = info ? now - combatPower_ : 0;
    combatPower_ = now;
    std::string desc = TextFormat::format(text("PLAYER_COMBAT_POWER_INFO"), {static_cast<long long>(combatPower_)});
    if (delta >= 0)
        desc += GameCommon::createColorString(TextFormat::format("(+%d)", {static_cast<long long>(delta)}), "0x00ff00");
    else
        desc +=
            GameCommon::createColorString(TextFormat::format("(-%d)", {-static_cast<long long>(delta)}), "0xFF0000");
    return desc;
}

// --- slots and the bag page ------------------------------------------------------------------------------------

void CCBPopupEquip::removeDragItems(int from, int to) {
    for (auto it = dragItems_.begin(); it != dragItems_.end();) {
        if (it->first >= from && it->first <= to) {
            it->second->removeFromParent();
            it = dragItems_.erase(it);
        } else {
            ++it;
        }
    }
}

void CCBPopupEquip::addEquipView() {
    // The old views go first; a slot that has become empty would otherwise keep showing its former
    // item.
    removeDragItems(kFirstEquipIndex, kLastEquipIndex);
    for (int slot = kFirstEquipIndex; slot <= kLastEquipIndex; ++slot) addEquipIcon(equip_->getItemBySlot(slot), slot);
    if (tab_ == kTabRefining) addSignSprite();
}

void CCBPopupEquip::addSlotMark(CCBDragItem* view, const char* picture, int tag) {
    const std::string file = GameCommon::getCcbResroucePath(kMarkFolder, picture);
    engine::Ref<engine::Sprite> mark = ViewHelper::createSpriteWithFile(file);
    if (!mark) return;
    const engine::Size own = view->getContentSize();
    const engine::Size size = mark->getContentSize();
    // The mark goes into the lower right corner: on a slot 100 wide, a mark of 30 by 20 is centred
    // at (85, 10). This counts on the mark being anchored at its middle.
    mark->setPosition(own.width - size.width / 2, size.height / 2);
    if (tag >= 0) mark->setTag(tag);
    view->addChild(mark.get());
}

// Either the placeholder or the item is shown. No item hides the placeholder and adds nothing, an
// item without value shows the placeholder, and an item with value hides it and puts a slot view
// in its place. The plus or arrow mark depends on tab_, so a change of tab has to rebuild the
// slots.
void CCBPopupEquip::addEquipIcon(Item* item, int slot) {
    engine::Node* place = getChildByTag(slot);
    if (!item) {
        if (place) place->setVisible(false);
        return;
    }
    if (!item->value) {
        if (place) place->setVisible(true);
        return;
    }
    if (place) place->setVisible(false);
    engine::Ref<CCBDragItem> view = CCBDragItem::createView();
    if (!view) return;
    view->initWithItem(item, slot);
    // With the anchor in force at the centre, the position means the middle of the slot, and the
    // placeholder's position can be taken over as it is.
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    if (place) view->setPosition(place->getPosition());
    addChild(view.get());
    dragItems_[slot] = view;
    int level = 0;
    if (tab_ == kTabLevelUp && canUpdateEquip(item)) addSlotMark(view.get(), "updateItem_plus.png", -1);
    if (tab_ == kTabUpgrade && canUpgradeEquip(item, level)) addSlotMark(view.get(), "up_icon.png", -1);
    // The item waiting in fadeInItemId_ starts invisible and fades in. The id is then cleared so
    // that later rebuilds show the item at once.
    if (item->itemId == fadeInItemId_) {
        view->setOpacity(0);
        view->runAction(engine::FadeIn::create(kFadeInSeconds));
        fadeInItemId_ = -1;
    }
}

// Puts a refining mark on each worn slot view and shows it where the item's option has enough
// materials. Without options, or without an entry for the item, the mark stays hidden.
void CCBPopupEquip::addSignSprite() {
    const EquQualityUpgradeList* options = refiningOptions();
    for (int slot = kFirstEquipIndex; slot <= kLastEquipIndex; ++slot) {
        CCBDragItem* view = getDragItem(slot);
        if (!view || !view->getItem()) continue;
        const EquQualityUpgrade* option = options ? options->getEquQualityData(view->getItem()->itemId) : nullptr;
        // The method runs again on views that already have a mark, for example when
        // refreshRightView follows addEquipView. Finding the mark by its tag reuses it instead of
        // stacking a second one.
        auto* mark = view->getChildByTag<engine::Sprite>(kRefiningMarkTag);
        if (!mark) {
            addSlotMark(view, "up_icon3.png", kRefiningMarkTag);
            mark = view->getChildByTag<engine::Sprite>(kRefiningMarkTag);
            if (!mark) continue;
        }
        const bool ready = option && option->enoughMaterials;
        ViewHelper::setSpriteTexture(
            mark, GameCommon::getCcbResroucePath(kMarkFolder, ready ? "up_icon4.png" : "up_icon3.png"));
        mark->setVisible(ready);
    }
}

// Rebuilds the cells of the current bag page from the sorted items. Cell i shows item currentPage
// * kSlotsPerPage + i, so page 1 begins right after the first kSlotsPerPage items. The loop stops
// where the items end, which leaves the last page partly empty, and a cell without a placeholder
// is skipped.
void CCBPopupEquip::addBagItemView() {
    closeItemInfoView();
    removeDragItems(0, kSlotsPerPage - 1);
    // A bag that shrank leaves the page on its last one.
    bag_->currentPage = std::clamp(bag_->currentPage, 0, std::max(bag_->pageCount - 1, 0));
    const std::vector<engine::Ref<Item>> items = bag_->getSortEquipItem();
    for (int i = 0; i < kSlotsPerPage; ++i) {
        const std::size_t at = static_cast<std::size_t>(bag_->currentPage * kSlotsPerPage + i);
        if (at >= items.size()) break;
        engine::Node* place = bagView->getChildByTag(i);
        engine::Ref<CCBDragItem> view = CCBDragItem::createView();
        if (!view || !place) continue;
        view->ignoreAnchorPointForPosition(false);
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(place->getPosition());
        view->initWithItem(items[at].get(), i);
        bagView->addChild(view.get());
        dragItems_[i] = view;
        if (items[at]->itemId == kGuideItemId) guideItemPlace_ = place->getPosition();
    }
    // Pages are counted from 0 but shown from 1: the first of three reads "1/3".
    const std::string page = TextFormat::format(
        "%d/%d", {static_cast<long long>(bag_->currentPage + 1), static_cast<long long>(bag_->pageCount)});
    pagLabel->setString(page);
    setDragingItemOpacity();
}

void CCBPopupEquip::setDragingItemOpacity() {
    // This goes through the whole map, so worn items are judged by the same rule as bag cells.
    for (auto& [index, view] : dragItems_)
        view->setOpacity(canEquipItem(view->getItem()) == Item::kCanEquip ? 255 : kDimmedOpacity);
}

// --- rules of the items ----------------------------------------------------------------------------------------

bool CCBPopupEquip::canUpdateEquip(const Item* item) const {
    if (!item || !item->value) return false;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("canUpdateEquip: info is nil! job = %d", job_);
        return false;
    }
    return item->value->level < info->level && item->value->level < item->value->mLevelEnd;
}

// Tells whether the character has the level that the upgraded item requires. level is written only
// once the target item is found, and then also when the answer is false because the character's
// level is too low; on the earlier returns it keeps the caller's value.
bool CCBPopupEquip::canUpgradeEquip(const Item* item, int& level) const {
    if (!item) return false;
    ItemDataMgr& items = ItemDataMgr::instance();
    const ItemUpgrade* row = items.getItemUpgrade(item->itemId, 1);
    // An item without an upgrade row of its own uses the row of its base item.
    if (!row) row = items.getItemUpgrade(item->getBaseItemID(), 1);
    if (!row) return false;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (!info) {
        engine::log("canUpgradeEquip: info is nil! job = %d", job_);
        return false;
    }
    const ItemData* result = items.getItemData(row->targetItemId);
    if (!result) return false;
    level = result->level;
    return info->level >= level;
}

// Gives the first reason against wearing the item, testing the job before the level. A quality job
// of -1 fits every character. An item of the character's own level is allowed, and the level test
// is skipped when the item has no value or the player info is missing.
int CCBPopupEquip::canEquipItem(const Item* item) const {
    if (!item) return Item::kNoQualityEntry;
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(item->itemId);
    if (!quality) return Item::kNoQualityEntry;
    if (quality->job != -1 && quality->job != job_) return Item::kOtherJob;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    if (item->value && info && item->value->level > info->level) return Item::kLevelTooHigh;
    return Item::kCanEquip;
}

bool CCBPopupEquip::isLockedPoint(int site) const {
    return !UnlockReqMgr::instance().isUnlock(static_cast<SYSTEM_TYPE>(kUnlockSystemSlots), site, job_);
}

// --- tabs, pages and the right side ----------------------------------------------------------------------------

void CCBPopupEquip::action(engine::Object* sender, unsigned) {
    clickSound();
    if (guideRunning() && guideStep() != GUIDE_STEP_EQUIP_ENHANCE) return;
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    const int tab = button->getTag();
    if (tab == kTabUpgrade && !Village::instance()->isUnlocked(kUpgradeSite)) {
        ViewHelper::showFadeToastText(TextFormat::format(text("UNLOCK_TYPE_8"), {text("PLAYER_VIEW_TAG_9")}) +
                                      UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_TOWN_BUTTON, kUpgradeSite));
        return;
    }
    if (tab == kTabRefining && !UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_EQUIPMENT, 1, job_)) {
        ViewHelper::showFadeToastText(TextFormat::format(text("UNLOCK_TYPE_8"), {text("PLAYER_VIEW_TAG_10")}) +
                                      UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_EQUIPMENT, 1));
        return;
    }
    selectTab(button);
}

void CCBPopupEquip::selectTab(engine::Button* button) {
    // Choosing the current tab again does nothing, which saves a rebuild and a possible request
    // for the bag.
    if (button == currentTab_) return;
    button->setEnabled(false);
    button->setHighlighted(true);
    if (currentTab_) {
        currentTab_->setEnabled(true);
        currentTab_->setHighlighted(false);
    }
    currentTab_ = button;
    // tab_ changes before addEquipView, which picks the marks by it, and before refreshRightView,
    // which picks the page by it. The button's tag is the tab number.
    tab_ = button->getTag();
    addEquipView();
    refreshRightView();
    if (tab_ != kTabBag && curItem_) setLightItem(curItem_->slot);
}

// Shows the panel of tab_, hides the other three and passes the selected item and character to the
// page. curItem_ may be null when the chosen slot is empty.
void CCBPopupEquip::refreshRightView() {
    baglayer->setVisible(tab_ == kTabBag);
    if (refining_) refining_->setVisible(tab_ == kTabRefining);
    if (update_) update_->setVisible(tab_ == kTabLevelUp);
    if (upgrade_) upgrade_->setVisible(tab_ == kTabUpgrade);
    switch (tab_) {
        case kTabLevelUp:
            if (update_) {
                update_->setJobID(job_);
                update_->refreshItemView(curItem_.get());
            }
            break;
        case kTabUpgrade:
            if (upgrade_) upgrade_->initItemView(curItem_.get(), job_);
            break;
        case kTabRefining:
            if (refining_) refining_->loadItemRefiningData(curItem_.get(), job_);
            addSignSprite();
            break;
        default:
            // The bag is requested from the server only when it needs loading. No cells are built
            // here; that is left to addBagItemView.
            if (bag_->needLoadData()) {
                ViewHelper::startLoading();
                Network::instance()->loadPlayerEquBagData();
            }
            break;
    }
}

void CCBPopupEquip::after(engine::Object*, unsigned) {
    clickSound();
    if (guideRunning()) return;
    // currentPage counts from 0, so with three pages index 2 is the last: 2 + 1 < 3 fails and the
    // hint is shown.
    if (bag_->currentPage + 1 < bag_->pageCount) {
        bag_->nextPage();
        addBagItemView();
    } else {
        ViewHelper::showToastText(text("BAG_INFO_9"));
    }
}

void CCBPopupEquip::before(engine::Object*, unsigned) {
    clickSound();
    if (guideRunning()) return;
    if (bag_->currentPage - 1 < 0) {
        ViewHelper::showToastText(text("BAG_INFO_8"));
    } else {
        bag_->beforePage();
        addBagItemView();
    }
}

void CCBPopupEquip::drop(engine::Object*, unsigned) {
    clickSound();
    ViewHelper::showToastText(text("BAG_INFO_5"));
}

void CCBPopupEquip::onBackPressed(engine::Object*, unsigned) {
    clickSound();
    GuideMgr& guide = GuideMgr::instance();
    // During the guide the popup can be closed only at its two closing steps, and each first moves
    // the guide on. At another step the method returns and the popup stays open.
    switch (guide.mGuideStep) {
        case GUIDE_STEP_NONE:
            break;
        case GUIDE_STEP_EQUIP_CLOSE:
            guide.stopGuide();
            break;
        case GUIDE_STEP_EQUIP_CLOSE_AFTER_REFINE:
            guide.startGuide(GUIDE_STEP_RUNNINGS_BUTTON, {0, 0});
            break;
        default:
            return;
    }
    // The popup does not remove itself; closing is handed to the action manager.
    ActionManager::instance()->addAction(ACTION_CLOSE_EQUIPMENT);
}

void CCBPopupEquip::showUnlockHint(engine::Object* sender, unsigned) {
    clickSound();
    if (guideRunning()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    setLightItem(tag);
    // The tag is a slot number, and the unlock table counts sites without the 1000: slot 1003 is
    // site 3, named by the text EQUIP_UNLOCK_3. The slot is highlighted even when the site has no
    // unlock row.
    const int site = tag - 1000;
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kUnlockSystemSlots, site);
    if (!row) {
        engine::log("showUnlockHint: no unlock row for site %d", site);
        return;
    }
    const std::string slotName =
        TextFormat::format(text(("EQUIP_UNLOCK_" + std::to_string(site)).c_str()), {static_cast<long long>(site)});
    ViewHelper::showToastText(
        TextFormat::format(text("PLAYER_VIEW_11"), {slotName, static_cast<long long>(row->unlockValue)}));
}

// Plays the effect over the model and lets the model strike its pose. The earlier effect is
// removed by its tag first, so that quick repeats do not pile up. If the effect file cannot be
// loaded, the pose still plays.
void CCBPopupEquip::playUpdateAni() {
    spriteLayer->removeChildByTag(kEffectTag);
    if (!model_) return;
    engine::Ref<::Sprite> effect = ::Sprite::createWithFile(kEffectFile);
    if (effect) {
        const engine::Point at = model_->getPosition();
        effect->setScale(kEffectScale, kEffectScale);
        effect->setPosition(at.x, at.y + model_->getBoundingBox().size.height / 2);
        effect->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
        effect->setTag(kEffectTag);
        effect->scheduleUpdate();
        spriteLayer->addChild(effect.get());
    }
    model_->setCurrentAnimation(kPoseAnimation, false, 0);
}

void CCBPopupEquip::update(float dt) {
    CCBBasePopup::update(dt);
    // initModelSprite does not schedule the model, so its animation advances only through this
    // call. The effect in playUpdateAni schedules itself and needs no call here.
    if (model_) model_->update(dt);
    if (update_) update_->update(dt);
}

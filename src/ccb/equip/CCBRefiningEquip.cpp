/*
 * Runs the refining page: it shows an item beside what it would become, gathers materials and
 * gems, and sends the refine request. loadItemRefiningData looks for the job's options in the
 * cached lists and either asks the server for them or passes the item's option to
 * refreshRefiningEquip, which redraws the page and resets earlier choices. The bag popup fills the
 * shared chosen_ vector and the gem popup edits chosenGem_ in place; refreshUseItemView and
 * closeUseItemView then bring the page up to date. useItem reads both choices when it builds the
 * message.
 */
#include "ccb/equip/CCBRefiningEquip.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBPopupUseGem.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCream{255, 239, 129};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr float kFontSize = 22, kStroke = 2;
constexpr float kCaptionSize = 21;
constexpr float kGemCountWidth = 0.8f, kGemCountHeight = 20;
constexpr int kGemCountTextSize = 2;

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

std::string format(const char* key, const std::vector<TextFormat::Arg>& args) {
    return TextFormat::format(text(key), args);
}

void write(engine::Label* label, const std::string& value, const engine::Color3B& color, const engine::Color3B& stroke,
           float size, float strokeWidth) {
    ViewHelper::setLabelProperty(label, value.c_str(), color, stroke, size, strokeWidth);
}

// The grade becomes part of the text key: grade 3 looks up "REFINING_EQUIP_VIEW_3". The keys
// ending in 7 and 8 serve other texts on this page, so those numbers are not free for grades.
std::string gradeName(int grade) { return format(TextFormat::format("REFINING_EQUIP_VIEW_%d", {grade}).c_str(), {}); }

// An archive picture centred on the point.
engine::Sprite* addArchivePicture(engine::Node* node, const std::string& picture, const engine::Point& centre) {
    engine::Sprite* sprite = ViewHelper::addImageToUsingRandomReader(node, picture, centre);
    // The sprite can be null, so callers that tag the result test it first.
    if (sprite) sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

bool tutorialRuns() { return GuideMgr::instance().isRunning(); }

int guideStep() { return GuideMgr::instance().mGuideStep; }

}  // namespace

// Both choices exist for the page's whole life, so the code here uses them without a null test. An
// empty gem choice is marked by kNoGem in itemId, not by a null pointer.
CCBRefiningEquip::CCBRefiningEquip() : chosen_(std::make_shared<Materials>()), chosenGem_(engine::make<UseItemData>()) {
    chosenGem_->itemId = kNoGem;
}

CCBRefiningEquip::~CCBRefiningEquip() = default;

void CCBRefiningEquip::bind(engine::ScreenBindings& b) {
    b.member("coinLabel", coinLabel);
    b.member("defeatAni", defeatAni);
    b.member("successAni", successAni);
    b.member("itemIconSpr1", itemIconSpr1);
    b.member("itemIconSpr2", itemIconSpr2);
    b.member("arrow1", arrow1);
    b.member("arrow2", arrow2);
    b.member("arrow3", arrow3);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
    b.member("label6", label6);
    b.member("label7", label7);
    b.member("label8", label8);
    b.member("label9", label9);
    b.member("moneyLabel", moneyLabel);
    b.member("useButton", useButton);
    b.member("useGemName", useGemName);
    b.member("mUseGemButton", mUseGemButton);
    b.member("textLabel", textLabel);
    b.member("useItemNode", useItemNode);
    b.member("percentLabel", percentLabel);
    b.member("numLabel", numLabel);
    b.member("allItemLabel", allItemLabel);
    b.member("decLabel", decLabel);
    b.member("selectBut", selectBut);
    b.handler("useItem", &CCBRefiningEquip::useItem);
    b.handler("action", &CCBRefiningEquip::action);
    b.handler("openUseItemView", &CCBRefiningEquip::openUseItemView);
    b.handler("selectItem", &CCBRefiningEquip::selectItem);
}

void CCBRefiningEquip::onLoadCompleted() {
    write(decLabel, text("REFINING_ITEM_VIEW_2"), engine::colors::white, kBlack, kCaptionSize, kStroke);
    write(useGemName, text("REFINING_EQUIP_VIEW_02"), kCream, kBlack, kFontSize, kStroke);
    ViewHelper::setControlButtonTitle(useButton, text("REFINING_EQUIP_VIEW_8"));
    ViewHelper::setControlButtonTitle(selectBut, text("EQUIP_EXCHANGE_VIEW_INFO_03"));
    // Blanks the rows and hides the arrows so that nothing from the layout shows before the first
    // item is loaded.
    for (int n = 1; n <= 9; ++n) write(getLabel(n), "", kCream, kBlack, kFontSize, 0);
    for (int n = 1; n <= 3; ++n) getArrow(n)->setVisible(false);
}

// Counts from 1, like the member names. Label 1 is the caption of the grade line and 2 and 3 are
// its values; 4 to 6 form the first attribute row and 7 to 9 the second. Outside 1 to 9 the result
// is null, which the loops here rely on not reaching.
engine::Label* CCBRefiningEquip::getLabel(int n) const {
    engine::Label* const labels[] = {label1, label2, label3, label4, label5, label6, label7, label8, label9};
    return n >= 1 && n <= 9 ? labels[n - 1] : nullptr;
}

// Arrow 1 belongs to the grade line; arrows 2 and 3 belong to attribute rows 1 and 2, hence the
// row + 1 at the callers.
engine::Sprite* CCBRefiningEquip::getArrow(int n) const {
    engine::Sprite* const arrows[] = {arrow1, arrow2, arrow3};
    return n >= 1 && n <= 3 ? arrows[n - 1] : nullptr;
}

void CCBRefiningEquip::setNextItem(Item* item) { nextItem_ = item; }

// --- the cache ---------------------------------------------------------------------------------------------------

void CCBRefiningEquip::addEquQualityUpgradeData(EquQualityUpgradeList* list) {
    // A null list is ignored. The lookup returns the first match, so a fresh list for the same
    // character takes effect once the old one has been removed.
    if (list) lists_.emplace_back(list);
}

void CCBRefiningEquip::remvoeEquQualityUpgradeData(EquQualityUpgradeList* list) {
    std::erase_if(lists_, [list](const engine::Ref<EquQualityUpgradeList>& kept) { return kept.get() == list; });
    // After the erase the pointer is compared but not followed, since the cache may have held the
    // last reference. The option comes from the current list, so the two are dropped together.
    if (currentList_.get() == list) {
        currentList_ = nullptr;
        option_ = nullptr;
    }
}

void CCBRefiningEquip::remvoeAllEquQualityUpgradeData() {
    lists_.clear();
    // Nothing on the page may refer to the options dropped: the next load asks the server again.
    currentList_ = nullptr;
    option_ = nullptr;
}

// Empties the vector rather than replacing it, because an open bag shares this same object and
// must see the change.
void CCBRefiningEquip::remvoeAllUseItem() { chosen_->clear(); }

EquQualityUpgradeList* CCBRefiningEquip::getEquQualityUpgradeData(int job) const {
    engine::logDebug("data job = %d %d", job, job_);
    for (const engine::Ref<EquQualityUpgradeList>& list : lists_)
        if (list->characterId == job_) return list.get();
    return nullptr;
}

void CCBRefiningEquip::playUpdateAni(bool) {}

void CCBRefiningEquip::loadItemRefiningData(Item* item, int job) {
    // Item and job are stored before the lookup, which compares the lists with job_.
    item_ = item;
    job_ = job;
    EquQualityUpgradeList* list = getEquQualityUpgradeData(job);
    // Nothing is redrawn on this path: the page keeps its former content behind the loading sign
    // while the options are requested.
    if (!list) {
        ViewHelper::startLoading();
        Network::instance()->requestEquipQualityUpgradeShow(job);
        return;
    }
    currentList_ = list;
    // An empty selection is handled after the list is set, so it still gets its own message. An
    // item for which the list yields no option goes on as null and is shown without a next item.
    if (!item) return hiddenViewByNotItem();
    refreshRefiningEquip(list->getEquQualityData(item->itemId));
}

// --- the page ----------------------------------------------------------------------------------------------------

void CCBRefiningEquip::cleanView() {
    itemIconSpr1->removeAllChildren();
    itemIconSpr2->removeAllChildren();
    for (int n = 1; n <= 9; ++n) getLabel(n)->setString("");
    for (int n = 1; n <= 3; ++n) getArrow(n)->setVisible(false);
    textLabel->setString("");
    useItemNode->setVisible(false);
    percentLabel->setString("");
}

void CCBRefiningEquip::showMaterialParts(bool shown) {
    allItemLabel->setVisible(shown);
    numLabel->setVisible(shown);
    decLabel->setVisible(shown);
    selectBut->setVisible(shown);
}

// Starts the page afresh for an option, which may be null. The old choices are dropped before the
// drawing so that the count and the percentage start from none; option_ is set first because the
// steps below read it.
void CCBRefiningEquip::refreshRefiningEquip(EquQualityUpgrade* option) {
    cleanView();
    chosen_->clear();
    option_ = option;
    refreshUpgradeView();
    if (option_) addUseItemView();
    refreshUseGem();
    refreshMoneyLabel();
    // In the tutorial's item step the lesson goes on to choosing materials if there are enough of
    // them; otherwise it is led to closing the page, so that it does not wait for a choice that
    // cannot be completed.
    if (option_ && guideStep() == GUIDE_STEP_REFINE_ITEM)
        GuideMgr::instance().startGuide(option_->enoughMaterials ? GUIDE_STEP_REFINE_SELECT : GUIDE_STEP_EQUIP_CLOSE);
    // No material is chosen yet, so the button stays off until refreshUseItemView finds enough of
    // them.
    useButton->setEnabled(false);
}

// Sets the next item before calling addUpgradeView, which decides from it what to draw. Without an
// option that is the present item and its grade alone, under a message.
void CCBRefiningEquip::refreshUpgradeView() {
    if (!option_) {
        textLabel->setString(text("REFINING_EQUIP_VIEW_7"));
        textLabel->setVisible(true);
        useButton->setEnabled(false);
        showMaterialParts(false);
        setNextItem(nullptr);
    } else {
        showMaterialParts(true);
        textLabel->setVisible(false);
        engine::logDebug("===itemID = %d, level = %d", option_->becomeItemId, option_->becomeItemLevel);
        setNextItem(Item::createItem(option_->becomeItemId, option_->becomeItemLevel).get());
    }
    addUpgradeView();
}

void CCBRefiningEquip::addUpgradeView() {
    if (!item_) return;
    addItemIcon(itemIconSpr1, item_);
    if (nextItem_) addItemIcon(itemIconSpr2, nextItem_.get());
    addItemName();
    // An attribute that is 0 on both items takes no row. If the first is absent, the second moves
    // up into row 1 and row 2 is hidden, so no gap is left above it.
    const bool first = initItemProperty(1, 1);
    if (first) {
        initItemProperty(2, 2);
    } else {
        initItemProperty(2, 1);
        hideRow(2);
    }
}

void CCBRefiningEquip::addItemIcon(engine::Sprite* holder, const Item* item) {
    // The page is redrawn for each item, so the old pictures go first or they would pile up. The
    // frame is added before the picture so that the picture can lie over it.
    holder->removeAllChildren();
    const engine::Size size = holder->getContentSize();
    const engine::Point centre{size.width / 2, size.height / 2};
    const std::string frame = item->getBagIconBgFile(false);
    if (!frame.empty()) ViewHelper::addImageToCenter(holder, frame, centre);
    addArchivePicture(holder, item->getBagIconFile(), centre);
    ViewHelper::addItemStarView(item->extraValue, holder);
}

void CCBRefiningEquip::addItemName() {
    // Shown explicitly, because a label hidden for one item keeps that state until it is shown
    // again.
    label1->setVisible(true);
    label1->setString(text("ITEM_INOF_15"));
    label2->setVisible(true);
    label2->setString(gradeName(item_->frameQuality));
    if (!nextItem_) {
        label3->setVisible(false);
        return;
    }
    label3->setVisible(true);
    write(label3, gradeName(nextItem_->frameQuality), kGreen, kCream, kFontSize, 0);
    arrow1->setVisible(true);
}

void CCBRefiningEquip::hideRow(int row) {
    // Row 1 covers labels 4 to 6 with arrow 2, row 2 covers labels 7 to 9 with arrow 3.
    const int first = row == 1 ? 4 : 7;
    for (int n = first; n < first + 3; ++n) getLabel(n)->setVisible(false);
    getArrow(row + 1)->setVisible(false);
}

// Fills one row with the attribute's name, its present value and its next value, and returns
// whether the row is shown. addUpgradeView uses the answer to place the second attribute.
bool CCBRefiningEquip::initItemProperty(int attribute, int row) {
    if (!nextItem_) {
        engine::logDebug("error mNextItem is nil");
        hideRow(row);
        return false;
    }
    const int now = item_->getItemTypeValue(attribute);
    const int next = nextItem_->getItemTypeValue(attribute);
    // Both values must be 0 to hide the row: an attribute the refining adds still appears, for
    // example as "+0" and "+5".
    if (now == 0 && next == 0) {
        hideRow(row);
        return false;
    }
    const int first = row == 1 ? 4 : 7;
    for (int n = first; n < first + 3; ++n) getLabel(n)->setVisible(true);
    getLabel(first)->setString(item_->getItemType(attribute));
    getLabel(first + 1)->setString(TextFormat::format("+%d", {now}));
    write(getLabel(first + 2), TextFormat::format("+%d", {next}), kGreen, kCream, kFontSize, 0);
    getArrow(row + 1)->setVisible(true);
    return true;
}

// Needs option_ to be set; refreshRefiningEquip checks that before calling.
void CCBRefiningEquip::addUseItemView() {
    useItemNode->setVisible(true);
    engine::Node* slot = useItemNode->getChildByTag(kMaterialSlotTag);
    if (!slot) {
        engine::log("addUseItemView: error i = %d", kMaterialSlotTag);
    } else if (option_->requiredSize < 1) {
        slot->setVisible(false);
    } else {
        slot->setVisible(true);
        // Removes just the two tagged pictures of the last option, so other children of the slot
        // from the layout stay.
        slot->removeChildByTag(kMaterialFrameTag);
        slot->removeChildByTag(kMaterialIconTag);
        const engine::Size size = slot->getContentSize();
        const engine::Point centre{size.width / 2, size.height / 2};
        const ItemDataMgr& items = ItemDataMgr::instance();
        const std::string frame = items.getBagIconBgFile(option_->nowItem, false);
        if (!frame.empty())
            if (engine::Sprite* sprite = ViewHelper::addImageToCenter(slot, frame, centre))
                sprite->setTag(kMaterialFrameTag);
        if (engine::Sprite* icon = addArchivePicture(slot, items.getItemIconFile(option_->nowItem), centre))
            icon->setTag(kMaterialIconTag);
    }
    // Runs even when the slot is missing or hidden, so the counts still match the new option.
    writeNumLabel();
    write(allItemLabel, format("REFINING_EQUIP_VIEW_03", {static_cast<int>(option_->materials.size())}), kCream, kBlack,
          kFontSize, kStroke);
}

void CCBRefiningEquip::writeNumLabel() {
    if (!option_) return;
    const int chosen = static_cast<int>(chosen_->size());
    // With 5 required, two chosen materials read "2/5" in red and five read "5/5" in green.
    write(numLabel, TextFormat::format("%d/%d", {chosen, option_->requiredSize}),
          chosen < option_->requiredSize ? kRed : kGreen, kBlack, kFontSize, kStroke);
}

// Has to run after the chosen materials change; the vector itself tells the page nothing. Without
// an option the button is switched off and the count is left as it is.
void CCBRefiningEquip::refreshUseItemView() {
    useButton->setEnabled(option_ && static_cast<int>(chosen_->size()) >= option_->requiredSize);
    writeNumLabel();
}

// An option of 40 with three gems of 15 gives 40 + 3 * 15 = 85. The gem popup computes the same
// sum in rate(), so the two must stay in step or the percentage would jump when the popup closes.
int CCBRefiningEquip::successRate() const {
    if (!option_) return 0;
    const int added = chosenGem_->itemId != kNoGem ? chosenGem_->count * chosenGem_->percent : 0;
    return option_->rate + added;
}

void CCBRefiningEquip::refreshUseGem() {
    // Gems chosen for the last option go back to the stock they came from before the choice is forgotten.
    if (chosenGem_->itemId != kNoGem && currentList_) {
        for (const engine::Ref<UseItemData>& gem : currentList_->gems)
            if (gem->itemId == chosenGem_->itemId) {
                gem->count += chosenGem_->count;
                break;
            }
    }
    // Reset only after the stock has its gems back, since the loop above needs the id and the
    // count. closeUseItemView then finds no gem and leaves the button bare with the option's own
    // rate.
    chosenGem_->itemId = kNoGem;
    chosenGem_->iconId = 0;
    chosenGem_->count = 0;
    closeUseItemView();
}

// Redraws the gem button and the percentage from chosenGem_; it does not remove the popup, which
// takes itself off the screen. Old pictures are removed first, so it can be called repeatedly.
void CCBRefiningEquip::closeUseItemView() {
    mUseGemButton->removeChildByTag(kGemIconTag);
    mUseGemButton->removeChildByTag(kGemCountTag);
    if (chosenGem_->itemId != kNoGem) {
        const engine::Size size = mUseGemButton->getContentSize();
        const std::string icon = TextFormat::format("i_%d@2x.png", {chosenGem_->iconId});
        if (engine::Sprite* sprite = addArchivePicture(mUseGemButton, icon, {size.width / 2, size.height / 2}))
            sprite->setTag(kGemIconTag);
        engine::Ref<engine::Label> count =
            ViewHelper::createLabelTTF(TextFormat::format("%d", {chosenGem_->count}), kGemCountTextSize,
                                       {size.width * kGemCountWidth, kGemCountHeight});
        if (count) {
            // The box starts at the button's left edge and is 0.8 of its width, with the text
            // aligned right: on a button 100 wide the number ends at 80.
            count->setHorizontalAlignment(engine::TextHAlignment::Right);
            count->setAnchorPoint({0, 0});
            count->setPosition(0, 0);
            mUseGemButton->addChild(count.get(), 0, kGemCountTag);
        }
    }
    // Without an option the text stays as cleanView left it.
    if (option_) percentLabel->setString(format("REFINING_EQUIP_VIEW_01", {successRate()}));
}

void CCBRefiningEquip::refreshMoneyLabel() {
    coinLabel->setString(GameCommon::getNumText(UserData::instance()->status().coin));
    moneyLabel->setString(GameCommon::getNumText(UserData::instance()->getGem()));
}

// Used when no item is selected, while refreshUpgradeView covers an item that has no option. The
// chosen materials go too, so that none carries over to the next item.
void CCBRefiningEquip::hiddenViewByNotItem() {
    cleanView();
    // An empty page has nothing to refine: no option, no next item, no button to press.
    option_ = nullptr;
    setNextItem(nullptr);
    chosen_->clear();
    useButton->setEnabled(false);
    textLabel->setString(text("UPDATE_ITEM_INFO_23"));
    textLabel->setVisible(true);
    numLabel->setVisible(false);
    allItemLabel->setVisible(false);
    decLabel->setVisible(false);
    selectBut->setVisible(false);
}

// --- buttons -----------------------------------------------------------------------------------------------------

void CCBRefiningEquip::addToOwner(engine::Node* popup) {
    // Popups go to the owner if one is set, otherwise to the page's parent. With neither, the
    // popup is not shown and goes away with the caller's reference.
    engine::Node* owner = owner_ ? owner_ : getParent();
    if (owner) owner->addChild(popup);
}

void CCBRefiningEquip::selectItem(engine::Object*, unsigned) {
    if (!option_) return;
    const bool lesson = guideStep() == GUIDE_STEP_REFINE_SELECT;
    // While the tutorial runs, the bag opens only in the step that teaches it.
    if (tutorialRuns() && !lesson) return;
    engine::Ref<CCBPopupRefiningBag> bag = CCBPopupRefiningBag::createView();
    if (!bag) return;
    // The bag receives the shared vector itself, so its marks appear in chosen_ at once, and
    // useItem reads them from there.
    bag->initWithItemList(option_->materials, chosen_, option_->requiredSize, this);
    addToOwner(bag.get());
    // Moves the lesson on after the bag has been added, since the next step takes place inside it.
    if (lesson) GuideMgr::instance().startGuide(GUIDE_STEP_REFINE_BAG_1);
}

void CCBRefiningEquip::openUseItemView(engine::Object*, unsigned) {
    if (!option_ || !currentList_) return;
    engine::Ref<CCBPopupUseGem> gems = CCBPopupUseGem::createView();
    if (!gems) return;
    // Passes the option's own rate, not successRate(): the popup adds the chosen gems itself and
    // would otherwise count them twice.
    gems->initWithArray(currentList_->gems, chosenGem_, option_->rate);
    addToOwner(gems.get());
    gems->setOwner(this);
}

void CCBRefiningEquip::action(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* node = dynamic_cast<engine::Node*>(sender);
    engine::logDebug("index = %d", node ? node->getTag() : 0);
    if (!option_) {
        engine::logDebug("mEquQualityUpgrade error! itemID = %d", item_ ? item_->itemId : 0);
        return;
    }
    // A temporary item of level 1, made from the material's id to feed the information popup; it
    // is not one of the player's materials.
    engine::Ref<Item> material = Item::createItem(option_->nowItem, 1);
    engine::Ref<CCBPopupItemInfo> info = CCBPopupItemInfo::createView();
    if (!material || !info) return;
    info->setDelegate(this);
    info->initWithItem(material.get(), {}, GameCommon::getCenter(), "", false, false, nullptr, -1);
    addToOwner(info.get());
}

// Called back by the information popup, whose delegate is this page; the page takes the popup off
// the screen.
void CCBRefiningEquip::removeItemInfoView(CCBPopupItemInfo* view) {
    engine::logDebug("removeItemInfoView:");
    if (view) view->removeFromParent();
}

void CCBRefiningEquip::handleItemInfoViewButton(int, CCBPopupItemInfo*) {
    engine::logDebug("handleItemInfoViewButton:");
}

void CCBRefiningEquip::useItem(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!item_ || !option_) return;
    // With a job set, the site counts from the first equipment slot: an item in slot
    // kFirstEquipSlot + 2 is sent as 2. With job -1 the slot is sent as it stands.
    const int site = job_ != -1 ? item_->slot - kFirstEquipSlot : item_->slot;
    // Checked here again, not left to the button's state alone. It comes before startLoading, so a
    // refused tap does not leave the loading sign up with no request on its way.
    if (static_cast<int>(chosen_->size()) < option_->requiredSize) {
        ViewHelper::showZNToastText(text("REFINING_ITEM_VIEW_6"));
        return;
    }
    ViewHelper::startLoading();
    engine::logDebug("CmdTypeEquQualityUpgradeDo jobID = %d, index = %d, itemID = %d, num = %d", job_, site,
                     chosenGem_->itemId, chosenGem_->count);
    pb::PbEquQualityUp up;
    up.set_site(site);
    up.set_characterid(job_);
    // With no gem chosen, the message carries kNoGem and a count of 0.
    up.set_usetype(chosenGem_->itemId);
    up.set_usevalue(chosenGem_->count);
    // Materials are named by the slot they lie in, not by item id, so that the exact pieces marked
    // in the bag are meant.
    for (const engine::Ref<Item>& material : *chosen_) up.add_itemidxs(material->slot);
    Network::instance()->requestEquipQualityUpgradeDo(up);
}

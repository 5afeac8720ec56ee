/*
 * Shows a worn piece beside the piece it upgrades into, with the materials needed, and sends the
 * upgrade request. initItemView takes the piece and the character, then draws from a cached
 * answer, from an answer built on the spot for a piece without an upgrade row, or asks the server.
 * Server answers are stored through addUpgradeEquipData, and drawing goes through
 * refreshUpgradeEquipView. The buttons work from the cached answer, so they do nothing for a piece
 * that has none. An upgrade with the gem box ticked may first pass through a confirmation, which
 * comes back in confirmTouched.
 */
#include "ccb/equip/CCBUpgradeEquip.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupFindItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCream{255, 239, 129};
constexpr engine::Color3B kCaptionStroke{69, 0, 0};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr float kStroke = 2;
constexpr float kRowFontSize = 22;
constexpr int kCountTextSize = 2;
constexpr float kCountHeight = 30, kCountInset = 10;
// Taken off the piece's slot number before a request, so slot 1004 is sent as position 4.
constexpr int kEquipSlotBase = 1000;
constexpr const char* kSuccessTimeline = "updateAni";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// Sets text, colour and font together. kCream stands where the captions pass their stroke colour,
// but with a stroke width of 0.
void writeRow(engine::Label* label, const std::string& value, const engine::Color3B& color) {
    ViewHelper::setLabelProperty(label, value.c_str(), color, kCream, kRowFontSize, 0);
}

// The title is given for the three states one by one, so that it reads the same while the button
// is pressed or selected.
void setButtonTitle(engine::Button* button, const std::string& title) {
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Selected})
        button->setTitleForState(title, state);
}

// The piece's own id is tried first and its base id second, so a variant without a row of its own
// uses the row of its base. Null means that neither has one, and the page then treats the piece as
// having no upgrade.
const ItemUpgrade* upgradeRowOf(const Item& item) {
    ItemDataMgr& items = ItemDataMgr::instance();
    const ItemUpgrade* row = items.getItemUpgrade(item.itemId, 1);
    return row ? row : items.getItemUpgrade(item.getBaseItemID(), 1);
}

}  // namespace

// Defined here, where Item and UpgradeEquipData are complete types, because destroying the page
// releases the references in nextItem_ and cache_.
CCBUpgradeEquip::CCBUpgradeEquip() = default;
CCBUpgradeEquip::~CCBUpgradeEquip() = default;

// The strings must match the screen layout, which the compiler cannot check. The numbered labels
// and arrows are reached later through getLabel and getArrow, whose tables follow the same
// numbering.
void CCBUpgradeEquip::bind(engine::ScreenBindings& b) {
    b.member("coinLabel", coinLabel);
    b.member("moneyLabel", moneyLabel);
    b.member("itemIconSpr1", itemIconSpr1);
    b.member("itemIconSpr2", itemIconSpr2);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
    b.member("label6", label6);
    b.member("label7", label7);
    b.member("label8", label8);
    b.member("label9", label9);
    b.member("label10", label10);
    b.member("label11", label11);
    b.member("arrow1", arrow1);
    b.member("arrow2", arrow2);
    b.member("arrow3", arrow3);
    b.member("arrow4", arrow4);
    b.member("upgradeButton", upgradeButton);
    b.member("useItemNode", useItemNode);
    b.member("textLabel", textLabel);
    b.member("updateAni", updateAni);
    b.member("useGemBut", useGemBut);
    b.member("hitLabel", hitLabel);
    b.member("useItemLabel", useItemLabel);
    b.handler("itemUpgrade", &CCBUpgradeEquip::itemUpgrade);
    b.handler("useGem", &CCBUpgradeEquip::useGem);
    b.handler("action", &CCBUpgradeEquip::action);
}

void CCBUpgradeEquip::onLoadCompleted() {
    ViewHelper::setLabelProperty(hitLabel, text("UPDATE_ITEM_INFO_24").c_str(), kCream, kCaptionStroke, 26, kStroke);
    ViewHelper::setControlButtonBg(useGemBut, engine::ControlState::Selected,
                                   GameCommon::getCcbResroucePath("FastBattle", "ss_button5.png"));
    useGemBut->setSelected(false);
    ViewHelper::setLabelProperty(useItemLabel, text("UPDATE_ITEM_INFO_2").c_str(), kCream, kCaptionStroke, 24, kStroke);
    // Stays disabled until addUpdateButton has an answer to judge by.
    upgradeButton->setEnabled(false);
    // Gives the labels their font and colour once, since most later writes change only the text.
    // The arrows start hidden and appear together with the values they point to.
    for (int n = 1; n <= 11; ++n) writeRow(getLabel(n), "", kCream);
    for (int n = 1; n <= 4; ++n) getArrow(n)->setVisible(false);
}

// Labels 1 and 2 are the names, 3 to 5 the level, 6 to 8 and 9 to 11 the two attribute rows.
// Numbers outside 1 to 11 give null.
engine::Label* CCBUpgradeEquip::getLabel(int n) const {
    engine::Label* const labels[] = {label1, label2, label3, label4,  label5, label6,
                                     label7, label8, label9, label10, label11};
    return n >= 1 && n <= 11 ? labels[n - 1] : nullptr;
}

engine::Node* CCBUpgradeEquip::getArrow(int n) const {
    engine::Node* const arrows[] = {arrow1, arrow2, arrow3, arrow4};
    return n >= 1 && n <= 4 ? arrows[n - 1] : nullptr;
}

void CCBUpgradeEquip::setNextItem(Item* item) { nextItem_ = item; }

// --- the cache -------------------------------------------------------------------------------------------------

void CCBUpgradeEquip::addUpgradeEquipData(UpgradeEquipData* data) {
    if (!data) {
        engine::log("addUpgradeEquipData: error data is nil");
        return;
    }
    // Stamps the answer with the character now shown. The lookup compares both item and character,
    // so two characters wearing the same item keep separate answers.
    data->job = job_;
    cache_.emplace_back(data);
}

// Returns a pointer borrowed from the cache, or null. The oldest match wins, so a newer answer for
// the same piece is seen only after removeAllUpgradeEquipData has emptied the cache.
UpgradeEquipData* CCBUpgradeEquip::getUpgradeEquipData(int itemId) const {
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const engine::Ref<UpgradeEquipData>& data) {
        return data->itemId == itemId && data->job == job_;
    });
    return it == cache_.end() ? nullptr : it->get();
}

void CCBUpgradeEquip::removeAllUpgradeEquipData() { cache_.clear(); }

// --- what the page shows ---------------------------------------------------------------------------------------

void CCBUpgradeEquip::initItemView(Item* item, int job) {
    item_ = item;
    job_ = job;
    asking_ = false;
    if (!item_) {
        cleanView();
        textLabel->setVisible(true);
        textLabel->setString(text("UPDATE_ITEM_INFO_23"));
        return;
    }
    if (!upgradeRowOf(*item_)) {
        // Stands in for a server answer so that the normal drawing path can be used. It lives only
        // for this call and never enters the cache, and having no materials it leaves the material
        // slots empty.
        auto none = engine::make<UpgradeEquipData>();
        none->itemId = item_->itemId;
        none->noUpgradeInfo = true;
        none->enoughMaterials = false;
        refreshUpgradeEquipView(none.get());
        return;
    }
    if (UpgradeEquipData* cached = getUpgradeEquipData(item_->itemId)) {
        engine::logDebug("loadItemUpgradeData itemID = %d", item_->itemId);
        refreshUpgradeEquipView(cached);
        return;
    }
    ViewHelper::startLoading();
    Network::instance()->requestUpgradeItemInfo(item_->itemId, job_, item_->slot - kEquipSlotBase);
    asking_ = true;
}

// Labels are blanked while arrows and slots are hidden. Hiding all the slots matters because
// addUseItemView shows only as many as there are materials: after a piece with four, one with two
// would otherwise keep two old ones.
void CCBUpgradeEquip::cleanView() {
    itemIconSpr1->removeAllChildren();
    itemIconSpr2->removeAllChildren();
    for (int n = 1; n <= 11; ++n) getLabel(n)->setString("");
    textLabel->setString("");
    for (int n = 1; n <= 4; ++n) getArrow(n)->setVisible(false);
    useItemNode->setVisible(false);
    for (int slot = 0; slot < kMaterialSlots; ++slot)
        if (engine::Node* node = useItemNode->getChildByTag(slot)) node->setVisible(false);
}

void CCBUpgradeEquip::refreshUpgradeEquipView(UpgradeEquipData* data) {
    // Any answer ends the waiting, a null one included; in that case the page keeps what it was
    // showing.
    asking_ = false;
    if (!data) return;
    cleanView();
    // Has to come before the icons, names and attribute rows, which all read nextItem_.
    initNextItem(data->mNextEquLevel);
    if (item_) addUpgradeItemIcon();
    addUseItemView(*data);
    addUpdateButton(data->enoughMaterials);
    if (data->noUpgradeInfo)
        addTextLabel();
    else
        textLabel->setVisible(false);
    // Comes last because it looks at the slots that have just been filled.
    setGuideBy(*data);
}

void CCBUpgradeEquip::initNextItem(int level) {
    // Dropped first, so that the early returns below cannot leave the successor of the previous
    // piece on the page.
    setNextItem(nullptr);
    if (!item_) return;
    const ItemUpgrade* row = upgradeRowOf(*item_);
    // A piece at the top of its line has no upgrade row: the page says so, and the log only narrates it.
    if (!row) {
        engine::logDebug("init itemUpgrade error! itemID = %d", item_->itemId);
        return;
    }
    // The row names a target item, which is then exchanged for the one matching the present
    // piece's frameQuality, so the quality carries over. The level comes from the answer, not from
    // the present piece.
    const int nextId = ItemDataMgr::instance().getEquipQualityItemID(row->targetItemId, item_->frameQuality);
    engine::Ref<Item> next = Item::createItem(nextId, level);
    setNextItem(next.get());
}

void CCBUpgradeEquip::addUpgradeItemIcon() {
    addItemIcon(itemIconSpr1, item_);
    if (nextItem_) addItemIcon(itemIconSpr2, nextItem_.get());
    addItemName();
    label3->setString(text("UPDATE_ITEM_INFO_8"));
    label4->setString(TextFormat::format("%d", {item_->value ? item_->value->level : 0}));
    const bool nextLevel = nextItem_ && nextItem_->value;
    label5->setVisible(nextLevel);
    arrow2->setVisible(nextLevel);
    if (nextLevel) writeRow(label5, TextFormat::format("%d", {nextItem_->value->level}), kGreen);
    // An attribute that is not shown gives its row away: the second one then takes row 1 and row 2
    // is hidden, so there is no gap.
    if (initItemProperty(1, 1)) {
        initItemProperty(2, 2);
    } else {
        initItemProperty(2, 1);
        showRow(2, false);
    }
}

void CCBUpgradeEquip::addItemIcon(engine::Sprite* holder, const Item* item) {
    // The icons are added as children on each refresh; without this they would be stacked on the
    // old ones.
    holder->removeAllChildren();
    const engine::Size size = holder->getContentSize();
    const engine::Point centre{size.width / 2, size.height / 2};
    const std::string frame = item->getBagIconBgFile(false);
    if (!frame.empty()) ViewHelper::addImageToCenter(holder, frame, centre);
    if (engine::Sprite* icon = ViewHelper::addImageToUsingRandomReader(holder, item->getBagIconFile(), centre))
        icon->setAnchorPoint({0.5f, 0.5f});
    ViewHelper::addItemStarView(item->extraValue, holder);
}

void CCBUpgradeEquip::addItemName() {
    label1->setString(item_->name);
    label2->setVisible(nextItem_ != nullptr);
    arrow1->setVisible(nextItem_ != nullptr);
    if (nextItem_) writeRow(label2, nextItem_->name, kGreen);
}

// Fills attribute row 1 (labels 6 to 8) or 2 (labels 9 to 11); answers whether it is shown.
bool CCBUpgradeEquip::initItemProperty(int attribute, int row) {
    if (!nextItem_) {
        engine::logDebug("error mNextItem is nil");
        showRow(row, false);
        return false;
    }
    const int current = item_->getItemTypeValue(attribute);
    const int next = nextItem_->getItemTypeValue(attribute);
    // Only an attribute that is zero on both pieces is left out. One that goes from 0 to 15 is
    // shown as "+0" and "+15".
    if (current == 0 && next == 0) {
        showRow(row, false);
        return false;
    }
    showRow(row, true);
    const int first = row == 1 ? 6 : 9;
    getLabel(first)->setString(item_->getItemType(attribute));
    getLabel(first + 1)->setString(TextFormat::format("+%d", {current}));
    writeRow(getLabel(first + 2), TextFormat::format("+%d", {next}), kGreen);
    return true;
}

void CCBUpgradeEquip::showRow(int row, bool shown) {
    // Row 1 begins at label 6 and uses arrow 3; row 2 begins at label 9 and uses arrow 4.
    // initItemProperty relies on the same starting numbers.
    const int first = row == 1 ? 6 : 9;
    for (int n = first; n < first + 3; ++n) getLabel(n)->setVisible(shown);
    getArrow(row == 1 ? 3 : 4)->setVisible(shown);
}

void CCBUpgradeEquip::addUseItemView(const UpgradeEquipData& data) {
    useItemNode->setVisible(true);
    ItemDataMgr& items = ItemDataMgr::instance();
    for (std::size_t i = 0; i < data.materials.size(); ++i) {
        // The tag of a slot is the index of its material, a link that action and setGuideBy also
        // depend on. A material without a slot is logged and passed over, and the rest are still
        // drawn.
        engine::Node* slot = useItemNode->getChildByTag(static_cast<int>(i));
        if (!slot) {
            engine::log("CCBUpgradeEquip::addUseItemView i = %d", static_cast<int>(i));
            continue;
        }
        const UpgradeEquipData::PbItemStatus& material = data.materials[i];
        // Hiding a slot does not empty it, so the parts of the last drawing are removed by tag.
        // Other children of the slot are left alone.
        for (int tag : {kFrameTag, kIconTag, kCountTag}) slot->removeChildByTag(tag);
        slot->setVisible(true);
        const engine::Size size = slot->getContentSize();
        const engine::Point centre{size.width / 2, size.height / 2};
        const std::string frame = items.getBagIconBgFile(material.itemid(), false);
        if (!frame.empty()) {
            if (engine::Sprite* bg = ViewHelper::addImageToCenter(slot, frame, centre)) bg->setTag(kFrameTag);
        }
        if (engine::Sprite* icon =
                ViewHelper::addImageToUsingRandomReader(slot, items.getItemIconFile(material.itemid()), centre)) {
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setTag(kIconTag);
        }
        engine::Ref<engine::Label> count =
            ViewHelper::createLabelTTF(TextFormat::format("%d/%d", {material.num(), material.total()}), kCountTextSize,
                                       {size.width - kCountInset, kCountHeight});
        if (!count) continue;
        count->setHorizontalAlignment(engine::TextHAlignment::Right);
        count->setAnchorPoint({0, 0});
        count->setPosition(0, 0);
        // Green once the player has as many as needed: "5/5" and "7/5" are green, "2/5" is cream.
        count->setColor(material.num() >= material.total() ? kGreen : kCream);
        count->setTag(kCountTag);
        slot->addChild(count.get());
    }
}

// The rule belongs to the owner, which may also fill in the level that the button title names.
// Without an owner the answer is no and level keeps the caller's value.
bool CCBUpgradeEquip::canUpgrade(int& level) const { return owner_ && owner_->canUpgradeEquip(item_, level); }

void CCBUpgradeEquip::addUpdateButton(bool enough) {
    int level = 0;
    // Materials are tested before the level, so a piece that fails on both shows the title for
    // missing materials.
    if (!enough) {
        setButtonTitle(upgradeButton, text("UPDATE_ITEM_INFO_21"));
        upgradeButton->setEnabled(false);
    } else if (canUpgrade(level)) {
        setButtonTitle(upgradeButton, text("UPDATE_ITEM_INFO_20"));
        upgradeButton->setEnabled(true);
    } else {
        setButtonTitle(upgradeButton, TextFormat::format(text("UPDATE_ITEM_INFO_22"), {level}));
        upgradeButton->setEnabled(false);
    }
}

// Reached only for an answer marked noUpgradeInfo; otherwise the text is hidden by the caller.
void CCBUpgradeEquip::addTextLabel() {
    int level = 0;
    if (!item_) {
        textLabel->setVisible(true);
        textLabel->setString(text("UPDATE_ITEM_INFO_23"));
    } else if (canUpgrade(level)) {
        textLabel->setVisible(false);
    } else {
        textLabel->setVisible(true);
        textLabel->setString(text("UPDATE_ITEM_INFO_6"));
    }
}

void CCBUpgradeEquip::setGuideBy(const UpgradeEquipData& data) {
    GuideMgr& guide = GuideMgr::instance();
    const int step = guide.mGuideStep;
    if (step != GUIDE_STEP_UPGRADE_ITEM && step != GUIDE_STEP_UPGRADE_RESUME) return;
    if (data.enoughMaterials) {
        guide.startGuide(GUIDE_STEP_UPGRADE_BUTTON, {0, 0});
        return;
    }
    for (std::size_t i = 0; i < data.materials.size(); ++i) {
        engine::Node* slot = useItemNode->getChildByTag(static_cast<int>(i));
        // Looks for the first material that is still short and points the tutorial at its slot.
        if (!slot || data.materials[i].num() >= data.materials[i].total()) continue;
        // The slot's position is relative to useItemNode, so that node makes the conversion to the
        // screen-wide point the guide is given.
        const engine::Point at = useItemNode->convertToWorldSpace(slot->getPosition());
        if (step == GUIDE_STEP_UPGRADE_ITEM) {
            // Remembered for action, which lets only this slot be tapped while the tutorial waits
            // for a material.
            guidedSlot_ = static_cast<int>(i);
            guide.mResumeUpgradeGuide = true;
        }
        guide.startGuide(GUIDE_STEP_UPGRADE_MATERIAL, at);
        return;
    }
    // Reached when no slot can be pointed at, for instance when the answer lists no materials and
    // is not marked as having enough.
    guide.startGuide(GUIDE_STEP_EQUIP_CLOSE, {0, 0});
}

void CCBUpgradeEquip::playUpdateAni() {
    updateAni->setVisible(true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(kSuccessTimeline);
}

// --- the buttons -----------------------------------------------------------------------------------------------

void CCBUpgradeEquip::itemUpgrade(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const int itemId = item_ ? item_->itemId : 0;
    const UpgradeEquipData* data = item_ ? getUpgradeEquipData(itemId) : nullptr;
    if (!data) {
        engine::log("getUpgradeEquipData error! itemID = %d", itemId);
        return;
    }
    // Asks first only when the gem box is ticked and recasting is not set. Otherwise the request
    // goes out at once, still carrying the state of the box.
    if (!data->recasting && useGemBut->isSelected()) {
        const std::string message = TextFormat::format(text("UPDATE_ITEM_INFO_25"), {data->recastingGemNum});
        engine::Ref<CCBPopupConfirmView> confirm =
            CCBPopupConfirmView::createView(message.c_str(), text("CONFIRM_OK").c_str(), text("CONFIRM_CANCEL").c_str(),
                                            text("CONFIRM_INFO_1").c_str(), nullptr, nullptr);
        if (!confirm) return;
        confirm->setDelegate(this);
        // The confirmation is placed beside the owner rather than inside it, or beside this page
        // when the owner has no parent.
        engine::Node* host = owner_ && owner_->getParent() ? owner_->getParent() : getParent();
        if (host) host->addChild(confirm.get());
        return;
    }
    sendUpgrade();
}

// Needs a piece in item_; both callers make sure of it by finding the cached answer first.
// iconBefore_ keeps the character's model icon from the moment of sending, and is left as it was
// if the character is unknown.
void CCBUpgradeEquip::sendUpgrade() {
    ViewHelper::startLoading();
    Network::instance()->useItem(item_->itemId, job_, item_->slot - kEquipSlotBase, false, 0, useGemBut->isSelected());
    if (const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_)) iconBefore_ = info->getModelIcon();
}

void CCBUpgradeEquip::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (code == ConfirmViewDelegate::kConfirm) {
        // Looked up again instead of being kept from the tap, because the piece or the cache may
        // have changed while the popup was open.
        const int itemId = item_ ? item_->itemId : 0;
        const UpgradeEquipData* data = item_ ? getUpgradeEquipData(itemId) : nullptr;
        if (!data)
            engine::log("getUpgradeEquipData error! itemID = %d", itemId);
        else if (UserData::instance()->getAllGem() < data->recastingGemNum)
            ViewHelper::showToastText(text("UPDATE_ITEM_INFO_26"));
        else
            sendUpgrade();
    }
    // The popup goes away whatever was chosen, also after a failed check. This comes last since
    // removing it may destroy it.
    if (view) view->removeFromParent();
}

void CCBUpgradeEquip::useGem(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Only flips the tick; nothing is spent until itemUpgrade reads it.
    useGemBut->setSelected(!useGemBut->isSelected());
}

void CCBUpgradeEquip::action(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* slot = dynamic_cast<engine::Node*>(sender);
    if (!slot) return;
    GuideMgr& guide = GuideMgr::instance();
    // During the tutorial a tap must come at the material step and on the slot chosen by
    // setGuideBy; others are dropped.
    if (guide.isRunning()) {
        if (guide.mGuideStep != GUIDE_STEP_UPGRADE_MATERIAL) return;
        if (slot->getTag() != guidedSlot_) return;
    }
    const int itemId = item_ ? item_->itemId : 0;
    const UpgradeEquipData* data = item_ ? getUpgradeEquipData(itemId) : nullptr;
    if (!data) {
        engine::log("getUpgradeEquipData error! itemID = %d", itemId);
        return;
    }
    const int index = slot->getTag();
    // The tag serves as an index here, so it is checked against the list before use; a slot beyond
    // the materials does nothing.
    if (index < 0 || index >= static_cast<int>(data->materials.size())) return;
    engine::Ref<CCBPopupFindItem> find = CCBPopupFindItem::createView();
    if (!find) return;
    find->initWith(data->materials[static_cast<std::size_t>(index)]);
    if (owner_) owner_->addChild(find.get());
    // Moves the tutorial on only after the popup has been created, so it never points at one that
    // failed to appear.
    if (guide.mGuideStep == GUIDE_STEP_UPGRADE_MATERIAL) guide.startGuide(GUIDE_STEP_UPGRADE_FIND, {0, 0});
}

// --- the item information popup --------------------------------------------------------------------------------

void CCBUpgradeEquip::removeItemInfoView(CCBPopupItemInfo* view) {
    if (view) view->removeFromParent();
}

// The button number is only logged and the popup stays open; taking it down is left to
// removeItemInfoView.
void CCBUpgradeEquip::handleItemInfoViewButton(int buttonId, CCBPopupItemInfo*) {
    engine::logDebug("CCBUpgradeEquip::handleItemInfoViewButton %d", buttonId);
}

/*
 * Builds the popup in one pass: the description is composed and measured first, because its height
 * decides the height of the panel. Icon, title, price, text, buttons and bottom strip are then
 * placed on that panel, at distances from its top or bottom edge. The builder methods take no item
 * argument but read item_, job_, buttonIds_ and panel_, so these must be set before they run. A
 * comparison with the worn piece comes last, since it hides the description and draws its rows in
 * the same place. Presses and touches go out through delegate_; nothing here changes the item.
 */
#include "ccb/equip/CCBPopupItemInfo.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Log.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/character/CharacterRecords.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kFolder = "ItemInfoView";
constexpr engine::Color3B kTitleColor{255, 239, 129};
constexpr engine::Color3B kTitleStroke{0, 0, 0};
constexpr engine::Color3B kPriceColor{255, 148, 21};
constexpr engine::Color3B kCanEquipColor{55, 241, 237};
constexpr engine::Color3B kExclusiveColor{0, 204, 255};
// Space kept below and above the description. The bottom needs 144 when the row of character heads
// stands there, otherwise 74; the top needs 105 when a price line sits under the title, otherwise
// 80.
constexpr float kBottomWithRow = 144, kBottomPlain = 74;
constexpr float kTopWithPrice = 105, kTopPlain = 80;
constexpr float kHeightMargin = 10;
// Distance from one button to the next. With buttons of 158 by 58 this leaves gaps of 5 between
// columns and 10 between rows.
constexpr float kButtonStepX = 163, kButtonStepY = 68;
constexpr float kButtonBoxY = 70, kSeparatorY = 75;
constexpr int kCoins = 1;

std::string picture(const char* file) { return GameCommon::getCcbResroucePath(kFolder, file); }

// Returns null when the node is missing or the label can't be created, so callers test the result
// before using it. The pointer is borrowed: the node keeps the label alive as its child.
engine::Label* addText(engine::Node* node, const std::string& text, float size, const engine::Point& anchor,
                       const engine::Point& position, const engine::Color3B& color, const engine::Size& dimensions = {},
                       engine::TextHAlignment align = engine::TextHAlignment::Left) {
    if (!node) return nullptr;
    engine::Ref<engine::Label> label = engine::Label::create(text, ViewHelper::kFontName, size, dimensions, align);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(color);
    node->addChild(label.get());
    return label.get();
}

// An empty path is a normal input and yields null without trying to load; the comparison relies on
// this for rows that need no mark. As with addText, the parent node owns the result.
engine::Sprite* addPicture(engine::Node* node, const std::string& path, const engine::Point& anchor,
                           const engine::Point& position, bool fromArchive = false) {
    if (!node || path.empty()) return nullptr;
    engine::Ref<engine::Sprite> sprite =
        fromArchive ? ViewHelper::createSpriteWithFileUsingRandomReader(path) : ViewHelper::createSpriteWithFile(path);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    node->addChild(sprite.get());
    return sprite.get();
}

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

// Uses the number twice: first to form the key, then as the argument of the text found under it.
// With "ITEM_INFO_VIEW_TAG_%d" and 8, the text of ITEM_INFO_VIEW_TAG_8 is looked up and formatted
// with 8, so a text may contain the number but needn't.
std::string keyed(const char* pattern, int n) {
    const std::string key = TextFormat::format(pattern, {static_cast<long long>(n)});
    return TextFormat::format(text(key.c_str()), {static_cast<long long>(n)});
}

}  // namespace

CCBPopupItemInfo::CCBPopupItemInfo() = default;
CCBPopupItemInfo::~CCBPopupItemInfo() = default;

void CCBPopupItemInfo::setItem(Item* item) { item_ = item; }

// Adds the parts and keeps the sum within 361 to 538. A text 200 high with both the row and the
// price gives 144 + 200 + 105 + 10 = 459; a text 100 high with neither gives 264, which is raised
// to 361.
float CCBPopupItemInfo::panelHeight(float textHeight, bool canEquipRow, bool showPrice) {
    const float bottom = canEquipRow ? kBottomWithRow : kBottomPlain;
    const float top = showPrice ? kTopWithPrice : kTopPlain;
    return std::clamp(bottom + textHeight + top + kHeightMargin, kMinHeight, kMaxHeight);
}

// Derives the job from the item's own quality data. A job of -1 means the piece isn't tied to one
// character, so no caption is requested. Passing no equipment switches off both the comparison and
// the set bonuses, and the price is the selling price.
void CCBPopupItemInfo::initWithItem(Item* item, const engine::Point& point, bool showCanEquip) {
    std::vector<int> ids;
    int job = -1;
    if (item) {
        if (const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(item->itemId)) {
            job = quality->job;
            if (job != -1) ids.push_back(kCaptionExclusive);
        }
    }
    initWithItem(item, ids, point, "", false, true, nullptr, job, showCanEquip);
}

void CCBPopupItemInfo::initWithItem(Item* item, const std::vector<int>& buttonIds, const engine::Point& point,
                                    const std::string& givenText, bool useBuyPrice, bool showPrice, Equip* equipment,
                                    int job, bool showCanEquip) {
    // These are stored before the null check, so the getters answer for a null item too, although
    // no panel is built then. getItemInfo below already reads item_ and job_.
    setItem(item);
    buttonIds_ = buttonIds;
    setShowCanEquip(showCanEquip);
    setJob(job);
    if (!item) return;
    const std::string info = givenText.empty() ? getItemInfo(job, equipment) : givenText;
    engine::logDebug("info = %s", info.c_str());
    textView_ =
        ZNTextView::create(engine::Color4B{0, 0, 0, 0}, info, kTextWidth, ViewHelper::kFontName, 22, kTitleColor);
    // The same condition decides in initCanEquipPlayerList whether the row is drawn, so the space
    // reserved and the row itself have to stay in step.
    const bool canEquipRow = showCanEquip && !item->getCanEquipPlayerList().empty();
    const float height = panelHeight(textView_ ? textView_->getContentSize().height : 0, canEquipRow, showPrice);
    buildPanel(height, point);
    addIcon(height);
    std::string title = item->name;
    if (item->isEquipItem()) title = keyed("REFINING_EQUIP_VIEW_%d", item->frameQuality) + item->name;
    addTitle(title, height);
    if (showPrice) addPrice(useBuyPrice, height);
    const float top = showPrice ? kTopWithPrice : kTopPlain;
    // Anchored at its top left corner, the text hangs down from the line where the title and price
    // area ends.
    if (textView_) {
        textView_->setAnchorPoint({0, 1});
        textView_->setPosition(30, height - top);
        panel_->addChild(textView_.get());
    }
    addButton();
    // The row of heads and the one-line caption both use the bottom strip of the panel, so the
    // caption is tried only when no row was drawn.
    if (!initCanEquipPlayerList()) addExclusiveEquipView();
    // Has to follow the adding of textView_, which it hides. It starts at the same height as the
    // text, so the comparison takes over that space.
    if (Item* worn = getEquipedItem(equipment, job)) addCompareItemView(worn, height - top);
    updateChildrenTouchPriority();
}

// The anchor is the centre, so the point given by the caller is where the middle of the panel
// lands, whatever its height. Children use panel coordinates, with y = 0 at the bottom edge and y
// = height at the top.
void CCBPopupItemInfo::buildPanel(float height, const engine::Point& point) {
    panel_ = ViewHelper::addMinBgView1(this, engine::Rect(0, 0, kPanelWidth, height));
    if (!panel_) return;
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(point);
    ViewHelper::addImageToCenter(panel_, picture("dragon_logo.png"), {kPanelWidth / 2, height / 2});
}

void CCBPopupItemInfo::addIcon(float height) {
    // The icon sticks out of the panel by 20 to the left and 20 above. The three pictures share
    // this corner and are stacked in the order added: frame, background, then the item itself.
    const engine::Point corner(-20, height + 20);
    addPicture(panel_, picture("3rd_icon.png"), {0, 1}, corner);
    addPicture(panel_, item_->getBagIconBgFile(true), {0, 1}, corner);
    addPicture(panel_, item_->getBagIconFile(), {0, 1}, corner, true);
}

void CCBPopupItemInfo::addTitle(const std::string& title, float height) {
    // The title starts at 88 to clear the icon, which leaves a box 356 - 88 = 268 wide.
    engine::Label* label = addText(panel_, title, 24, {0, 1}, {88, height - 15}, kTitleColor, {kPanelWidth - 88, 40});
    if (label) label->enableStroke(kTitleStroke, 2);
}

void CCBPopupItemInfo::addPrice(bool useBuyPrice, float height) {
    // An item without a value record counts as priced in coins.
    const int currency = item_->value ? item_->value->currencyType : kCoins;
    const std::string path = picture(currency == kCoins ? "gold1.png" : "dm1.png");
    const float width = GameCommon::getImageWidth(path.c_str());
    // One point serves both parts: the picture begins there and the text ends there, so longer
    // amounts grow to the left. A picture 30 wide puts it at 356 - 30 - 10 = 316.
    const engine::Point at(kPanelWidth - width - 10, height - 80);
    addPicture(panel_, path, {0, 0.5f}, at);
    // The buying price is taken as it stands, or 0 without a value record, while the selling price
    // covers the whole stack: 20 pieces at 50 show 1000. The cast comes before the multiplication
    // so that a large stack is computed in 64 bits.
    const long long amount = useBuyPrice ? (item_->value ? item_->value->price : 0)
                                         : static_cast<long long>(item_->sellPrice) * item_->count;
    const std::string priceText = TextFormat::format(text("ITEM_INOF_7"), {amount});
    addText(panel_, priceText, 22, {1, 0.5f}, at, kPriceColor, {}, engine::TextHAlignment::Right);
}

void CCBPopupItemInfo::addSeparator(const engine::Point& anchor, const engine::Point& position) {
    addPicture(panel_, picture("3rd_bg9.png"), anchor, position);
}

void CCBPopupItemInfo::addButton() {
    if (buttonIds_.empty()) return;
    // A caption id standing alone is no button; addExclusiveEquipView writes its text in this
    // place.
    if (buttonIds_.size() == 1 && (buttonIds_[0] == kCaptionExclusive || buttonIds_[0] == kCaptionLevel)) return;
    engine::Ref<engine::Node> box = engine::Node::create();
    const size_t count = buttonIds_.size();
    // Two or more buttons fill two columns, 163 + 158 = 321 wide, so the box starts at (356 - 321)
    // / 2 = 17.5. A single button is centred alone, starting at 99.
    const float width = count >= 2 ? kButtonStepX + kButtonWidth : kButtonWidth;
    const float boxHeight = count >= 3 ? kButtonStepY + kButtonHeight : kButtonHeight;
    box->setAnchorPoint({0, 0});
    box->setContentSize({width, boxHeight});
    box->setPosition((kPanelWidth - width) / 2, kButtonBoxY);
    // A weak handle keeps the buttons' callbacks from holding the popup alive, and lets them do
    // nothing once it is gone.
    engine::Weak<CCBPopupItemInfo> self(this);
    for (size_t i = 0; i < count; ++i) {
        const std::string title = keyed("ITEM_INFO_VIEW_TAG_%d", buttonIds_[i]);
        engine::Ref<engine::Button> button = ViewHelper::createControlButton(
            GameCommon::getCcbResroucePath("union", "button1.png"),
            GameCommon::getCcbResroucePath("union", "button2.png"), title, ViewHelper::kNormalTitleFontSize,
            ViewHelper::kTitleColor, ViewHelper::kTitleStroke, ViewHelper::kTitleStrokeWidth,
            [self](engine::Object* sender, unsigned event) {
                if (self) self->actionButton(sender, event);
            });
        if (!button) continue;
        button->setPreferredSize({kButtonWidth, kButtonHeight});
        button->setAnchorPoint({0, 1});
        // Buttons run left to right, and the second pair goes above the first. The fourth (i = 3)
        // lands at 163, 68. As the anchor is the top edge and the box sits at 70, the lower row
        // covers 12 to 70 in the panel and the upper one 80 to 138, with the separator at 75
        // between them.
        button->setPosition(static_cast<float>(i % 2) * kButtonStepX, static_cast<float>(i / 2) * kButtonStepY);
        // The tag carries the id back to actionButton, which has no other way to tell the buttons
        // apart.
        button->setTag(buttonIds_[i]);
        box->addChild(button.get());
    }
    if (panel_) panel_->addChild(box.get());
    buttonBox_ = box.get();
    addSeparator({0, 0}, {0, kSeparatorY});
}

// Reads the buttons back from the children of the box. One that couldn't be created is absent, so
// a place in this list need not match the same place in buttonIds_.
std::vector<engine::Button*> CCBPopupItemInfo::getButtons() const {
    std::vector<engine::Button*> buttons;
    if (!buttonBox_) return buttons;
    for (const engine::Ref<engine::Node>& child : buttonBox_->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child.get())) buttons.push_back(button);
    return buttons;
}

// Without a delegate a press has no effect. The delegate gets the popup as well as the id, so it
// can read the item or close the popup itself.
void CCBPopupItemInfo::actionButton(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (button && delegate_) delegate_->handleItemInfoViewButton(button->getTag(), this);
}

// Returns true when the row was drawn, which tells the caller that the bottom strip is taken.
bool CCBPopupItemInfo::initCanEquipPlayerList() {
    const std::vector<int> jobs = showCanEquip_ ? item_->getCanEquipPlayerList() : std::vector<int>();
    if (jobs.empty() || !panel_) return false;
    addSeparator({0.5f, 0}, {kPanelWidth / 2, 145});
    addText(panel_, text("ITEM_INFO_VIEW_01"), 24, {0, 0}, {24, 115}, kCanEquipColor);
    float x = 24;
    for (int job : jobs) {
        engine::Ref<CCBBagHead> head = CCBBagHead::createView();
        if (!head) continue;
        head->initWith(job, UserData::instance()->getPlayerGender(job), nullptr);
        head->setBlack(false);
        head->showLevelLabel(false);
        head->setPosition(x, 15);
        panel_->addChild(head.get());
        // The position advances only for heads that were created, so a failed one leaves no hole.
        // Heads 60 wide stand at 24, 89 and 154.
        x += head->getContentSize().width + 5;
    }
    return true;
}

// Acts only when the list holds exactly one id and that id is a caption. Any other single id, or
// an item with no exclusive text, leaves the caption empty, and then the separator is left out
// too.
void CCBPopupItemInfo::addExclusiveEquipView() {
    if (buttonIds_.size() != 1 || !panel_) return;
    std::string caption;
    if (buttonIds_[0] == kCaptionExclusive) caption = item_->getExclusiveEquipStr();
    if (buttonIds_[0] == kCaptionLevel) caption = text("ITEM_10");
    if (caption.empty()) return;
    addSeparator({0, 0}, {0, kSeparatorY});
    addText(panel_, caption, 24, {0.5f, 0.5f}, {kPanelWidth / 2, 40}, kExclusiveColor, {kPanelWidth, 0},
            engine::TextHAlignment::Center);
}

// There is nothing to compare for an item that is no equipment, is already worn, or belongs to
// another job than the one given; a quality job of -1 fits every job.
Item* CCBPopupItemInfo::getEquipedItem(Equip* equipment, int job) const {
    if (!equipment || !item_ || !item_->isEquipItem() || item_->isEquiped()) return nullptr;
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(item_->itemId);
    if (!quality || (quality->job != -1 && quality->job != job)) return nullptr;
    // Kinds count from 1 while slots start at kFirstEquipSlot, so kind 1 is looked up in the first
    // equipment slot and kind 2 in the one after it.
    return equipment->getItemBySlot(Item::kFirstEquipSlot - 1 + item_->kind);
}

std::string CCBPopupItemInfo::getItemInfo(int job, Equip* equipment) const {
    if (!item_) return {};
    // The worn piece, possibly null, is handed on so that getDesc can take it into account.
    std::string info = item_->getDesc(getEquipedItem(equipment, job));
    if (!item_->isEquipItem()) {
        info += " \n";
        info += item_->isFragment() ? fragmentInfo() : GameCommon::createColorString(item_->description, "0xffef81");
        constexpr int kUsedOnA = 21, kUsedOnB = 23;
        // This test reads the member job_, not the parameter, so a caller that composes the text
        // directly must have called setJob for this line to appear.
        if ((item_->kind == kUsedOnA || item_->kind == kUsedOnB) && job_ != -1) {
            info += "\n" + GameCommon::createColorString(text("EQUIP_INFO_23"), "0xffef81") +
                    GameCommon::createColorString(CharacterInfoDataMgr::instance().getJobName(job_, true), "0xffffff");
        }
    }
    // Set bonuses are listed only for a piece being worn, as the counts come from the equipment it
    // is part of.
    if (item_->isEquiped() && equipment) info += setInfo(job, equipment);
    return info;
}

// For a character already unlocked the plain description is enough. Otherwise a sentence is put
// together from three fixed texts, with the fragment's name, the number needed and the character's
// name set between them in green.
std::string CCBPopupItemInfo::fragmentInfo() const {
    constexpr int kPlayerModelBase = 60000;
    constexpr const char* kPlain = "0xffef81";
    constexpr const char* kMarked = "0x00ff00";
    // Character ids are the job number plus 60000, so id 60005 stands for job 5.
    const int job = CharacterFragmentDataMgr::instance().getCharacterId(item_->itemId) - kPlayerModelBase;
    if (PlayerInfoMgr::instance()->isJobUnlocked(job)) return GameCommon::createColorString(item_->description, kPlain);
    const CharacterInfo* info =
        CharacterInfoDataMgr::instance().getCharacterInfo(job, UserData::instance()->getPlayerGender(job));
    const CharacterGradeData* grade =
        info ? CharacterGradeMgr::instance().getCharacterGradeData(job, info->mStar) : nullptr;
    // The number depends on two lookups, the character's record and then the grade data for its
    // mStar; it is -1 when either finds nothing.
    const int needed = grade ? grade->value4 : -1;
    return GameCommon::createColorString(item_->name, kMarked) +
           GameCommon::createColorString(text("EQUIP_INFO_24"), kPlain) +
           GameCommon::createColorString(std::to_string(needed), kMarked) +
           GameCommon::createColorString(text("EQUIP_INFO_25"), kPlain) +
           GameCommon::createColorString(CharacterInfoDataMgr::instance().getJobName(job, true), kMarked) +
           GameCommon::createColorString(text("EQUIP_INFO_26"), kPlain);
}

// Lists the bonuses of the item's set for this job, lit when enough pieces are worn and grey when
// not. No rows for the set gives an empty string, which adds nothing to the description.
std::string CCBPopupItemInfo::setInfo(int job, Equip* equipment) const {
    constexpr int kMainPieces = 3, kAllPieces = 6;
    const int quality = item_->setNumber;
    const std::vector<ItemSetData> rows = ItemSetMgr::instance().getListBy(job, quality);
    if (rows.empty()) return {};
    const int all = equipment->getItemSetCount(quality);
    const int main = equipment->getMainEquipItemSetCount(quality);
    const std::string setName = keyed("ITEM_SET_0%d", quality);
    std::string info;
    for (const ItemSetData& row : rows) {
        // A row without any effect would produce a heading with nothing under it.
        if (row.type1 <= 0 && row.type2 <= 0) continue;
        if (row.mPiece != kMainPieces && row.mPiece != kAllPieces) {
            engine::log("error it->mPiece = %d", row.mPiece);
            continue;
        }
        // The three-piece bonus counts main pieces only, the six-piece bonus counts all of them.
        // With 3 main pieces among 5 worn, the first shows (3/3) in green and the second (5/6) in
        // grey.
        const int worn = row.mPiece == kMainPieces ? main : all;
        const char* colour = worn >= row.mPiece ? "0x26ff43" : "0x6f6f6f";
        const std::string head = TextFormat::format(
            "%s(%d/%d)", {row.name, static_cast<long long>(worn), static_cast<long long>(row.mPiece)});
        info += GameCommon::createColorString(head, colour) + "\n";
        info +=
            TextFormat::format(text(row.mPiece == kMainPieces ? "EQUIP_INFO_29" : "EQUIP_INFO_30"), {setName}) + "\n";
        if (row.type1 > 0) info += ItemSetMgr::getTypeDesc(row.type1, row.value1) + "\n";
        if (row.type2 > 0) info += ItemSetMgr::getTypeDesc(row.type2, row.value2) + "\n";
    }
    return info;
}

namespace {

// One line of the comparison. The two strings are what is displayed; the two numbers decide the
// colour and the arrow, which lets named values such as set and quality be ranked as well.
struct CompareRow {
    const char* key;
    std::string worn;
    std::string shown;
    int wornValue;
    int itemValue;
};

// A negative number brings its own sign, so only the others get a plus: 5 becomes "+5", 0 becomes
// "+0" and -3 stays "-3".
std::string signedDifference(int difference) {
    return TextFormat::format(difference >= 0 ? "+%d" : "%d", {static_cast<long long>(difference)});
}

// Both items must have a value record, which addCompareItemView checks beforehand. Set, quality
// and level are always listed and show the item's own value; the attributes after them show the
// difference from the worn piece.
std::vector<CompareRow> compareRows(const Item& item, const Item& worn) {
    const ItemValue& a = *item.value;
    const ItemValue& b = *worn.value;
    std::vector<CompareRow> rows = {
        {"ITEM_INOF_14", keyed("ITEM_SET_0%d", worn.setNumber), keyed("ITEM_SET_0%d", item.setNumber), worn.setNumber,
         item.setNumber},
        {"ITEM_INOF_15", keyed("REFINING_EQUIP_VIEW_%d", worn.frameQuality),
         keyed("REFINING_EQUIP_VIEW_%d", item.frameQuality), worn.frameQuality, item.frameQuality},
        {"ITEM_INOF_16", std::to_string(b.level), std::to_string(a.level), b.level, a.level},
    };
    const std::pair<const char*, int ItemValue::*> values[] = {{"ITEM_INOF_17", &ItemValue::attack},
                                                               {"ITEM_INOF_18", &ItemValue::attackSkill},
                                                               {"ITEM_INOF_19", &ItemValue::defense},
                                                               {"ITEM_INOF_20", &ItemValue::defenseSkill},
                                                               {"ITEM_INOF_21", &ItemValue::hp}};
    for (const auto& [key, field] : values) {
        // An attribute is dropped only when neither piece has it. If the worn piece has 12 and the
        // item 0, the row stays and reads 12 and -12.
        if (a.*field <= 0 && b.*field <= 0) continue;
        rows.push_back({key, std::to_string(b.*field), signedDifference(a.*field - b.*field), b.*field, a.*field});
    }
    return rows;
}

engine::Color3B compareColor(int itemValue, int wornValue) {
    if (itemValue > wornValue) return {0, 255, 0};
    if (itemValue < wornValue) return {255, 0, 0};
    return {255, 255, 255};
}

}  // namespace

void CCBPopupItemInfo::addCompareItemView(const Item* worn, float start) {
    // Leaving here keeps the description visible, as it is hidden only at the very end.
    if (!item_->value || !worn->value) {
        engine::log("addCompareItemView error");
        return;
    }
    const float middle = kPanelWidth / 2 - 5;
    const float labelX = middle - 145;
    float y = start - 20;
    int wornX = 0, itemX = 0;
    bool first = true;
    for (const CompareRow& row : compareRows(*item_, *worn)) {
        engine::Label* label = addText(panel_, text(row.key), 22, {0, 0.5f}, {labelX, y}, kTitleColor);
        // The width of the first label sets both value columns for all rows, so that they line up.
        // A label 66 wide puts the worn value at 28 + 66 + 20 = 114 and the item's value at 173 +
        // 165 - 66 = 272.
        if (first) {
            const float w = label ? label->getContentSize().width : 0;
            wornX = static_cast<int>(labelX + w + 20);
            itemX = static_cast<int>(middle + 165 - w);
            first = false;
        }
        engine::Sprite* arrow = addPicture(panel_, GameCommon::getCcbResroucePath("updateItem", "updateItem_arrow.png"),
                                           {0.5f, 0.5f}, {middle + 50, y});
        if (arrow) arrow->setScale(0.8f);
        // Measured after scaling, because the bounding box has to show the arrow at its reduced
        // size for the column before it to end in the right place.
        const float arrowLeft = arrow ? arrow->boundingBox().minX() : middle + 50;
        engine::Label* wornValue =
            addText(panel_, row.worn, 22, {0, 0.5f}, {static_cast<float>(wornX), y}, {255, 255, 255});
        fitWidth(wornValue, arrowLeft - kValueGap - static_cast<float>(wornX));
        // Equal values give an empty path, hence no mark and no room set aside for one.
        const std::string mark =
            row.itemValue == row.wornValue
                ? std::string()
                : picture(row.itemValue > row.wornValue ? "up_arrowmark1.png" : "up_arrowmark2.png");
        // Created before the value at a provisional x of 0, since its width must be known to work
        // out how much room the value has.
        engine::Sprite* markSprite = addPicture(panel_, mark, {0.5f, 0.5f}, {0, y});
        const float markRoom = markSprite ? markSprite->getContentSize().width + kMarkGap : 0;
        engine::Label* value = addText(panel_, row.shown, 22, {0, 0.5f}, {static_cast<float>(itemX), y},
                                       compareColor(row.itemValue, row.wornValue));
        fitWidth(value, kPanelWidth - kValueRightMargin - markRoom - static_cast<float>(itemX));
        if (markSprite) {
            // The bounding box includes the scale fitWidth may have applied, where the content
            // size would not. A value at 272 that is shown 30 wide puts the centre of the mark at
            // 312.
            const float shownWidth = value ? value->boundingBox().size.width : 0;
            markSprite->setPositionX(static_cast<float>(itemX) + shownWidth + kMarkGap);
        }
        y -= 30;
    }
    if (textView_) textView_->setVisible(false);
}

// Only ever shrinks: 100 in a column of 62 gets a scale of 0.62, while a shorter label keeps its
// size. A width of zero or less is ignored, since it would make the label vanish or flip.
void CCBPopupItemInfo::fitWidth(engine::Label* label, float width) {
    if (label == nullptr || width <= 0) return;
    const float natural = label->getContentSize().width;
    if (natural > width) label->setScale(width / natural);
}

// Works without an item, so the picture, title and text come from fixed resources instead of
// item_. The height follows the same sum as panelHeight with no row and no price.
void CCBPopupItemInfo::initHonorInfo(int count, const engine::Point& point) {
    textView_ = ZNTextView::create(engine::Color4B{0, 0, 0, 0}, text("HONOR_DESC"), kTextWidth, ViewHelper::kFontName,
                                   22, kTitleColor);
    const float textHeight = textView_ ? textView_->getContentSize().height : 0;
    const float height = std::clamp(textHeight + kBottomPlain + kTopPlain + kHeightMargin, kMinHeight, kMaxHeight);
    buildPanel(height, point);
    const engine::Point corner(-20, height + 20);
    if (engine::Sprite* frame = addPicture(panel_, picture("3rd_icon.png"), {0, 1}, corner)) {
        // The frame hangs from its top left corner, so half its size to the right and down is its
        // middle, where the symbol goes.
        const engine::Size size = frame->getContentSize();
        addPicture(panel_, GameCommon::getCcbResroucePath("stat", "t17.png"), {0.5f, 0.5f},
                   {corner.x + size.width / 2, corner.y - size.height / 2});
    }
    const std::string name = Language::instance()->getText("CURRENCY_TYPE_4", "榮譽");
    // The count is added from 2 on; 1 or less shows the bare name.
    addTitle(count < 2 ? name : TextFormat::format("%sX%d", {name, static_cast<long long>(count)}), height);
    if (textView_) {
        textView_->setAnchorPoint({0, 1});
        textView_->setPosition(30, height - kTopPlain);
        if (panel_) panel_->addChild(textView_.get());
    }
}

// The touch is claimed even when there is no delegate to tell.
bool CCBPopupItemInfo::onTouchBegan(engine::Touch*) {
    if (delegate_) delegate_->removeItemInfoView(this);
    return true;
}

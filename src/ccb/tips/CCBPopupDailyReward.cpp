/*
 * Runs a reward popup: a column of tabs and, for the chosen tab, either a scrolled list of rewards
 * or the achievement table. swapTip changes the tab and sends a request or draws from local data;
 * handleNetworkResult keeps promotion and achievement replies in promotion_ and achievements_ and
 * redraws from them. Reward content is laid out downwards from 0 between newContainer and
 * finishContainer. The table reads achievements_ through the filter of the current sub-tab, so a
 * new list or another sub-tab has to be followed by reloadTable. The icon builders accept a null
 * owner.
 */
#include "ccb/tips/CCBPopupDailyReward.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "app/platform/ZNWebView.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/tips/CCBRewardCell.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/reward/RefreshDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/net/Reply.h"
#include "ui/screen/CCBInitHelper.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kReceiver = "CCBPopupDailyReward";
constexpr const char* kDailyFolder = "daily";
constexpr const char* kRowPicture = "daily_daily_car.png";
constexpr const char* kTabNormal = "daily_icontab2.png";
constexpr const char* kTabSelected = "daily_icontab1.png";
constexpr engine::Color3B kCaptionColor{255, 239, 129};
constexpr engine::Color3B kSubTabStroke{49, 20, 0};
constexpr engine::Color3B kCountStroke{19, 6, 0};
constexpr engine::Color4B kClear{0, 0, 0, 0};
// Serves both as the space below a label and as the left margin of the promotion texts.
constexpr float kLabelGap = 10;
constexpr float kTextSize = 24;
constexpr float kHeadingSize = 30;
constexpr float kSubTabTitleSize = 30;
constexpr float kTabTitleSize = 28;
constexpr float kCountSize = 22;
constexpr float kDigitScale = 0.6f;
constexpr int kDigitWidth = 30;
constexpr float kRowWidthShare = 0.88f;
constexpr float kRowExtraHeight = 10;
constexpr float kTableInset = 5;
constexpr float kTableMarginX = 10;
constexpr float kTableMarginY = 70;
constexpr float kInfoLeft = 130;
constexpr float kInfoRight = 230;
// Used in two ways by refreshRewardView: as the lowest type that has a reward section at all, and
// as the exact type that shows icons instead of player names.
constexpr int kShowIcons = 1;
constexpr int kOnlineRefreshSound = 2006;
constexpr int kMusicKind = 5;
constexpr int kNameColumns = 3;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// A left-aligned, vertically centred Arial label hanging from its top-left corner at (x, y); moves y below it.
engine::Label* addLabel(engine::Node* parent, const std::string& value, float size, const engine::Color3B& color,
                        float x, float& y, float width = 0) {
    // A height of 0 leaves the label as tall as its text, so the size read below is the real one.
    // With y at -50 and a text 30 high, y becomes -90 and the next label starts there.
    engine::Ref<engine::Label> label = engine::Label::create(
        value, ViewHelper::kFontName, size, {width, 0}, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setAnchorPoint({0, 1});
    label->setPosition(x, y);
    label->setColor(color);
    parent->addChild(label.get());
    y -= label->getContentSize().height + kLabelGap;
    return label.get();
}

// The two spaces at the end part one reward from the next when several are joined in a toast, as
// in "name+50  name+2  ".
std::string colored(const std::string& name, int amount) {
    return GameCommon::createColorString(TextFormat::format("%s+%d  ", {name, static_cast<long long>(amount)}),
                                         "0x00ff00");
}

}  // namespace

// The web view is reached through a singleton and is no child of this popup, so it has to be
// removed here too, for a popup that goes away without onClose.
CCBPopupDailyReward::~CCBPopupDailyReward() { ZNWebView::instance()->removeWebView(); }

// onLoadCompleted uses tableLayer and tapButtonNode without a null check, so the screen layout has
// to supply them under exactly these names.
void CCBPopupDailyReward::bind(engine::ScreenBindings& b) {
    b.member("buttonLayer", buttonLayer);
    b.member("lineSpr", lineSpr);
    b.member("tableLayer", tableLayer);
    b.member("titleLabel", titleLabel);
    b.member("rewardLayer", rewardLayer);
    b.member("rewardBgLayer", rewardBgLayer);
    b.member("tapButtonNode", tapButtonNode);
    b.handler("onClose", &CCBPopupDailyReward::onClose);
    b.handler("tapAction", &CCBPopupDailyReward::tapAction);
}

void CCBPopupDailyReward::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName("CCBPopupDailyReward");
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
    // Both tables are loaded before anything is drawn: the achievement rows and the online and
    // level pack rows are built from them.
    AchievementDataMgr::instance().loadFromFile();
    RefreshDataMgr::instance().loadFromFile();
    ViewHelper::addBackground(this);
    ViewHelper::initTitleWith(titleLabel, text("DAILY_REWARD_1").c_str());
    const engine::Size row =
        GameCommon::getImageSize(GameCommon::getCcbResroucePath(kDailyFolder, kRowPicture).c_str());
    // All rows share one size taken from the row picture: a picture of 700 by 120 gives rows of
    // 616 by 130. tableCellSizeForIndex returns this value, so it is set before the table is
    // created.
    rowSize_ = {kRowWidthShare * row.width, row.height + kRowExtraHeight};
    const engine::Size area = tableLayer->getContentSize();
    table_ = engine::TableView::create(this, {area.width - kTableMarginX, area.height - kTableMarginY});
    table_->setDirection(engine::ScrollDirection::Vertical);
    table_->setDelegate(this);
    table_->setPosition(kTableInset, kTableInset);
    // Puts index 0 at the top, so the rows appear in the order of the achievement list.
    table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    tableLayer->addChild(table_.get());
    for (int tag : {kSubTabOpen, kSubTabTaken}) {
        auto* button = tapButtonNode->getChildByTag<engine::Button>(tag);
        if (!button) continue;
        // The text number follows the tag: kSubTabOpen gives TIPS_VIEW_INFO_6, and the other tag
        // gives 6 plus its distance from kSubTabOpen. Changing either tag therefore changes which
        // text is looked up.
        const std::string key = "TIPS_VIEW_INFO_" + std::to_string(6 + tag - kSubTabOpen);
        ViewHelper::setControlButtonTitle(button, text(key.c_str()), kCaptionColor, kSubTabStroke, kSubTabTitleSize, 2);
    }
    // Preselects the open sub-tab through the normal handler, which also plays the button sound.
    // It has to come after table_ is created, because tapAction reloads the table. A null child is
    // ignored there.
    tapAction(tapButtonNode->getChildByTag(kSubTabOpen), 0);
    // The table stays hidden until swapTip opens the achievements tab.
    tableLayer->setVisible(false);
}

// --- the tab column ---------------------------------------------------------------------------------------------

engine::Ref<engine::Button> CCBPopupDailyReward::addButton(int id, int iconNumber) {
    const std::string normal = GameCommon::getCcbResroucePath(kDailyFolder, kTabNormal);
    const std::string selected = GameCommon::getCcbResroucePath(kDailyFolder, kTabSelected);
    // The button's handler holds the popup weakly, so the button does not keep the popup alive and
    // a touch that arrives after its end does nothing.
    engine::Weak<CCBPopupDailyReward> alive(this);
    engine::Ref<engine::Button> button =
        ViewHelper::createControlButton(normal, selected, "  ", kTabTitleSize, engine::colors::white,
                                        engine::colors::black, 2, [alive](engine::Object* sender, unsigned event) {
                                            if (alive) alive->swapTip(sender, event);
                                        });
    if (!button) return nullptr;
    // The current tab is marked with setSelected(true), so the Selected state needs the picture of
    // a chosen tab.
    ViewHelper::setControlButtonBg(button.get(), engine::ControlState::Selected, selected);
    button->setAnchorPoint({0, 1});
    // The tag is the tab id. swapTip reads it to decide what to load, and getTab finds the button
    // by it.
    button->setTag(id);
    std::string icon;
    // The icon's source depends on the tab: the online and level pack icons are files of the
    // villageUI folder, the others are read with the random reader by bare name. A promotion with
    // icon number 7 uses promoicon_7.png.
    bool fromArchive = true;
    if (id == kTabOnline || id == kTabLevelPacks) {
        icon = GameCommon::getCcbResroucePath("villageUI",
                                              TextFormat::format("mainmenu_icon_%d.png", {iconNumber}).c_str());
        fromArchive = false;
    } else if (id == kTabAchievements) {
        icon = TextFormat::format("dailyicon_%d.png", {iconNumber});
    } else {
        icon = TextFormat::format("promoicon_%d.png", {iconNumber});
    }
    engine::Ref<engine::Sprite> sprite =
        fromArchive ? ViewHelper::createSpriteWithFileUsingRandomReader(icon) : ViewHelper::createSpriteWithFile(icon);
    // A tab without its icon still works; only the picture is left out.
    if (sprite) {
        const engine::Size size = button->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        button->addChild(sprite.get());
    }
    return button;
}

void CCBPopupDailyReward::initButtons() {
    // The scroll position is read before the old scroller is dropped, so that rebuilding the
    // column after a reply does not make the tabs jump under the player's finger.
    std::optional<engine::Point> offset;
    if (tabScroller_) offset = tabScroller_->getContentOffset();
    buttonLayer->removeAllChildren();
    tabScroller_ = nullptr;
    const UserData::Status& status = UserData::instance()->status();
    // kNone in the player's status means that there is no such reward, and then its tab is not
    // made.
    const bool online = status.nextOLReward != UserData::kNone;
    const bool levels = status.levelPacksValue != UserData::kNone;
    // The catalogue is two parallel lists: it goes only as far as the shorter one.
    const int n = std::min(promotion_->promoidlist_size(), promotion_->promotypelist_size());
    // The count is one higher than the number of tabs, which leaves a free step at the bottom of
    // the column. Three promotions and the online tab make four buttons in a container five steps
    // high.
    const int count = n + 1 + (online ? 1 : 0) + (levels ? 1 : 0);
    const float height = static_cast<float>(count) * kTabStep;
    const float width = buttonLayer->getContentSize().width;
    engine::Ref<engine::LayerColor> container = engine::LayerColor::create(kClear, width, height);
    std::vector<std::pair<int, int>> tabs;
    if (online) tabs.emplace_back(kTabOnline, kOnlineIcon);
    if (levels) tabs.emplace_back(kTabLevelPacks, kLevelPackIcon);
    // Promotions come after the two fixed tabs and in the order of the catalogue. The achievements
    // tab is not added separately, so it appears only when the catalogue lists its id.
    for (int i = 0; i < n; ++i) tabs.emplace_back(promotion_->promoidlist(i), promotion_->promotypelist(i));
    float y = height;
    engine::Button* chosen = nullptr;
    for (const auto& [id, icon] : tabs) {
        engine::Ref<engine::Button> button = addButton(id, icon);
        // Skipping before y moves means that a button that could not be made leaves no gap.
        if (!button) continue;
        button->setPosition(0, y);
        container->addChild(button.get());
        // The tab to mark is the one the stored promotion belongs to, not the one touched last. If
        // no tab has that id, chosen stays null and no tab is current.
        if (id == promotion_->promoid()) chosen = button.get();
        y -= kTabStep;
    }
    container->setContentSize({width, height});
    tabScroller_ = ScrollArrowLayer::create(buttonLayer->getContentSize());
    tabScroller_->setDirection(engine::ScrollDirection::Vertical);
    tabScroller_->setContainer(container.get());
    buttonLayer->addChild(tabScroller_.get());
    tabContainer_ = container.get();
    // The first layout starts at the top. Later ones go back to the saved offset, which exists
    // only if there was a scroller before.
    if (firstLayout_ || !offset) {
        tabScroller_->scrollToTop();
        firstLayout_ = false;
    } else {
        tabScroller_->setContentOffset(*offset);
    }
    lineSpr->setZOrder(kLineZ);
    // The old mark is cleared before currentTab_ is replaced, because afterwards nothing here
    // refers to the former button.
    if (currentTab_ && currentTab_.get() != chosen) currentTab_->setSelected(false);
    currentTab_ = chosen;
    if (chosen) chosen->setSelected(true);
    // The buttons and the scroller are new, so their touch priorities are set again;
    // finishContainer does the same for the reward list.
    updateChildrenTouchPriority();
}

engine::Button* CCBPopupDailyReward::getTab(int id) const {
    // Null before the first promotion reply has built the column, and null for an id without a
    // tab.
    return tabContainer_ ? tabContainer_->getChildByTag<engine::Button>(id) : nullptr;
}

void CCBPopupDailyReward::showContent(bool table) {
    // The table and the reward list share the content area, so exactly one of them is shown; the
    // reward background goes with the list.
    tableLayer->setVisible(table);
    rewardLayer->setVisible(!table);
    rewardBgLayer->setVisible(!table);
}

void CCBPopupDailyReward::swapTip(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    // Touching the current tab again only renews its mark. Without this return it would send its
    // request or rebuild its content once more.
    if (button == currentTab_.get()) {
        button->setSelected(true);
        return;
    }
    // The web view is taken away on a real change of tab, so it does not stay over the content of
    // the next one.
    ZNWebView::instance()->removeWebView();
    if (currentTab_) currentTab_->setSelected(false);
    currentTab_ = button;
    button->setSelected(true);
    const int id = button->getTag();
    if (id == kTabAchievements) {
        showContent(true);
        // The list is requested only while none is stored. Later visits show the stored one, which
        // claim replies keep up to date.
        if (!achievements_) {
            ViewHelper::startLoading();
            Network::instance()->requestAchievementList();
        } else {
            reloadTable();
        }
        return;
    }
    showContent(false);
    if (id == kTabOnline || id == kTabLevelPacks) {
        // These two tabs are drawn from the loaded refresh table and the player's status, so they
        // need no request.
        refreshOnlineRewardView(id == kTabOnline ? REFRESH_ONLINE_REWARD : REFRESH_LEVEL_PACK);
        return;
    }
    ViewHelper::startLoading();
    // The content of a promotion is drawn when its reply arrives: handleNetworkResult stores it,
    // rebuilds the tabs and calls refreshRewardView.
    Network::instance()->requestPromotionList(id);
}

// --- the content of the reward tabs -------------------------------------------------------------------------------

engine::Ref<engine::Node> CCBPopupDailyReward::newContainer() {
    // Removing the children also takes away the former scroll layer with its rows, so
    // rewardContainer_ is cleared with it until finishContainer sets the new one.
    rewardLayer->removeAllChildren();
    rewardContainer_ = nullptr;
    // The height is 0 because it is known only after the layout. The container has no parent yet,
    // so the caller has to hold the returned reference until finishContainer attaches it.
    return engine::LayerColor::create(kClear, rewardLayer->getContentSize().width, 0);
}

// The content was laid out downwards from 0 to y: it is moved up into a container of that height, which goes into a
// new scroll layer showing its top.
void CCBPopupDailyReward::finishContainer(engine::Node* container, float y) {
    const float height = -y;
    container->setContentSize({rewardLayer->getContentSize().width, height});
    // Turns the downward positions into positions inside the container. If the layout ended at y =
    // -300, the height is 300 and a child at -50 moves to 250, which is 50 below the top.
    for (const auto& child : container->getChildren()) child->setPositionY(child->getPositionY() + height);
    engine::Ref<ScrollArrowLayer> scroller = ScrollArrowLayer::create(rewardLayer->getContentSize());
    scroller->setDirection(engine::ScrollDirection::Vertical);
    scroller->setContainer(container);
    rewardLayer->addChild(scroller.get());
    scroller->scrollToTop();
    rewardContainer_ = container;
    updateChildrenTouchPriority();
}

void CCBPopupDailyReward::refreshRewardView() {
    // Nothing is cleared when no promotion is stored, so this check has to come before
    // newContainer empties the layer.
    if (!promotion_) return;
    rewardBgLayer->setVisible(true);
    const engine::Ref<engine::Node> holder = newContainer();
    engine::Node* container = holder.get();
    const pb::PbPromotionData& entry = *promotion_;
    const float width = rewardLayer->getContentSize().width;
    float y = 0;
    if (entry.has_name()) addLabel(container, entry.name(), kTextSize, kCaptionColor, kLabelGap, y);
    // Name and message are optional in the entry. The message gets a fixed width, with the margin
    // on both sides, so that long text wraps; the name does not.
    if (entry.has_message())
        addLabel(container, entry.message(), kTextSize, engine::colors::white, kLabelGap, y, width - 2 * kLabelGap);
    // The type selects the sections: below 1 there are only claimable rows, at 1 only the rewards
    // with their icons, and above 1 the rewards with player names followed by the claimable rows.
    if (entry.showrewardtype() >= kShowIcons) {
        addLabel(container, text("DAILY_REWARD_5"), kTextSize, engine::colors::white, kLabelGap, y);
        for (const pb::PbPromotionReward& reward : entry.rewardlist()) {
            addLabel(container, reward.name(), kTextSize, engine::colors::white, kLabelGap, y);
            // Icon rows take a fixed height. A block of names is as tall as its text, so
            // addRewardPlayerName returns the height to use instead.
            float height = kIconRowHeight;
            if (entry.showrewardtype() == kShowIcons)
                addRewardItemView({kLabelGap, y}, container, reward, this);
            else
                height = addRewardPlayerName({kLabelGap, y}, container, reward);
            y -= height + kLabelGap;
        }
    }
    if (entry.showrewardtype() != kShowIcons) {
        for (const pb::PbPromotionReward& reward : entry.rewardlist()) {
            // Only claimable rewards get a row. After a claim the reply handler sets the status to
            // kRewardTaken and redraws, which is how the row disappears.
            if (reward.rewardstatus() != kRewardClaimable) continue;
            engine::Ref<CCBRewardCell> row = CCBRewardCell::createView();
            if (!row) continue;
            row->initRewardViewBy(reward, entry.promoid(), this);
            // Makes the anchor set next count for the position, so that the row hangs down from y
            // like the labels.
            row->ignoreAnchorPointForPosition(false);
            row->setAnchorPoint({0, 1});
            row->setPosition(0, y);
            container->addChild(row.get());
            y -= row->getContentSize().height;
        }
    }
    finishContainer(container, y);
}

void CCBPopupDailyReward::refreshOnlineRewardView(int kind) {
    const engine::Ref<engine::Node> holder = newContainer();
    engine::Node* container = holder.get();
    // Any kind other than REFRESH_ONLINE_REWARD is drawn as level packs, both in its texts and in
    // the column that is compared.
    const bool online = kind == REFRESH_ONLINE_REWARD;
    const float width = rewardLayer->getContentSize().width;
    float y = 0;
    addLabel(container, text(online ? "DAILY_REWARD_6" : "DAILY_REWARD_9"), kHeadingSize, kCaptionColor, 0, y);
    {
        engine::Ref<engine::Label> label =
            engine::Label::create(text(online ? "DAILY_REWARD_7" : "DAILY_REWARD_10"), ViewHelper::getFontName(),
                                  kHeadingSize, {width, 0}, engine::TextHAlignment::Left);
        label->setAnchorPoint({0, 1});
        label->setPosition(0, y);
        container->addChild(label.get());
        y -= label->getContentSize().height + kLabelGap;
    }
    const std::vector<RefreshData> rows = RefreshDataMgr::instance().getListBy(kind);
    // The heading depends on the whole table, not on the rows left after the filter below.
    if (!rows.empty()) addLabel(container, text("DAILY_REWARD_5"), kHeadingSize, engine::colors::white, 0, y);
    const UserData::Status& status = UserData::instance()->status();
    for (const RefreshData& row : rows) {
        // Steps below the player's next one are skipped. With nextOLReward at 600, rows of 300,
        // 600 and 1200 seconds leave 600 and 1200. The level packs are filtered in the same way by
        // level.
        if (online && row.values[CCBRewardCell::kOnlineSecondsColumn] < status.nextOLReward) continue;
        if (!online && row.values[CCBRewardCell::kLevelColumn] < status.levelPacksValue) continue;
        engine::Ref<CCBRewardCell> cell = CCBRewardCell::createView();
        if (!cell) continue;
        cell->initRewardViewBy(row, this);
        cell->ignoreAnchorPointForPosition(false);
        cell->setAnchorPoint({0, 1});
        cell->setPosition(0, y);
        container->addChild(cell.get());
        y -= cell->getContentSize().height;
    }
    finishContainer(container, y);
}

// --- reward parts -------------------------------------------------------------------------------------------------

std::string CCBPopupDailyReward::getCurrencyNameBy(int type) { return UnlockReqMgr::getCurrencyName(type); }

std::string CCBPopupDailyReward::getCurrencyIconBy(int type) {
    const char* file = nullptr;
    // Maps a currency type to its picture in the stat folder. An unknown type gives an empty
    // string, which callers take as "no icon": addItemView then draws the plate with the count
    // alone.
    switch (type) {
        case 1:
            file = "t8.png";
            break;
        case 2:
            file = "t15.png";
            break;
        case 3:
            file = "t18.png";
            break;
        case 10:
            file = "t10.png";
            break;
        case 11:
            file = "t17.png";
            break;
        case 12:
            file = "t20.png";
            break;
        case 13:
            file = "t21.png";
            break;
        case 99:
            file = "t19.png";
            break;
        default:
            return {};
    }
    return GameCommon::getCcbResroucePath("stat", file);
}

float CCBPopupDailyReward::addItemView(engine::Point point, engine::Node* parent, const std::string& icon,
                                       const std::string& frame, int count, bool fromArchive, int tag,
                                       CCBPopupDailyReward* owner, bool plainCount) {
    const std::string plate = GameCommon::getCcbResroucePath("bag", "b_icon1.png");
    engine::Ref<engine::Button> button = ViewHelper::createControlButton(plate, plate, nullptr);
    // The return value is the width used, so 0 tells the caller that nothing was drawn.
    if (!button) return 0;
    // Rows of a screen without an owner (the tips board's) show their icons without the information popup.
    if (owner) {
        // The handlers hold the owner weakly, since a finger may still be on the icon when the
        // popup goes away.
        engine::Weak<CCBPopupDailyReward> alive(owner);
        button->addHandler(engine::ControlEvent::TouchUpInside, [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->closeItemInfo(sender, event);
        });
        // Pressing opens the information and releasing on the icon closes it, so it is shown only
        // while the icon is held.
        button->addHandler(engine::ControlEvent::TouchDown, [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->showItemInfo(sender, event);
        });
    }
    button->setAnchorPoint({0, 1});
    button->setPosition(point);
    // The tag tells showItemInfo what to describe: the item id for an item, or one of the fixed
    // tags for honor and other currencies.
    button->setTag(tag);
    parent->addChild(button.get());
    const engine::Size size = button->getContentSize();
    const engine::Point centre{size.width / 2, size.height / 2};
    if (!frame.empty()) ViewHelper::addImageToCenter(button.get(), frame, centre);
    if (!icon.empty()) {
        if (fromArchive) {
            if (engine::Sprite* sprite = ViewHelper::addImageToUsingRandomReader(button.get(), icon, centre))
                sprite->setAnchorPoint({0.5f, 0.5f});
        } else {
            ViewHelper::addImageToCenter(button.get(), icon, centre);
        }
    }
    const std::string countText = TextFormat::format("X%d", {static_cast<long long>(count)});
    // The label starts at the left edge and is kLabelGap narrower than the plate, with its text
    // aligned right. On a plate 80 wide the count therefore ends at 70.
    engine::Ref<engine::Label> label = engine::Label::create(
        countText, plainCount ? ViewHelper::getFontName() : ViewHelper::kFontName, kCountSize,
        {size.width - kLabelGap, 0}, engine::TextHAlignment::Right, engine::TextVAlignment::Center);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 5);
    if (!plainCount) {
        label->setColor(engine::colors::white);
        label->enableStroke(kCountStroke, 2);
    }
    button->addChild(label.get());
    return size.width;
}

float CCBPopupDailyReward::addNumView(engine::Point point, engine::Node* parent, const std::string& icon, int amount) {
    float iconWidth = 0;
    // Without an icon the width stays 0 and the digits start at point.x.
    if (!icon.empty()) {
        if (engine::Ref<engine::Sprite> sprite = ViewHelper::createSpriteWithFile(icon)) {
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition(point.x, point.y - 20);
            parent->addChild(sprite.get());
            iconWidth = sprite->getContentSize().width;
        }
    }
    engine::Ref<engine::LabelAtlas> digits = ViewHelper::getNumLabel(
        GameCommon::getCcbResroucePath("stat", "number_4.png"), std::to_string(amount), 0, kDigitWidth);
    if (!digits) return iconWidth;
    digits->setAnchorPoint({0, 1});
    digits->setScale(kDigitScale);
    digits->setPosition(point.x + iconWidth, point.y - 40);
    parent->addChild(digits.get());
    // The width counts the digits as drawn: an icon 40 wide and digits 90 wide at scale 0.6 give
    // 40 + 54 = 94.
    return iconWidth + kDigitScale * digits->getContentSize().width;
}

float CCBPopupDailyReward::addRewardPart(engine::Point point, engine::Node* parent, int type, int value, int count,
                                         CCBPopupDailyReward* owner, bool plainCount) {
    const ItemDataMgr& items = ItemDataMgr::instance();
    // The meaning of value depends on the type. For an item it is the item id and count is the
    // amount; for the other types value is the amount and count is not used. Passing them the
    // wrong way round would show an id as an amount.
    switch (type) {
        case kPartItem:
            return addItemView(point, parent, items.getItemIconFile(value), items.getBagIconBgFile(value, false), count,
                               true, value, owner, plainCount);
        case kPartCoin:
            return addNumView(point, parent, GameCommon::getCcbResroucePath("stat", "t8.png"), value);
        case kPartGem:
            return addNumView(point, parent, GameCommon::getCcbResroucePath("stat", "t15.png"), value);
        case kPartHonor:
            // Honor is drawn like the default case but gets its own tag, because showItemInfo
            // opens a different view for it.
            return addItemView(point, parent, getCurrencyIconBy(type), {}, value, false, kHonorIconTag, owner,
                               plainCount);
        default:
            return addItemView(point, parent, getCurrencyIconBy(type), {}, value, false, kCurrencyIconTag, owner,
                               plainCount);
    }
}

void CCBPopupDailyReward::addRewardItemView(engine::Point point, engine::Node* parent,
                                            const pb::PbPromotionReward& reward, CCBPopupDailyReward* owner) {
    // The three lists are parallel, one entry per part. Going only as far as the shortest avoids
    // reading past an end: sizes 3, 3 and 2 draw two parts.
    const int parts = std::min({reward.currencytype_size(), reward.currencyvalue_size(), reward.currencynum_size()});
    float x = point.x + kPartGap;
    for (int i = 0; i < parts; ++i) {
        const float width = addRewardPart({x, point.y}, parent, reward.currencytype(i), reward.currencyvalue(i),
                                          reward.currencynum(i), owner, false);
        // Each part reports its own width, so plates and plain numbers of different widths can
        // stand in one row without overlapping.
        x += width + kPartGap;
    }
}

float CCBPopupDailyReward::addRewardPlayerName(engine::Point point, engine::Node* parent,
                                               const pb::PbPromotionReward& reward) {
    // The left margin is taken off on both sides before the split: a parent 620 wide with point.x
    // at 10 gives columns of 200.
    const float w = (parent->getContentSize().width - 2 * point.x) / kNameColumns;
    std::string columns[kNameColumns];
    for (int i = 0; i < reward.rewardnames_size(); ++i) {
        // Names are dealt out across the columns: seven names go 0, 3, 6 to the first, 1, 4 to the
        // second and 2, 5 to the third. Each column is then one label with a line break between
        // names.
        std::string& column = columns[i % kNameColumns];
        if (!column.empty()) column += "\n";
        column += reward.rewardnames(i);
    }
    float firstHeight = 0;
    for (int c = 0; c < kNameColumns; ++c) {
        if (columns[c].empty()) continue;
        engine::Ref<engine::Label> label =
            engine::Label::create(columns[c], ViewHelper::kFontName, kTextSize, {w, 0}, engine::TextHAlignment::Left,
                                  engine::TextVAlignment::Center);
        label->setAnchorPoint({0.5f, 1});
        // The anchor is at the top centre, so x is the middle of the column: with columns of 200
        // and a margin of 10 they stand at 110, 310 and 510.
        label->setPosition(point.x + w / 2 + w * static_cast<float>(c), point.y - 10);
        label->setColor(kCaptionColor);
        label->enableStroke(kCountStroke, 2);
        parent->addChild(label.get());
        // The first column never has fewer names than the others, so its height stands for the
        // block. Without names the result is just the 20 of spacing.
        if (c == 0) firstHeight = label->getContentSize().height;
    }
    return firstHeight + 20;
}

// --- item information -----------------------------------------------------------------------------------------------

void CCBPopupDailyReward::showItemInfo(engine::Object* sender, unsigned) {
    auto* icon = dynamic_cast<engine::Node*>(sender);
    if (!icon) return;
    // The icon lies inside a scrolled container, so its own position says nothing about the
    // screen. Its parent converts it to world coordinates.
    const engine::Point at =
        icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
    const engine::Point centre = GameCommon::getCenter();
    // Places the information beside the icon, towards the other half of the screen: with the
    // centre at 320, an icon at 500 gives 370 and one at 100 gives 330. The height is always the
    // middle of the screen.
    const engine::Point place{at.x > centre.x ? at.x - kInfoLeft : at.x + kInfoRight, centre.y};
    // The former information goes first, so at most one is open. It also goes when nothing can be
    // made for the new icon.
    removeItemInfoView(nullptr);
    engine::Ref<CCBPopupItemInfo> info;
    if (icon->getTag() == kHonorIconTag) {
        info = CCBPopupItemInfo::createView();
        if (!info) return;
        info->initHonorInfo(0, place);
    } else {
        // Here the tag is used as an item id, with a count of 1. If no item comes of it, nothing
        // is opened.
        engine::Ref<Item> item = Item::createItem(icon->getTag(), 1);
        if (!item) return;
        info = CCBPopupItemInfo::createView();
        if (!info) return;
        info->initWithItem(item.get(), place);
    }
    info->setDelegate(this);
    // removeItemInfoView finds the view by this tag, so no pointer to it has to be kept.
    info->setTag(kItemInfoTag);
    addChild(info.get());
}

void CCBPopupDailyReward::closeItemInfo(engine::Object*, unsigned) { removeItemInfoView(nullptr); }

void CCBPopupDailyReward::handleItemInfoViewButton(int, CCBPopupItemInfo*) { removeItemInfoView(nullptr); }

void CCBPopupDailyReward::removeItemInfoView(CCBPopupItemInfo*) {
    if (engine::Node* info = getChildByTag(kItemInfoTag)) info->removeFromParent();
}

// --- the achievement table ----------------------------------------------------------------------------------------

bool CCBPopupDailyReward::onSubTab(const pb::PbAchievementStatus& status) const {
    // With no sub-tab chosen yet the list counts as open.
    const bool taken = currentSubTab_ && currentSubTab_->getTag() == kSubTabTaken;
    // Open and finished achievements both belong to the open sub-tab, so a finished one stays
    // there until its reward is taken.
    return (status.status() == kAchievementTaken) == taken;
}

// Finds the index-th achievement of the current sub-tab by counting down over the matches. With
// the statuses taken, open, finished on the open sub-tab, index 1 gives the finished one. The
// pointer leads into achievements_ and ends with that list, which is why a new list is followed at
// once by reloadTable. Null means no list or an index past the end.
pb::PbAchievementStatus* CCBPopupDailyReward::getAchievementStatus(unsigned index) {
    if (!achievements_) return nullptr;
    for (pb::PbAchievementStatus& status : *achievements_->mutable_achievementstatus()) {
        if (!onSubTab(status)) continue;
        if (index == 0) return &status;
        --index;
    }
    return nullptr;
}

unsigned CCBPopupDailyReward::getAchievementStatusCount() const {
    if (!achievements_) return 0;
    const auto& list = achievements_->achievementstatus();
    // Has to use the same filter as getAchievementStatus, or the table would ask for rows that do
    // not exist or leave some out.
    return static_cast<unsigned>(
        std::count_if(list.begin(), list.end(), [this](const pb::PbAchievementStatus& s) { return onSubTab(s); }));
}

unsigned CCBPopupDailyReward::numberOfCellsInTableView(engine::TableView*) { return getAchievementStatusCount(); }

engine::Size CCBPopupDailyReward::tableCellSizeForIndex(engine::TableView*, unsigned) { return rowSize_; }

engine::Ref<engine::TableViewCell> CCBPopupDailyReward::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    pb::PbAchievementStatus* status = getAchievementStatus(idx);
    // A cell that scrolled out of view is reused: its row is refilled with the new status. A
    // reused cell without a row is emptied and gets a new one below, as a fresh cell does.
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    AchievementCell* row = nullptr;
    if (cell) {
        row = cell->getChildByTag<AchievementCell>(kRowTag);
        if (row && status) {
            row->setStatusData(status, this);
        } else if (!row) {
            cell->removeAllChildren();
        }
    } else {
        cell = engine::TableViewCell::create();
    }
    if (!row && status) {
        engine::Ref<AchievementCell> made = AchievementCell::create(status, this);
        made->setTag(kRowTag);
        cell->addChild(made.get());
        row = made.get();
    }
    // A new or refilled row changes the children, so the popup's priorities are renewed first and
    // the row then sets those of its own reward button.
    updateChildrenTouchPriority();
    if (row) row->updateRewardBtnPriority();
    return cell;
}

void CCBPopupDailyReward::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = cell ? cell->getChildByTag<AchievementCell>(kRowTag) : nullptr;
    // The selected row ignores further touches, so touching it again does not try the claim a
    // second time.
    if (!row || row == selectedRow_.get()) return;
    row->setSelectedStatus(true);
    // A touch is also the attempt to claim. Whether a claim was sent does not matter for the
    // selection, so the result is not used.
    row->getRewardBy();
    if (selectedRow_) selectedRow_->setSelectedStatus(false);
    selectedRow_ = row;
}

void CCBPopupDailyReward::reloadTable() {
    // Cells are reused for other achievements on a reload. A row still remembered as selected
    // would make tableCellTouched ignore the first touch on whatever it shows next.
    selectedRow_ = nullptr;
    table_->reloadData();
}

void CCBPopupDailyReward::tapAction(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    // The current sub-tab only gets its highlight back; the table keeps its rows and its place.
    if (button == currentSubTab_.get()) {
        button->setHighlighted(true);
        return;
    }
    if (currentSubTab_) currentSubTab_->setHighlighted(false);
    button->setHighlighted(true);
    // onSubTab reads this member, so it has to be set before the table reloads.
    currentSubTab_ = button;
    reloadTable();
}

// --- replies ------------------------------------------------------------------------------------------------------

void CCBPopupDailyReward::handleNetworkResult(pb::Result* result) {
    // Nothing below runs for a null or refused result, so the stored data and the view stay as
    // they were.
    if (!result || !reply::accepted(*result, reply::Busy::kHide)) return;
    switch (result->cmd()) {
        case pb::CmdTypePromotionList: {
            pb::PbPromotionData entry;
            if (!reply::parse(*result, entry, kReceiver)) return;
            // Stored before the redraw, because initButtons reads promotion_ without a check.
            promotion_ = std::move(entry);
            initButtons();
            refreshRewardView();
            break;
        }
        case pb::CmdTypeAchievementList:
        // The reply to a claim carries the full list again, together with the reward paid. It
        // therefore replaces the stored list just as the plain list does, and only the toast is
        // extra.
        case pb::CmdTypeAchievementReward: {
            pb::PbAchievementList list;
            if (!reply::parse(*result, list, kReceiver)) return;
            achievements_ = std::move(list);
            reloadTable();
            if (result->cmd() == pb::CmdTypeAchievementReward) showAchievementToast();
            break;
        }
        case pb::CmdTypePromotionDo: {
            if (!promotion_) return;
            pb::ObjData claimed;
            if (!reply::parse(*result, claimed, kReceiver)) return;
            const pb::PbPromotionReward* last = nullptr;
            // The reply names the claimed reward by id. The stored entry is changed in place, so
            // the redraw drops its row without asking for the promotion again.
            for (pb::PbPromotionReward& reward : *promotion_->mutable_rewardlist()) {
                if (reward.rewardid() != claimed.index()) continue;
                reward.set_rewardstatus(kRewardTaken);
                last = &reward;
            }
            refreshRewardView();
            // last points into promotion_, which the redraw only reads, so it is still valid here.
            // If no reward had the id, there is no toast.
            if (last) showPromotionToast(*last);
            break;
        }
        case pb::CmdTypeRefreshUse: {
            pb::PbRefreshRet refresh;
            if (!reply::parse(*result, refresh, kReceiver)) return;
            // The player may have changed the tab since the claim. The content is rebuilt only if
            // one of the two refresh tabs is current, but the toast is shown in any case.
            const int tab = currentTab_ ? currentTab_->getTag() : 0;
            if (tab == kTabOnline)
                refreshOnlineRewardView(REFRESH_ONLINE_REWARD);
            else if (tab == kTabLevelPacks)
                refreshOnlineRewardView(REFRESH_LEVEL_PACK);
            showRefreshToast(refresh);
            break;
        }
        default:
            break;
    }
}

void CCBPopupDailyReward::showAchievementToast() {
    // Needs a stored list; its caller has just set it.
    const pb::PbAchievementList& list = *achievements_;
    std::string toast = text("DAILY_REWARD_12");
    // A part is named only when both its type and its amount are above 0, so a claim that paid
    // just an item shows no currency.
    if (list.rewardcurrency() > 0 && list.rewardvalue() > 0)
        toast += colored(getCurrencyNameBy(list.rewardcurrency()), list.rewardvalue());
    if (list.rewarditem() > 0 && list.rewardquantity() > 0)
        toast += colored(ItemDataMgr::instance().getItemName(list.rewarditem()), list.rewardquantity());
    ViewHelper::showZNToastText(toast);
}

void CCBPopupDailyReward::showPromotionToast(const pb::PbPromotionReward& reward) {
    std::string toast = text("DAILY_REWARD_12");
    const int parts = std::min({reward.currencytype_size(), reward.currencyvalue_size(), reward.currencynum_size()});
    for (int i = 0; i < parts; ++i) {
        // For an item the value is its id and the number its count; for a currency the value is
        // the amount. An item entry with value 1203 and number 2 reads as the name of item 1203
        // and +2.
        if (reward.currencytype(i) == kPartItem)
            toast += colored(ItemDataMgr::instance().getItemName(reward.currencyvalue(i)), reward.currencynum(i));
        else
            toast += colored(getCurrencyNameBy(reward.currencytype(i)), reward.currencyvalue(i));
    }
    ViewHelper::showZNToastText(toast);
}

void CCBPopupDailyReward::showRefreshToast(const pb::PbRefreshRet& refresh) {
    std::string toast = text("DAILY_REWARD_12");
    // The meaning of retvalue depends on the system: for the online reward it is an amount of the
    // currency rettype, for a level pack it is the id of one item. Another system shows only the
    // opening text.
    if (refresh.system() == REFRESH_ONLINE_REWARD) {
        const int sound = GameMusic::instance()->getMusicIDBy(kMusicKind, kOnlineRefreshSound);
        GameSound::instance()->playSound(static_cast<SOUND_ID>(sound));
        toast += colored(getCurrencyNameBy(refresh.rettype()), refresh.retvalue());
    } else if (refresh.system() == REFRESH_LEVEL_PACK) {
        toast += colored(ItemDataMgr::instance().getItemName(refresh.retvalue()), 1);
    }
    ViewHelper::showZNToastText(toast);
}

void CCBPopupDailyReward::onClose(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Removed before the closing animation starts; otherwise the web view would stay up until the
    // destructor runs.
    ZNWebView::instance()->removeWebView();
    doScaleActionOnExit();
}

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class AchievementCell;
class ZNScrollView;

// The town popup in which the player collects standing rewards: a scrolling column of icon tabs on the left (online
// rewards and level packs while the player status reports one to come, then one tab per catalogue entry of the
// server, the achievements among them) and the selected tab's content on the right. Catalogue rewards and the
// online and level rows are CCBRewardCell rows; achievements are AchievementCell rows of a table with two sub-tabs
// (open and taken). The popup owns the last catalogue entry and the last achievement list the server sent.
class CCBPopupDailyReward : public CCBBasePopup,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate,
                            public ItemInfoDelegate {
public:
    static constexpr ScreenFile kScreenFile{"tips", "dailyReward"};
    static constexpr int kTownTag = town::kTagDailyReward;

    // Tab ids; any other tab is the catalogue entry with that id.
    static constexpr int kTabAchievements = -1000;
    static constexpr int kTabOnline = -1001;
    static constexpr int kTabLevelPacks = -1002;
    static constexpr int kOnlineIcon = 29;
    static constexpr int kLevelPackIcon = 32;
    static constexpr float kTabStep = 110;
    static constexpr int kSubTabOpen = 1;
    static constexpr int kSubTabTaken = 2;
    static constexpr int kRowTag = 100;
    static constexpr int kItemInfoTag = 10000;
    // Reward icon tags that are no item: honor opens its own description, other currencies nothing.
    static constexpr int kHonorIconTag = -100;
    static constexpr int kCurrencyIconTag = -10;
    static constexpr float kIconRowHeight = 100;
    static constexpr float kPartGap = 10;
    static constexpr int kLineZ = 100;
    // Achievement statuses.
    static constexpr int kAchievementOpen = 0;
    static constexpr int kAchievementDone = 1;
    static constexpr int kAchievementTaken = 2;
    // Catalogue reward statuses: claimable, and taken.
    static constexpr int kRewardClaimable = 2;
    static constexpr int kRewardTaken = 3;
    // A reward part of type 0 is an item.
    static constexpr int kPartItem = 0;
    static constexpr int kPartCoin = 1;
    static constexpr int kPartGem = 2;
    static constexpr int kPartHonor = 11;

    static engine::Ref<CCBPopupDailyReward> createView() { return ::createView<CCBPopupDailyReward>(); }
    ~CCBPopupDailyReward() override;

    void onLoadCompleted() override;
    void handleNetworkResult(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBPopupDailyReward::handleNetworkResult;

    // --- shared with the reward and achievement rows ---------------------------------------------------------
    static std::string getCurrencyNameBy(int type);
    // The currency's icon file, or empty when it has none.
    static std::string getCurrencyIconBy(int type);
    // An icon button of a reward part at point (its top-left corner); the owner, when given, shows the item
    // information while it is held. plainCount writes the count in the toolkit font without colour or stroke.
    // Returns the part's width.
    static float addItemView(engine::Point point, engine::Node* parent, const std::string& icon,
                             const std::string& frame, int count, bool fromArchive, int tag, CCBPopupDailyReward* owner,
                             bool plainCount = false);
    // An icon with the amount in image digits; returns the part's width.
    static float addNumView(engine::Point point, engine::Node* parent, const std::string& icon, int amount);
    // The reward parts of a catalogue reward in a row from point; stops at the shortest of the parallel lists.
    static void addRewardItemView(engine::Point point, engine::Node* parent, const pb::PbPromotionReward& reward,
                                  CCBPopupDailyReward* owner);
    // One reward part: an item (type 0, value the id) or a currency amount; returns its width.
    static float addRewardPart(engine::Point point, engine::Node* parent, int type, int value, int count,
                               CCBPopupDailyReward* owner, bool plainCount);
    // The names of the reward in three columns; returns the height taken.
    static float addRewardPlayerName(engine::Point point, engine::Node* parent, const pb::PbPromotionReward& reward);

    void showItemInfo(engine::Object* sender, unsigned event);
    void closeItemInfo(engine::Object* sender, unsigned event);
    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;

    // --- the achievement table --------------------------------------------------------------------------------
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    pb::PbAchievementStatus* getAchievementStatus(unsigned index);
    unsigned getAchievementStatusCount() const;

    void swapTip(engine::Object* sender, unsigned event);
    void tapAction(engine::Object* sender, unsigned event);
    void onClose(engine::Object* sender, unsigned event);

    // What the popup shows, for its tests.
    const pb::PbPromotionData* getPromotion() const { return promotion_ ? &*promotion_ : nullptr; }
    const pb::PbAchievementList* getAchievements() const { return achievements_ ? &*achievements_ : nullptr; }
    engine::Button* getCurrentTab() const { return currentTab_.get(); }
    engine::Button* getCurrentSubTab() const { return currentSubTab_.get(); }
    engine::Button* getTab(int id) const;
    AchievementCell* getSelectedRow() const { return selectedRow_.get(); }
    engine::TableView* getTable() const { return table_.get(); }
    ScrollArrowLayer* getTabScroller() const { return tabScroller_.get(); }
    engine::Node* getTabContainer() const { return tabContainer_.get(); }
    // The content container of the reward tabs (inside the scroll layer of rewardLayer), or null.
    engine::Node* getRewardContainer() const { return rewardContainer_.get(); }
    engine::Node* getTableLayer() const { return tableLayer; }
    engine::Node* getRewardLayer() const { return rewardLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initButtons();
    engine::Ref<engine::Button> addButton(int id, int iconNumber);
    void refreshRewardView();
    void refreshOnlineRewardView(int kind);
    void showContent(bool table);
    engine::Ref<engine::Node> newContainer();
    void finishContainer(engine::Node* container, float y);
    void reloadTable();
    void showAchievementToast();
    void showPromotionToast(const pb::PbPromotionReward& reward);
    void showRefreshToast(const pb::PbRefreshRet& refresh);
    // Whether the achievement is listed by the current sub-tab: the open ones on the first, the taken on the second.
    bool onSubTab(const pb::PbAchievementStatus& status) const;

    engine::Layer* buttonLayer = nullptr;
    engine::Sprite* lineSpr = nullptr;
    engine::Layer* tableLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Node* rewardLayer = nullptr;
    engine::Layer* rewardBgLayer = nullptr;
    engine::Node* tapButtonNode = nullptr;

    std::optional<pb::PbPromotionData> promotion_;
    std::optional<pb::PbAchievementList> achievements_;
    engine::Weak<engine::Button> currentTab_;
    engine::Weak<engine::Button> currentSubTab_;
    engine::Weak<AchievementCell> selectedRow_;
    engine::Ref<ScrollArrowLayer> tabScroller_;
    engine::Weak<engine::Node> tabContainer_;
    engine::Weak<engine::Node> rewardContainer_;
    bool firstLayout_ = true;
    engine::Size rowSize_;
    engine::Ref<engine::TableView> table_;
};

using CCBPopupDailyRewardLoader = CCBLoader<CCBPopupDailyReward>;

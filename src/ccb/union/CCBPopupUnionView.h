#pragma once

#include <optional>
#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/union/ContributeViewDelegate.h"
#include "ccb/union/MultipleChoiceViewDalegate.h"
#include "core/Ref.h"
#include "player/union/UnionData.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBMemberCell;
class CCBVillage;
class ServerPlayerInfo;

// The window of one union: its title, leader, member count, rank, experience, its funds (to its own members), its
// description, a table of three tabs (members, contribution log, join requests) and the action buttons that the
// viewer's role allows. It serves a member looking at the own union, an officer managing it and a player without a
// union who may apply. The HUD opens it and hands it the union replies.
class CCBPopupUnionView : public CCBBasePopup,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate,
                          public ConfirmViewDelegate,
                          public MultipleChoiceViewDalegate,
                          public ContributeViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionView"};
    static constexpr const char* kName = "CCBPopupUnionView";

    enum Tab : int { TAB_MEMBERS = 1, TAB_LOG = 2, TAB_REQUESTS = 3 };
    // What an action button does; its tag.
    enum UnionAction : int {
        ACTION_HAND_OVER = 1,
        ACTION_DISSOLVE = 2,
        ACTION_INVITE = 3,
        ACTION_LEAVE = 5,
        ACTION_APPLY = 6,
        ACTION_CANCEL_APPLY = 7,
    };
    // The tags of the confirm dialogs.
    enum ConfirmTag : int { CONFIRM_HAND_OVER = 1, CONFIRM_DISSOLVE = 2, CONFIRM_INVITE = 3, CONFIRM_LEAVE = 5 };
    static constexpr int kCellTag = 111;
    static constexpr float kCellHeight = 60;
    static constexpr float kUnionListShift = 80;
    static constexpr int kCurrencyCoin = 1;
    static constexpr int kCurrencyGem = 98;
    static constexpr int kContributeCoin = 1;
    static constexpr int kContributeGem = 2;
    static constexpr int kWarehouse = 2;
    static constexpr int kMaxCoinSystem = 2;
    static constexpr int kMaxGemSystem = 3;
    static constexpr int kFriend = 2;
    static constexpr int kCodeAlreadyApplied = 6057;

    static engine::Ref<CCBPopupUnionView> createView() { return ::createView<CCBPopupUnionView>(); }
    ~CCBPopupUnionView() override;
    void onLoadCompleted() override;

    UnionData* getCurUnion() const { return curUnion_.get(); }
    void setCurUnion(UnionData* unionData) { curUnion_ = unionData; }
    ServerPlayerInfo* getSelectedMember() const { return selectedMember_.get(); }
    void setSelectedMember(ServerPlayerInfo* member) { selectedMember_ = member; }
    void setOwner(CCBVillage* owner) { owner_ = owner; }

    void handleNetworkData(pb::Result* result);
    void refreshView();
    void changeUnionDesc(std::string text);
    void contributeTouched(int coin, int gem) override;
    // Whether the amount of the currency (1 coins, 2 gems) may go to the union's funds; a refusal is toasted.
    bool canContribute(int amount, int currencyType);
    void handleMultipleChoiceViewButton(int choice, std::string text) override;
    void confirmTouched(int result, CCBPopupConfirmView* view) override;
    void initConfirmView(const char* message, int tag, const char* title);
    void close();

    // --- the table ------------------------------------------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // --- handlers -------------------------------------------------------------------------------------------
    void onBackPressed(engine::Button* sender, unsigned event);
    void tapAction(engine::Button* sender, unsigned event);
    void contribute(engine::Button* sender, unsigned event);
    void action(engine::Button* sender, unsigned event);
    void openUnionList(engine::Button* sender, unsigned event);
    void changeText(engine::Button* sender, unsigned event);
    void refreshTitleLabel(engine::Button* tab);

    // What the window shows, for its tests.
    engine::TableView* getTable() const { return table_.get(); }
    engine::Button* getSelectedTab() const { return selectedTab_; }
    engine::Button* getTab(int tag) const;
    engine::Button* getActionButton(int number) const;
    engine::Label* getLabel(const std::string& name) const;
    engine::Button* getContributeButton() const { return contributeButton; }
    engine::Button* getChangeTextButton() const { return changeTextButton; }
    engine::Button* getOpenUnionListButton() const { return openUnionListButton; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    bool isOwnUnion() const;
    bool isOfficer() const;
    void fillInfoLines();
    void fillFunds();
    void fillNumber();
    void fillActionButtons();
    void fillTabs();
    void reload();
    void fillMemberRow(CCBMemberCell* cell, unsigned row);
    void fillRequestRow(CCBMemberCell* cell, unsigned row);
    void setRowButton(engine::Button* button, const char* titleKey, unsigned row,
                      void (CCBPopupUnionView::*handler)(int row));
    void approveReq(int row);
    void refuseReq(int row);
    void addFriend(int row);
    void addMultipleChoiceView(int row);
    void initMultipleChoiceView();
    void askFriend(ServerPlayerInfo* member);
    ServerPlayerInfo* memberAt(int row) const;
    ServerPlayerInfo* requestAt(int row) const;
    void onFriendStatus(const pb::Result& result);
    void onOfficerChange(int command, const pb::Result& result);
    void onLeft();
    void onDissolved();
    void onContributionLog(const pb::Result& result);
    void onFundsRaised(const pb::Result& result);
    void onInviteGems(const pb::Result& result);
    void onApplied(const pb::Result& result, bool applied);

    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Button* button3 = nullptr;
    engine::Button* changeTextButton = nullptr;
    engine::Label* coin = nullptr;
    engine::Button* contributeButton = nullptr;
    engine::Label* gift = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Label* leaderName = nullptr;
    engine::Label* number = nullptr;
    engine::Button* openUnionListButton = nullptr;
    engine::Label* rank = nullptr;
    engine::Layer* tableLayer = nullptr;
    engine::Label* totalExp = nullptr;
    engine::Label* weekExp = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* textView = nullptr;

    engine::Ref<engine::TableView> table_;
    engine::Ref<UnionData> curUnion_;
    engine::Button* selectedTab_ = nullptr;
    engine::Ref<ServerPlayerInfo> selectedMember_;
    // The member a friend request was last sent for, from a row or the menu: a refusal undoes that one.
    engine::Ref<ServerPlayerInfo> friendTarget_;
    CCBVillage* owner_ = nullptr;
    std::optional<std::string> pendingDescription_;
    // Where the screen file puts the union list button, which moves aside when the description button is hidden.
    engine::Point unionListHome_;
};

using CCBPopupUnionViewLoader = CCBLoader<CCBPopupUnionView>;

#pragma once

#include <array>
#include <vector>

#include "ccb/friend/CCBTableFriendBut.h"
#include "core/Ref.h"
#include "player/chat/FriendData.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbFriendList;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

// The town's friends window: five tabs, each one of the server's lists of other players (friends, requests, recent
// contacts, players to meet, the blacklist), the list of the tab's players and eight actions on the chosen one
// (private chat, give life, compare, information, add and remove a friend, put on and take off the blacklist), each
// enabled by the player's relation; a ninth button adds a friend by name.
//
// A relation change shows at once; a refusal (1051) is toasted and the tab asked for again, so that the list shows
// what the server keeps. The relations of a list that comes win over the ones the window changed.
class CCBPopupFriend : public CCBBasePopup, public CCBTableFriendButListener {
public:
    static constexpr ScreenFile kScreenFile{"friend", "friendView"};
    static constexpr int kTownTag = town::kTagFriend;
    static constexpr int kTabs = 5;
    static constexpr int kActions = 8;
    static constexpr int kNoListYet = -99;
    // What the action buttons do: chat on the first, comparison on the third.
    enum ActionButton {
        kChat = 1,
        kLife = 2,
        kCompare = 3,
        kInfo = 4,
        kAddFriend = 5,
        kDelFriend = 6,
        kAddBlack = 7,
        kDelBlack = 8
    };
    enum RefreshStatus { kRefreshAddFriend = 0, kRefreshDelFriend = 1, kRefreshAddBlack = 2, kRefreshDelBlack = 3 };

    static engine::Ref<CCBPopupFriend> createView() { return ::createView<CCBPopupFriend>(); }

    static int getListStatusByTabIndex(int tab);
    static int getTabIndexByListStatus(int list);
    static bool isButtonEnabled(int button, int relation);

    void onLoadCompleted() override;
    void refreshByPBFriendList(const pb::PbFriendList& list);
    void refreshCurrentTab();
    void showCompareView();
    void refreshFriendStatu(int status);
    void cellSelected(CCBCellFriendButData* data) override;
    // The answer to a relation change: a refusal is toasted and the tab asked for again.
    void handleFriendStatusReply(const pb::Result& result);

    void onBackPressed(engine::Object* sender, unsigned event);
    void onChatPressed(engine::Object* sender, unsigned event);
    void onComparePressed(engine::Object* sender, unsigned event);
    void onInfoPressed(engine::Object* sender, unsigned event);
    void onLifePressed(engine::Object* sender, unsigned event);
    void onAddFriendPressed(engine::Object* sender, unsigned event);
    void onDelFriendPressed(engine::Object* sender, unsigned event);
    void onAddBlackPressed(engine::Object* sender, unsigned event);
    void onDelBlackPressed(engine::Object* sender, unsigned event);
    void onAddFriend(engine::Object* sender, unsigned event);
    void onTab(engine::Object* sender, unsigned event);

    CCBTableFriendBut* getTable() const { return table_; }
    FriendData* getCurFriendData() const { return current_.get(); }
    CCBCellFriendBut* getCurFriendBut() const { return currentButton_.get(); }
    int getCurrentTab() const { return tab_; }
    int getLastListStatus() const { return lastList_; }
    int getSelectedPlayerId() const { return playerId_; }
    int getSelectedRow() const { return selectedRow_; }
    const std::vector<engine::Ref<FriendData>>& getRecords() const { return records_; }
    engine::Button* getActionButton(int n) const;
    engine::Button* getTabButton(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }
    engine::Layer* getButtonLayer() const { return buttonLayer; }
    engine::Layer* getFriendLayer() const { return friendLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void resetAllActionButton();
    void setActionButtonGray(int index);
    void refreshActionButtonByFriendData(const FriendData& record);
    void resetAllTabButton();
    void setSelectTab(int tab);
    void refreshViewByIndex();
    void removeFromList();
    void clearSelection();
    void changeRelation(int relation, int leavesList);
    void requestList(int list, bool busy);

    CCBTableFriendBut* table_ = nullptr;  // a child of the list layer
    engine::Ref<CCBCellFriendBut> currentButton_;
    int tab_ = 0;
    int playerId_ = 0;
    int lastList_ = kNoListYet;
    std::vector<engine::Ref<FriendData>> records_;
    engine::Ref<FriendData> current_;
    int selectedRow_ = 0;
    int changesPending_ = 0;

    std::array<engine::Button*, kActions> actions_{};
    std::array<engine::Button*, kTabs> tabs_{};
    engine::Button* inputAddFriend = nullptr;
    engine::Layer* friendLayer = nullptr;
    engine::Layer* friendScroll = nullptr;
    engine::Layer* buttonLayer = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupFriendLoader = CCBLoader<CCBPopupFriend>;

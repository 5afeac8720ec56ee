#pragma once

#include <array>
#include <string>

#include "core/Ref.h"
#include "player/chat/ChatMgr.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/screen/RepeatedView.h"
#include "widget/ScrollView.h"

namespace engine {
class Button;
class EditBox;
class Label;
class Layer;
class Sprite;
}  // namespace engine

class CCBChatMsg;

namespace com::zelno::veltrane::kr5::protocol {
class PbChatMessageList;
class PbPlayerLocList;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

// The town's chat window: the world, city, union, private and system tabs, each a list of bubbles with the newest
// at the bottom, an input row with its channel's icon and a panel of 56 faces. The channels' lines live in the chat
// manager; the window keeps the private conversation and the system pages it asked for (1064, older pages as the
// list is scrolled to its top end). A line is sent with 1006 and shown at once: the server never echoes it.
//
// World and city lines wait 15 s between sends and may not repeat the last line, but only while the player stays
// on one channel: alternating channels escapes both checks, and the length limit counts bytes. Both are the rules
// as the server expects them.
class CCBPopupChatMain : public CCBBasePopup, public engine::ScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"chat", "chatMainView"};
    static constexpr int kTownTag = town::kTagChat;
    static constexpr int kTabs = 5;
    static constexpr int kFaces = 56;
    static constexpr int kPrivateTab = 3;
    static constexpr int kSystemTab = 4;
    static constexpr float kListWidth = 890;
    static constexpr float kPrivateListWidth = 676;
    static constexpr float kCoolDownSeconds = 15;
    static constexpr std::size_t kMaxBytes = 100;
    static constexpr int kMaxCharacters = 100;
    static constexpr float kRowGap = 34;
    static constexpr float kPartnerHeight = 62;
    static constexpr float kPartnerListWidth = 240;
    // Rows further than this many view heights above or below a message list's view are hidden (they would be
    // clipped anyway), so that a long history draws only the rows it shows; every move of the list, a drag, a fling,
    // a bounce or a jump, shows the rows it brings in before they are drawn.
    static constexpr float kShownRowReach = 0;

    static engine::Ref<CCBPopupChatMain> createView() { return ::createView<CCBPopupChatMain>(); }
    ~CCBPopupChatMain() override;

    void onLoadCompleted() override;
    void update(float dt) override;

    void setSelectedIndex(int tab);
    int getSelectedIndex() const { return tab_; }
    void refreshChatMsgLayer();
    // The town sync's new lines: the marks of the tabs not shown, and the private lines of the open conversation.
    void showNewChatIcon(const pb::PbPlayerLocList& list);
    void handelFriendChat(const pb::PbPlayerLocList& list);
    // A partner's conversation (1053), oldest first in the reply; null changes nothing.
    void refreshFriendChat(const pb::PbChatMessageList* list);
    // A page of system messages (1064); an empty page ends the paging.
    void refreshSysMessage(const pb::PbChatMessageList& list);
    // A refused page: the same page is asked again once the player scrolls the list or presses a tab.
    void sysMessageRefused();

    // Why a line may not be sent on the current channel; empty when it may.
    std::string canSendMessage(const std::string& text) const;

    void onTabPressed(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);
    void onChannelPressed(engine::Object* sender, unsigned event);
    void onFaceButtonPressed(engine::Object* sender, unsigned event);
    void onFacePressed(engine::Object* sender, unsigned event);
    void onSendPressed(engine::Object* sender, unsigned event);

    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::EditBox* getEditBox() const { return editBox_; }
    engine::ScrollView* getScrollView(int tab) const { return scrollLayers_[static_cast<std::size_t>(tab)]; }
    engine::ScrollView* getPartnerScrollView() const { return friendScollView; }
    engine::Button* getTabButton(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }
    engine::Button* getFaceButton(int n) const { return faces_[static_cast<std::size_t>(n - 1)]; }
    engine::Sprite* getNewChatIcon(int tab) const { return newChatIcons_[static_cast<std::size_t>(tab)]; }
    engine::Layer* getFaceLayer() const { return faceLayer; }
    engine::Layer* getInputLayer() const { return inputLayer; }
    float getContentHeight() const { return contentHeight_; }
    const ChatMgr::List& getPrivateChat() const { return privateChat_; }
    const ChatMgr::List& getSystemChat() const { return systemChat_; }
    bool isLoadingSysMessage() const { return sysLoading_; }
    int getSysPage() const { return sysPage_; }
    bool hasMoreSysPages() const { return sysMore_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    float tabWidth(int tab) const { return tab == kPrivateTab ? kPrivateListWidth : kListWidth; }
    const ChatMgr::List& getList(int tab) const;
    void setChannelIcon();
    // The bubbles of one redraw are made from one reading of their screen file.
    void addChatMsgView(const ChatData* data, engine::Node* container, RepeatedView<CCBChatMsg>& bubbles);
    void showRowsNearView(engine::ScrollView* list) const;
    void initFriendList();
    void refreshData(const std::string& text);
    void sendMessage(const std::string& text);
    bool checkNeedLoadSysMessage() const;
    void loadSysMessage();

    int tab_ = -1;
    ChatMgr::List privateChat_;
    ChatMgr::List systemChat_;
    float contentHeight_ = 0;
    bool sysLoading_ = false;
    int sysPage_ = -1;
    bool sysMore_ = true;
    bool sysHeld_ = false;  // a refused page waits for the player's next scroll or tab press
    float worldCoolDown_ = 0;
    float cityCoolDown_ = 0;
    int lastChannel_ = 0;
    std::string lastWorldText_;
    std::string lastCityText_;
    engine::EditBox* editBox_ = nullptr;  // a child of the input row

    std::array<engine::Layer*, kTabs> chatLayers_{};
    std::array<engine::ScrollView*, kTabs> scrollLayers_{};
    std::array<engine::Button*, kTabs> tabs_{};
    std::array<engine::Sprite*, kTabs> newChatIcons_{};
    std::array<engine::Button*, kFaces> faces_{};
    engine::Layer* privateChatLayer = nullptr;
    engine::ScrollView* friendScollView = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Sprite* faceIcon = nullptr;
    engine::Sprite* channelIcon = nullptr;
    engine::Layer* inputLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Layer* faceLayer = nullptr;
};

using CCBPopupChatMainLoader = CCBLoader<CCBPopupChatMain>;

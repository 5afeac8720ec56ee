#pragma once

#include <string>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class ClippingNode;
class Label;
class Node;
class Sprite;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBMissionDialogInputView;
class CCBVillage;
class DialogInfo;
class MissionData;
class MissionDialogCell;
class VillageNpc;
class VillagePlayer;
class ZNTextView;

// The popup an NPC opens when the player reaches it: portrait, name and idle line, up to three rows of what the NPC
// offers (its missions; for service NPCs the shop, arena, union building or mailbox), and the mission conversation
// that ends in the mission panel with rewards, requirements and the accept, hand-in or close button. It sends the
// mission, union building and mailbox requests and hears their replies through the town HUD, which opened it and
// closes it. A promotion-code NPC gets the code input panel inside.
class CCBMissionDialog : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "missionDialog"};

    enum State : int { kNormal = 1, kMissionSelected = 2, kFirstChat = 3, kPromotionCode = 4, kMailBox = 5 };
    // The NPC kinds the dialog does something for, beyond those the town model names.
    enum NpcKind : int { kNpcPromotionCode = 14, kNpcMailBox = 16 };
    enum UNION_BUILDING : int {
        kBuildingHall = 1,
        kBuildingWarehouse = 2,
        kBuildingQuartermaster = 3,
        kBuildingWorshipTower = 4,
        kBuildingFortress = 5,
        kBuildingTrainingHouse = 6,
        kBuildingCheckIn = 7,
        kBuildingBeastHouse = 8,
    };
    // Tags of the reward views on the dialog.
    enum RewardTag : int {
        kTagRewardTitle = 100000,
        kTagRewardItem = 100001,
        kTagRewardCoins = 100002,
        kTagRewardTeamExp = 100003
    };
    // Tags of the two confirmations.
    enum ConfirmTag : int { kConfirmUpgrade = 1, kConfirmClearCd = 2 };
    static constexpr int kFirstChatNpc = 1021;
    static constexpr int kFirstChatDialog = 10001;
    static constexpr int kFirstMission = 1;
    static constexpr std::size_t kMaxRows = 3;
    static constexpr std::size_t kMaxMails = 5;
    static constexpr float kFirstRowX = 300, kFirstRowY = 310, kRowGap = 16;
    static constexpr float kSelectedRowY = 330;
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kRequirementRise = 30;

    // A row of what the dialog offers: the handler run when its view is tapped, its text and its tag (a mission
    // index, a mail index or -1).
    using RowHandler = void (CCBMissionDialog::*)(MissionDialogCell*);
    struct MissionTableCell {
        RowHandler handler = nullptr;
        std::string text;
        int tag = -1;
    };

    static engine::Ref<CCBMissionDialog> createView() { return ::createView<CCBMissionDialog>(); }
    CCBMissionDialog();
    ~CCBMissionDialog() override;

    void onLoadCompleted() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Fills the dialog for the NPC the player reached.
    void initWith(CCBVillage* village, VillageNpc* npc);
    // Replies 1036, 1037, 1145, 1158, 1160, 1539 and 1540; others are ignored.
    void handleNetworkData(pb::Result* result);
    void close();
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    int getState() const { return state_; }
    bool isPlainChat() const { return plainChat_; }
    bool isWaitingForTap() const { return waitingForTap_; }
    VillageNpc* getNpc() const { return npc_.get(); }
    const std::vector<MissionTableCell>& getRows() const { return rows_; }
    const std::vector<engine::Ref<MissionDialogCell>>& getRowViews() const { return rowViews_; }
    const MissionData* getSelectedMission() const { return selected_.get(); }
    const std::vector<pb::PbSystemMailBox>& getMails() const { return mails_; }
    std::size_t getDialogIndex() const { return dialogIndex_; }
    std::size_t getDialogCount() const { return dialogs_.size(); }
    CCBMissionDialogInputView* getInputView() const { return inputView_.get(); }
    engine::Button* getAcceptButton() const { return bt_accept; }

    // The row handlers, also reached from tests through the row views.
    void actionSpecial(MissionDialogCell* cell);
    void receiveMailBox(MissionDialogCell* cell);
    void actionUpgradeBuilding(MissionDialogCell* cell);
    void actionClearCDTime(MissionDialogCell* cell);
    void missionDetail(MissionDialogCell* cell);
    void nextDialog();

    std::string getUpgradeBuildingDec(int type) const;
    std::string getClearCDTime(int type) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onClose(engine::Button* sender, unsigned event);
    void action(engine::Button* sender, unsigned event);

    void chooseState();
    void initDefaultTable();
    void initUnionBuildingTabel();
    void refreshMissionList();
    engine::Ref<MissionDialogCell> makeRowView(const MissionTableCell& row, const engine::Point& at);
    void initBgWithPlainChat();
    void initNpcSide();
    void initPlayerSide();
    void initClipping();
    void startConversation(std::vector<engine::Ref<DialogInfo>> dialogs);
    void refresh();
    void doSelectedAni(MissionDialogCell* cell);
    void showMissionPanel();
    void initRewardView();
    engine::Node* addRewardFrame(int tag, float& x);
    void initMissionReqView();
    void addButton();
    void upgradeBuilding();
    void addRewardItemView(int itemId);
    void showNextMissionDialog(int missionId);
    void removeRewardViews();
    void rebuildRows();
    void showEmptyMailBox();
    int npcValue() const;
    int guideStep() const;

    void onMissionAccepted(const pb::Result& result);
    void onMissionHandedIn();
    void onPromotionCode(const pb::Result& result);
    void onBuildingUpgraded(const pb::Result& result);
    void onBuildingCdCleared();
    void onMailBox(const pb::Result& result);
    void onMailTaken();

    engine::Button* bt_close = nullptr;
    engine::Button* bt_accept = nullptr;
    engine::Label* label_dialog_title = nullptr;
    engine::Label* LB_CONDITION = nullptr;
    engine::Label* label_condition = nullptr;
    engine::Node* node_condition = nullptr;
    engine::Sprite* tex_bg1 = nullptr;
    engine::Sprite* tex_bg2 = nullptr;
    engine::Label* npc_text_view = nullptr;
    engine::Label* player_text_view = nullptr;
    engine::Sprite* npcImage = nullptr;
    engine::Sprite* playerImage = nullptr;
    engine::Node* node_input_bar = nullptr;
    engine::Node* clickTips = nullptr;

    CCBVillage* village_ = nullptr;
    engine::Ref<VillageNpc> npc_;
    engine::Ref<VillagePlayer> leader_;
    int npcType_ = 0;
    int state_ = kNormal;
    std::vector<MissionTableCell> rows_;
    std::vector<engine::Ref<MissionDialogCell>> rowViews_;
    std::vector<engine::Ref<DialogInfo>> dialogs_;
    std::size_t dialogIndex_ = 0;
    engine::Ref<MissionData> selected_;
    bool waitingForTap_ = false;
    bool plainChat_ = false;
    bool guideRunning_ = false;
    std::vector<pb::PbSystemMailBox> mails_;
    int takingMail_ = -1;
    float npcTextY_ = 0;
    engine::Ref<ZNTextView> conditionText_;
    engine::Ref<engine::ClippingNode> clipper_;
    engine::Ref<CCBMissionDialogInputView> inputView_;
};

using CCBMissionDialogLoader = CCBLoader<CCBMissionDialog>;

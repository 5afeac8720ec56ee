#include <gtest/gtest.h>

#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionDialogInputView.h"
#include "ccb/village/MissionDialogCell.h"
#include "input/Touch.h"
#include "player/mission/MissionData.h"
#include "player/union/UnionCityData.h"
#include "player/union/UnionMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "town/MissionTownFixture.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

using towntest::MissionTown;

class TownMissionDialog : public ::testing::Test {
protected:
    ~TownMissionDialog() override {
        ViewHelper::stopLoading();
        if (dialog) dialog->removeFromParent();
    }
    // The dialog of the NPC, opened without a HUD on a parent layer.
    CCBMissionDialog* open(int npcId) {
        npc = sample.npc(npcId);
        dialog = CCBMissionDialog::createView();
        EXPECT_TRUE(dialog);
        if (!dialog) return nullptr;
        parent->addChild(dialog.get());
        dialog->initWith(nullptr, npc.get());
        return dialog.get();
    }
    bool isOpen() const { return dialog && dialog->getParent() != nullptr; }
    void reply(int cmd, int code, const std::string& payload = {}) {
        pb::Result result;
        result.set_cmd(cmd);
        result.set_code(code);
        result.set_msg("refused");
        if (!payload.empty()) result.set_obj(payload);
        dialog->handleNetworkData(&result);
    }
    static std::string accepted(int id) {
        pb::PbMissionInfo info;
        info.set_opmissionid(id);
        return protocol::serializePartial(info);
    }
    engine::Label* npcLine() const { return dynamic_cast<engine::Label*>(findNamed(dialog.get(), "npc_text_view")); }
    static engine::Node* findNamed(engine::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (node->getName() == name) return node;
        for (const auto& child : node->getChildren())
            if (engine::Node* found = findNamed(child.get(), name)) return found;
        return nullptr;
    }

    MissionTown sample;
    engine::Scene* parent = sample.stage.scene.get();
    engine::Ref<VillageNpc> npc;
    engine::Ref<CCBMissionDialog> dialog;
};

// The giver lists what it offers: the first mission, and the third greyed (level 30) which only toasts. Choosing
// the first runs its two lines and ends in the panel: coins, team experience and the item as rewards, the
// requirements, and the accept button, which sends with the busy indicator up.
TEST_F(TownMissionDialog, ChosenMissionTalksThroughItsLinesIntoTheAcceptPanel) {
    sample.setStatuses({{1, 0}, {3, 0}});
    ASSERT_TRUE(open(502));
    EXPECT_EQ(dialog->getState(), CCBMissionDialog::kNormal);
    EXPECT_FALSE(dialog->isPlainChat());
    ASSERT_EQ(dialog->getRowViews().size(), 2u);
    const auto tags =
        std::vector<int>{dialog->getRowViews()[0]->getButtonTag(), dialog->getRowViews()[1]->getButtonTag()};
    EXPECT_NE(std::find(tags.begin(), tags.end(), 1), tags.end());
    EXPECT_NE(std::find(tags.begin(), tags.end(), 3), tags.end());

    MissionDialogCell* high = dialog->getRowViews()[tags[0] == 3 ? 0 : 1].get();
    MissionDialogCell* first = dialog->getRowViews()[tags[0] == 1 ? 0 : 1].get();
    EXPECT_NE(high->getTextView()->getText().find("0xb8b8b8"), std::string::npos);
    dialog->missionDetail(high);
    EXPECT_EQ(dialog->getState(), CCBMissionDialog::kNormal);
    EXPECT_EQ(dialog->getSelectedMission(), nullptr);

    dialog->missionDetail(first);
    EXPECT_EQ(dialog->getState(), CCBMissionDialog::kMissionSelected);
    ASSERT_NE(dialog->getSelectedMission(), nullptr);
    EXPECT_EQ(dialog->getSelectedMission()->id, 1);
    EXPECT_EQ(dialog->getDialogCount(), 2u);
    EXPECT_FALSE(high->isVisible());
    ui_testing::runFrames(15);  // the chosen row's move, then the first line
    EXPECT_TRUE(dialog->isWaitingForTap());
    ASSERT_NE(npcLine(), nullptr);
    EXPECT_EQ(npcLine()->getString(), "npc line 1101");
    dialog->nextDialog();
    EXPECT_EQ(npcLine()->getString(), "npc line 1102");
    EXPECT_FALSE(dialog->getAcceptButton()->isVisible());
    dialog->nextDialog();
    EXPECT_FALSE(dialog->isWaitingForTap());
    EXPECT_TRUE(dialog->getAcceptButton()->isVisible());
    EXPECT_EQ(dialog->getAcceptButton()->getTitleForState(engine::ControlState::Normal), "Accept");
    for (int tag : {CCBMissionDialog::kTagRewardTitle, CCBMissionDialog::kTagRewardItem,
                    CCBMissionDialog::kTagRewardCoins, CCBMissionDialog::kTagRewardTeamExp})
        EXPECT_NE(dialog->getChildByTag(tag), nullptr) << tag;
    EXPECT_TRUE(findNamed(dialog.get(), "node_condition")->isVisible());

    EXPECT_FALSE(ViewHelper::isLoading());
    dialog->getAcceptButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(ViewHelper::isLoading());
}

// A mission in progress shows requirements without rewards and closes on its button; one ready to hand in shows
// rewards without requirements and offers the hand-in.
TEST_F(TownMissionDialog, PanelFollowsTheMissionStatus) {
    const struct {
        int status;
        bool rewards, requirements;
        const char* button;
    } cases[] = {{1, false, true, "OK"}, {2, true, false, "Hand in"}};
    for (const auto& c : cases) {
        sample.setStatuses({{2, c.status}});
        ASSERT_TRUE(open(502));
        ASSERT_EQ(dialog->getRowViews().size(), 1u);
        dialog->missionDetail(dialog->getRowViews()[0].get());
        ui_testing::runFrames(15);
        while (dialog->isWaitingForTap()) dialog->nextDialog();
        EXPECT_EQ(dialog->getChildByTag(CCBMissionDialog::kTagRewardCoins) != nullptr, c.rewards) << c.status;
        EXPECT_EQ(findNamed(dialog.get(), "node_condition")->isVisible(), c.requirements) << c.status;
        EXPECT_EQ(dialog->getAcceptButton()->getTitleForState(engine::ControlState::Normal), c.button);
        dialog->getAcceptButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
        EXPECT_EQ(isOpen(), c.status == 2) << c.status;
        EXPECT_EQ(ViewHelper::isLoading(), c.status == 2) << c.status;
        ViewHelper::stopLoading();
        dialog->removeFromParent();
    }
}

// Accepting the first mission, or one that is no dialog mission, closes; a dialog mission goes on with its own
// lines at once.
TEST_F(TownMissionDialog, AcceptedDialogMissionGoesStraightIntoItsConversation) {
    sample.setStatuses({{1, 0}});
    ASSERT_TRUE(open(502));
    reply(pb::CmdTypeReceiveMission, pb::CODE_SUCCESS, accepted(1));
    EXPECT_FALSE(isOpen());

    sample.setStatuses({{2, 2}});
    ASSERT_TRUE(open(502));
    reply(pb::CmdTypeReceiveMission, pb::CODE_SUCCESS, accepted(2));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(dialog->getState(), CCBMissionDialog::kMissionSelected);
    ASSERT_NE(dialog->getSelectedMission(), nullptr);
    EXPECT_EQ(dialog->getSelectedMission()->id, 2);
    ui_testing::runFrames(15);
    EXPECT_EQ(npcLine()->getString(), "npc line 1221");
}

// Every reply the dialog waits for ends the busy indicator, refused ones included; a refusal leaves it as it was.
TEST_F(TownMissionDialog, EveryReplyEndsTheBusyIndicator) {
    sample.setStatuses({});
    ASSERT_TRUE(open(501));
    for (int cmd : {pb::CmdTypePromoteCodeCheck, pb::CmdTypeUnionBuildingUpgrade, pb::CmdTypeUnionBuildingClearCD,
                    pb::CmdTypePlayerMailBoxShow, pb::CmdTypePlayerMailBoxGet}) {
        ViewHelper::startLoading();
        reply(cmd, 9997);
        EXPECT_FALSE(ViewHelper::isLoading()) << cmd;
        EXPECT_TRUE(isOpen()) << cmd;
    }
    ViewHelper::startLoading();
    reply(pb::CmdTypeCompleteMission, pb::CODE_SUCCESS);
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_FALSE(isOpen());
}

// The mailbox asks for its mails on opening; it shows three rows of five, one row fewer for a mail of an unknown
// item, and taking the mails one by one ends in the empty-mailbox line.
TEST_F(TownMissionDialog, MailboxShowsThreeRowsAndEmptiesMailByMail) {
    sample.setStatuses({});
    ASSERT_TRUE(open(506));
    EXPECT_EQ(dialog->getState(), CCBMissionDialog::kMailBox);
    EXPECT_TRUE(ViewHelper::isLoading());
    pb::PbSystemMailBoxList box;
    for (int i = 1; i <= 5; ++i) {
        pb::PbSystemMailBox* mail = box.add_mailbox();
        mail->set_logid(i);
        mail->set_itemid(i == 2 ? 424242 : 7001);
        mail->set_itemnum(i);
        mail->set_currencytype(0);
        mail->set_currencyvalue(0);
        mail->set_name("m");
        mail->set_desctext("d");
        mail->set_icontype(0);
    }
    reply(pb::CmdTypePlayerMailBoxShow, pb::CODE_SUCCESS, protocol::serializePartial(box));
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(dialog->getRows().size(), 4u);
    ASSERT_EQ(dialog->getRowViews().size(), 3u);
    EXPECT_NE(dialog->getRowViews()[0]->getTextView()->getText().find("X1"), std::string::npos);

    // The unknown item's mail can be taken by no row, so it stays.
    for (int taken = 0; taken < 4; ++taken) {
        ASSERT_FALSE(dialog->getRowViews().empty());
        dialog->receiveMailBox(dialog->getRowViews()[0].get());
        EXPECT_TRUE(ViewHelper::isLoading());
        reply(pb::CmdTypePlayerMailBoxGet, pb::CODE_SUCCESS);
    }
    EXPECT_EQ(dialog->getMails().size(), 1u);
    EXPECT_TRUE(dialog->getRowViews().empty());

    box.clear_mailbox();
    reply(pb::CmdTypePlayerMailBoxShow, pb::CODE_SUCCESS, protocol::serializePartial(box));
    auto* playerLine = dynamic_cast<engine::Label*>(findNamed(dialog.get(), "player_text_view"));
    ASSERT_NE(playerLine, nullptr);
    EXPECT_TRUE(playerLine->isVisible());
    EXPECT_EQ(playerLine->getString(), "No mail for you");
}

// An NPC with nothing to offer is plain chat: no player side, and the first touch closes it.
TEST_F(TownMissionDialog, PlainChatClosesOnTheFirstTouch) {
    sample.setStatuses({});
    ASSERT_TRUE(open(503));
    EXPECT_TRUE(dialog->isPlainChat());
    EXPECT_TRUE(dialog->getRowViews().empty());
    EXPECT_EQ(npcLine()->getString(), "Hello from Quiet Ned");
    auto touch = engine::make<engine::Touch>(0, engine::Point{10, 10}, engine::Point{10, 10});
    dialog->onTouchBegan(touch.get());
    EXPECT_FALSE(isOpen());
}

// The promotion-code NPC holds the code panel; its button sends what was typed, an empty code too, and never logs
// the code; the answer's item is toasted.
TEST_F(TownMissionDialog, PromotionCodePanelSendsTheCodeWithoutLoggingIt) {
    sample.setStatuses({});
    ASSERT_TRUE(open(505));
    EXPECT_EQ(dialog->getState(), CCBMissionDialog::kPromotionCode);
    CCBMissionDialogInputView* panel = dialog->getInputView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getDelegate(), dialog.get());
    ASSERT_NE(panel->getEditBox(), nullptr);
    panel->getEditBox()->setText("SECRET-CODE-77");
    panel->onOK(nullptr, 0);
    panel->getEditBox()->setText("");
    panel->onOK(nullptr, 0);
    int sends = 0;
    for (const std::string& line : sample.driver.logLines()) {
        EXPECT_EQ(line.find("SECRET-CODE-77"), std::string::npos) << line;
        if (line.find("onOK") != std::string::npos) ++sends;
    }
    EXPECT_EQ(sends, 2);

    pb::NumCmdObj item;
    item.set_numvalue(7001);
    reply(pb::CmdTypePromoteCodeCheck, pb::CODE_SUCCESS, protocol::serializePartial(item));
    const auto lines = sample.driver.logLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("PROMOTE_CODE_CHECK itemId=7001") != l.npos; }),
              lines.end());
    EXPECT_TRUE(isOpen());
}

}  // namespace

namespace {

// A union warehouse (building type 2) held by NPC 507 in a union city where the player is an officer.
class TownMissionDialogUnion : public TownMissionDialog {
protected:
    TownMissionDialogUnion() {
        pb::PbNpcInfo data;
        data.set_id(507);
        data.set_name("Warehouse");
        data.set_type(NPC_TYPE_UNION_BUILDING);
        data.set_value(CCBMissionDialog::kBuildingWarehouse);
        data.set_chatid(0);
        data.set_monsterid(0);
        data.set_gx(1);
        data.set_gy(1);
        data.set_headicon(1);
        data.set_dir(0);
        data.set_disappearmission(0);
        data.set_appearmission(0);
        auto info = engine::make<NpcInfo>();
        info->parseFromData(&data);
        NpcMgr::instance()->addNpc(info);
        city->memberType = 2;
        UnionMgr::instance()->setCurUnionData(city.get());
        // building, level, gem, coin, activity, cool-down minutes, gems per minute of cool-down
        UnionMgr::instance()->arrayToData({{"header"}, {"2", "4", "30", "500", "0", "90", "5"}});
    }
    ~TownMissionDialogUnion() override {
        UnionMgr::instance()->clearUnionData();
        UnionMgr::instance()->clearData();
    }
    UnionBuilding* building() { return city->getBuildingData(CCBMissionDialog::kBuildingWarehouse); }
    bool confirmOpen() const {
        for (const auto& child : parent->getChildren())
            if (dynamic_cast<CCBPopupConfirmView*>(child.get())) return true;
        return false;
    }

    engine::Ref<UnionCityData> city = engine::make<UnionCityData>();
};

// An officer sees the warehouse row and the upgrade row; the upgrade asks first and tells the price; a running
// cool-down offers its clearing instead, priced per started minute: (125 / 60 + 1) x 5 = 15 gems.
TEST_F(TownMissionDialogUnion, OfficerRowsAndTheirPrices) {
    sample.setStatuses({});
    ASSERT_TRUE(open(507));
    ASSERT_NE(building(), nullptr);
    building()->level = 3;
    building()->cdTime = 0;
    dialog->removeFromParent();
    ASSERT_TRUE(open(507));
    ASSERT_EQ(dialog->getRows().size(), 2u);
    EXPECT_EQ(dialog->getRows()[1].text, "Upgrade Warehouse: 3 → 4");
    EXPECT_FALSE(confirmOpen());
    dialog->actionUpgradeBuilding(dialog->getRowViews()[1].get());
    EXPECT_TRUE(confirmOpen());
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(dialog->getUpgradeBuildingDec(CCBMissionDialog::kBuildingWarehouse),
              "Upgrade Warehouse to level 4?\nGems：30\nCoins：500\nWorks take 1h30min\n");

    building()->cdTime = 125;
    dialog->removeFromParent();
    ASSERT_TRUE(open(507));
    ASSERT_EQ(dialog->getRows().size(), 2u);
    EXPECT_EQ(dialog->getRows()[1].text, "Finish the works on Warehouse now");
    EXPECT_EQ(dialog->getClearCDTime(CCBMissionDialog::kBuildingWarehouse),
              "Spend 15 gems to finish the works on Warehouse?");
}

// A building not built yet is built at once, without asking.
TEST_F(TownMissionDialogUnion, BuildingOfLevelZeroIsBuiltWithoutAsking) {
    sample.setStatuses({});
    ASSERT_TRUE(open(507));
    ASSERT_EQ(dialog->getRows().size(), 1u);
    EXPECT_EQ(dialog->getRows()[0].text, "Build this building");
    dialog->actionUpgradeBuilding(dialog->getRowViews()[0].get());
    EXPECT_FALSE(confirmOpen());
    EXPECT_TRUE(ViewHelper::isLoading());
}

}  // namespace

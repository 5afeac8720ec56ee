#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/scene/SceneMgr.h"
#include "ccb/CharacterScreens.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBPopupEquipExchangeView.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/stat/StatScene.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "devtools/character/BagTest.h"
#include "devtools/character/EquipTest.h"
#include "devtools/character/FragmentTest.h"
#include "devtools/character/LuckyTestTest.h"
#include "devtools/character/PVPTest.h"
#include "devtools/character/SkillTest.h"
#include "devtools/character/StatTest.h"
#include "devtools/town/ChatTest.h"
#include "devtools/town/FriendTest.h"
#include "devtools/town/MissionTest.h"
#include "devtools/town/PubViewTest.h"
#include "devtools/town/RunningsTest.h"
#include "devtools/town/ShopTest.h"
#include "devtools/town/UnionUITest.h"
#include "devtools/town/VillageTest.h"
#include "modes/arena/ArenaFixture.h"
#include "player/chat/ChatMgr.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "ui/input/GameButton.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

using arenatest::takeActions;
using arenatest::takeQueued;

std::vector<int> queuedCommands() {
    std::vector<int> ids;
    for (const pb::Command& command : takeQueued()) ids.push_back(command.cmd());
    return ids;
}

// The first child of the node of that class, searched depth first.
template <class View>
View* findIn(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* view = dynamic_cast<View*>(node)) return view;
    for (const auto& child : node->getChildren()) {
        if (View* found = findIn<View>(child.get())) return found;
    }
    return nullptr;
}

template <class View>
std::vector<View*> childrenOf(engine::Node* node) {
    std::vector<View*> views;
    for (const auto& child : node->getChildren()) {
        if (auto* view = dynamic_cast<View*>(child.get())) views.push_back(view);
    }
    return views;
}

class DevtoolsScreenScenes : public characterscreens::Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        roster({{0, 10, 1, 100}, {1, 10, 1, 100}, {2, 10, 1, 100}});
        takeQueued();
        takeActions();
    }
    void TearDown() override {
        takeQueued();
        takeActions();
        Roster::TearDown();
    }

public:
    // The test scene running, with its menu shown.
    template <class Test>
    Test* open() {
        engine::Ref<Test> scene = Test::create();
        if (!scene) return nullptr;
        SceneMgr::instance()->gotoScene(scene.get());
        driver.step(2);
        return dynamic_cast<Test*>(driver.runningScene());
    }

    // How many nodes the scene and its display area hold.
    static std::size_t placed(BaseTest& test) {
        return test.getChildrenCount() + test.getView()->getDisplayLayer()->getChildrenCount();
    }

    std::size_t linesContaining(const std::string& text) const {
        const std::vector<std::string> lines = driver.logLines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    arenatest::ArenaState network;
};

struct SceneCase {
    const char* name;
    std::size_t entries;
    BaseTest* (*open)(DevtoolsScreenScenes&);
};

template <class Test>
BaseTest* openScene(DevtoolsScreenScenes& fixture) {
    return fixture.open<Test>();
}

// Each scene's entries, run in menu order: every one that names a view places it (the switches and the log-only
// entries place nothing), nothing is missing or unbound, and the scene stays up. The entry that leaves for the result
// scene is run on its own below.
TEST_F(DevtoolsScreenScenes, EveryEntryOfEachScenePlacesWhatItNames) {
    const std::set<std::string> placeNothing = {"isLong",  "hasNpc",  "setDir1",       "setDir2",
                                                "setDir3", "setDir4", "testFriendBut", "testgetChatContent"};
    const std::set<std::string> leaves = {"testToStatScene"};
    const std::vector<SceneCase> cases = {
        {"Village", 19, &openScene<VillageTest>},
        {"UnionUI", 14, &openScene<UnionUITest>},
        {"Friend", 9, &openScene<FriendTest>},
        {"Chat", 4, &openScene<ChatTest>},
        {"Mission", 2, &openScene<MissionTest>},
        {"Shop", 3, &openScene<ShopTest>},
        {"PubView", 5, &openScene<PubViewTest>},
        {"Runnings", 4, &openScene<RunningsTest>},
        {"Bag", 15, &openScene<BagTest>},
        {"Equip", 1, &openScene<EquipTest>},
        {"Skill", 5, &openScene<SkillTest>},
        {"Fragment", 2, &openScene<FragmentTest>},
        {"LuckyTest", 4, &openScene<LuckyTestTest>},
        {"Stat", 5, &openScene<StatTest>},
        {"PVP", 5, &openScene<PVPTest>},
    };
    for (const SceneCase& c : cases) {
        BaseTest* test = c.open(*this);
        ASSERT_NE(test, nullptr) << c.name;
        ASSERT_NE(test->getView(), nullptr) << c.name;
        EXPECT_EQ(test->getTestNames().size(), c.entries) << c.name;
        for (const std::string& entry : test->getTestNames()) {
            if (leaves.count(entry)) continue;
            const std::size_t before = placed(*test);
            test->subTestSelected(entry.c_str());
            driver.step(3);
            ASSERT_EQ(driver.runningScene(), test) << c.name << ": " << entry;
            if (placeNothing.count(entry))
                EXPECT_EQ(placed(*test), before) << c.name << ": " << entry;
            else
                EXPECT_GT(placed(*test), before) << c.name << ": " << entry << " placed nothing";
        }
        takeQueued();
        takeActions();
    }
}

// An entry name is matched without regard to case; an unknown one runs nothing.
TEST_F(DevtoolsScreenScenes, EntryNamesMatchInAnyCaseAndUnknownNamesRunNothing) {
    ShopTest* test = open<ShopTest>();
    ASSERT_NE(test, nullptr);
    const std::size_t before = placed(*test);
    test->subTestSelected("TESTITEMICON");
    EXPECT_EQ(placed(*test), before + 1);
    test->subTestSelected("testItemIconX");
    test->subTestSelected("");
    EXPECT_EQ(placed(*test), before + 1);
}

// The switches reach only the next dialog: from the start it is kind 1 with both switches off; the long switch
// chosen twice is off again.
TEST_F(DevtoolsScreenScenes, TheGuideSwitchesStartAtKindOneAndToggle) {
    VillageTest* test = open<VillageTest>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->getGuidePosition(), 1);
    EXPECT_FALSE(test->getIsLong());
    EXPECT_FALSE(test->getHasNpc());
    for (const char* entry : {"isLong", "isLong", "hasNpc", "setDir3"}) test->subTestSelected(entry);
    EXPECT_EQ(test->getGuidePosition(), 3);
    EXPECT_FALSE(test->getIsLong());
    EXPECT_TRUE(test->getHasNpc());
}

// The long-press button's target is the scene's logger, for the button's long press only.
TEST_F(DevtoolsScreenScenes, TheLongPressButtonLogsOnlyItsLongPress) {
    VillageTest* test = open<VillageTest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("button");
    GameButton* button = nullptr;
    for (const auto& child : test->getView()->getDisplayLayer()->getChildren())
        if (auto* found = dynamic_cast<GameButton*>(child.get())) button = found;
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->getMinimumPressDuration(), VillageTest::kLongPressSeconds);
    button->sendActionsForControlEvents(static_cast<unsigned>(engine::ControlEvent::TouchUpInside));
    EXPECT_EQ(linesContaining("longPress..........."), 0u);
    button->sendActionsForControlEvents(static_cast<unsigned>(engine::ControlEvent::ValueChanged));
    EXPECT_EQ(linesContaining("longPress..........."), 1u);
}

// Ten partners once each however often the chat window is opened, and a second window; the rich text is logged
// once and nothing is shown.
TEST_F(DevtoolsScreenScenes, ChatPartnersAreListedOnceAndTheRichTextIsOnlyLogged) {
    ChatTest* test = open<ChatTest>();
    ASSERT_NE(test, nullptr);
    ChatMgr::instance()->clean();
    test->subTestSelected("testChatMainView");
    test->subTestSelected("testChatMainView");
    EXPECT_EQ(ChatMgr::instance()->getPersonalCount(), 10u);
    EXPECT_EQ(test->getView()->getDisplayLayer()->getChildrenCount(), 2u);
    const std::size_t before = placed(*test);
    test->subTestSelected("testgetChatContent");
    EXPECT_EQ(placed(*test), before);
    EXPECT_GE(linesContaining("result = <font"), 1u);
    EXPECT_GE(linesContaining(">MsgArg2</font></a>"), 1u) << "the arguments are links in the text";
    ChatMgr::instance()->clean();
}

// The three bars at a tenth, nine tenths and full, the one over its maximum shown full, not wider.
TEST_F(DevtoolsScreenScenes, TheSampleBarsShowATenthNineTenthsAndFull) {
    BagTest* test = open<BagTest>();
    ASSERT_NE(test, nullptr);
    engine::Ref<CCBHpMpBar> fresh = CCBHpMpBar::createView();
    ASSERT_NE(fresh, nullptr);
    const float full = fresh->getHpBar()->getContentSize().width;
    test->subTestSelected("hpmpBar");
    const std::vector<CCBHpMpBar*> bars = childrenOf<CCBHpMpBar>(test->getView()->getDisplayLayer());
    ASSERT_EQ(bars.size(), 3u);
    const float shares[] = {0.1f, 0.9f, 1.0f};
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_NEAR(bars[i]->getHpBar()->getContentSize().width, full * shares[i], 1.0f) << i;
    EXPECT_FLOAT_EQ(bars[2]->getPositionY(), GameCommon::getCenter().y + 100);
}

// The long message is the word 209 times (1,044 characters); the dialog has its back button.
TEST_F(DevtoolsScreenScenes, TheConfirmDialogCarriesTheLongMessageAndItsBackButton) {
    EXPECT_EQ(BagTest::confirmMessage().size(), 1044u);
    BagTest* test = open<BagTest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("confirmView");
    auto* dialog = findIn<CCBPopupConfirmView>(test->getView()->getDisplayLayer());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getBackButton(), nullptr);
}

// While the result test is up its frame work is off: a queued action waits; the last entry replaces the scene by the
// result scene at once.
TEST_F(DevtoolsScreenScenes, TheResultTestHoldsQueuedActionsAndLeavesForTheResultSceneAtOnce) {
    StatTest* test = open<StatTest>();
    ASSERT_NE(test, nullptr);
    ASSERT_NE(test->getFightItem(), nullptr);
    EXPECT_EQ(test->getFightItem()->characterstatus().infos_size(), 6);
    ActionManager::instance()->addAction(ACTION_OPEN_FRAGMENT_DRAW);
    driver.step(3);
    EXPECT_EQ(takeActions(), (std::vector<int>{ACTION_OPEN_FRAGMENT_DRAW}));
    test->subTestSelected("testToStatScene");
    EXPECT_NE(dynamic_cast<StatScene*>(engine::Director::instance().getNextScene()), nullptr)
        << "the result scene comes next, not a transition";
    driver.step(2);
    EXPECT_NE(dynamic_cast<StatScene*>(driver.runningScene()), nullptr);
}

// Each flash logs its end once.
TEST_F(DevtoolsScreenScenes, EachFlashLogsItsEndOnce) {
    FragmentTest* test = open<FragmentTest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("startAniNew");
    test->subTestSelected("startAniNew");
    EXPECT_EQ(childrenOf<engine::LayerColor>(test).size(), 2u);
    driver.step(240);
    EXPECT_EQ(linesContaining("FragmentTest::flashEnded"), 2u);
}

// --- the screens that only this menu opens ----------------------------------------------------------------------

// The fragment card of the pub, opened without a pub: hiring is refused without a card's data, finding asks the town
// for the fragment draw, and its back button closes it.
TEST_F(DevtoolsScreenScenes, ThePubsFragmentCardOpensActsAndCloses) {
    PubViewTest* test = open<PubViewTest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("addTatterView");
    const std::vector<CCBPopupTatterView*> cards = childrenOf<CCBPopupTatterView>(test);
    ASSERT_EQ(cards.size(), 1u);
    CCBPopupTatterView* card = cards[0];
    EXPECT_EQ(card->getPosition(), PubViewTest::kTatterViewAt);
    card->onClickHire(nullptr, 0);
    EXPECT_TRUE(queuedCommands().empty());
    card->onClickFindTatter(nullptr, 0);
    EXPECT_EQ(takeActions(), (std::vector<int>{ACTION_OPEN_FRAGMENT_DRAW}));
    card->onBackPressed(nullptr, 0);
    EXPECT_TRUE(childrenOf<CCBPopupTatterView>(test).empty());
}

// The shop slot of the bag expansion: it shows as a fixed offer and asks for the expansion's price.
TEST_F(DevtoolsScreenScenes, TheBagExpansionOfferOpensAndAsksForItsPrice) {
    ShopTest* test = open<ShopTest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("testItemIcon");
    auto* slot = findIn<CCBItemIcon>(test->getView()->getDisplayLayer());
    ASSERT_NE(slot, nullptr);
    auto offer = engine::make<Item>();
    offer->itemId = CCBItemIcon::kOfferExpandBag;
    slot->refreshViewByItem(offer.get());
    EXPECT_FALSE(slot->getNameLabel()->isVisible());
    EXPECT_TRUE(slot->getBuyButton()->isVisible());
    slot->onBuyPressed(nullptr, 0);
    EXPECT_EQ(queuedCommands(), (std::vector<int>{pb::CmdTypeExpandBagShow}));
    slot->removeFromParent();
}

// The equipment exchange: its rates are 99, no button does anything, and it stays until the scene removes it.
TEST_F(DevtoolsScreenScenes, TheEquipmentExchangeOpensItsButtonsDoNothingAndTheSceneClosesIt) {
    EquipTest* test = open<EquipTest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("testEquipExchangeView");
    auto* view = findIn<CCBPopupEquipExchangeView>(test->getView()->getDisplayLayer());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getPosition(), EquipTest::kExchangeViewAt);
    EXPECT_NE(view->getGemRateLabel()->getString().find("99"), std::string::npos);
    view->exchangeUseGem(nullptr, 0);
    view->exchangeUseGold(nullptr, 0);
    view->actionBack(nullptr, 0);
    driver.step(2);
    EXPECT_TRUE(queuedCommands().empty());
    EXPECT_EQ(view->getParent(), test->getView()->getDisplayLayer());
    test->getView()->getDisplayLayer()->removeAllChildren();
}

// The union's operations menu with the choice that carries a text box: typing selects it, OK closes the menu.
TEST_F(DevtoolsScreenScenes, TheTextChoiceOpensIsChosenByTypingAndOkCloses) {
    UnionUITest* test = open<UnionUITest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("multipleChoice");
    const std::vector<CCBPopupMultipleChoice*> menus = childrenOf<CCBPopupMultipleChoice>(test);
    ASSERT_EQ(menus.size(), 1u);
    CCBPopupMultipleChoice* menu = menus[0];
    ASSERT_NE(menu->getTextBox(), nullptr);
    EXPECT_EQ(menu->getSelectedButton()->getTag(), CCBPopupMultipleChoice::CHOICE_MEMBER_FRIEND);
    menu->getTextBox()->setText("a note");
    menu->editBoxEditingDidBegin(menu->getTextBox());
    EXPECT_EQ(menu->getSelectedButton()->getTag(), CCBPopupMultipleChoice::CHOICE_WITH_TEXT);
    menu->yes(nullptr, 0);
    EXPECT_TRUE(childrenOf<CCBPopupMultipleChoice>(test).empty());
}

pb::Result reply(int cmd, const google::protobuf::MessageLite& message) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(pb::CODE_SUCCESS);
    result.set_obj(protocol::serializePartial(message));
    return result;
}

// The warehouse opened with no town asks for the union's bag and members; an item given to one member goes through
// the count input and the member picker to the request, and the back buttons close picker and warehouse.
TEST_F(DevtoolsScreenScenes, TheWarehouseGivesAnItemThroughTheCountAndTheMemberPicker) {
    UnionUITest* test = open<UnionUITest>();
    ASSERT_NE(test, nullptr);
    test->subTestSelected("warehouse");
    const std::vector<CCBPopupUnionWarehouse*> warehouses = childrenOf<CCBPopupUnionWarehouse>(test);
    ASSERT_EQ(warehouses.size(), 1u);
    CCBPopupUnionWarehouse* warehouse = warehouses[0];
    EXPECT_EQ(queuedCommands(), (std::vector<int>{pb::CmdTypeUnionBagData, pb::CmdTypeUnionPlayerList}));

    pb::PbPlayerInfosList members;
    for (int id : {41, 42}) {
        pb::PbPlayerInfos* member = members.add_playerinfos();
        member->set_playerid(id);
        member->set_characterid(1);
        member->set_playerlevel(10);
        member->set_playername("M" + std::to_string(id));
        member->set_online(true);
        member->set_eququality(1);
        member->set_gender(0);
    }
    pb::Result list = reply(pb::CmdTypeUnionPlayerList, members);
    warehouse->handleNetworkData(&list);
    ASSERT_NE(warehouse->getMembers(), nullptr);

    engine::Ref<Item> potion = Item::createItem(7001, 1);
    ASSERT_NE(potion, nullptr);
    potion->count = 3;
    potion->slot = 1;
    engine::Ref<CCBItemButton> button = CCBItemButton::createView();
    ASSERT_NE(button, nullptr);
    button->initWithParent(warehouse, potion.get(), false);
    warehouse->touchedItem(button.get());
    warehouse->distribution();
    ASSERT_EQ(childrenOf<CCBPopupInputNumber>(warehouse).size(), 1u);
    warehouse->inputNumberViewTouched(InputNumberDelegate::kConfirmed, 2);
    const std::vector<CCBPopupUnionMember*> pickers = childrenOf<CCBPopupUnionMember>(test);
    ASSERT_EQ(pickers.size(), 1u) << "the picker goes on the warehouse's parent, the test scene";
    CCBPopupUnionMember* picker = pickers[0];
    ASSERT_EQ(picker->getHeads().size(), 2u);
    picker->setLightButton(picker->getHeads()[1].get());
    picker->action(nullptr, 0);
    EXPECT_TRUE(childrenOf<CCBPopupUnionMember>(test).empty());
    const std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeUnionBagUse);
    const auto use = arenatest::payloadOf<pb::PbUseUnionItem>(sent[0]);
    EXPECT_EQ(use.playerid(), 42);
    ASSERT_EQ(use.num_size(), 1);
    EXPECT_EQ(use.num(0), 2);

    warehouse->onBackPressed(nullptr, 0);
    EXPECT_TRUE(childrenOf<CCBPopupUnionWarehouse>(test).empty());
}

}  // namespace

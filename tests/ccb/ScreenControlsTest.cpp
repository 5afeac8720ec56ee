#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/action/ActionManager.h"
#include "ccb/ScreenCatalog.h"
#include "ccb/chat/CCBChatFriendIcon.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBPopupUseGem.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/friend/CCBPopupFriendInfo.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/pet/CCBPopupUseItemView.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/shop/CCBCellItemMenu.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/test/CCBPopupGameSpriteTest.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/village/CCBMissionCell.h"
#include "data/DataTestSupport.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "desktop/DesktopHost.h"
#include "host/Host.h"
#include "input/Touch.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/FriendData.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "player/mission/MissionData.h"
#include "protocol/UserProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/core/TempDir.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/Menu.h"
#include "widget/MenuItem.h"

namespace {

// Frames after a tap for what it starts to show (a popup's opening, a toast's delay).
constexpr int kSettleFrames = 20;

// A control of a screen, found again in a fresh copy of the screen by the child indexes that lead to it.
struct ControlPlace {
    std::vector<size_t> path;
    std::string name;
};

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool tappable(const engine::Node* node) {
    if (const auto* control = dynamic_cast<const engine::Control*>(node))
        return dynamic_cast<const engine::Button*>(node) && control->canTakeTouch();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(node)) return item->isEnabled() && shown(item);
    return false;
}

// "file name" of the node, or its kind and place among its parent's children.
std::string nameOf(const engine::Node* node, size_t index) {
    if (!node->getName().empty()) return node->getName();
    std::ostringstream name;
    name << (dynamic_cast<const engine::MenuItem*>(node) ? "item" : "button") << '#' << index;
    return name.str();
}

void collect(engine::Node* node, std::vector<size_t>& path, const std::string& prefix, std::vector<ControlPlace>& out) {
    const std::vector<engine::Ref<engine::Node>>& children = node->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::Node* child = children[i].get();
        path.push_back(i);
        if (tappable(child)) out.push_back({path, prefix + nameOf(child, i)});
        // A button's own parts (its title, its backgrounds) are no controls.
        if (!dynamic_cast<engine::Control*>(child) && !dynamic_cast<engine::MenuItem*>(child)) {
            const std::string inner = child->getName().empty() ? prefix : prefix + child->getName() + "/";
            collect(child, path, inner, out);
        }
        path.pop_back();
    }
}

engine::Node* at(engine::Node* root, const std::vector<size_t>& path) {
    engine::Node* node = root;
    for (size_t index : path) {
        if (!node || index >= node->getChildren().size()) return nullptr;
        node = node->getChildren()[index].get();
    }
    return node;
}

// What the player sees of a tree: kinds, visibility, texts, places, tints, states.
void describe(const engine::Node* node, std::ostringstream& out) {
    out << typeid(*node).name() << (node->isVisible() ? '+' : '-') << node->getTag() << '@'
        << static_cast<int>(node->getPositionX()) << ',' << static_cast<int>(node->getPositionY()) << '*'
        << static_cast<int>(node->getScale() * 100) << '~' << static_cast<int>(node->getOpacity()) << '#'
        << static_cast<int>(node->getColor().r) << '.' << static_cast<int>(node->getColor().g) << '.'
        << static_cast<int>(node->getColor().b);
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << '"' << label->getString() << '"';
    if (const auto* control = dynamic_cast<const engine::Control*>(node))
        out << (control->isEnabled() ? 'e' : 'd') << (control->isSelected() ? 's' : 'u');
    out << '(';
    for (const engine::Ref<engine::Node>& child : node->getChildren()) describe(child.get(), out);
    out << ')';
}

std::string describe(const engine::Node* node) {
    std::ostringstream out;
    describe(node, out);
    return out.str();
}

// Presses and lifts at the control's centre, through the control's own touch handling.
void tap(engine::Node* node) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        item->selected();
        item->unselected();
        item->activate();
        return;
    }
    auto* button = dynamic_cast<engine::Button*>(node);
    const engine::Size size = button->getContentSize();
    const engine::Point centre = button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    engine::Touch touch(0, centre, centre);
    if (button->onTouchBegan(&touch)) button->onTouchEnded(&touch);
}

engine::Ref<UseItemData> gem(int id, int count, int percent) {
    auto gem = engine::make<UseItemData>();
    gem->itemId = id;
    gem->iconId = id;
    gem->count = count;
    gem->percent = percent;
    return gem;
}

constexpr int kPetGem = 7101, kLuckGem = 7201, kFortuneGem = 7202;
constexpr int kBlade = 3011, kFinerBlade = 3012, kStone = 7301;
constexpr int kKnight = 1;
constexpr int kFirstBagSlot = 8;

engine::Ref<Item> item(int id, int kind, int slot) {
    auto item = engine::make<Item>();
    item->itemId = id;
    item->iconId = id;
    item->kind = kind;
    item->slot = slot;
    item->count = 1;
    return item;
}

// A stone for each slot of the material bag's page.
std::vector<engine::Ref<Item>> stones() {
    std::vector<engine::Ref<Item>> stones;
    for (int slot = 0; slot < CCBPopupRefiningBag::kSlotsOnPage; ++slot)
        stones.push_back(item(kStone, 0, kFirstBagSlot + slot));
    return stones;
}

// The knight's worn blade with the option that refines it, as the server's list of options gives it, and the list's
// gems.
engine::Ref<EquQualityUpgradeList> bladeOptions() {
    auto option = engine::make<EquQualityUpgrade>();
    option->itemId = kBlade;
    option->becomeItemId = kFinerBlade;
    option->becomeItemLevel = 1;
    option->rate = 60;
    option->nowItem = kStone;
    option->materials = stones();
    option->requiredSize = 1;
    option->enoughMaterials = true;
    auto list = engine::make<EquQualityUpgradeList>();
    list->characterId = kKnight;
    list->options.push_back(option);
    list->gems = {gem(kLuckGem, 3, 5), gem(kFortuneGem, 2, 10)};
    return list;
}

constexpr int kNpcShop = 1, kPotion = 8001, kOfferedSlot = 3;
constexpr int kFriend = 2, kOtherPlayer = 31;
constexpr int kFirstMission = 1, kLoginPromotion = 4, kLoginReward = 1;

// A potion that a shop offers for a price in coins that every player has.
engine::Ref<Item> potionOffer() {
    engine::Ref<Item> offer = item(kPotion, Item::kMedicine, kOfferedSlot);
    offer->name = "Potion";
    offer->currencyType = UserData::kCurrencyCoin;
    offer->canBuy = true;
    return offer;
}

// The table folder of the walk: empty, so that the bare copies read no table.
const TempDir& unreadTables() {
    static const TempDir folder;
    return folder;
}

// What an opener hands a screen before the player sees it, for the screens whose controls act on that alone: the
// walk hands the same to each bare copy.
using Filling = std::function<void(CCBBase&)>;

template <class Screen>
std::pair<const std::string, Filling> filling(std::function<void(Screen&)> fill) {
    return {Screen::kScreenFile.className(), [fill](CCBBase& screen) {
                if (auto* typed = dynamic_cast<Screen*>(&screen)) fill(*typed);
            }};
}

const std::map<std::string, Filling>& openersHand() {
    static const std::map<std::string, Filling> list = {
        // The pet screens' gem chooser, with a gem of each of its eight slots.
        filling<CCBPopupUseItemView>([](CCBPopupUseItemView& chooser) {
            std::vector<engine::Ref<UseItemData>> gems;
            for (int slot = 0; slot < CCBPopupUseItemView::kItemButtons; ++slot)
                gems.push_back(gem(kPetGem, slot + 1, 0));
            chooser.initWithArray(gems, {300, 200}, nullptr);
        }),
        // The refining's gems: both kinds in stock and one gem in the slot.
        filling<CCBPopupUseGem>([](CCBPopupUseGem& gems) {
            gems.initWithArray({gem(kLuckGem, 3, 5), gem(kFortuneGem, 2, 10)}, gem(kLuckGem, 1, 5).get(), 50);
        }),
        // The refining's material bag: a page of stones, one of which the refining requires.
        filling<CCBPopupRefiningBag>([](CCBPopupRefiningBag& bag) {
            bag.initWithItemList(stones(), std::make_shared<CCBPopupRefiningBag::Materials>(), 1, nullptr);
        }),
        // The refining page of the knight's worn blade, with the stone it requires chosen in the bag.
        filling<CCBRefiningEquip>([](CCBRefiningEquip& page) {
            static const engine::Ref<Item> blade = item(kBlade, Item::kWeapon, Item::kFirstEquipSlot + 2);
            page.addEquQualityUpgradeData(bladeOptions().get());
            page.loadItemRefiningData(blade.get(), kKnight);
            page.getChosenMaterials()->push_back(page.getOption()->materials.front());
            page.refreshUseItemView();
        }),
        // The sprite viewer with the jobs of the character table that it reads on the device; the table is emptied
        // again for the screens after it.
        filling<CCBPopupGameSpriteTest>([](CCBPopupGameSpriteTest& viewer) {
            datatest::useSampleTables();
            CharacterInfoDataMgr::instance().loadDataFromFile();
            viewer.rebuildJobs();
            CharacterInfoDataMgr::instance().arrayToData({{}});
            datatest::useTableFolder(unreadTables().path());
        }),
        // A row of an NPC's shop and a slot of the mystery shop, each with its offer.
        filling<CCBCellItemMenu>([](CCBCellItemMenu& row) {
            row.setShopId(kNpcShop);
            row.refreshNodeByObject(potionOffer().get());
        }),
        filling<CCBItemIcon>([](CCBItemIcon& slot) { slot.refreshViewByItem(potionOffer().get()); }),
        // Another player, a friend, as the reply that opens the popup describes him.
        filling<CCBPopupFriendInfo>([](CCBPopupFriendInfo& info) {
            pb::PbPlayerInfos player;
            player.set_playerid(kOtherPlayer);
            player.set_characterid(kKnight);
            player.set_playerlevel(10);
            player.set_playername("Rowan");
            player.set_friendstatus(kFriend);
            player.set_online(true);
            info.refreshView(&player);
        }),
        // A mission of the list, a claimable reward of the daily rewards and a character of the pub.
        filling<CCBMissionCell>([](CCBMissionCell& cell) {
            auto mission = engine::make<MissionData>();
            mission->id = kFirstMission;
            mission->name = "First steps";
            cell.setMissionData(mission.get());
        }),
        filling<CCBRewardCell>([](CCBRewardCell& cell) {
            pb::PbPromotionReward reward;
            reward.set_rewardid(kLoginReward);
            reward.set_name("Welcome back");
            reward.set_rewardstatus(CCBRewardCell::kClaimable);
            cell.initRewardViewBy(reward, kLoginPromotion, nullptr);
        }),
        filling<CCBPubSection>([](CCBPubSection& card) {
            // The pub's reply owns the character the card shows.
            static const pb::PbPubInfo character = [] {
                pb::PbPubInfo info;
                info.set_characterid(kKnight);
                return info;
            }();
            card.initViewInfo(nullptr, &character);
        }),
        // A message of another player in the world channel, and a partner of the private chat.
        filling<CCBChatMsg>([](CCBChatMsg& bubble) {
            auto message = engine::make<ChatData>();
            message->channel = ChatData::kWorld;
            message->senderId = kOtherPlayer;
            message->senderName = "Rowan";
            message->senderCharacterId = kKnight;
            message->gender = 0;
            message->text = "Hello";
            bubble.setChatMsg(message.get());
        }),
        filling<CCBChatFriendIcon>([](CCBChatFriendIcon& icon) {
            auto partner = engine::make<FriendData>();
            partner->playerId = kOtherPlayer;
            partner->name = "Rowan";
            icon.refresViewByFriendData(partner.get());
        }),
        // The calendar of a month on its fifth day, after three days in a row whose reward waits.
        filling<CCBPopupCheckInView>([](CCBPopupCheckInView& calendar) {
            pb::PbCheckinStatus status;
            status.set_checkintimes(3);
            status.set_firstsunday(7);
            status.set_monthfirstdayofweek(1);
            status.set_monthdaycount(30);
            status.set_nowdate(5);
            status.set_checkininarow(3);
            status.set_inarowrewadstatus(true);
            for (int day = 1; day <= 30; ++day) status.add_status(day >= 2 && day <= 4);
            calendar.initCheckinView(status);
        }),
    };
    return list;
}

// A screen as its opener leaves it: made, then handed what it acts on.
engine::Ref<CCBBase> openFilled(const ScreenEntry& entry) {
    engine::Ref<CCBBase> screen = entry.open();
    if (!screen) return screen;
    const auto fill = openersHand().find(entry.className);
    if (fill != openersHand().end()) fill->second(*screen);
    return screen;
}

// The screens, one at a time, on an empty running scene; the requests they queue are counted and dropped.
class UiScreenControls : public ::testing::Test {
protected:
    UiScreenControls() : driver(stage, options()) {
        driver.step(1);
        // Requests are enciphered before they are queued: without a key they would be dropped unseen.
        host::DesktopHostOptions hostOptions;
        hostOptions.dataDir = data.path();
        device = host::makeDesktopHost(hostOptions);
        device->setProtocolKey("0123456789abcdef");
        host::setCurrent(device.get());
        SocketManager::instance()->disConnect();
        SocketManager::instance()->setAddress("127.0.0.1", 1);
        SocketManager::instance()->initSocket();
        // The town reads its unlock table before any screen opens: the prices and refusals of unlocks come from it.
        // The other tables stay unread, as the bare copies have them.
        datatest::useSampleTables();
        UnlockReqMgr::instance().loadFromFile();
        datatest::useTableFolder(unreadTables().path());
    }
    ~UiScreenControls() override {
        clear();
        SocketManager::instance()->disConnect();
        host::setCurrent(nullptr);
    }

    static journey::DriverOptions options() {
        journey::DriverOptions options = journey::sampleAssets();
        // Screens opened bare read nothing from the archives; what they show is the catalog's test to check.
        options.problemPrefixes = {};
        options.checkLayout = false;
        return options;
    }

    // Everything that a tap may have left: the scene's children, the requests, the actions, a next scene.
    int clear() {
        ViewHelper::stopLoading();
        ViewHelper::removeCover();
        if (engine::Director::instance().getRunningScene() != stage.scene.get() ||
            engine::Director::instance().getNextScene())
            engine::Director::instance().replaceScene(stage.scene);
        int followed = 0;
        while (ActionManager::instance()->getFirstAction()) ++followed;
        while (ActionManager::instance()->getFirstNetworkAction()) ++followed;
        while (auto request = SocketManager::instance()->readFrist()) {
            SocketManager::instance()->removeCmd(request->seqId());
            ++followed;
        }
        // A screen that disconnects (a log-out, a return to the title) takes the connector, without which later
        // requests are dropped unseen.
        SocketManager::instance()->setAddress("127.0.0.1", 1);
        SocketManager::instance()->initSocket();
        driver.step(2);
        stage.scene->removeAllChildren();
        driver.step(1);
        return followed;
    }

    // The scene as the screen leaves it after the frames, with or without a tap on the control at the place.
    struct Outcome {
        std::string seen;
        int followed = 0;
        bool opened = false;
    };
    Outcome play(const ScreenEntry& entry, const ControlPlace* control) {
        Outcome outcome;
        engine::Ref<CCBBase> screen = openFilled(entry);
        if (!screen) return outcome;
        outcome.opened = true;
        stage.scene->addChild(screen);
        driver.step(2);
        if (control) {
            engine::Node* node = at(screen.get(), control->path);
            if (!node || !tappable(node)) {
                outcome.seen = "(the control is gone)";
                clear();
                return outcome;
            }
            tap(node);
            if (engine::Director::instance().getNextScene()) ++outcome.followed;
        }
        driver.step(kSettleFrames);
        outcome.seen = describe(stage.scene.get());
        outcome.followed += clear();
        return outcome;
    }

    TempDir data;
    std::unique_ptr<host::DesktopHost> device;
    journey::EmptyStage stage;
    journey::Driver driver;
};

// Controls that do nothing on the walk's copy, each with its reason: they act through the screen that makes, fills or
// opens theirs, on what the copy cannot have (a running fight, a table or file it does not read, what the player
// types), or they do nothing by their screen's description.
const std::map<std::string, std::string>& bareScreenExceptions() {
    static const std::map<std::string, std::string> list = [] {
        const std::string sprite =
            "acts on the sprite the viewer shows, or turns over a debug box drawn on it; the walk's copy reads no "
            "sprite file";
        // The town's own journeys tap each of these in the town.
        const std::string hud = "opens its service through the town HUD that makes the bar";
        const std::string fight = "acts on the member of its team place in the running fight, which a bare HUD has not";
        const std::string room =
            "the room flow is not built: shown only by the developer's battle test scene, its buttons do nothing";
        const std::string battleMap = "calls the map of battles that opens the popup and hands it its map";
        const std::string battleMapIdle = "does nothing: the map of battles acts only on start, resume and close";
        const std::string exchange =
            "lays out its texts only: its buttons do nothing, and only developer screens open it";
        const std::string developerRow = "a row of a developer menu: the table that holds it hears the touch";
        const std::string chosenResult = "chooses its result through the batch popup that makes the page";
        const std::string topPlayer =
            "asks for the top-ranked player of the arena's last reply, which the walk's copy has not had";
        std::map<std::string, std::string> list = {
            {"campaignInfoView/closeButton", "the campaign map that opens the popup removes it"},
            {"campaignInfoView/startButton", "the campaign map that opens the popup removes it and opens the team"},
            {"campaignMapPoint/Btn", "tells the campaign map that places the point, which a bare point has not"},
            {"campaignMapView/nextPageBtn", "steps to the campaign's next page when it has one; a bare state has not"},
            {"campaignMapView/prePageBtn", "steps to the campaign's page before when it has one; a bare state has not"},
            {"selectChapterView/nextPageBtn",
             "scrolls the page view of the chapter's sections, which a bare copy has not"},
            {"chapterButton/chapterButton", "goes to the section through the chapter popup that makes the button"},
            {"friendAdd/yesButton", "sends the name the player types; with the box empty nothing happens"},
            {"settingView/quitBtn", "asks its question over the town HUD, which a bare copy has not"},
            {"userInfoView/quitBtn", "asks its question over the town HUD, which a bare copy has not"},
            {"artResTest/actionBtn", "shows the picture named in the box; with the box empty there is none"},
            {"refiningEquipView/useItemNode/button#0",
             "shows the material from the item table, which the walk's copy has not read"},
            {"GameSpriteTest/nextAniBtn", sprite},
            {"GameSpriteTest/playBtn", sprite},
            {"GameSpriteTest/pauseBtn", sprite},
            {"GameSpriteTest/stopBtn", sprite},
            {"GameSpriteTest/playOnceBtn", sprite},
            {"GameSpriteTest/nextBtn", sprite},
            {"GameSpriteTest/boundBtn", sprite},
            {"GameSpriteTest/collBtn", sprite},
            {"GameSpriteTest/spotBtn", sprite},
            {"GameSpriteTest/quality1Btn", sprite},
            {"GameSpriteTest/quality2Btn", sprite},
            {"villageButtonView/btnLayerTop/activityLayer/activityBtn", hud},
            {"villageButtonView/btnLayerTop/chestLayer/openChestBtn", hud},
            {"villageButtonView/btnLayerTop/dailyBtn", hud},
            {"villageButtonView/topLeftLayer/addGemBtn", hud},
            {"villageButtonView/topLeftLayer/button#3", hud},  // the VIP badge, as the VIP button
            {"villageButtonView/topLeftLayer/openAlchemyBtn", hud},
            {"villageButtonView/topLeftLayer/openPowerChargeBtn", hud},
            {"villageButtonView/topRightLayer/openMallBtn", hud},
            {"villageButtonView/topRightLayer/openVipBtn", hud},
            {"leftVillageView/leftBtn", "the button bars that make the list slide it out and back"},
            {"teamIcon/button#7", "opens the player's information through the town HUD that makes the head"},
            {"worldBossTops/bt_detail", "opens the full ranking through the town view that holds the ranking"},
            {"activityLayer/activityNode/moreBtn", "asks the activity popup that makes the notice to open its page"},
            {"assistantView/button#9", "calls the support characters of the running fight, which a bare HUD has not"},
            {"gamePlayerIcon/button#9", fight},
            {"playerLoc/button#3", fight},
            {"teamSkillIcon/button#6", "releases its team skill in the running fight, which a bare HUD has not"},
            {"gameView/player1MoveButton", fight},
            {"gameView/player2MoveButton", fight},
            {"gameView/player3MoveButton", fight},
            {"battleGuest/inviteBtn", room},
            {"battleRewardView/closeBtn", room},
            {"battleRoomView/closeBtn", room},
            {"battleRoomView/mainView/inviteBtn", room},
            {"battleRoomView/startBtn", room},
            {"passwordInputView/closeBtn", room},
            {"passwordInputView/okBtn", room},
            {"roomEnterView/btn", room},
            {"roomEnterView/closeBtn", room},
            {"battleInfoView/closeBtn", battleMap},
            {"battleInfoView/single/startBattleBtn", battleMap},
            {"battleInfoView/single/resumeBattleBtn", battleMap},
            {"battleInfoView/multi/roomCreateBtn", battleMapIdle},
            {"battleInfoView/multi/roomQuickBtn", battleMapIdle},
            {"battleInfoView/multi/roomSearchBtn", battleMapIdle},
            {"battleInfoView/rewardBtn", battleMapIdle},
            {"battleInfoView/single/quickBattleBtn", battleMapIdle},
            {"battleInfoView/single/resetBattleBtn", battleMapIdle},
            {"battleMapPoint/bt_button", "tells the map of battles that makes the point"},
            {"battleSelectButton/multiBtn", "hands the choice to the map of battles that places the button"},
            {"battleSelectButton/singleBtn", "hands the choice to the map of battles that places the button"},
            {"equipExchangeView/button#12", exchange},
            {"equipExchangeView/selectBut", exchange},
            {"equipExchangeView/useButton1", exchange},
            {"equipExchangeView/useButton2", exchange},
            {"cellMenuSmall/menuButton", developerRow},
            {"testView1/listLayer/menuButton", "a row of the developer's table trial, which has no listener: it logs"},
            {"test1/okBtn", "a developer screen that binds no selector"},
            {"mainTestView/searchBtn", "with the search box empty it lists every test, as the list already does"},
            {"debugView/cheat10", "takes the mission of the first box's id; with the box empty it sends nothing"},
            {"debugView/cheat15", "sends the materials of the first box's character, which a bare player has not"},
            {"titleView_zhcn/macloginBtn",
             "asks the account history of the server entry chosen in the server list; a bare title has none"},
            {"titleView_zhcn/tovaraBtn",
             "hands the login to the channel's login on the device, which answers the title scene, not the screen"},
            {"placardView/moreInfoBtn",
             "opens the server's page in the device's browser, outside the scene; the popup stays as it is"},
            {"registerUserView/bt_random_name",
             "draws a name from the name tables that the screen reads when it loads; the walk's copy reads none"},
            {"serverSelectButton/bt_cell", "picks its server through the server list that owns the button"},
            {"PubSection/portrait", "opens the preview over the pub that makes the card"},
            {"bagPlayerHead/button",
             "takes presses inside the visible rectangle that the list holding it gives, for that list's handler"},
            {"CharacterGradeView/button#2", "adds the help to the character screen that hands itself to the card"},
            {"playerView/button1", "the attribute tab, which the screen shows already: the current tab does nothing"},
            {"characterPropertyView/singleCleanBtn", "asks its question over the character screen that holds the page"},
            {"characterPropertyView/batchCleanBtn", "asks its question over the character screen that holds the page"},
            {"pageControlButton/beforeButton", "pages the scroll view bound to it; without one it does nothing"},
            {"pageControlButton/afterButton", "pages the scroll view bound to it; without one it does nothing"},
            {"cleanPointBatch/batchClose", "the character screen that opens the popup closes it"},
            {"cleanPointSingle/singleClose", "the character screen that opens the popup closes it"},
            {"cleanPointBatchPage/btn1", chosenResult},
            {"cleanPointBatchPage/btn2", chosenResult},
            {"cleanPointBatchPage/btn3", chosenResult},
            {"cleanPointBatchPage/btn4", chosenResult},
            {"skillPoint/button", "asks the skill window that fills the node to show its skill"},
            {"dropBoxRewardView/BT_FINISH", "ends the draw through the box draw screen that opens it"},
            {"fragmentCard/front/BT_CHECK", "turns over once the lucky-box screen fills the card with its boxes"},
            {"fragmentSection/BT_CHECK", "asks the lucky-box screen that fills the section to draw its box"},
            {"chatButton/popupButton", "its click goes to the row of popup messages that holds it"},
            {"friendBut/but", "keeps the highlight of the row the friends window has chosen, which a bare row is not"},
            {"pvpMainView/topPlayer1", topPlayer},
            {"pvpMainView/topPlayer2", topPlayer},
            {"pvpMainView/topPlayer3", topPlayer},
            {"cellItemMenu/itemButton", "the row's icon does nothing"},
            {"itemButtonView/button", "hands the item to the union warehouse that fills the slot"},
            {"memberCell/button1", "the union window gives the row's buttons their titles and handlers"},
            {"memberCell/button2", "the union window gives the row's buttons their titles and handlers"},
            {"memberHeadView/button", "the member picker that fills the head hears its press"},
            {"unionListCell/button1", "the union list gives the row's buttons their handlers"},
            {"unionListCell/button2", "the union list gives the row's buttons their handlers"},
            {"trainingRoomView/button", "the training house that fills the room wires the button"},
            {"tower/button", "asks the worship tower that fills the storey"},
            {"unionView/button#16",
             "the members tab, selected once the window shows the union the town hands it; a press on the selected "
             "tab does nothing, and the other tabs show only in the player's own union"},
            {"unionView/openUnionList", "closes through the town HUD that opens the window, which opens the list"},
        };
        // The team's six info buttons, after the six unlock buttons.
        for (int button = 28; button <= 33; ++button)
            list["selectPlayerView/button#" + std::to_string(button)] =
                "shows the character of its place; a bare player's team places are empty, and an empty one does "
                "nothing";
        return list;
    }();
    return list;
}

// Every visible, enabled button and menu item of every registered screen, tapped on a fresh copy of its screen: a
// request to the server, an action, a scene change or a change of what the scene shows must follow.
TEST_F(UiScreenControls, EveryControlOfEveryScreenLeadsSomewhere) {
    std::vector<std::string> dead, exceptionActing;
    std::set<std::string> met;
    size_t tapped = 0;
    for (const ScreenEntry& entry : ScreenCatalog::all()) {
        std::vector<ControlPlace> controls;
        {
            engine::Ref<CCBBase> screen = openFilled(entry);
            if (!screen) continue;
            stage.scene->addChild(screen);
            driver.step(2);
            std::vector<size_t> path;
            collect(screen.get(), path, "", controls);
            clear();
        }
        if (controls.empty()) continue;
        const Outcome untouched = play(entry, nullptr);
        for (const ControlPlace& control : controls) {
            const std::string name = entry.className + "/" + control.name;
            met.insert(name);
            const Outcome tappedOnce = play(entry, &control);
            ++tapped;
            const bool acted = tappedOnce.followed != 0 || tappedOnce.seen != untouched.seen;
            if (acted && bareScreenExceptions().contains(name)) exceptionActing.push_back(name);
            if (!acted && !bareScreenExceptions().contains(name)) dead.push_back(name);
        }
    }
    std::ostringstream list;
    for (const std::string& name : dead) list << "\n  " << name;
    EXPECT_TRUE(dead.empty()) << dead.size() << " of " << tapped << " controls do nothing:" << list.str();
    std::cout << tapped << " controls tapped\n";
    // An exception whose control acts on a bare copy has lost its reason.
    for (const std::string& name : exceptionActing) std::cout << "acts now, off the exceptions: " << name << '\n';
    // So has one whose control no screen shows any more.
    for (const auto& [name, reason] : bareScreenExceptions())
        if (!met.contains(name)) std::cout << "no such control, off the exceptions: " << name << '\n';
}

}  // namespace

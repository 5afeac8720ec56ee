#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/action/ActionManager.h"
#include "ccb/ScreenCatalog.h"
#include "desktop/DesktopHost.h"
#include "host/Host.h"
#include "input/Touch.h"
#include "net/SocketManager.h"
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

// What the player sees of a tree: kinds, visibility, texts, places, states.
void describe(const engine::Node* node, std::ostringstream& out) {
    out << typeid(*node).name() << (node->isVisible() ? '+' : '-') << node->getTag() << '@'
        << static_cast<int>(node->getPositionX()) << ',' << static_cast<int>(node->getPositionY()) << '*'
        << static_cast<int>(node->getScale() * 100) << '~' << static_cast<int>(node->getOpacity());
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
        engine::Ref<CCBBase> screen = entry.open();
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

// Controls that do nothing on a bare screen, each with its reason: they act through the owner or the data that their
// opener hands the screen (initWith), which a bare screen has not.
const std::map<std::string, std::string>& bareScreenExceptions() {
    static const std::map<std::string, std::string> list = {
        {"campaignInfoView/closeButton", "closes through the campaign map that opens it"},
        {"alchemyView/alchemyBtn", "needs the alchemy status of its opening reply"},
        {"friendAdd/yesButton", "an empty name is not sent"},
        {"settingView/quitBtn", "logs out through the town HUD that opens it"},
        {"artResTest/actionBtn", "plays an action of the picture the viewer has loaded; a bare copy has none"},
        {"GameSpriteTest/nextSpriteBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/nextAniBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/playBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/pauseBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/stopBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/playOnceBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/nextBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/boundBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/collBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/spotBtn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/quality1Btn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
        {"GameSpriteTest/quality2Btn",
         "acts on the sprite the viewer shows, which a bare copy without the job table lacks"},
    };
    return list;
}

// Controls that did nothing on a bare screen when this test was written and are not judged one by one yet. A new
// screen or control must not join them: it acts, or it goes into the list above with its reason.
const std::set<std::string>& notJudgedYet() {
    static const std::set<std::string> list = {
        "CharacterGradeView/button#2",
        "PubSection/findBtn",
        "PubSection/portrait",
        "activityLayer/activityNode/moreBtn",
        "assistantView/button#9",
        "bagPlayerHead/button",
        "battleGuest/inviteBtn",
        "battleInfoView/closeBtn",
        "battleInfoView/multi/roomCreateBtn",
        "battleInfoView/multi/roomQuickBtn",
        "battleInfoView/multi/roomSearchBtn",
        "battleInfoView/rewardBtn",
        "battleInfoView/single/quickBattleBtn",
        "battleInfoView/single/resetBattleBtn",
        "battleInfoView/single/resumeBattleBtn",
        "battleInfoView/single/startBattleBtn",
        "battleMapPoint/bt_button",
        "battleRewardView/closeBtn",
        "battleRoomView/closeBtn",
        "battleRoomView/mainView/inviteBtn",
        "battleRoomView/startBtn",
        "battleSelectButton/multiBtn",
        "battleSelectButton/singleBtn",
        "campaignInfoView/startButton",
        "campaignMapPoint/Btn",
        "campaignMapView/nextPageBtn",
        "campaignMapView/prePageBtn",
        "cellItemMenu/buyButton",
        "cellItemMenu/itemButton",
        "cellMenuSmall/menuButton",
        "chapterButton/chapterButton",
        "characterPropertyView/batchCleanBtn",
        "characterPropertyView/singleCleanBtn",
        "chatButton/popupButton",
        "chatMsgView/leftMsgLayer/headButtonL",
        "checkInView/arowRewadButton",
        "cleanPointBatch/batchAgain",
        "cleanPointBatch/batchClose",
        "cleanPointBatchPage/btn1",
        "cleanPointBatchPage/btn2",
        "cleanPointBatchPage/btn3",
        "cleanPointBatchPage/btn4",
        "cleanPointSingle/singleAgain",
        "cleanPointSingle/singleClose",
        "compareIcon/iconButton",
        "debugView/cheat10",
        "debugView/cheat15",
        "dropBoxRewardView/BT_FINISH",
        "equipExchangeView/button#12",
        "equipExchangeView/selectBut",
        "equipExchangeView/useButton1",
        "equipExchangeView/useButton2",
        "fragmentCard/front/BT_CHECK",
        "fragmentSection/BT_CHECK",
        "friendBut/but",
        "friendIcon/partnerButton",
        "friendInfo/actionBut1",
        "friendInfo/actionBut2",
        "friendInfo/actionBut3",
        "friendInfo/actionBut4",
        "gamePlayerIcon/button#9",
        "gameView/player1MoveButton",
        "gameView/player2MoveButton",
        "gameView/player3MoveButton",
        "itemButtonView/button",
        "itemIcon/buyButton",
        "itemIcon/itemBut",
        "leftVillageView/leftBtn",
        "mainTestView/searchBtn",
        "memberCell/button1",
        "memberCell/button2",
        "memberHeadView/button",
        "missionCell/goButton",
        "pageControlButton/afterButton",
        "pageControlButton/beforeButton",
        "passwordInputView/closeBtn",
        "passwordInputView/okBtn",
        "placardView/moreInfoBtn",
        "playerLoc/button#3",
        "playerView/button1",
        "pvpMainView/topPlayer1",
        "pvpMainView/topPlayer2",
        "pvpMainView/topPlayer3",
        "refiningBagView/bagView/button#0",
        "refiningBagView/bagView/button#1",
        "refiningBagView/bagView/button#10",
        "refiningBagView/bagView/button#11",
        "refiningBagView/bagView/button#12",
        "refiningBagView/bagView/button#13",
        "refiningBagView/bagView/button#14",
        "refiningBagView/bagView/button#15",
        "refiningBagView/bagView/button#2",
        "refiningBagView/bagView/button#3",
        "refiningBagView/bagView/button#4",
        "refiningBagView/bagView/button#5",
        "refiningBagView/bagView/button#6",
        "refiningBagView/bagView/button#7",
        "refiningBagView/bagView/button#8",
        "refiningBagView/bagView/button#9",
        "refiningEquipView/mUseGemButton",
        "refiningEquipView/selectBut",
        "refiningEquipView/useButton",
        "registerUserView/bt_random_name",
        "rewardCell/button",
        "roomEnterView/btn",
        "roomEnterView/closeBtn",
        "selectChapterView/nextPageBtn",
        "selectPlayerView/button#22",
        "selectPlayerView/button#23",
        "selectPlayerView/button#24",
        "selectPlayerView/button#25",
        "selectPlayerView/button#26",
        "selectPlayerView/button#27",
        "selectPlayerView/button#28",
        "selectPlayerView/button#29",
        "selectPlayerView/button#30",
        "selectPlayerView/button#31",
        "selectPlayerView/button#32",
        "selectPlayerView/button#33",
        "serverSelectButton/bt_cell",
        "skillPoint/button",
        "teamIcon/button#7",
        "teamSkillIcon/button#6",
        "test1/okBtn",
        "testView1/listLayer/menuButton",
        "titleView_zhcn/macloginBtn",
        "titleView_zhcn/tovaraBtn",
        "tower/button",
        "trainingRoomView/button",
        "unionListCell/button1",
        "unionListCell/button2",
        "unionView/button#16",
        "unionView/openUnionList",
        "useGemView/button1",
        "useGemView/button2",
        "useGemView/button3",
        "useItemView/buttonNode/button#0",
        "useItemView/buttonNode/button#1",
        "useItemView/buttonNode/button#2",
        "useItemView/buttonNode/button#3",
        "useItemView/buttonNode/button#4",
        "useItemView/buttonNode/button#5",
        "useItemView/buttonNode/button#6",
        "useItemView/buttonNode/button#7",
        "userInfoView/quitBtn",
        "villageButtonView/btnLayerTop/activityLayer/activityBtn",
        "villageButtonView/btnLayerTop/chestLayer/openChestBtn",
        "villageButtonView/btnLayerTop/dailyBtn",
        "villageButtonView/topLeftLayer/addGemBtn",
        "villageButtonView/topLeftLayer/openAlchemyBtn",
        "villageButtonView/topLeftLayer/openPowerChargeBtn",
        "villageButtonView/topRightLayer/openMallBtn",
        "villageButtonView/topRightLayer/openVipBtn",
        "worldBossTops/bt_detail",
    };
    return list;
}

// Every visible, enabled button and menu item of every registered screen, tapped on a fresh copy of its screen: a
// request to the server, an action, a scene change or a change of what the scene shows must follow.
TEST_F(UiScreenControls, EveryControlOfEveryScreenLeadsSomewhere) {
    std::vector<std::string> dead, nowActing;
    size_t tapped = 0;
    for (const ScreenEntry& entry : ScreenCatalog::all()) {
        std::vector<ControlPlace> controls;
        {
            engine::Ref<CCBBase> screen = entry.open();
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
            const Outcome tappedOnce = play(entry, &control);
            ++tapped;
            const bool acted = tappedOnce.followed != 0 || tappedOnce.seen != untouched.seen;
            if (acted && notJudgedYet().contains(name)) nowActing.push_back(name);
            if (!acted && !bareScreenExceptions().contains(name) && !notJudgedYet().contains(name))
                dead.push_back(name);
        }
    }
    std::ostringstream list;
    for (const std::string& name : dead) list << "\n  " << name;
    EXPECT_TRUE(dead.empty()) << dead.size() << " of " << tapped << " controls do nothing:" << list.str();
    std::cout << tapped << " controls tapped\n";
    // A control of the unjudged list that acts now can leave it.
    for (const std::string& name : nowActing) std::cout << "acts now, off the unjudged list: " << name << '\n';
}

}  // namespace

#include "journeys/TownStage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "story/OpeningStoryScene.h"
#include "town/Village.h"
#include "town/VillageScene.h"

namespace townjourney {

using entryscreens::awaitReply;

void loginAsGuest(journey::Driver& driver) {
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    // The desktop opens the account login over the title; closing it leaves the guest button.
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; }));
    ASSERT_TRUE(driver.tap("tloginBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_cell") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("bt_cell"));
}

void enterTown(journey::Driver& driver) {
    loginAsGuest(driver);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

void registerAndEnterTown(journey::Driver& driver) {
    loginAsGuest(driver);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<RegisterUserScene*>(driver.runningScene()) != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("bt_full_screen"));
    ASSERT_TRUE(driver.tap("bt_man"));
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<OpeningStoryScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(driver.awaitNode("skipBtn", 30 * 20));
    driver.step(30);
    ASSERT_TRUE(driver.tap("skipBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr; }));
}

std::vector<int> receivedCommands(entrytest::EntryStage& stage) {
    std::vector<int> ids;
    for (const auto& command : stage.server.control().received()) ids.push_back(command.cmd);
    return ids;
}

std::vector<int> receivedAmong(entrytest::EntryStage& stage, const std::vector<int>& wanted) {
    std::vector<int> ids;
    for (int id : receivedCommands(stage))
        if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) ids.push_back(id);
    return ids;
}

bool sentGuideEvent(const std::string& step) {
    for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
        if (report.operation == "onEvent" && report.arguments.size() == 2 && report.arguments[0] == "Guide" &&
            report.arguments[1] == step)
            return true;
    return false;
}

void endSession() {
    // The town's roles hold engine nodes, which must go before the engine does.
    Village::instance()->releaseVillage();
    Village::instance()->setTeamLeader(nullptr);
    SocketManager::instance()->disConnect();
    Network::instance()->clearSid();
    UserData::instance()->clean();
}

}  // namespace townjourney

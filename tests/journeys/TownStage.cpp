#include "journeys/TownStage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "host/Analytics.h"
#include "story/OpeningStoryScene.h"
#include "town/VillageScene.h"

namespace townjourney {

using entryscreens::awaitReply;

void loginAsGuest(journey::Driver& driver) { ASSERT_TRUE(entryscreens::loginAsGuest(driver)) << driver.error(); }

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

}  // namespace townjourney

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/action/ActionManager.h"
#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "desktop/DesktopHost.h"
#include "entry/ResCheckScene.h"
#include "entry/TitleScene.h"
#include "host/Host.h"
#include "net/update/ResUpdater.h"
#include "net/update/ServerMgr.h"
#include "startup/AppDelegate.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "update/UpdateTestSupport.h"

namespace updatetest {

// The real game from its first scene, with a desktop host on a temporary data folder, against the stand-in server
// serving a copy of the sample's packages; the game's singletons are put back as they were after each test.
class GameStartFixture : public ::testing::Test {
protected:
    static constexpr int kFrames = 4000;

    void SetUp() override {
        desktop = host::makeDesktopHost({root.str() + "data", "1.0", 3, "xdg-open"});
        host::setCurrent(desktop.get());
        FileUtil::setWritableRootSource([this] { return game(); });
        ServerMgr::instance().reset();
        UserProfile::instance()->clear();
        ResCheckScene::setServerListHost(packages.base());
        drainActions();
        std::filesystem::copy(
            std::filesystem::path(VELTRANE_SAMPLE_ASSETS) / "../packages", packages.root.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        options.assets = VELTRANE_SAMPLE_ASSETS;
    }
    void TearDown() override {
        ResUpdater::instance().resetData();
        ResUpdater::instance().setWaiting(false);
        drainActions();
        ResCheckScene::setServerListHost(ResCheckScene::kDefaultServerListHost);
        ServerMgr::instance().reset();
        UserProfile::instance()->clear();
        FileUtil::setWritableRootSource({});
        host::setCurrent(nullptr);
    }
    static void drainActions() {
        while (ActionManager::instance()->getFirstAction()) {
        }
    }
    std::string game() const { return root.str() + "game/"; }
    std::filesystem::path art() const { return root.path() / "game/art"; }
    static long countLogged(const journey::Driver& driver, const std::string& part) {
        const auto lines = driver.logLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    static bool logged(const journey::Driver& driver, const std::string& part) { return countLogged(driver, part) > 0; }
    // The update scene shows its done text and hands over to the title scene in the same frame.
    static bool handedOver(journey::Driver& driver) {
        return driver.await(
            [&] { return logged(driver, "onDone!") && dynamic_cast<TitleScene*>(driver.runningScene()); }, kFrames);
    }

    TempFolder root;
    PackageServer packages;
    std::unique_ptr<host::DesktopHost> desktop;
    journey::DriverOptions options;
    AppDelegate app;
};

}  // namespace updatetest

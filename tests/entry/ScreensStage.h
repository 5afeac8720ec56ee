#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "desktop/DesktopHost.h"
#include "protocol/ServerProto.pb.h"
#include "standin/StandinServer.h"
#include "support/core/TempDir.h"
#include "support/journey/JourneyDriver.h"

namespace entryscreens {

// The game as the launcher starts it, with a data folder of its own, against a stand-in server: the screens of
// the entry are then opened on the running scene one by one, as the title screen would open them.
class ScreensStage : public engine::ApplicationDelegate {
public:
    static constexpr const char* kProtocolKey = "0123456789abcdef";

    explicit ScreensStage(
        standin::world::GameState::NewAccounts newAccounts = standin::world::GameState::NewAccounts::GetSampleRole);
    ~ScreensStage() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::string httpBase() const;
    // The account service's URL set as the stand-in serves it.
    pb::PbTovaraUrl accountUrls() const;
    // Every file under the data folder, read whole, for checks on what is stored.
    std::vector<std::string> storedFiles() const { return data.readAll(); }
    // Unpacks the shipped tables for the current server, as the start-up check does, and reads their index.
    bool installTables() const;

    // The resource service's folder: "table/" holds the packages of the tables ("/res/table/").
    TempDir packages;
    standin::StandinServer server;
    TempDir data;
    std::unique_ptr<host::DesktopHost> device;
};

using journey::sampleAssets;
// On a started stage: the tables installed, the game connected to the stand-in and the role registration screen
// up, as a new account's login leaves it; false at the first step that fails.
bool openRoleRegistration(journey::Driver& driver, ScreensStage& stage);
std::filesystem::path screenshotPath(const journey::Driver& driver, const std::string& name);
// Saves a screenshot under screenshotPath. The first frames drawn with pixels after new content appears can come
// out blank, so a few frames run and one is drawn before the one that is kept.
bool shoot(journey::Driver& driver, const std::string& name);
// Frames until the predicate holds, for answers that come over the network: frames run on a virtual clock, so each
// one also gives the connection's threads a few milliseconds of real time. False after about ten seconds.
bool awaitReply(journey::Driver& driver, const std::function<bool()>& predicate);
// From the first scene through the title to the guest login and the pick of the first server, which logs in: the
// desktop's account login closed, the guest start, the server button. False at the first step that does not come.
bool loginAsGuest(journey::Driver& driver);
// The two halves of loginAsGuest: up to the title with its account login closed, and from there the guest start
// and the server button.
bool closeAccountLogin(journey::Driver& driver);
bool loginAsGuestFromTitle(journey::Driver& driver);
// Texts of the toasts on the running scene.
std::vector<std::string> toastTexts(const journey::Driver& driver);
bool hasToastStartingWith(const journey::Driver& driver, const std::string& text);
// The rows of the toasts on the running scene that stand out of every bar behind them, each with its toast's text.
std::vector<std::string> toastRowsOffTheirBars(const journey::Driver& driver);
// Taps a field, clears what it holds and types the text.
void fill(journey::Driver& driver, const std::string& field, const std::string& text);

}  // namespace entryscreens

#include "entry/ScreensStage.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/profile/UserProfile.h"
#include "app/scene/BaseScene.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "entry/RegisterUserScene.h"
#include "entry/TitleScene.h"
#include "handlers/AccountService.h"
#include "host/Host.h"
#include "net/Network.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "startup/Setup.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "widget/EditBox.h"

namespace entryscreens {

// The table folder and the options have to be ready before the server starts. The same
// kProtocolKey is given to the device at launch, so both ends use one key. ServerMgr is shared by
// the whole process, so it is reset here and in the destructor to keep one test's servers out of
// the next.
ScreensStage::ScreensStage(standin::world::GameState::NewAccounts newAccounts) {
    standin::ServerOptions options;
    options.protocolKey = kProtocolKey;
    options.newAccounts = newAccounts;
    options.packageRoot = packages.path();
    std::filesystem::create_directories(std::filesystem::path(packages.path()) / "table");
    server.start(options);
    ServerMgr::instance().reset();
}

// This body runs before the members are destroyed, so the current host and the source of the
// writable root are cleared while the device and the data folder still exist.
ScreensStage::~ScreensStage() {
    Language::emptyIfMade();
    host::setCurrent(nullptr);
    FileUtil::setWritableRootSource({});
    ServerMgr::instance().reset();
}

bool ScreensStage::applicationDidFinishLaunching() {
    host::DesktopHostOptions options;
    options.dataDir = data.path();
    options.browser = "true";  // links "open" without a browser window
    device = host::makeDesktopHost(options);
    device->setProtocolKey(kProtocolKey);
    // From here on the game's code reaches this device, so its data folder and key are set first.
    // The writable root below is asked of the platform layer and comes after it for that reason.
    host::setCurrent(device.get());
    FileUtil::setWritableRootSource([] { return AndroidUtil::getSDRootPath(); });
    // The start-up check makes the writable root; these journeys start after it.
    FileUtil::makeDir(FileUtil::getWritableRoot());
    // The start-up of the application delegate, with a plain scene in place of the start-up check.
    Setup::setupDirector();
    Setup::setupContentScaleFullRes();
    Setup::setupEngine();
    Language::readAnew();
    UserProfile::instance()->readFromFile();
    engine::Director::instance().runWithScene(BaseScene::create().get());
    return true;
}

// The port is read from the server at each call, so this is of use only once the constructor has
// started it.
std::string ScreensStage::httpBase() const { return "http://127.0.0.1:" + std::to_string(server.httpPort()); }

pb::PbTovaraUrl ScreensStage::accountUrls() const {
    pb::PbTovaraUrl urls;
    urls.set_loginurl(httpBase() + standin::AccountService::kLoginPath);
    urls.set_registerurl(httpBase() + standin::AccountService::kRegisterPath);
    urls.set_chpwdurl(httpBase() + standin::AccountService::kChangePasswordPath);
    urls.set_anonymousbindurl(httpBase() + standin::AccountService::kBindPath);
    return urls;
}

// The folder has to exist before the tables are unpacked into it, and the index is read last, from
// what was unpacked. unzipTable reports success as 0. The method is const because it changes
// shared managers, not the stage.
bool ScreensStage::installTables() const {
    if (!FileUtil::makeDir(RandomReaderMgr::instance().getTableDir())) return false;
    if (ResUpdateHelper::instance().unzipTable() != 0) return false;
    RandomReaderMgr::instance().initTableReader();
    return true;
}

// The tables come before the scene because the registration screen opens with a name already drawn
// from them. The connection is checked straight after connect, without stepping frames.
bool openRoleRegistration(journey::Driver& driver, ScreensStage& stage) {
    constexpr int kFrames = 600;
    if (!stage.installTables()) return false;
    Network::instance()->connect("127.0.0.1", stage.server.tcpPort());
    if (!Network::instance()->isConnected()) return false;
    SceneMgr::instance()->gotoScene(RegisterUserScene::create().get());
    return driver.awaitScene<RegisterUserScene>(kFrames);
}

std::filesystem::path screenshotPath(const journey::Driver& driver, const std::string& name) {
    return journey::screenshotDir(driver) / name;
}

// 2000 tries with 5 ms of sleep each make at least ten seconds, plus the time the frames take. The
// predicate is asked before the first frame, so a condition that already holds costs nothing, and
// once more after the last one.
bool awaitReply(journey::Driver& driver, const std::function<bool()>& predicate) {
    constexpr int kTries = 2000;
    for (int i = 0; i < kTries; ++i) {
        if (predicate()) return true;
        driver.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return predicate();
}

bool closeAccountLogin(journey::Driver& driver) {
    if (!driver.started()) return false;
    if (!awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; })) return false;
    // The desktop opens the account login over the title; closing it leaves the guest button.
    if (!awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; })) return false;
    // Being found only means that the button is there, so twenty more frames run before the tap.
    // Success needs the button to be gone afterwards, not just the tap to land.
    driver.step(20);
    return driver.tap("backBtn") && awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; });
}

// True means that the server button was tapped, not that the login was answered; a caller that
// needs the answer waits for it with awaitReply.
bool loginAsGuestFromTitle(journey::Driver& driver) {
    if (!driver.tap("tloginBtn") || !awaitReply(driver, [&] { return driver.find("bt_cell") != nullptr; }))
        return false;
    driver.step(20);
    return driver.tap("bt_cell");
}

bool loginAsGuest(journey::Driver& driver) { return closeAccountLogin(driver) && loginAsGuestFromTitle(driver); }

bool shoot(journey::Driver& driver, const std::string& name) {
    constexpr int kDrawnFrames = 3;
    const std::filesystem::path path = screenshotPath(driver, name);
    // Each pass writes to the same path, so the third picture is the one that stays. The first
    // failed one ends the call.
    for (int i = 0; i < kDrawnFrames; ++i) {
        if (!driver.screenshot(path)) return false;
    }
    return true;
}

std::vector<std::string> toastTexts(const journey::Driver& driver) {
    std::vector<std::string> texts;
    engine::Scene* scene = driver.runningScene();
    if (!scene) return texts;
    // Only direct children of the scene are looked at; a text view nested deeper is not taken for
    // a toast.
    for (const auto& child : scene->getChildren()) {
        if (auto* view = dynamic_cast<ZNTextView*>(child.get())) texts.push_back(view->getText());
    }
    return texts;
}

bool hasToastStartingWith(const journey::Driver& driver, const std::string& text) {
    for (const std::string& toast : toastTexts(driver)) {
        // Searching backwards from position 0 can match only at the very start, so a toast with
        // the text further in does not count. An empty text matches any toast.
        if (toast.rfind(text, 0) == 0) return true;
    }
    return false;
}

std::vector<std::string> toastRowsOffTheirBars(const journey::Driver& driver) {
    std::vector<std::string> off;
    engine::Scene* scene = driver.runningScene();
    if (!scene) return off;
    for (const auto& child : scene->getChildren()) {
        auto* view = dynamic_cast<ZNTextView*>(child.get());
        if (!view) continue;
        // Sprites with a negative z-order are drawn behind the text and count as bars. Bars and
        // labels are children of the same view, so their bounding boxes can be compared directly.
        std::vector<engine::Rect> bars;
        for (const auto& node : view->getChildren())
            if (dynamic_cast<engine::Sprite*>(node.get()) && node->getZOrder() < 0) bars.push_back(node->boundingBox());
        for (const auto& node : view->getChildren()) {
            const auto* label = dynamic_cast<engine::Label*>(node.get());
            if (!label || label->getString().empty()) continue;
            const engine::Rect row = node->boundingBox();
            // A row must lie within the bar over its full width, but only its middle line must lie
            // within the height. With a bar from y 10 to 40, a row from 8 to 44 passes, as its
            // middle is 26.
            const bool onBar = std::ranges::any_of(bars, [&](const engine::Rect& bar) {
                return bar.minX() <= row.minX() && row.maxX() <= bar.maxX() && bar.minY() <= row.midY() &&
                       row.midY() <= bar.maxY();
            });
            if (!onBar) off.push_back(view->getText() + ": \"" + label->getString() + "\"");
        }
    }
    return off;
}

void fill(journey::Driver& driver, const std::string& field, const std::string& text) {
    driver.tap(field);
    if (auto* box = dynamic_cast<engine::EditBox*>(driver.find(field))) {
        // The count is the length in bytes, taken before the first press, so text with multi-byte
        // characters gets at least as many presses as it has characters.
        for (std::size_t i = box->getText().size(); i > 0; --i) driver.pressBackspace();
    }
    driver.type(text);
}

}  // namespace entryscreens

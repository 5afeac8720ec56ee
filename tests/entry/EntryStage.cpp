#include "entry/EntryStage.h"

#include <cstdlib>

#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/scene/SceneMgr.h"
#include "app/startup/AppDelegate.h"
#include "entry/AccountEndpoints.h"
#include "entry/TitleScene.h"
#include "host/Host.h"
#include "scene/Director.h"

namespace entrytest {

EntryStage::EntryStage() {
    standin::ServerOptions options;
    options.protocolKey = kProtocolKey;
    server.start(options);
}

EntryStage::~EntryStage() {
    game.reset();
    host::setLoginEvents(nullptr);
    host::setCurrent(nullptr);
    FileUtil::setWritableRootSource({});
}

std::string EntryStage::httpBase() const { return "http://127.0.0.1:" + std::to_string(server.httpPort()); }

bool EntryStage::applicationDidFinishLaunching() {
    host::DesktopHostOptions options;
    options.dataDir = data.path();
    device = host::makeDesktopHost(options);
    device->setProtocolKey(kProtocolKey);
    if (!channelSession.empty()) device->setChannelSession(channelSession);
    host::setCurrent(device.get());
    FileUtil::setWritableRootSource([] { return AndroidUtil::getSDRootPath(); });
    AccountEndpoints::current().urlSetBase = httpBase();
    AccountEndpoints::current().loginBase = httpBase();
    game = std::make_unique<AppDelegate>();
    game->applicationDidFinishLaunching();
    engine::Ref<TitleScene> title = TitleScene::create();
    if (!title) return false;
    SceneMgr::instance()->gotoScene(title.get());
    return true;
}

std::filesystem::path screenshotPath(const journey::Driver& driver, const std::string& name) {
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    return (dir ? std::filesystem::path(dir) : driver.storageRoot()) / name;
}

}  // namespace entrytest

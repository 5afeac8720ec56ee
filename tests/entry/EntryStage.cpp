#include "entry/EntryStage.h"
#include "support/paths/SamplePaths.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "entry/AccountEndpoints.h"
#include "entry/ResCheckScene.h"
#include "entry/TitleScene.h"
#include "host/Host.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "net/update/ServerMgr.h"
#include "town/Village.h"

namespace entrytest {

EntryStage::EntryStage(standin::world::GameState::NewAccounts newAccounts) {
    std::filesystem::copy(std::filesystem::path(VELTRANE_SAMPLE_ASSETS) / "../packages", packages.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    standin::ServerOptions options;
    options.protocolKey = kProtocolKey;
    options.packageRoot = packages.path();
    options.newAccounts = newAccounts;
    server.start(options);
    ServerMgr::instance().reset();
}

EntryStage::~EntryStage() {
    // The game's connection to the stand-in ends before the stand-in does: one that the server's end broke would have
    // the next game reconnect to this stage's closed port, and fail, in its own first frames.
    SocketManager::instance()->disConnect();
    Network::instance()->clearSid();
    game.reset();
    host::setLoginEvents(nullptr);
    host::setCurrent(nullptr);
    FileUtil::setWritableRootSource({});
    ResCheckScene::setServerListHost(ResCheckScene::kDefaultServerListHost);
    AccountEndpoints::current() = AccountEndpoints{};
    ServerMgr::instance().reset();
    // The art and the tables the start-up indexed lie in the data folder, which goes with the stage.
    RandomReaderMgr::instance().artReader().cleanUp();
    RandomReaderMgr::instance().tableReader().cleanUp();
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
    ResCheckScene::setServerListHost(httpBase());
    AccountEndpoints::current().urlSetBase = httpBase();
    AccountEndpoints::current().loginBase = httpBase();
    game = std::make_unique<AppDelegate>();
    return game->applicationDidFinishLaunching();
}

std::size_t EntryStage::received(int cmd) {
    std::size_t count = 0;
    for (const auto& command : server.control().received()) count += command.cmd == cmd ? 1 : 0;
    return count;
}

void endSession() {
    Village::instance()->releaseVillage();
    Village::instance()->setTeamLeader(nullptr);
    SocketManager::instance()->disConnect();
    Network::instance()->clearSid();
    TitleScene::clearPreviousSession();
}

}  // namespace entrytest

/*
 * Builds the desktop host from the data folder and the settings, installs it as the current host
 * and passes on each setting that is present; an absent one leaves its target untouched. The
 * constructor does the installing, connect() adds the links that need the running application, and
 * the destructor takes the links back before the host itself goes. The developer settings are
 * applied separately, to process-wide objects.
 */
#include "HostSetup.h"

#include <SDL.h>

#include "LaunchOptions.h"
#include "app/Application.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"
#include "app/util/DESUtil.h"
#include "devtools/DevSettings.h"
#include "entry/AccountEndpoints.h"
#include "entry/ResCheckScene.h"
#include "net/Network.h"

namespace veltrane::linux_launcher {

HostSetup::HostSetup(const std::string& dataDir, const Settings& settings) {
    host::DesktopHostOptions options;
    options.dataDir = dataDir;
    options.version = kVersion;
    host_ = host::makeDesktopHost(options);
    // The settings reader has checked the key's form already.
    if (const auto key = settings.get("protocol.key")) host_->setProtocolKey(*key);
    // webPage_ is declared before host_, so it is built first and destroyed last, and outlives the
    // host that is given its address.
    host_->setWebPanel(&webPage_);
    host::setCurrent(host_.get());
    FileUtil::setWritableRootSource([] { return AndroidUtil::getSDRootPath(); });
    // The settings reader has checked the form host:port.
    if (const auto game = settings.get("server.game")) {
        // Splits at the last colon: "myhost:7000" gives "myhost" and 7000. std::stoi throws on
        // text that is not a number, so this relies on the form having been checked.
        const auto colon = game->rfind(':');
        Network::instance()->setDefaultEndpoint(game->substr(0, colon), std::stoi(game->substr(colon + 1)));
    }
    if (const auto http = settings.get("server.http")) ResCheckScene::setServerListHost(*http);
    if (const auto mac = settings.get("developer.mac")) Network::instance()->setTestDeviceMac(*mac);
    if (const auto sid = settings.get("channel.sid")) host_->setChannelSession(*sid);
    if (const auto urls = settings.get("account.urls")) AccountEndpoints::current().urlSetBase = *urls;
    if (const auto login = settings.get("account.login")) AccountEndpoints::current().loginBase = *login;
}

void applyDeveloperSettings(const Settings& settings, bool developerFlag) {
    DevSettings& developer = DevSettings::instance();
    // Only the exact text "true" counts; a missing setting compares as not equal and leaves the
    // menu to the flag.
    developer.setMenuEnabled(developerFlag || settings.get("developer.menu") == "true");
    if (const auto host = settings.get("developer.host")) developer.setServerHost(*host);
    if (const auto web = settings.get("developer.web")) developer.setWebPage(*web);
    if (const auto key = settings.get("developer.key")) DESUtil::setNativeKey(*key);
    if (const auto bulletin = settings.get("developer.bulletin")) developer.setBulletinHost(*bulletin);
}

HostSetup::~HostSetup() {
    // The request set in connect() refers to the application, which must therefore stay alive
    // until this line has run.
    host_->setExitRequest({});
    host_->setWebPanel(nullptr);
    host::setCurrent(nullptr);
}

void HostSetup::connect(engine::Application& application) {
    host_->setExitRequest([&application] { application.quit(); });
    host_->setClipboardWriter([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

}  // namespace veltrane::linux_launcher

#include "HostSetup.h"

#include <SDL.h>

#include "LaunchOptions.h"
#include "app/Application.h"
#include "app/file/FileUtil.h"
#include "app/platform/AndroidUtil.h"

namespace veltrane::linux_launcher {

HostSetup::HostSetup(const std::string& dataDir, const Settings& settings) {
    host::DesktopHostOptions options;
    options.dataDir = dataDir;
    options.version = kVersion;
    host_ = host::makeDesktopHost(options);
    // The settings reader has checked the key's form already.
    if (const auto key = settings.get("protocol.key")) host_->setProtocolKey(*key);
    host::setCurrent(host_.get());
    FileUtil::setWritableRootSource([] { return AndroidUtil::getSDRootPath(); });
}

HostSetup::~HostSetup() {
    host_->setExitRequest({});
    host::setCurrent(nullptr);
}

void HostSetup::connect(engine::Application& application) {
    host_->setExitRequest([&application] { application.quit(); });
    host_->setClipboardWriter([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

}  // namespace veltrane::linux_launcher

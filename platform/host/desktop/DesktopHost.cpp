#include "desktop/DesktopHost.h"

#include <cstdio>
#include <filesystem>

#include "core/Log.h"
#include "desktop/DeviceId.h"

namespace host {

namespace {

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A JSON string body: quotes, backslashes and control characters escaped.
std::string jsonEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostOptions options)
    : options_(std::move(options)), browser_(options_.browser), keyStore_(withoutTrailingSlash(options_.dataDir)) {
    options_.dataDir = withoutTrailingSlash(options_.dataDir);
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir, error);
    if (error) engine::logError("[Host]cannot create %s: %s", options_.dataDir.c_str(), error.message().c_str());
}

void DesktopHost::setClipboardWriter(ClipboardWriter writer) {
    std::lock_guard lock(mutex_);
    clipboard_ = std::move(writer);
}

void DesktopHost::setExitRequest(ExitRequest request) {
    std::lock_guard lock(mutex_);
    exit_ = std::move(request);
}

void DesktopHost::setWebPanel(WebPanel* panel) {
    std::lock_guard lock(mutex_);
    panel_ = panel;
}

bool DesktopHost::setProtocolKey(const std::string& setting) {
    std::lock_guard lock(mutex_);
    return cipher_.setKey(setting);
}

std::optional<std::string> DesktopHost::storageRoot() const { return options_.dataDir; }
std::optional<std::string> DesktopHost::version() const { return options_.version; }
std::optional<std::string> DesktopHost::macAddress() const { return DeviceId::macAddress(options_.dataDir); }
std::optional<int> DesktopHost::deviceLevel() const { return options_.deviceLevel; }

bool DesktopHost::copyToClipboard(const std::string& text) {
    ClipboardWriter writer;
    {
        std::lock_guard lock(mutex_);
        writer = clipboard_;
    }
    if (writer) writer(text);
    return static_cast<bool>(writer);
}

bool DesktopHost::exitApp() {
    ExitRequest request;
    {
        std::lock_guard lock(mutex_);
        request = exit_;
    }
    if (request) request();
    return static_cast<bool>(request);
}

// The desktop build has no app store expansion files.
std::optional<std::string> DesktopHost::expansionFilePath() const { return std::nullopt; }
std::optional<bool> DesktopHost::expansionFilesDelivered(const std::string&) { return std::nullopt; }
bool DesktopHost::startExpansionFilesDownload() { return false; }

bool DesktopHost::addWebView(const PixelRect& rect, const std::string& url) {
    std::lock_guard lock(mutex_);
    if (panel_) panel_->show(rect, url);
    return panel_ != nullptr;
}

bool DesktopHost::removeWebView() {
    std::lock_guard lock(mutex_);
    if (panel_) panel_->hide();
    return panel_ != nullptr;
}

void DesktopHost::warnWithoutKey() {
    if (cipher_.hasKey() || warnedWithoutKey_) return;
    warnedWithoutKey_ = true;
    engine::logError("[Host]no protocol key is set; the game server cannot be reached");
}

bool DesktopHost::openUrl(const std::string& url) { return browser_.open(url); }

void DesktopHost::setChannelSession(std::string sessionId) {
    const std::lock_guard lock(mutex_);
    channelSession_ = std::move(sessionId);
}

bool DesktopHost::startChannelSdk() {
    if (LoginEvents* events = loginEvents()) events->channelInitialised("desktop");
    return true;
}

bool DesktopHost::channelLogin() {
    LoginEvents* events = loginEvents();
    if (!events) return true;
    std::string session;
    {
        const std::lock_guard lock(mutex_);
        session = channelSession_;
    }
    if (session.empty()) {
        events->accountLoginWanted();
        return true;
    }
    events->channelLoggedIn(std::string("{\"channel\":\"") + kChannelName + "\",\"sid\":\"" + jsonEscape(session) +
                            "\"}");
    return true;
}

// The desktop has no channel to tell; the report is accepted and dropped.
bool DesktopHost::reportChannelZone(const std::string&) { return true; }

std::optional<Bytes> DesktopHost::encryptProtocol(std::span<const std::uint8_t> plain) {
    std::lock_guard lock(mutex_);
    warnWithoutKey();
    return cipher_.encrypt(plain);
}

std::optional<Bytes> DesktopHost::decryptProtocol(std::span<const std::uint8_t> cipher) {
    std::lock_guard lock(mutex_);
    warnWithoutKey();
    return cipher_.decrypt(cipher);
}

std::optional<Bytes> DesktopHost::seal(std::span<const std::uint8_t> plain) { return keyStore_.seal(plain); }
std::optional<Bytes> DesktopHost::unseal(std::span<const std::uint8_t> sealed) { return keyStore_.unseal(sealed); }

std::unique_ptr<DesktopHost> makeDesktopHost(DesktopHostOptions options) {
    return std::make_unique<DesktopHost>(std::move(options));
}

}  // namespace host

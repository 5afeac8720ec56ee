#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "desktop/Browser.h"
#include "desktop/DesCipher.h"
#include "desktop/KeyStore.h"
#include "host/Host.h"

namespace host {

// Stands in for the web view on the desktop: the launcher shows the page in a panel over the rectangle.
class WebPanel {
public:
    virtual ~WebPanel() = default;
    virtual void show(const PixelRect& rect, const std::string& url) = 0;
    virtual void hide() = 0;
};

struct DesktopHostOptions {
    // The storage root (the launcher's --data-dir); created when missing.
    std::string dataDir;
    std::string version = "0.1.0";
    // 0 to 3; a desktop is counted as the most capable class.
    int deviceLevel = 3;
    // The program that opens links, found along PATH.
    std::string browser = "xdg-open";
};

// The host of the Linux launcher. The launcher wires the clipboard and leaving the game to the window system, the
// game's UI wires the web panel, and the launcher's settings give the protocol key; whatever is not wired answers
// "not available". Without a protocol key the game cannot talk to a server, which is logged once.
class DesktopHost : public Host {
public:
    using ClipboardWriter = std::function<void(const std::string&)>;
    using ExitRequest = std::function<void()>;

    explicit DesktopHost(DesktopHostOptions options);

    void setClipboardWriter(ClipboardWriter writer);
    void setExitRequest(ExitRequest request);
    // Not owned; null removes it. The panel must outlive its registration.
    void setWebPanel(WebPanel* panel);
    // The protocol key setting; false when it is not a valid key (the cipher is then unavailable).
    bool setProtocolKey(const std::string& setting);
    // The channel session id of the settings. The desktop's channel SDK is ready at once; a login answers with this
    // session id or, without one, asks for the game's own account login.
    void setChannelSession(std::string sessionId);
    static constexpr const char* kChannelName = "UC";

    std::optional<std::string> storageRoot() const override;
    std::optional<std::string> version() const override;
    std::optional<std::string> macAddress() const override;
    std::optional<int> deviceLevel() const override;
    bool copyToClipboard(const std::string& text) override;
    bool exitApp() override;
    std::optional<std::string> expansionFilePath() const override;
    std::optional<bool> expansionFilesDelivered(const std::string& mainFileName) override;
    bool startExpansionFilesDownload() override;
    bool addWebView(const PixelRect& rect, const std::string& url) override;
    bool removeWebView() override;
    bool openUrl(const std::string& url) override;
    std::optional<Bytes> encryptProtocol(std::span<const std::uint8_t> plain) override;
    std::optional<Bytes> decryptProtocol(std::span<const std::uint8_t> cipher) override;
    std::optional<Bytes> seal(std::span<const std::uint8_t> plain) override;
    std::optional<Bytes> unseal(std::span<const std::uint8_t> sealed) override;
    bool startChannelSdk() override;
    bool channelLogin() override;
    bool reportChannelZone(const std::string& json) override;
    bool showChannelFloatButton() override { return true; }
    bool hideChannelFloatButton() override { return true; }

private:
    void warnWithoutKey();

    DesktopHostOptions options_;
    Browser browser_;
    KeyStore keyStore_;
    mutable std::mutex mutex_;
    DesCipher cipher_;
    ClipboardWriter clipboard_;
    ExitRequest exit_;
    WebPanel* panel_ = nullptr;
    std::string channelSession_;
    bool warnedWithoutKey_ = false;
};

// The factory the launcher calls.
std::unique_ptr<DesktopHost> makeDesktopHost(DesktopHostOptions options);

}  // namespace host

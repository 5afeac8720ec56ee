#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

using Bytes = std::vector<std::uint8_t>;

// A rectangle in screen pixels, origin and size as the device's window reports them.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What the game asks of the device it runs on: the storage root, device queries, leaving, web content, the protocol
// cipher and a key store for secrets kept on disk. A host answers "not available" (nullopt or false) where the
// device cannot do something; the game's bridges then apply their own fallbacks, so every host may be partial.
// Implemented by the desktop launcher and by the Android layer, never by the game.
class Host {
public:
    virtual ~Host() = default;

    // The folder under which the game makes its writable root (the game appends "/KR5/"); no trailing "/".
    virtual std::optional<std::string> storageRoot() const = 0;
    virtual std::optional<std::string> version() const = 0;
    virtual std::optional<std::string> macAddress() const = 0;
    virtual std::optional<int> deviceLevel() const = 0;
    virtual bool copyToClipboard(const std::string& text) = 0;
    // Asks the application to end; false when the host offers no way to.
    virtual bool exitApp() = 0;

    // Expansion files of the app store; a host without them answers nullopt or false.
    virtual std::optional<std::string> expansionFilePath() const = 0;
    virtual std::optional<bool> expansionFilesDelivered(const std::string& mainFileName) = 0;
    virtual bool startExpansionFilesDownload() = 0;

    // Web content over the game (pixel rectangle), closed by removeWebView; openUrl shows a link outside the game.
    virtual bool addWebView(const PixelRect& rect, const std::string& url) = 0;
    virtual bool removeWebView() = 0;
    virtual bool openUrl(const std::string& url) = 0;

    // The cipher of the game protocol's frames. nullopt when the cipher is not available (no key, no method) or the
    // bytes are not a valid cipher text.
    virtual std::optional<Bytes> encryptProtocol(std::span<const std::uint8_t> plain) = 0;
    virtual std::optional<Bytes> decryptProtocol(std::span<const std::uint8_t> cipher) = 0;

    // The key store: seals a small secret with a key that only this installation holds, and opens what it sealed.
    // unseal answers nullopt for anything it did not seal itself (wrong key, altered or foreign bytes).
    virtual std::optional<Bytes> seal(std::span<const std::uint8_t> plain) = 0;
    virtual std::optional<Bytes> unseal(std::span<const std::uint8_t> sealed) = 0;

    // Logins done by SDKs of the device: the distribution channel's and the social network's. Each call answers
    // false when the device has no such SDK (or the call cannot be made); what the SDKs report later arrives through
    // the LoginEvents the game installs, on whatever thread the SDK uses.
    virtual bool startChannelSdk() { return false; }
    virtual bool channelLogin() { return false; }
    // The chosen server and role, as a compact JSON object.
    virtual bool reportChannelZone(const std::string& /*json*/) { return false; }
    virtual bool showChannelFloatButton() { return false; }
    virtual bool hideChannelFloatButton() { return false; }
    // The channel's own account page; false where the device has none.
    virtual bool showChannelUserCenter() { return false; }
    // The social plugin's login; a null text passes null.
    virtual bool socialLogin(int /*callbackIndex*/, const char* /*text*/) { return false; }

    // A static method of the Java side's helper class that takes and gives bytes ("([B)[B"), called by name for the
    // developer checks of the bridge; nullopt where the device has no such method or the call gives nothing.
    virtual std::optional<Bytes> callHelperBytes(const std::string& /*method*/,
                                                 std::span<const std::uint8_t> /*bytes*/) {
        return std::nullopt;
    }
};

// What the login SDKs report back to the game. Any thread may call; the game hands the texts to its main thread.
class LoginEvents {
public:
    virtual ~LoginEvents() = default;
    // The channel SDK is ready; `info` is only logged.
    virtual void channelInitialised(const std::string& info) = 0;
    // JSON objects: {"channel": ..., "sid": ...} and {"channel": ...}.
    virtual void channelLoggedIn(const std::string& json) = 0;
    virtual void channelLoggedOut(const std::string& json) = 0;
    // The device has no channel login of its own: the game's own accounts are used instead.
    virtual void accountLoginWanted() = 0;
};

// The receiver the game installs once at start-up; null before. Not owned.
LoginEvents* loginEvents();
void setLoginEvents(LoginEvents* events);

// The host of this process, set by the launcher before the game starts and cleared before it is destroyed; null
// when none is set (the game then takes every fallback). Not owned.
Host* current();
void setCurrent(Host* host);

}  // namespace host

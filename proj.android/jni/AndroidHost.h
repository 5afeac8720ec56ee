#pragma once

#include "host/Host.h"

// The host of the Android build: every service is a static method of the app's Java side, looked up by class name,
// method name and signature at each call. A missing class or method, a Java exception or a null answer is reported
// as "not available", and the game's bridges take their fallbacks.
class AndroidHost : public host::Host {
public:
    static constexpr const char* kHelperDotted = "com.zelno.kr5.AndroidHelper";
    static constexpr const char* kHelperSlashed = "com/zelno/kr5/AndroidHelper";
    static constexpr const char* kExpansionManager = "com/zelno/kr5/expansion/KR5ExpansionManager";
    static constexpr const char* kWebView = "com/zelno/kr5/ZNWebViewAndroid";
    static constexpr const char* kChannel = "com/zelno/kr5lib/channel/ChannelLoginMgrAndroid";
    static constexpr const char* kFacebookPlugin = "com/zelno/kr5/social/FacebookConnectPlugin";

    // Looks up the app's classes while the library's class loader is at hand (at load time).
    static void preloadClasses();

    std::optional<std::string> storageRoot() const override;
    std::optional<std::string> version() const override;
    std::optional<std::string> macAddress() const override;
    std::optional<int> deviceLevel() const override;
    bool copyToClipboard(const std::string& text) override;
    bool exitApp() override;
    std::optional<std::string> expansionFilePath() const override;
    std::optional<bool> expansionFilesDelivered(const std::string& mainFileName) override;
    bool startExpansionFilesDownload() override;
    bool addWebView(const host::PixelRect& rect, const std::string& url) override;
    bool removeWebView() override;
    bool openUrl(const std::string& url) override;
    std::optional<host::Bytes> encryptProtocol(std::span<const std::uint8_t> plain) override;
    std::optional<host::Bytes> decryptProtocol(std::span<const std::uint8_t> cipher) override;
    // Sealed by the platform's key store on the Java side ("sealSecret" and "openSecret", both "([B)[B").
    std::optional<host::Bytes> seal(std::span<const std::uint8_t> plain) override;
    std::optional<host::Bytes> unseal(std::span<const std::uint8_t> sealed) override;
    // The channel SDK's static methods "init", "login", "notifyZone" (a JSON text), "showFloatButton" and
    // "hideFloatButton"; the social plugin's "login" "(ILjava/lang/String;)V".
    bool startChannelSdk() override;
    bool channelLogin() override;
    bool reportChannelZone(const std::string& json) override;
    bool showChannelFloatButton() override;
    bool hideChannelFloatButton() override;
    bool socialLogin(int callbackIndex, const char* text) override;
    std::optional<host::Bytes> callHelperBytes(const std::string& method, std::span<const std::uint8_t> bytes) override;
};

#pragma once

#include <optional>
#include <string>

#include "desktop/DesCipher.h"
#include "host/Host.h"

namespace nettest {

// A device for the connection tests: a fixed version and device address, and the protocol cipher with a test key.
// Installed as the current host for its lifetime.
class NetTestHost : public host::Host {
public:
    static constexpr const char* kVersion = "1.2";
    static constexpr const char* kMac = "m1";
    static constexpr const char* kKey = "k5Secret";

    NetTestHost();
    ~NetTestHost() override;

    const host::DesCipher& cipher() const { return cipher_; }

    std::optional<std::string> storageRoot() const override { return std::nullopt; }
    std::optional<std::string> version() const override { return kVersion; }
    std::optional<std::string> macAddress() const override { return kMac; }
    std::optional<int> deviceLevel() const override { return 3; }
    bool copyToClipboard(const std::string&) override { return false; }
    bool exitApp() override { return false; }
    std::optional<std::string> expansionFilePath() const override { return std::nullopt; }
    std::optional<bool> expansionFilesDelivered(const std::string&) override { return std::nullopt; }
    bool startExpansionFilesDownload() override { return false; }
    bool addWebView(const host::PixelRect&, const std::string&) override { return false; }
    bool removeWebView() override { return false; }
    bool openUrl(const std::string&) override { return false; }
    std::optional<host::Bytes> encryptProtocol(std::span<const std::uint8_t> plain) override;
    std::optional<host::Bytes> decryptProtocol(std::span<const std::uint8_t> cipher) override;
    std::optional<host::Bytes> seal(std::span<const std::uint8_t>) override { return std::nullopt; }
    std::optional<host::Bytes> unseal(std::span<const std::uint8_t>) override { return std::nullopt; }

private:
    host::DesCipher cipher_;
};

// "08 AC 02" -> the bytes.
std::string hexBytes(const char* hex);
// The bytes as upper-case hex pairs separated by spaces.
std::string toHex(const std::string& bytes);

}  // namespace nettest

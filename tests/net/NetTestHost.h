#pragma once

#include <optional>
#include <string>

#include "desktop/DesCipher.h"
#include "host/Host.h"
#include "support/core/QuietHost.h"

namespace nettest {

// A device for the connection tests: a fixed version and device address, and the protocol cipher with a test key.
// Installed as the current host for its lifetime.
class NetTestHost : public QuietHost {
public:
    static constexpr const char* kVersion = "1.2";
    static constexpr const char* kMac = "m1";
    static constexpr const char* kKey = "k5Secret";

    NetTestHost();
    ~NetTestHost() override;

    const host::DesCipher& cipher() const { return cipher_; }

    std::optional<std::string> version() const override { return kVersion; }
    std::optional<std::string> macAddress() const override { return kMac; }
    std::optional<int> deviceLevel() const override { return 3; }
    std::optional<host::Bytes> encryptProtocol(std::span<const std::uint8_t> plain) override;
    std::optional<host::Bytes> decryptProtocol(std::span<const std::uint8_t> cipher) override;

private:
    host::DesCipher cipher_;
};

// "08 AC 02" -> the bytes.
std::string hexBytes(const char* hex);
// The bytes as upper-case hex pairs separated by spaces.
std::string toHex(const std::string& bytes);

}  // namespace nettest

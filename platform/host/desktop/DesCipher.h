#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// The game protocol's frame cipher as the server speaks it: single DES in ECB mode with PKCS#5 padding. The key is
// a setting (eight characters, or sixteen hexadecimal digits for a key that is not text); there is none built in,
// and without one both directions answer nullopt. The key is never logged. Callable from any thread.
class DesCipher {
public:
    static constexpr std::size_t kKeySize = 8;
    static constexpr std::size_t kBlockSize = 8;

    // True for a setting of either form.
    static bool isValidKeySetting(const std::string& setting);
    // False (with a log line that does not show the key) when the setting is neither form; the old key is dropped.
    bool setKey(const std::string& setting);
    bool hasKey() const { return key_.has_value(); }

    std::optional<std::vector<std::uint8_t>> encrypt(std::span<const std::uint8_t> plain) const;
    // nullopt for a length that is not a positive multiple of the block size or for bad padding.
    std::optional<std::vector<std::uint8_t>> decrypt(std::span<const std::uint8_t> cipher) const;

private:
    std::optional<std::vector<std::uint8_t>> key_;
};

}  // namespace host

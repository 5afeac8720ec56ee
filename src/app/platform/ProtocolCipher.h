#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The cipher of the game protocol's frames, run by the platform host with the server's key, mode and padding.
// nullopt means the frame is dropped: nothing to encipher, no host or cipher, or bytes that do not decipher.
class ProtocolCipher {
public:
    // Nothing for empty input: the host is not asked.
    static std::optional<std::vector<std::uint8_t>> encrypt(std::span<const std::uint8_t> plain);
    static std::optional<std::vector<std::uint8_t>> encrypt(const std::string& plain);
    // Empty input is passed on; the host refuses it.
    static std::optional<std::vector<std::uint8_t>> decrypt(std::span<const std::uint8_t> cipher);
};

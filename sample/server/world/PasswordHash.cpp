/*
 * Turns a password into one text, scheme:rounds:salt:hash, and checks a password by deriving the
 * hash again with the salt and rounds read from that text. As each text carries its own rounds,
 * changing kRounds leaves earlier ones usable. A text that does not parse counts as no match.
 */
#include "world/PasswordHash.h"

#include <nettle/pbkdf2.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace standin::world {

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr unsigned kRounds = 10000;
// Limits the work a stored text can ask for. kRounds must not exceed it, or new hashes would never
// match.
constexpr unsigned kMaxRounds = 1000000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr const char* kHex = "0123456789abcdef";
constexpr unsigned kNibble = 4;
constexpr unsigned kLowNibble = 0xF;

std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (const std::uint8_t byte : bytes) {
        out += kHex[byte >> kNibble];
        out += kHex[byte & kLowNibble];
    }
    return out;
}

bool unhex(std::string_view text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        std::uint8_t byte = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        // from_chars stops at the first character that is no digit, so "3g" would pass as 3
        // without the check of the end.
        if (error != std::errc{} || end != text.data() + i + 2) return false;
        bytes.push_back(byte);
    }
    return true;
}

// The rounds must be at least 1; passwordMatches checks this before it calls.
std::vector<std::uint8_t> derive(const std::string& password, const std::vector<std::uint8_t>& salt, unsigned rounds) {
    std::vector<std::uint8_t> hash(kHashBytes);
    pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), rounds, salt.size(),
                       salt.data(), hash.size(), hash.data());
    return hash;
}

}  // namespace

std::string hashPassword(const std::string& password) {
    // One device for each thread, so no lock is needed.
    static thread_local std::random_device device;
    std::vector<std::uint8_t> salt(kSaltBytes);
    for (std::uint8_t& byte : salt) byte = static_cast<std::uint8_t>(device());
    return std::string(kScheme) + ":" + std::to_string(kRounds) + ":" + hex(salt) + ":" +
           hex(derive(password, salt, kRounds));
}

bool passwordMatches(const std::string& hash, const std::string& password) {
    const std::string_view text(hash);
    const std::size_t first = text.find(':');
    const std::size_t second = text.find(':', first + 1);
    const std::size_t third = text.find(':', second + 1);
    // A missing colon gives npos, and npos + 1 wraps to 0, so a later search may start over and
    // find an earlier colon. All three are therefore checked before use.
    if (first == std::string_view::npos || second == std::string_view::npos || third == std::string_view::npos ||
        text.substr(0, first) != kScheme) {
        return false;
    }
    unsigned rounds = 0;
    const std::string_view roundsText = text.substr(first + 1, second - first - 1);
    const auto [end, error] = std::from_chars(roundsText.data(), roundsText.data() + roundsText.size(), rounds);
    if (error != std::errc{} || end != roundsText.data() + roundsText.size() || rounds == 0 || rounds > kMaxRounds) {
        return false;
    }
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> expected;
    if (!unhex(text.substr(second + 1, third - second - 1), salt) || !unhex(text.substr(third + 1), expected) ||
        expected.size() != kHashBytes) {
        return false;
    }
    const std::vector<std::uint8_t> actual = derive(password, salt, rounds);
    unsigned difference = 0;
    // Gathers the differences of all bytes instead of stopping at the first, so the time taken
    // does not show how many leading bytes agree.
    for (std::size_t i = 0; i < kHashBytes; ++i) difference |= static_cast<unsigned>(actual[i] ^ expected[i]);
    return difference == 0;
}

}  // namespace standin::world

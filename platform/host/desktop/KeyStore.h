#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// Seals small secrets (a remembered password, a guest token) for this installation: AES-256-GCM under a random key
// kept in an owner-only file in the storage root, made on first use. A sealed value is a format byte, a fresh
// 12-byte nonce, the cipher text and the 16-byte tag; unseal refuses anything whose tag does not match, so a value
// sealed elsewhere or altered on disk is told apart from our own. Callable from any thread.
class KeyStore {
public:
    static constexpr const char* kKeyFileName = "keystore.key";
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
    static constexpr std::uint8_t kFormat = 1;

    explicit KeyStore(std::string storageRoot) : root_(std::move(storageRoot)) {}

    std::optional<std::vector<std::uint8_t>> seal(std::span<const std::uint8_t> plain);
    std::optional<std::vector<std::uint8_t>> unseal(std::span<const std::uint8_t> sealed);

private:
    const std::vector<std::uint8_t>* key();
    std::optional<std::vector<std::uint8_t>> loadOrCreate() const;

    std::string root_;
    std::mutex mutex_;
    std::optional<std::vector<std::uint8_t>> key_;
};

}  // namespace host

/*
 * Encrypts and decrypts byte buffers with DES from nettle, under a key read from a text setting.
 * setKey() must succeed first; until then both directions return nullopt. Blocks are processed
 * independently, with no initialization vector, and padding carries the length of the plain data.
 */
#include "desktop/DesCipher.h"

#include <nettle/des.h>

#include "core/Log.h"

namespace host {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length alone decides the form: 8 characters are taken as raw bytes even if all are hex
// digits, while 16 are read in pairs, "1f" giving 1 * 16 + 15 = 31.
std::optional<std::vector<std::uint8_t>> parseKey(const std::string& setting) {
    if (setting.size() == DesCipher::kKeySize) return std::vector<std::uint8_t>(setting.begin(), setting.end());
    if (setting.size() != 2 * DesCipher::kKeySize) return std::nullopt;
    std::vector<std::uint8_t> key;
    for (std::size_t i = 0; i < setting.size(); i += 2) {
        const int high = hexDigit(setting[i]);
        const int low = hexDigit(setting[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return key;
}

// The key must have kKeySize bytes, which parseKey() ensures for every key it returns.
des_ctx makeContext(const std::vector<std::uint8_t>& key) {
    des_ctx context;
    // A weak key still sets the schedule; the server chose it, so it is used as it is.
    des_set_key(&context, key.data());
    return context;
}

}  // namespace

bool DesCipher::isValidKeySetting(const std::string& setting) { return parseKey(setting).has_value(); }

bool DesCipher::setKey(const std::string& setting) {
    // A setting that cannot be parsed also removes the key held before.
    key_ = parseKey(setting);
    if (!key_) engine::logError("[Host]protocol key setting must be 8 characters or 16 hexadecimal digits");
    return key_.has_value();
}

std::optional<std::vector<std::uint8_t>> DesCipher::encrypt(std::span<const std::uint8_t> plain) const {
    if (!key_) return std::nullopt;
    // Always adds 1 to 8 bytes, each holding the count: 13 bytes get three 3s, and 16 bytes get a
    // whole block of 8s, so decrypt() can always tell padding from data.
    const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
    std::vector<std::uint8_t> out;
    out.reserve(plain.size() + padding);
    out.assign(plain.begin(), plain.end());
    for (std::size_t i = 0; i < padding; ++i) out.push_back(static_cast<std::uint8_t>(padding));
    const des_ctx context = makeContext(*key_);
    des_encrypt(&context, out.size(), out.data(), out.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> DesCipher::decrypt(std::span<const std::uint8_t> cipher) const {
    if (!key_ || cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    std::vector<std::uint8_t> out(cipher.begin(), cipher.end());
    const des_ctx context = makeContext(*key_);
    des_decrypt(&context, out.size(), out.data(), out.data());
    // The input is at least one block long, so back() exists and a count of up to kBlockSize
    // cannot reach before the start. A result of padding alone gives an empty vector, not nullopt.
    const std::size_t padding = out.back();
    if (padding < 1 || padding > kBlockSize) return std::nullopt;
    for (std::size_t i = out.size() - padding; i < out.size(); ++i) {
        if (out[i] != padding) return std::nullopt;
    }
    out.erase(out.end() - static_cast<std::ptrdiff_t>(padding), out.end());
    return out;
}

}  // namespace host

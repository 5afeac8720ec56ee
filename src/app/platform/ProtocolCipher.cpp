/*
 * Both directions fetch the current host per call and pass the bytes through it; the string
 * overload only reinterprets its bytes and shares the span path.
 */
#include "app/platform/ProtocolCipher.h"

#include "host/Host.h"

std::optional<std::vector<std::uint8_t>> ProtocolCipher::encrypt(std::span<const std::uint8_t> plain) {
    host::Host* device = host::current();
    if (plain.empty() || !device) return std::nullopt;
    auto out = device->encryptProtocol(plain);
    // An engaged but empty result counts as failure, so a returned value holds at least one byte.
    if (out && out->empty()) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> ProtocolCipher::encrypt(const std::string& plain) {
    return encrypt(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
}

std::optional<std::vector<std::uint8_t>> ProtocolCipher::decrypt(std::span<const std::uint8_t> cipher) {
    host::Host* device = host::current();
    if (!device) return std::nullopt;
    auto out = device->decryptProtocol(cipher);
    if (out && out->empty()) return std::nullopt;
    return out;
}

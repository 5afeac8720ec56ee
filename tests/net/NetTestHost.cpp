/*
 * Provides the host that carries the test cipher, and the hex conversion with which tests write
 * and print bytes.
 */
#include "net/NetTestHost.h"

#include <cstdio>
#include <cstdlib>

namespace nettest {

NetTestHost::NetTestHost() {
    cipher_.setKey(kKey);
    host::setCurrent(this);
}

NetTestHost::~NetTestHost() { host::setCurrent(nullptr); }

std::optional<host::Bytes> NetTestHost::encryptProtocol(std::span<const std::uint8_t> plain) {
    return cipher_.encrypt(plain);
}

std::optional<host::Bytes> NetTestHost::decryptProtocol(std::span<const std::uint8_t> cipher) {
    return cipher_.decrypt(cipher);
}

// The digits must come in pairs, as each step takes two. Spaces may stand only between pairs.
std::string hexBytes(const char* hex) {
    std::string out;
    const char* at = hex;
    while (*at) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        char pair[3] = {at[0], at[1], 0};
        out.push_back(static_cast<char>(std::strtol(pair, nullptr, 16)));
        at += 2;
    }
    return out;
}

std::string toHex(const std::string& bytes) {
    std::string out;
    char pair[4];
    for (unsigned char byte : bytes) {
        // The first byte gets no leading space. The buffer just fits a space, two digits and the
        // terminator.
        std::snprintf(pair, sizeof pair, out.empty() ? "%02X" : " %02X", byte);
        out += pair;
    }
    return out;
}

}  // namespace nettest

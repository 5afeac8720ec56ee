// Enciphers or deciphers one hexadecimal message with the desktop host's protocol cipher and prints it in hex:
//   des_probe encrypt|decrypt KEY HEX
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/DesCipher.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    host::DesCipher cipher;
    if (!cipher.setKey(argv[2])) return 2;
    std::vector<std::uint8_t> in;
    const std::string hex = argv[3];
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) in.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    const bool encrypt = std::strcmp(argv[1], "encrypt") == 0;
    const auto out = encrypt ? cipher.encrypt(in) : cipher.decrypt(in);
    if (!out) return 1;
    for (const std::uint8_t b : *out) std::printf("%02x", b);
    std::printf("\n");
    return 0;
}

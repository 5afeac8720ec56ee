/*
 * Checks three layers of encryption: the DesRounds engine against a known vector, the eight-byte
 * cipher of DESUtil by round trip, and the protocol calls that DESUtil hands to the current host.
 * The key given to des_setkey stays in force for the des_run calls after it, so it is set before
 * each group of blocks. The current host is shared state too, so the last test swaps in a fake one
 * and puts the earlier one back at its end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/util/DESUtil.h"
#include "app/util/DesRounds.h"
#include "host/Host.h"
#include "support/core/QuietHost.h"

namespace {

using Block = DesRounds::Block;

TEST(CoreDESUtil, TablesGiveThePublishedCipherWithStandardBitOrder) {
    // The classic worked example of the published cipher.
    DesRounds standard({false, false, true});
    standard.setKey({0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1});
    const Block plain{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const Block cipher{0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    // One setKey serves both directions; the second argument of run selects decryption.
    EXPECT_EQ(standard.run(plain, false), cipher);
    EXPECT_EQ(standard.run(cipher, true), plain);
}

TEST(CoreDESUtil, NativeCipherRoundTripsAndDiffersFromThePublishedOne) {
    const char* keys[] = {"abcdefgh", "\x01\x02\x03\x04\x05\x06\x07\x08", "\xFF\xFF\xFF\xFF\x00\x00\x00\x00"};
    // Blocks may hold zero bytes, so the results are compared with memcmp over 8 bytes and not as
    // C strings.
    const char* blocks[] = {"12345678", "\0\0\0\0\0\0\0\0", "\xFF\xEE\xDD\xCC\xBB\xAA\x99\x88"};
    for (const char* key : keys) {
        DESUtil::des_setkey(key);
        for (const char* block : blocks) {
            char sealed[8];
            char opened[8];
            DESUtil::des_run(sealed, block, false);
            EXPECT_NE(std::memcmp(sealed, block, 8), 0);
            DESUtil::des_run(opened, sealed, true);
            EXPECT_EQ(std::memcmp(opened, block, 8), 0);
            // Source and destination may be the same buffer. The result must equal the one from
            // separate buffers, which would fail if output overwrote input still to be read.
            char inPlace[8];
            std::memcpy(inPlace, block, 8);
            DESUtil::des_run(inPlace, inPlace, false);
            EXPECT_EQ(std::memcmp(inPlace, sealed, 8), 0);
        }
    }
    // This is the key and plain block of the published example above. A round trip alone would
    // also pass for the standard cipher, so only this inequality tells the two apart.
    DESUtil::des_setkey("\x13\x34\x57\x79\x9B\xBC\xDF\xF1");
    char out[8];
    DESUtil::des_run(out, "\x01\x23\x45\x67\x89\xAB\xCD\xEF", false);
    EXPECT_NE(std::memcmp(out, "\x85\xE8\x13\x54\x0F\x0A\xB4\x05", 8), 0);
    EXPECT_EQ(DESUtil::nativeKey(), "");  // nothing built in
    DESUtil::setNativeKey("k");
    EXPECT_EQ(DESUtil::nativeKey(), "k");
    DESUtil::setNativeKey("");
}

// A host whose protocol cipher adds one to every byte, and refuses when asked to.
class FakeCipherHost : public QuietHost {
public:
    bool refuse = false;
    // Counted before refuse is looked at, so a refused call counts as well.
    int calls = 0;
    std::optional<host::Bytes> encryptProtocol(std::span<const std::uint8_t> plain) override { return shift(plain, 1); }
    std::optional<host::Bytes> decryptProtocol(std::span<const std::uint8_t> cipher) override {
        return shift(cipher, -1);
    }

private:
    // The sum is cut to 8 bits, so 0xFF + 1 becomes 0 and 0 - 1 becomes 0xFF; shifting by -1
    // therefore undoes shifting by 1 for every byte value.
    std::optional<host::Bytes> shift(std::span<const std::uint8_t> bytes, int by) {
        ++calls;
        if (refuse) return std::nullopt;
        host::Bytes out;
        for (auto byte : bytes) out.push_back(static_cast<uint8_t>(byte + by));
        return out;
    }
};

TEST(CoreDESUtil, ProtocolCipherGoesThroughTheHost) {
    FakeCipherHost device;
    host::Host* previous = host::current();
    host::setCurrent(&device);
    EXPECT_EQ(DESUtil::encrypt(nullptr, 3), nullptr);
    EXPECT_EQ(DESUtil::encrypt("abc", 0), nullptr);
    EXPECT_EQ(DESUtil::decrypt(nullptr, 3), nullptr);
    EXPECT_EQ(DESUtil::decrypt(static_cast<const DataBlock*>(nullptr)), nullptr);
    // Null input, and a zero length given to encrypt, are answered without asking the host.
    EXPECT_EQ(device.calls, 0);

    auto sealed = DESUtil::encrypt(std::string("abc"));
    ASSERT_NE(sealed, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sealed->bytes()), sealed->size()), "bcd");
    auto opened = DESUtil::decrypt(sealed.get());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->readByte(), 'a');
    EXPECT_EQ(DESUtil::decrypt("x", 0), nullptr);  // passed on; nothing comes back
    // One encrypt and two decrypts: the zero-length decrypt did reach the host, unlike the
    // zero-length encrypt.
    EXPECT_EQ(device.calls, 3);

    device.refuse = true;
    EXPECT_EQ(DESUtil::encrypt(std::string("abc")), nullptr);
    // Having no host gives the same null answer as a host that refuses.
    host::setCurrent(nullptr);
    EXPECT_EQ(DESUtil::encrypt(std::string("abc")), nullptr);
    host::setCurrent(previous);
}

}  // namespace

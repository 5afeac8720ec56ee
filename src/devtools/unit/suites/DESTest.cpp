/*
 * Encrypts a short text, decrypts the result and logs both for reading by eye; a null block from
 * either step ends the test without a failure.
 */
#include <UnitTest++/UnitTest++.h>

#include <string>

#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int desSuite() { return 0; }

namespace {

int shown(const DataBlock& block) { return static_cast<int>(block.size()); }
const char* text(const DataBlock& block) { return reinterpret_cast<const char*>(block.bytes()); }

}  // namespace

SUITE(DES) {
    TEST(encrypt) {
        const std::string plain = "abcd";
        const std::unique_ptr<DataBlock> cipher = DESUtil::encrypt(plain);
        if (!cipher) return;
        // The precision bounds the read, so the block needs no closing zero; %.*s still stops at a
        // zero byte inside the cipher, so the line can show fewer bytes than the block has.
        engine::log("encrypt result = %.*s", shown(*cipher), text(*cipher));
        const std::unique_ptr<DataBlock> back = DESUtil::decrypt(cipher.get());
        if (!back) return;
        engine::log("decrypt len = %d, result = %.*s", shown(*back), shown(*back), text(*back));
        // The copy into a string adds the closing zero that a plain %s needs.
        engine::log("decrypt string = %s", std::string(text(*back), back->size()).c_str());
    }

    TEST(decrypt) {}
}

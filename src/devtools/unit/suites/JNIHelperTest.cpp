/*
 * Runs a DES round trip through helper methods of the current host, called by name, and logs both
 * answers; without a host, or when a call answers nothing, the test ends there without a failure.
 */
#include <UnitTest++/UnitTest++.h>

#include <string>

#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"
#include "host/Host.h"

int jniHelperSuite() { return 0; }

namespace {

int shown(const host::Bytes& bytes) { return static_cast<int>(bytes.size()); }
const char* text(const host::Bytes& bytes) { return reinterpret_cast<const char*>(bytes.data()); }

}  // namespace

SUITE(JNIHelper) {
    TEST(encryptDES) {
        engine::log("Access  Method");
        host::Host* device = host::current();
        if (!device) return;
        const std::string plain = "abcd";
        // The four characters go over without a closing zero, as a pointer and a length into
        // plain, which therefore has to live until the call returns.
        const auto cipher =
            device->callHelperBytes("encryptDES", {reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
        if (!cipher) return;
        engine::log("encryptDES result %.*s", shown(*cipher), text(*cipher));
        const auto back = device->callHelperBytes("decryptDES", *cipher);
        if (!back) return;
        engine::log("find the Android result %.*s, len =  %d", shown(*back), text(*back), shown(*back));
    }
}

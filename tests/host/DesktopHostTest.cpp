/*
 * Exercises the desktop services against real files and processes: the block cipher, the key
 * store, the made-up device address, the browser launcher and the host object that joins such
 * services. Tests that touch the disk work in temporary folders, and a second object built on the
 * same folder plays the part of a restarted program, so what it knows must have come from the
 * disk. A different folder plays another installation. Refusals are reported as empty or false
 * results, and the tests check these beside the successes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/DesCipher.h"
#include "desktop/DesktopHost.h"
#include "desktop/DeviceId.h"
#include "desktop/KeyStore.h"
#include "support/core/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Reads two digits at a time, so "0123" gives the bytes 01 and 23. An odd last digit is dropped,
// an empty text gives no bytes, and a pair that does not start with a hex digit makes stoi throw.
Bytes fromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Drops the last character of the path, the separator that the tests rely on when they append a
// file name to dir.path() directly.
std::string root(const TempDir& dir) { return dir.path().substr(0, dir.path().size() - 1); }

// The classic worked example of the published cipher: key 133457799BBCDFF1, block 0123456789ABCDEF.
TEST(HostDesCipher, FirstBlockMatchesThePublishedExampleAndAFullPadBlockFollows) {
    host::DesCipher cipher;
    ASSERT_TRUE(cipher.setKey("133457799BBCDFF1"));
    const auto out = cipher.encrypt(fromHex("0123456789ABCDEF"));
    ASSERT_TRUE(out);
    // The input fills its 8-byte block exactly, so the padding takes a whole block of its own: 8 +
    // 8 = 16 bytes.
    ASSERT_EQ(out->size(), 16u);
    EXPECT_EQ(Bytes(out->begin(), out->begin() + 8), fromHex("85E813540F0AB405"));
    EXPECT_EQ(cipher.decrypt(*out), fromHex("0123456789ABCDEF"));
}

TEST(HostDesCipher, RoundTripsEveryLengthAroundTheBlockSize) {
    host::DesCipher cipher;
    // This key is eight plain characters, where the test above gave sixteen hex digits; setKey
    // takes both forms.
    ASSERT_TRUE(cipher.setKey("k5Secret"));
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 100u}) {
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 1);
        const auto sealed = cipher.encrypt(plain);
        ASSERT_TRUE(sealed);
        // Padding adds between 1 and 8 bytes, up to the next multiple of 8: lengths 0 and 7 give
        // 8, 8 gives 16, and 100 gives (12 + 1) * 8 = 104.
        EXPECT_EQ(sealed->size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(cipher.decrypt(*sealed), plain) << length;
    }
}

TEST(HostDesCipher, RefusesBadKeysLengthsAndPadding) {
    host::DesCipher cipher;
    // No key has been set yet, so there is nothing to encrypt with and the result is empty.
    EXPECT_FALSE(cipher.encrypt(bytesOf("abc")));
    // In turn: empty, five characters, nine characters, sixteen with a G that is no hex digit, and
    // seventeen hex digits. After each refusal the cipher must hold no key.
    for (const char* bad : {"", "short", "nine char", "133457799BBCDFFG", "0123456789abcdef0"}) {
        EXPECT_FALSE(cipher.setKey(bad)) << bad;
        EXPECT_FALSE(cipher.hasKey()) << bad;
    }
    ASSERT_TRUE(cipher.setKey("k5Secret"));
    auto good = *cipher.encrypt(bytesOf("hello"));
    EXPECT_FALSE(cipher.decrypt({}));
    // The sealed "hello" is one block of 8 bytes; without its last byte the 7 left are no whole
    // number of blocks.
    EXPECT_FALSE(cipher.decrypt(Bytes(good.begin(), good.end() - 1)));
    // Deciphered under another key the padding is garbage in all but a tiny share of cases.
    host::DesCipher other;
    ASSERT_TRUE(other.setKey("otherKey"));
    EXPECT_NE(other.decrypt(good), bytesOf("hello"));
}

TEST(HostKeyStore, SealsForThisInstallationOnlyAndSurvivesARestart) {
    TempDir dir, elsewhere;
    const Bytes secret = bytesOf("hunter2-password");
    Bytes sealed;
    {
        // The inner scope destroys this store before the restarted one is built, so the later
        // unseal depends on the key file alone.
        host::KeyStore store(root(dir));
        sealed = *store.seal(secret);
        // The secret has 16 bytes, so the sealed form has 1 + 12 + 16 + 16 = 45, which is 29 more
        // than went in.
        EXPECT_EQ(sealed.size(), 1 + 12 + secret.size() + 16);
        EXPECT_EQ(std::search(sealed.begin(), sealed.end(), secret.begin(), secret.end()), sealed.end());
        EXPECT_NE(*store.seal(secret), sealed) << "each seal takes a fresh nonce";
    }
    struct stat info {};
    // The key file must exist by now, hold 32 bytes and be readable and writable by its owner
    // alone.
    ASSERT_EQ(::stat((dir.path() + host::KeyStore::kKeyFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);

    host::KeyStore restarted(root(dir));
    EXPECT_EQ(restarted.unseal(sealed), secret);
    host::KeyStore foreign(root(elsewhere));
    EXPECT_FALSE(foreign.unseal(sealed));
    // One flipped bit is tried in the first byte, in the twelve bytes that follow it, and in the
    // last sixteen; unseal must refuse whichever part was changed.
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, sealed.size() - 1}) {
        Bytes altered = sealed;
        altered[at] ^= 1;
        EXPECT_FALSE(restarted.unseal(altered)) << at;
    }
    // These 12 bytes are fewer than the 29 that sealing adds, so they cannot be a sealed value and
    // must be refused without reading past their end.
    EXPECT_FALSE(restarted.unseal(bytesOf("aHVudGVyMg==")));
}

TEST(HostKeyStore, AKeyFileOthersCouldReadIsMadeOwnerOnly) {
    TempDir dir;
    // The temporary store is gone at the end of this statement but its key file stays, and the
    // next lines loosen that file's mode.
    const Bytes sealed = *host::KeyStore(root(dir)).seal(bytesOf("x"));
    const std::string keyFile = dir.path() + host::KeyStore::kKeyFileName;
    ::chmod(keyFile.c_str(), 0644);
    // A new store must keep using the existing key, or the old value could not be unsealed, and
    // must narrow the file's mode on the way.
    EXPECT_EQ(host::KeyStore(root(dir)).unseal(sealed), bytesOf("x"));
    struct stat info {};
    ::stat(keyFile.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(HostDeviceId, MadeUpAddressIsLocalStableAndRemadeWhenDamaged) {
    TempDir dir, other;
    const auto first = host::DeviceId::macAddress(root(dir));
    ASSERT_TRUE(first);
    EXPECT_TRUE(host::DeviceId::isWellFormed(*first)) << *first;
    // The two lowest bits of the first byte are tested together: 0x02 passes, while 0x03 would be
    // a multicast address and 0x00 one that claims a manufacturer's assignment.
    const int leading = std::stoi(first->substr(0, 2), nullptr, 16);
    EXPECT_EQ(leading & 0x03, 0x02) << "locally administered, unicast";
    EXPECT_EQ(host::DeviceId::macAddress(root(dir)), first);
    EXPECT_NE(host::DeviceId::macAddress(root(other)), first);

    // Damaged text in the file must lead to a new address that is written back; the second call
    // below would otherwise give a different one.
    dir.write(host::DeviceId::kFileName, "garbage");
    const auto remade = host::DeviceId::macAddress(root(dir));
    ASSERT_TRUE(remade);
    EXPECT_TRUE(host::DeviceId::isWellFormed(*remade));
    EXPECT_EQ(host::DeviceId::macAddress(root(dir)), remade);

    // Just the first text is well formed: six pairs of lower-case hex digits with colons between
    // them. The others have an upper-case digit, dashes, five pairs or nothing.
    for (const char* text : {"02:1a:2b:3c:4d:5e", "02:1A:2b:3c:4d:5e", "02-1a-2b-3c-4d-5e", "02:1a:2b:3c:4d", ""})
        EXPECT_EQ(host::DeviceId::isWellFormed(text), std::string(text) == "02:1a:2b:3c:4d:5e") << text;
}

TEST(HostBrowser, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is compared without regard to case and a host must follow it. Other schemes, a
    // leading dash, spaces, line breaks and bytes outside ASCII are refused.
    const Case cases[] = {
        {"http://example.org/", true},  {"HTTPS://example.org/a?b=c&d=e", true}, {"https://", false},
        {"https:///etc/passwd", false}, {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
        {"ftp://example.org", false},   {"http://example.org/a b", false},       {"http://example.org/\n--x", false},
        {"-http://example.org", false}, {"http://ex\xc3\xa4mple.org", false},    {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(host::Browser::isOpenable(c.url), c.openable) << c.url;
}

TEST(HostBrowser, PassesTheAddressAsOneArgumentWithoutAShell) {
    TempDir dir;
    const std::string log = dir.path() + "args";
    const std::string opener = dir.path() + "opener";
    // The script writes the number of its arguments and then the arguments, with a bar after each.
    // It writes to a temporary name and renames the file, so the loop below cannot see "args" half
    // written.
    dir.write("opener", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " + log + ".tmp && mv " + log + ".tmp " + log + "\n");
    ::chmod(opener.c_str(), 0700);

    host::Browser browser(opener);
    const std::string url = "https://example.org/x?a=1&b=$(touch%20pwned);c";
    ASSERT_TRUE(browser.open(url));
    // The opener is a process of its own, so its file may appear after open has returned; the loop
    // gives it up to 500 * 10 ms, five seconds.
    for (int i = 0; i < 500 && !dir.exists("args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One argument, equal to the address byte for byte: the &, $, parentheses and semicolon have
    // not been split or expanded.
    EXPECT_EQ(dir.read("args"), "1|" + url + "|");
    EXPECT_FALSE(dir.exists("pwned"));

    EXPECT_FALSE(browser.open("javascript:alert(1)"));
    EXPECT_FALSE(host::Browser(dir.path() + "missing-opener").open("https://example.org/"));
}

// Keeps what the host last asked to show. Hiding clears just the visible flag, so the rectangle
// and address can still be read afterwards.
class RecordingPanel : public host::WebPanel {
public:
    void show(const host::PixelRect& rect, const std::string& url) override {
        shown = rect;
        address = url;
        visible = true;
    }
    void hide() override { visible = false; }
    host::PixelRect shown;
    std::string address;
    bool visible = false;
};

TEST(HostDesktop, UnwiredServicesAnswerNotAvailableAndWiredOnesAreCalled) {
    TempDir dir;
    // The folder is given with a trailing slash and does not exist yet; the host drops the slash
    // from its storage root and creates the directory.
    auto desktop = host::makeDesktopHost({root(dir) + "/data/", "1.2.3", 3, "xdg-open"});
    EXPECT_EQ(desktop->storageRoot(), root(dir) + "/data");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "data"));
    EXPECT_EQ(desktop->version(), "1.2.3");
    EXPECT_EQ(desktop->deviceLevel(), 3);
    EXPECT_EQ(desktop->macAddress(), desktop->macAddress());
    EXPECT_FALSE(desktop->expansionFilePath());
    EXPECT_FALSE(desktop->expansionFilesDelivered("main.obb"));

    // Nothing has been wired and no protocol key set, so these calls must report failure instead
    // of calling an empty function or a null panel.
    EXPECT_FALSE(desktop->copyToClipboard("code"));
    EXPECT_FALSE(desktop->exitApp());
    EXPECT_FALSE(desktop->addWebView({1, 2, 3, 4}, "https://example.org"));
    EXPECT_FALSE(desktop->encryptProtocol(bytesOf("cmd")));

    std::string copied;
    int exits = 0;
    RecordingPanel panel;
    desktop->setClipboardWriter([&](const std::string& text) { copied = text; });
    desktop->setExitRequest([&] { ++exits; });
    desktop->setWebPanel(&panel);
    EXPECT_TRUE(desktop->copyToClipboard("code"));
    EXPECT_EQ(copied, "code");
    EXPECT_TRUE(desktop->exitApp());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(desktop->addWebView({210, 100, 600, 400}, "https://example.org/news"));
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.address, "https://example.org/news");
    EXPECT_EQ(panel.shown.x, 210);
    EXPECT_EQ(panel.shown.height, 400);
    EXPECT_TRUE(desktop->removeWebView());
    EXPECT_FALSE(panel.visible);
    // The desktop was declared before the panel and is therefore destroyed after it, so the
    // pointer is cleared while the panel is still alive.
    desktop->setWebPanel(nullptr);

    ASSERT_TRUE(desktop->setProtocolKey("k5Secret"));
    const auto sealed = desktop->encryptProtocol(bytesOf("cmd"));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(desktop->decryptProtocol(*sealed), bytesOf("cmd"));
    // A refused key also discards the one before it, so text sealed a moment ago can no longer be
    // opened.
    EXPECT_FALSE(desktop->setProtocolKey("bad"));
    EXPECT_FALSE(desktop->decryptProtocol(*sealed));
}

}  // namespace

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Settings.h"
#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "app/util/DESUtil.h"
#include "app/util/DataBlock.h"
#include "desktop/DeviceId.h"
#include "desktop/KeyStore.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/ReaderTable.h"
#include "fuzz/Scratch.h"
#include "net/FrameCodec.h"
#include "net/NetworkAction.h"
#include "net/update/ServerMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace readerfuzz {

namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The profile as the game finds it in its storage root at start-up, its secrets opened by the host's key store.
bool feedProfile(std::span<const uint8_t> bytes) {
    HostScope host;
    UserProfile& profile = *UserProfile::instance();
    const std::string root = FileUtil::getWritableRoot();
    fs::create_directories(root);
    writeFile(profile.filePath(), bytes);
    profile.clear();
    profile.readFromFile();
    const std::string password = profile.protectedValueForKey(ServerMgr::kPasswordKey, UserProfile::LegacyForm::Plain);
    const std::string token = profile.protectedValueForKey(ServerMgr::kGuestTokenKey, UserProfile::LegacyForm::Base64);
    profile.numberForKey(ServerMgr::kLastServerKey, -1);
    profile.toString();
    const bool written = profile.writeToFile();
    const bool read = !password.empty() || !token.empty() || !profile.valueForKey(ServerMgr::kUserNameKey).empty();
    profile.clear();
    return written && read;
}

std::vector<Bytes> profileSeeds() {
    HostScope host;
    UserProfile& profile = *UserProfile::instance();
    profile.clear();
    profile.saveKeyValue(ServerMgr::kUserNameKey, "brannoc@example.org");
    profile.saveKeyValue(ServerMgr::kLastServerKey, "3");
    profile.saveProtectedValue(ServerMgr::kPasswordKey, "s3cret-pass");
    profile.saveProtectedValue(ServerMgr::kGuestTokenKey, "guest-token-0042");
    std::vector<Bytes> seeds = {bytesOf(profile.getContent())};
    profile.clear();
    // What earlier versions wrote: the password in plain text and the token as Base64.
    seeds.push_back(bytesOf(std::string(UserProfile::kHeader) +
                            "\nuserName=ilse\npassword=plain-pass\n"
                            "temp_info=Z3Vlc3QtdG9rZW4=\nKEY_LAST_SERVER_ID=12\nflag\n"));
    return seeds;
}

// The first byte names the file of the storage root that gets the rest: the key store's key, the device id, or a
// value sealed under a key the store made.
enum class HostFile : uint8_t { Key, DeviceId, Sealed, Count };

// Where the sealed values are opened: the key of this folder is made once and kept, so the seeds open.
std::string sealedRoot() {
    static const std::string root = scratch().freshFolder("sealed");
    return root;
}

bool feedHostFiles(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    const auto file = static_cast<HostFile>(bytes[0] % static_cast<uint8_t>(HostFile::Count));
    bytes = bytes.subspan(1);
    const std::string root = scratch().freshFolder("owner");
    switch (file) {
        case HostFile::Key: {
            writeFile(root + host::KeyStore::kKeyFileName, bytes);
            host::KeyStore store(root);
            const Bytes plain = bytesOf("a remembered password");
            const auto sealed = store.seal(plain);
            const auto opened = sealed ? store.unseal(*sealed) : std::nullopt;
            return opened && *opened == plain;
        }
        case HostFile::DeviceId: {
            writeFile(root + host::DeviceId::kFileName, bytes);
            const auto mac = host::DeviceId::macAddress(root);
            return mac && host::DeviceId::isWellFormed(*mac);
        }
        case HostFile::Sealed:
        case HostFile::Count:
            break;
    }
    // The key was made on first use and stays; the sealed value is what the profile would hand back.
    host::KeyStore store(sealedRoot());
    return store.unseal(bytes).has_value();
}

std::vector<Bytes> hostFileSeeds() {
    Bytes key{static_cast<uint8_t>(HostFile::Key)};
    key.insert(key.end(), host::KeyStore::kKeySize, 0x5a);
    Bytes device{static_cast<uint8_t>(HostFile::DeviceId)};
    const Bytes mac = bytesOf("02:1a:2b:3c:4d:5e");
    device.insert(device.end(), mac.begin(), mac.end());
    Bytes sealed{static_cast<uint8_t>(HostFile::Sealed)};
    host::KeyStore store(sealedRoot());
    if (auto bytes = store.seal(bytesOf("guest-token-0042"))) sealed.insert(sealed.end(), bytes->begin(), bytes->end());
    return {key, device, sealed};
}

bool feedSettings(std::span<const uint8_t> bytes) {
    using namespace veltrane::linux_launcher;
    const SettingsResult parsed = parseSettings(std::string(bytes.begin(), bytes.end()), "fuzz.settings");
    const SettingsResult read = readSettingsFile(scratch().file("fuzz.settings", bytes));
    if (parsed.settings.has_value() != read.settings.has_value()) __builtin_trap();
    if (!read.settings) return false;
    read.settings->getInt("window.width", 1066);
    read.settings->getInt("window.height", 640);
    return !read.settings->values.empty();
}

std::vector<Bytes> settingsSeeds() {
    return {bytesOf("# the stand-in server\nserver.http = http://127.0.0.1:4000\nserver.game = 127.0.0.1:8083\n"
                    "protocol.key = 0123456789abcdef\n\nwindow.width = 1280\r\nwindow.height=720\n"),
            bytesOf("account.urls = https://accounts.example.org:11000\naccount.login = http://127.0.0.1:6688\n"
                    "channel.sid = a-b_c.d~e\ndeveloper.mac = 02:00:00:00:00:01\nprotocol.key = 8chars!!\n")};
}

// Reply frames as the socket delivers them: cut into frames, each body deciphered with the protocol key and parsed
// as a Result, as the main thread does with each reply. The first byte sets the size of the chunks.
bool feedCipherFrame(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    HostScope host;
    const size_t chunk = 1 + bytes[0] % 64;
    bytes = bytes.subspan(1);
    FrameCodec codec;
    int results = 0;
    while (!bytes.empty() && !codec.invalid()) {
        const size_t taken = codec.put(bytes.first(std::min(chunk, bytes.size())));
        bytes = bytes.subspan(taken);
        if (auto body = codec.takeFrame()) {
            auto block = body->empty() ? std::make_unique<DataBlock>()
                                       : std::make_unique<DataBlock>(body->data(), static_cast<unsigned>(body->size()));
            NetworkAction action(std::move(block));
            action.execute();
            if (action.getResult()) ++results;
        } else if (taken == 0) {
            break;
        }
    }
    return results > 0 && !codec.invalid();
}

std::vector<Bytes> cipherFrameSeeds() {
    HostScope host;
    pb::Result result;
    result.set_cmd(pb::CmdTypeHeartbeat);
    result.set_code(pb::CODE_SUCCESS);
    result.set_msg("ok");
    result.set_obj(std::string("\x08\x01", 2));
    const std::string body = protocol::serializePartial(result);
    Bytes seed{13};
    for (const std::string& plain : {body, std::string("second body, longer than one block")}) {
        const auto cipher = DESUtil::encrypt(plain);
        if (!cipher) continue;
        const Bytes frame = FrameCodec::encode(Bytes(cipher->bytes(), cipher->bytes() + cipher->size()));
        seed.insert(seed.end(), frame.begin(), frame.end());
    }
    return {seed};
}

}  // namespace

std::vector<ReaderEntry> hostReaders() {
    return {
        {"profile", feedProfile, profileSeeds},
        {"host-files", feedHostFiles, hostFileSeeds},
        {"settings", feedSettings, settingsSeeds},
        {"cipher-frame", feedCipherFrame, cipherFrameSeeds},
    };
}

}  // namespace readerfuzz

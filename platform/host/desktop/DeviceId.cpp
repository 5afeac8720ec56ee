#include "desktop/DeviceId.h"

#include <cstdio>
#include <filesystem>

#include "core/Log.h"
#include "desktop/OwnerFile.h"

namespace host {

namespace {

constexpr std::size_t kTextLength = 17;
// Locally administered (bit 1 set), unicast (bit 0 clear).
constexpr unsigned kLocalUnicastMask = 0xfc;
constexpr unsigned kLocalBit = 0x02;

std::optional<std::string> readStored(const std::string& path) {
    auto bytes = OwnerFile::read(path, kTextLength + 1);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!DeviceId::isWellFormed(text)) return std::nullopt;
    return text;
}

std::optional<std::string> makeNew() {
    auto bytes = OwnerFile::randomBytes(6);
    if (!bytes) return std::nullopt;
    (*bytes)[0] = static_cast<std::uint8_t>(((*bytes)[0] & kLocalUnicastMask) | kLocalBit);
    char text[kTextLength + 1];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", (*bytes)[0], (*bytes)[1], (*bytes)[2],
                  (*bytes)[3], (*bytes)[4], (*bytes)[5]);
    return std::string(text);
}

}  // namespace

bool DeviceId::isWellFormed(const std::string& text) {
    if (text.size() != kTextLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = i % 3 == 2 ? c == ':' : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> DeviceId::macAddress(const std::string& storageRoot) {
    const std::string path = storageRoot + "/" + kFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto stored = readStored(path)) return stored;
        // A damaged id is no secret and nothing depends on it but the next login, so it is made anew.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        auto fresh = makeNew();
        if (!fresh) return std::nullopt;
        if (OwnerFile::create(path, std::vector<std::uint8_t>(fresh->begin(), fresh->end()))) return fresh;
    }
    engine::logError("[Host]no device id in %s", storageRoot.c_str());
    return std::nullopt;
}

}  // namespace host

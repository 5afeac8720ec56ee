/*
 * Reads the profile text into one sorted map, edits it there and renders it back as key=value
 * lines. readFromFile replaces the whole map, the key calls touch only memory, and writeToFile
 * first protects the secret entries and then writes what getContent renders. Secrets pass through
 * the host's seal and unseal, while toString shares the renderer but masks them.
 */
#include "app/profile/UserProfile.h"

#include <cstdlib>

#include "app/file/FileUtil.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "host/Host.h"
#include "io/FileUtils.h"

namespace {

struct SecretKey {
    const char* key;
    UserProfile::LegacyForm legacy;
};

// This table drives both the masking in toString and the sealing before a write; a secret key left
// out of it gets neither.
constexpr SecretKey kSecretKeys[] = {
    {"password", UserProfile::LegacyForm::Plain},
    {"temp_info", UserProfile::LegacyForm::Base64},
};

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare clamps the length to the text, so a text shorter than the prefix is simply unequal
    // and nothing throws.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string asText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string encode(const std::vector<std::uint8_t>& bytes) {
    return StringUtil::base64_encode(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

}  // namespace

UserProfile* UserProfile::instance() {
    static UserProfile profile;
    return &profile;
}

std::string UserProfile::filePath() const { return FileUtil::getWritableRoot() + kFileName; }

void UserProfile::readFromFile() {
    const std::string path = filePath();
    auto& files = engine::FileUtils::instance();
    std::string content;
    // filePath() is root plus name, so equality with the bare name means the root is empty.
    if (path == kFileName)
        engine::logError("[ERROR]UserProfile::readFromFile no storage root, read as empty");
    else if (files.isFileExist(path) && files.getFileSize(path) > kMaxFileBytes)
        engine::logError("[ERROR]UserProfile::readFromFile %s is too large, read as empty", path.c_str());
    else if (files.isFileExist(path))
        content = files.getStringFromFile(path);
    // Runs after the failed branches too: the empty content then clears entries left from an
    // earlier read.
    parseContent(content, entries_);
}

void UserProfile::protectLegacySecrets() {
    for (const SecretKey& secret : kSecretKeys) {
        // Skipping protected entries keeps a sealed value from being sealed a second time on the
        // next write.
        if (entries_.count(secret.key) == 0 || isProtected(secret.key)) continue;
        // If sealing fails, the entry is erased rather than written readably. Erasing is harmless
        // to the loop, which walks the table and not the map.
        saveProtectedValue(secret.key, protectedValueForKey(secret.key, secret.legacy));
    }
}

bool UserProfile::writeToFile() {
    protectLegacySecrets();
    // Without a storage root the bare file name would land in whatever folder the process runs in.
    if (filePath() == kFileName) {
        engine::logError("[ERROR]UserProfile::writeToFile no storage root, nothing written");
        return false;
    }
    // On a first start the game's folder under the storage root does not exist yet.
    FileUtil::makeDir(FileUtil::getWritableRoot());
    const bool written = engine::FileUtils::instance().writeStringToFile(filePath(), getContent());
    if (!written) engine::logError("[ERROR]UserProfile::writeToFile cannot write %s", filePath().c_str());
    return written;
}

std::string UserProfile::render(const char* header, bool maskSecrets) const {
    std::string text = std::string(header) + "\n";
    for (const auto& [key, value] : entries_) {
        // An empty secret stays visibly empty, so a log tells "not set" from "set".
        const bool masked = maskSecrets && isSecretKey(key) && !value.empty();
        text += key + "=" + (masked ? kMask : value) + "\n";
    }
    return text;
}

std::string UserProfile::getContent() const { return render(kHeader, false); }

std::string UserProfile::toString() const { return render(kLogHeader, true); }

void UserProfile::saveKeyValue(const std::string& key, const std::string& value) { entries_[key] = value; }

void UserProfile::getValueForKey(const std::string& key, std::string& text) const {
    const auto found = entries_.find(key);
    // An absent key leaves the caller's text untouched, so a default placed there beforehand
    // survives.
    if (found != entries_.end()) text = found->second;
}

std::string UserProfile::valueForKey(const std::string& key) const {
    std::string text;
    getValueForKey(key, text);
    return text;
}

int UserProfile::numberForKey(const std::string& key, int fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return fallback;
    // The fallback covers only an absent key. A present value is read up to its first non-digit:
    // "12abc" gives 12, while "" and "abc" give 0.
    return static_cast<int>(std::strtol(found->second.c_str(), nullptr, 10));
}

void UserProfile::removeKey(const std::string& key) { entries_.erase(key); }

bool UserProfile::saveProtectedValue(const std::string& key, const std::string& secret) {
    // Erased before sealing, so a failure cannot leave the previous secret in place as if it were
    // the new one.
    entries_.erase(key);
    if (secret.empty()) return true;
    host::Host* device = host::current();
    const std::vector<std::uint8_t> plain(secret.begin(), secret.end());
    const auto sealed = device ? device->seal(plain) : std::nullopt;
    if (!sealed) {
        engine::logError("[ERROR]UserProfile: no key store, %s is not remembered", key.c_str());
        return false;
    }
    // Any "=" padding in the Base64 survives reading back, because parseContent splits only at the
    // first "=".
    entries_[key] = kProtectedPrefix + encode(*sealed);
    return true;
}

bool UserProfile::isProtected(const std::string& key) const { return startsWith(valueForKey(key), kProtectedPrefix); }

std::string UserProfile::protectedValueForKey(const std::string& key, LegacyForm legacy) const {
    const std::string stored = valueForKey(key);
    // Without the prefix the value is still in its earlier form, and the caller's legacy argument
    // decides how it is decoded.
    if (!startsWith(stored, kProtectedPrefix))
        return legacy == LegacyForm::Base64 ? StringUtil::base64_decode(stored) : stored;
    const std::string body = StringUtil::base64_decode(stored.substr(std::string(kProtectedPrefix).size()));
    host::Host* device = host::current();
    const auto opened = device ? device->unseal(std::vector<std::uint8_t>(body.begin(), body.end())) : std::nullopt;
    if (!opened) {
        engine::logError("[ERROR]UserProfile: %s cannot be opened with this installation's key", key.c_str());
        return {};
    }
    return asText(*opened);
}

bool UserProfile::isSecretKey(const std::string& key) {
    for (const SecretKey& secret : kSecretKeys) {
        if (key == secret.key) return true;
    }
    return false;
}

void UserProfile::parseContent(const std::string& text, std::map<std::string, std::string>& entries) {
    entries.clear();
    std::size_t start = 0;
    // The text "a=1\nb" has 5 characters: the first line ends at 3 and start becomes 4, the second
    // ends at 5 and start becomes 6, which stops the loop. A trailing newline only yields an empty
    // last line, skipped below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Only the first "=" separates: "a=b=c" gives key "a" and value "b=c". When a key is
        // repeated, the later line wins.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            entries[line] = "";
        else
            entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

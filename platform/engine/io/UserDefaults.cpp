/*
 * Keeps every setting as text in one map and converts on the way in and out: setters format a
 * value and store it through put, while typed getters parse the text and answer with the fallback
 * when it does not fit. The file is read on the first access, whichever method makes it, or again
 * through load; flush turns the map back into XML. One mutex guards the path, the map and the
 * loaded flag. It is not recursive, so code holding it calls loadLocked and never another public
 * method.
 */
#include "io/UserDefaults.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/Log.h"
#include "io/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kRoot = "userDefaults";
constexpr const char* kEntry = "entry";
constexpr const char* kKey = "key";

// Numbers must be spelled whole: "12abc" is not 12.
template <typename T, typename Parse>
bool parseWhole(const std::string& text, T& out, Parse parse) {
    // A missing key arrives from raw() as empty text, so it ends in the fallback here without a
    // lookup of its own.
    if (text.empty()) return false;
    char* end = nullptr;
    // The strto functions set errno on overflow but never clear it, so a value left by an earlier
    // call would reject a good number.
    errno = 0;
    const auto value = parse(text.c_str(), &end);
    // For "12abc" the parse stops after two of five characters, so end is short of the text's end
    // and out stays untouched.
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

std::string formatNumber(const char* format, double value) {
    // The longest result of "%.17g" is 24 characters, as in -1.7976931348623157e+308, so nothing
    // is cut off.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

UserDefaults::UserDefaults() = default;

UserDefaults& UserDefaults::instance() {
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::filePath() const {
    std::lock_guard lock(mutex_);
    return path_.empty() ? FileUtils::instance().getWritablePath() + kFileName : path_;
}

void UserDefaults::load(const std::string& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    loadLocked();
}

void UserDefaults::loadLocked() const {
    // Set before anything can fail: a missing or refused file also counts as loaded, so later
    // reads work on the empty map instead of trying the file again.
    loaded_ = true;
    values_.clear();
    const auto path = path_.empty() ? FileUtils::instance().getWritablePath() + kFileName : path_;
    if (!FileUtils::instance().isFileExist(path)) return;
    if (FileUtils::instance().getFileSize(path) > kMaxFileBytes) {
        logError("UserDefaults: %s is too large, starting empty", path.c_str());
        return;
    }
    tinyxml2::XMLDocument document;
    const auto text = FileUtils::instance().getStringFromFile(path);
    const tinyxml2::XMLElement* root = nullptr;
    // The order matters: root is looked up only after the parse has succeeded, and stays null
    // otherwise.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
        !(root = document.FirstChildElement(kRoot))) {
        logError("UserDefaults: %s is not a settings file, starting empty", path.c_str());
        return;
    }
    for (auto* e = root->FirstChildElement(kEntry); e; e = e->NextSiblingElement(kEntry)) {
        const char* key = e->Attribute(kKey);
        // An entry without a key is skipped; when a key occurs twice, the later entry overwrites
        // the earlier one.
        if (!key) continue;
        // GetText() is null for an element without text, and a std::string must not be built from
        // null.
        values_[key] = e->GetText() ? e->GetText() : "";
    }
}

// Returns a copy, so callers parse it after the lock is released. A missing key and a stored empty
// text look the same here.
std::string UserDefaults::raw(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (!loaded_) loadLocked();
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void UserDefaults::put(const std::string& key, std::string text) {
    std::lock_guard lock(mutex_);
    if (!loaded_) loadLocked();
    values_[key] = std::move(text);
}

bool UserDefaults::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (!loaded_) loadLocked();
    return values_.count(key) != 0;
}

// Only these exact spellings count: "1" or "True" gives the fallback.
bool UserDefaults::getBool(const std::string& key, bool fallback) const {
    const auto text = raw(key);
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

int UserDefaults::getInt(const std::string& key, int fallback) const {
    long long value = 0;
    if (!parseWhole(raw(key), value, [](const char* s, char** e) { return std::strtoll(s, e, 10); })) return fallback;
    // 3000000000 parses well as a long long but does not fit an int, so it gives the fallback
    // rather than a wrapped number.
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

float UserDefaults::getFloat(const std::string& key, float fallback) const {
    float value = 0;
    return parseWhole(raw(key), value, [](const char* s, char** e) { return std::strtof(s, e); }) ? value : fallback;
}

double UserDefaults::getDouble(const std::string& key, double fallback) const {
    double value = 0;
    return parseWhole(raw(key), value, [](const char* s, char** e) { return std::strtod(s, e); }) ? value : fallback;
}

// Searches the map itself instead of using raw(), so that a stored empty string is returned as
// such and only a missing key gives the fallback.
std::string UserDefaults::getString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    if (!loaded_) loadLocked();
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void UserDefaults::setBool(const std::string& key, bool value) { put(key, value ? "true" : "false"); }
void UserDefaults::setInt(const std::string& key, int value) { put(key, std::to_string(value)); }
// Nine significant digits bring back any float exactly, and seventeen any double: 0.1f is written
// as 0.100000001.
void UserDefaults::setFloat(const std::string& key, float value) { put(key, formatNumber("%.9g", value)); }
void UserDefaults::setDouble(const std::string& key, double value) { put(key, formatNumber("%.17g", value)); }
void UserDefaults::setString(const std::string& key, const std::string& value) { put(key, value); }

void UserDefaults::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!loaded_) loadLocked();
    values_.erase(key);
}

bool UserDefaults::flush() {
    std::lock_guard lock(mutex_);
    // Without this, a flush before the first read or write would replace the saved settings with
    // an empty map.
    if (!loaded_) loadLocked();
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    auto* root = document.NewElement(kRoot);
    document.InsertEndChild(root);
    for (const auto& [key, value] : values_) {
        auto* entry = document.NewElement(kEntry);
        entry->SetAttribute(kKey, key.c_str());
        entry->SetText(value.c_str());
        root->InsertEndChild(entry);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    const auto path = path_.empty() ? FileUtils::instance().getWritablePath() + kFileName : path_;
    const auto slash = path.rfind('/');
    // The directory is passed with its final slash: "a/b.xml" gives "a/". A bare file name has no
    // directory to make.
    if (slash != std::string::npos) FileUtils::instance().createDirectory(path.substr(0, slash + 1));
    // CStrSize() counts the terminating zero, which must not end up in the file.
    return FileUtils::instance().writeStringToFile(path, std::string(printer.CStr(), printer.CStrSize() - 1));
}

}  // namespace engine

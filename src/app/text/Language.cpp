#include "app/text/Language.h"

#include <array>
#include <atomic>
#include <cstring>

#include "app/file/FileUtil.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "core/Missing.h"
#include "io/FileUtils.h"

namespace {

constexpr int kKeyOpen = 0;
constexpr int kKeyClose = 1;
constexpr int kValueOpen = 2;
constexpr int kValueClose = 3;
constexpr int kDelimiters = 4;

// Positions of the first four unescaped double quotes of an entry; the count found is returned.
int findDelimiters(const std::string& entry, std::array<std::size_t, kDelimiters>& at) {
    int found = 0;
    for (std::size_t i = entry.find('"'); i != std::string::npos; i = entry.find('"', i + 1)) {
        if (i >= 1 && entry[i - 1] == '\\') continue;
        if (found == kDelimiters) break;
        at[found++] = i;
    }
    return found;
}

// The keys a read strings file lacks, each reported once for each table read. An empty table (no file, or an
// unreadable one) was reported when it was read, so its keys are not. The tag is not that of a missing resource,
// which stops a journey: an absent key still shows its default text.
constexpr const char* kMissingKeyTag = "[Missing text]";

engine::MissingNames& reportedKeys() {
    static engine::MissingNames keys;
    return keys;
}

// Whether the language has been made, so that the game's end need not make one to empty it.
std::atomic<bool> languageMade{false};

}  // namespace

Language* Language::instance() {
    static Language* language = new Language();
    return language;
}

Language::Language() {
    languageMade = true;
    readFromLocalizedFile();
}

void Language::readAnew() {
    const bool madeBefore = languageMade;
    Language* language = instance();
    if (madeBefore) language->readFromLocalizedFile();
}

void Language::emptyIfMade() {
    if (languageMade) instance()->loadFromText("");
}

void Language::readFromLocalizedFile() {
    engine::FileUtils::instance().addSearchPath(kExtraSearchPath);
    const std::string path = FileUtil::getFullResPath(kFileName);
    const auto bytes = engine::FileUtils::instance().getFileData(path);
    if (!bytes) {
        engine::log("Language: %s could not be read; texts fall back to their defaults", kFileName);
        table_.clear();
        return;
    }
    loadFromText(std::string(bytes->begin(), bytes->end()));
}

void Language::loadFromText(const std::string& text) {
    table_.clear();
    reportedKeys().clear();
    parseStrings(text.substr(0, std::strlen(text.c_str())), table_);
}

void Language::parseStrings(const std::string& text, Table& table) {
    for (const std::string& entry : StringUtil::splitString(text, kEntrySeparator)) {
        std::array<std::size_t, kDelimiters> at{};
        const int found = findDelimiters(entry, at);
        if (found < 3) continue;
        const std::string key = entry.substr(at[kKeyOpen] + 1, at[kKeyClose] - at[kKeyOpen] - 1);
        const std::size_t valueEnd = found == kDelimiters ? at[kValueClose] : entry.size();
        table[key] = unescape(entry.substr(at[kValueOpen] + 1, valueEnd - at[kValueOpen] - 1));
    }
}

std::string Language::unescape(const std::string& value) {
    std::string text = StringUtil::replaceStr(value, "\\\"", "\"");
    text = StringUtil::replaceStr(text, "\\\n", "\n");
    text = StringUtil::replaceStr(text, "\\n", "\n");
    return StringUtil::replaceStr(text, "%@", "%s");
}

const char* Language::getText(const char* key, const char* defaultText) {
    const std::string name = key == nullptr ? "" : key;
    if (auto it = table_.find(name); it != table_.end()) return it->second.c_str();
    if (!table_.empty() && !name.empty() && reportedKeys().first(name))
        engine::logError("%s %s: not in %s", kMissingKeyTag, name.c_str(), kFileName);
    if (defaultText != nullptr) return defaultText;
    auto [it, inserted] = missing_.try_emplace(name, "[" + name + "]");
    return it->second.c_str();
}

std::string Language::text(const std::string& key, const std::string& defaultText) {
    return getText(key.c_str(), defaultText.c_str());
}

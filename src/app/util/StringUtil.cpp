#include "app/util/StringUtil.h"

#include <Poco/Exception.h>
#include <Poco/RegularExpression.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "core/Log.h"

namespace {

constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

int base64Value(char c) {
    const char* at = c == '\0' ? nullptr : std::strchr(kBase64Alphabet, c);
    return at == nullptr ? -1 : static_cast<int>(at - kBase64Alphabet);
}

bool isUnreserved(unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~'; }

// Patterns compiled before, for the thread: the chat's face codes are looked for in every line shown. Past this many
// patterns the table starts afresh.
constexpr std::size_t kMostCompiledPatterns = 64;

const Poco::RegularExpression& compiled(const std::string& pattern) {
    thread_local std::unordered_map<std::string, std::unique_ptr<Poco::RegularExpression>> patterns;
    if (const auto known = patterns.find(pattern); known != patterns.end()) return *known->second;
    auto regex = std::make_unique<Poco::RegularExpression>(pattern);
    if (patterns.size() >= kMostCompiledPatterns) patterns.clear();
    return *patterns.emplace(pattern, std::move(regex)).first->second;
}

// Matches of pattern from offset on; calls found(start, length) until a search fails or finds an empty match.
template <class Found>
void eachMatch(const std::string& pattern, const std::string& text, Found found) {
    try {
        const Poco::RegularExpression& regex = compiled(pattern);
        Poco::RegularExpression::Match match;
        std::string::size_type offset = 0;
        while (offset <= text.size() && regex.match(text, offset, match) > 0 && match.length > 0) {
            found(match.offset, match.length);
            offset = match.offset + match.length;
        }
    } catch (const Poco::Exception& error) {
        engine::logError("StringUtil bad pattern %s: %s", pattern.c_str(), error.displayText().c_str());
    }
}

// A decimal read as the device's 32-bit long: values beyond its range saturate, as its strtol does.
long long readLong32(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return std::clamp<long long>(value, INT32_MIN, INT32_MAX);
}

}  // namespace

int StringUtil::intValue(const char* text, int defaultValue) {
    return text == nullptr ? defaultValue : std::atoi(text);
}

float StringUtil::floatValue(const char* text, float defaultValue) {
    return text == nullptr ? defaultValue : static_cast<float>(std::strtod(text, nullptr));
}

short StringUtil::shortValue(const char* text, short defaultValue) {
    return text == nullptr ? defaultValue : static_cast<short>(std::atoi(text));
}

long long StringUtil::longValue(const char* text, long long defaultValue) {
    if (text == nullptr || *text == '\0') return defaultValue;
    return readLong32(text);
}

int StringUtil::getNumericPart(const std::string& text) {
    const auto first = text.find_first_of("0123456789");
    return first == std::string::npos ? -1 : std::atoi(text.c_str() + first);
}

std::string StringUtil::intToString(int value) { return std::to_string(value); }
std::string StringUtil::longToString(long long value) { return std::to_string(value); }
std::string StringUtil::toString(int value) { return std::to_string(value); }

std::string StringUtil::toString(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string StringUtil::getTimeTextWithoutSuffix(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    char text[48];
    if (h < 1)
        std::snprintf(text, sizeof text, "%.2d:%.2d", m, s);
    else
        std::snprintf(text, sizeof text, "%d:%.2d:%.2d", h, m, s);
    return text;
}

bool StringUtil::startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool StringUtil::endsWith(const std::string& text, const std::string& suffix) {
    if (text.empty() || suffix.size() > text.size()) return false;
    return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool StringUtil::endsWith(const char* text, char c) {
    if (text == nullptr || *text == '\0') return false;
    return text[std::strlen(text) - 1] == c;
}

void StringUtil::toLowerCase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string StringUtil::trim(const std::string& text) {
    constexpr const char* kBlank = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

void split(const std::string& text, char c, std::vector<std::string>& out) {
    std::string::size_type start = 0;
    while (start < text.size()) {
        auto end = text.find(c, start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> StringUtil::splitString(const std::string& text, char c) {
    std::vector<std::string> pieces;
    split(text, c, pieces);
    return pieces;
}

std::vector<std::string> StringUtil::splitString(const std::string& text, char c, int count) {
    if (count < 2) return {text};
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (static_cast<int>(pieces.size()) < count - 1 && start < text.size()) {
        auto end = text.find(c, start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(start < text.size() ? text.substr(start) : std::string());
    return pieces;
}

std::vector<std::string> StringUtil::splitString(const std::string& text, const std::string& pattern) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    eachMatch(pattern, text, [&](std::string::size_type at, std::string::size_type length) {
        pieces.push_back(text.substr(start, at - start));
        start = at + length;
    });
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> StringUtil::splitString(const char* text, const char* pattern) {
    return splitString(std::string(text == nullptr ? "" : text), std::string(pattern == nullptr ? "" : pattern));
}

std::string StringUtil::joinInt(const std::vector<int>& values, const char* separator) {
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && separator != nullptr) joined += separator;
        joined += std::to_string(values[i]);
    }
    return joined;
}

std::string StringUtil::repeat(const char* text, int n) {
    std::string repeated;
    for (int i = 0; text != nullptr && i < n; ++i) repeated += text;
    return repeated;
}

std::string StringUtil::replaceStr(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    std::string::size_type start = 0;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    return result.append(text, start, std::string::npos);
}

std::vector<std::string> StringUtil::findMatchPatterns(const std::string& pattern, const std::string& text) {
    std::vector<std::string> matches;
    eachMatch(pattern, text, [&](std::string::size_type at, std::string::size_type length) {
        matches.push_back(text.substr(at, length));
    });
    return matches;
}

std::vector<std::string> StringUtil::findMatchPatterns(const std::string& text) {
    return findMatchPatterns("\\/.*?\\/", text);
}

const char* StringUtil::getSpecialMacro(const std::string& code) {
    if (code == "/br/") return "<BR/>";
    if (code == "/a/") return "\u2192 ";
    return nullptr;
}

std::string StringUtil::byteToHex(const unsigned char* bytes, int length) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; bytes != nullptr && i < length; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xF];
    }
    return hex;
}

std::string StringUtil::encodeHexString(const std::string& text) {
    const auto length = text.find('\0');
    return byteToHex(reinterpret_cast<const unsigned char*>(text.data()),
                     static_cast<int>(length == std::string::npos ? text.size() : length));
}

int StringUtil::getHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

std::vector<unsigned char> StringUtil::hexToByte(const char* hex) {
    std::vector<unsigned char> bytes;
    const size_t count = hex == nullptr ? 0 : std::strlen(hex) / 2;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>(getHexValue(hex[2 * i]) * 16 + getHexValue(hex[2 * i + 1])));
    return bytes;
}

std::string StringUtil::base64_encode(const unsigned char* bytes, unsigned int length) {
    std::string out;
    for (unsigned int i = 0; i < length; i += 3) {
        const unsigned int n = std::min(3u, length - i);
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        for (unsigned int k = 0; k < 4; ++k) out += k <= n ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string StringUtil::base64_decode(const std::string& text) {
    std::string out;
    uint32_t group = 0;
    int held = 0;
    for (char c : text) {
        const int value = base64Value(c);
        if (value < 0) break;
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++held == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
            held = 0;
        }
    }
    if (held >= 2) out += static_cast<char>(group >> (6 * held - 8));
    if (held == 3) out += static_cast<char>(group >> 2);
    return out;
}

std::string StringUtil::UrlEncode(const std::string& text) {
    std::string out;
    char hex[4];
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string StringUtil::UrlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(getHexValue(text[i + 1]) * 16 + getHexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    out = out.substr(0, out.find('\0'));
    engine::logDebug("StringUtil::UrlDecode %s\n", out.c_str());
    return out;
}

std::u32string StringUtil::Utf8ToWStr(const std::string& text) {
    std::u32string out;
    char32_t code = 0;
    int pending = 0;
    for (unsigned char byte : text) {
        if (byte < 0x80) {
            if (pending > 0) out += kReplacement;
            pending = 0;
            out += byte;
        } else if (byte < 0xC0) {
            if (pending == 0) {
                out += kReplacement;
                continue;
            }
            code = (code << 6) | (byte & 0x3F);
            if (--pending == 0) out += code;
        } else if (byte < 0xF8) {
            pending = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
            code = byte & (0x3F >> pending);
        } else {
            pending = 0;
            out += kReplacement;
        }
    }
    if (pending > 0) out += kReplacement;
    return out;
}

std::string StringUtil::WStrToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c <= kMaxCodePoint) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += '?';
        }
    }
    return out;
}

int StringUtil::getHashInt(const StringMap& map, const char* key, int defaultValue) {
    const auto found = key == nullptr ? map.end() : map.find(key);
    return found == map.end() ? defaultValue : std::atoi(found->second.c_str());
}

long long StringUtil::getHashLong(const StringMap& map, const char* key, int defaultValue) {
    const auto found = key == nullptr ? map.end() : map.find(key);
    if (found == map.end()) return defaultValue;
    return readLong32(found->second.c_str());
}

std::string StringUtil::getHashString(const StringMap& map, const char* key, const char* defaultText) {
    const auto found = key == nullptr ? map.end() : map.find(key);
    if (found != map.end()) return found->second;
    return defaultText == nullptr ? std::string() : std::string(defaultText);
}

std::string StringUtil::getMapStringWithKey(const StringMap& map, const std::string& key,
                                            const std::string& defaultText) {
    const auto found = map.find(key);
    return found == map.end() || found->second.empty() ? defaultText : found->second;
}

int StringUtil::getMapIntWithKey(const StringMap& map, const std::string& key, int defaultValue) {
    const auto found = map.find(key);
    return found == map.end() || found->second.empty() ? defaultValue : std::atoi(found->second.c_str());
}

StringUtil::StringMap StringUtil::stringToMap(const std::string& text, char c) {
    StringMap map;
    for (const auto& piece : splitString(text, c)) {
        const auto parts = splitString(piece, '=');
        map[parts.empty() ? std::string() : parts[0]] = parts.size() > 1 ? parts[1] : std::string();
    }
    return map;
}

int32_t StringUtil::getJavaHashCode(const char* text) {
    uint32_t h = 0;
    for (const char* at = text; at != nullptr && *at != '\0'; ++at) h = 31 * h + static_cast<unsigned char>(*at);
    return static_cast<int32_t>(h);
}

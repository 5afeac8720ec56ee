/*
 * Turns settings text into a map of checked strings, or into one error line. readSettingsFile()
 * loads a file of limited size and passes it to parseSettings(), which splits each line at '=' and
 * looks the key up in knownKeys() for the check its value must pass. The first bad line ends the
 * parse, so a result holds either complete settings or an error. Values stay strings in the map,
 * and getInt() converts them when they are asked for.
 */
#include "Settings.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "desktop/DesCipher.h"

namespace veltrane::linux_launcher {

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxValueBytes = 2048;

using Check = std::function<std::string(const std::string& value)>;  // empty when the value is good

// The returned check needs the number to fill the whole value: from_chars stops early on "800px",
// so the end test refuses it, and a number too big for int sets ec. With 320 to 8192, "320" passes
// and "319" does not.
Check intBetween(int low, int high) {
    return [low, high](const std::string& value) -> std::string {
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n < low || n > high) {
            return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        }
        return {};
    };
}

std::string checkUrl(const std::string& value) {
    const bool scheme = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
    const bool clean = value.find_first_of(" \t\"'<>\\") == std::string::npos;
    const bool host = value.find("://") + 3 < value.size();
    return scheme && clean && host ? std::string() : "must be an http:// or https:// URL";
}

std::string checkHostPort(const std::string& value) {
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return "must be host:port";
    const std::string port = value.substr(colon + 1);
    // At most five digits keeps stoi below from overflowing, and && keeps it from running on
    // anything but digits. "70000" gets through here and fails the range test.
    const bool digits = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
    const bool clean = value.find_first_of(" \t\"'<>\\/") == std::string::npos;
    return digits && clean && std::stoi(port) >= 1 && std::stoi(port) <= 65535 ? std::string() : "must be host:port";
}

// A session id of the channel SDK: letters, digits and "-_.~", as the channel gives them.
std::string checkSessionId(const std::string& value) {
    const bool clean = !value.empty() && value.find_first_not_of(
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                             "0123456789-_.~") == std::string::npos;
    return clean ? std::string() : "must be letters, digits and -_.~ only";
}

std::string checkBool(const std::string& value) {
    return value == "true" || value == "false" ? std::string() : "must be true or false";
}

// A host name or address, without a port or a path.
std::string checkHost(const std::string& value) {
    const bool clean = !value.empty() && value.find_first_not_of(
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                             "0123456789-.") == std::string::npos;
    return clean ? std::string() : "must be a host name or address";
}

std::string checkProtocolKey(const std::string& value) {
    return host::DesCipher::isValidKeySetting(value) ? std::string() : "must be 8 characters or 16 hexadecimal digits";
}

// The single list of accepted keys: a new setting needs its entry here, or parseSettings() stops
// at it as unknown. The map is built on the first call and then shared.
const std::map<std::string, Check>& knownKeys() {
    static const std::map<std::string, Check> keys = {
        {"server.http", checkUrl},
        {"server.game", checkHostPort},
        {"account.urls", checkUrl},
        {"account.login", checkUrl},
        {"channel.sid", checkSessionId},
        {"developer.mac", [](const std::string& value) { return value.empty() ? "must not be empty" : ""; }},
        {"developer.menu", checkBool},
        {"developer.host", checkHost},
        {"developer.web", checkUrl},
        {"developer.key", [](const std::string& value) { return value.size() == 8 ? "" : "must be 8 characters"; }},
        {"developer.bulletin", checkHost},
        {"protocol.key", checkProtocolKey},
        {"window.width", intBetween(320, 8192)},
        {"window.height", intBetween(240, 8192)},
    };
    return keys;
}

// The '\r' is stripped too, because getline leaves it at the end of each line in a file with
// Windows line ends.
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Control characters of a line shown as \xNN, so that an error line cannot move the terminal's cursor or colour.
std::string escaped(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. The comparison relies
        // on the unsigned byte: as a negative char they would count as below 0x20.
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
            continue;
        }
        // Four characters such as \x1b and the closing zero fill the five bytes exactly.
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", byte);
        shown += code;
    }
    return shown;
}

}  // namespace

std::optional<std::string> Settings::get(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
    const auto value = get(key);
    if (!value) return fallback;
    int n = fallback;
    // from_chars leaves n alone when it finds no number or one out of range, so the fallback
    // survives. It does accept leading digits, giving 80 for "80x"; the whole-value test is done
    // by intBetween() during parsing.
    std::from_chars(value->data(), value->data() + value->size(), n);
    return n;
}

SettingsResult parseSettings(const std::string& text, const std::string& fileName) {
    SettingsResult result;
    Settings settings;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = fileName + " line " + std::to_string(number) + ": ";
        const std::string content = trim(line);
        // A '#' counts only as the first character of the trimmed line; after a value it is part
        // of that value.
        if (content.empty() || content.front() == '#') continue;
        const auto equals = content.find('=');
        if (equals == std::string::npos) {
            result.error = where + "expected key = value";
            return result;
        }
        const std::string key = trim(content.substr(0, equals));
        const std::string value = trim(content.substr(equals + 1));
        auto known = knownKeys().find(key);
        if (known == knownKeys().end()) {
            result.error = where + "unknown key '" + escaped(key) + "'";
            return result;
        }
        // Length comes first, so an oversized value never reaches its check. The error names the
        // key and the rule but does not show the value.
        std::string problem = value.size() > kMaxValueBytes ? "is too long" : known->second(value);
        if (!problem.empty()) {
            result.error = where + key + " " + problem;
            return result;
        }
        // A key given twice keeps its last value, though every occurrence must pass the check.
        settings.values[key] = value;
    }
    result.settings = std::move(settings);
    return result;
}

SettingsResult readSettingsFile(const std::string& path) {
    SettingsResult result;
    std::error_code ec;
    // Tested first because on Linux a folder can be opened for reading like a file, and the error
    // would then be misleading.
    if (std::filesystem::is_directory(path, ec)) {
        result.error = "the settings file " + path + " is a folder";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot read the settings file " + path;
        return result;
    }
    // One byte more than the limit is asked for, so 65536 bytes are accepted and a 65537th reveals
    // a larger file without reading all of it. A shorter file puts the stream in a failed state,
    // which is expected: gcount tells how much arrived.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        result.error = "the settings file " + path + " is larger than 64 KiB";
        return result;
    }
    return parseSettings(text, path);
}

}  // namespace veltrane::linux_launcher

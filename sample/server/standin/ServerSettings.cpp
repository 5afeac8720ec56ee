/*
 * Reads the settings file whole, up to a size limit, and parses it line by line into either
 * settings or an error, never both. The first bad line ends the parse.
 */
#include "standin/ServerSettings.h"

#include <fstream>
#include <set>
#include <sstream>

namespace standin {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr const char* kProtocolKey = "protocol.key";

// A key missing from this set is refused, so a new one written by the launcher must be added here.
const std::set<std::string>& launcherKeys() {
    static const std::set<std::string> keys = {"server.http",   "server.game", "developer.mac", "account.urls",
                                               "account.login", "channel.sid", "window.width",  "window.height"};
    return keys;
}

std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

ServerSettingsResult parseServerSettings(const std::string& text, const std::string& fileName) {
    ServerSettingsResult result;
    ServerSettings settings;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trim(line);
        if (content.empty() || content.front() == '#') continue;
        const std::string where = fileName + " line " + std::to_string(number) + ": ";
        // Only the first equals sign splits, so a value may hold more of them: x = b=c gives the
        // key x and the value b=c.
        const auto equals = content.find('=');
        if (equals == std::string::npos) {
            // The line's text is left out of the message, as it may be the protocol key itself.
            result.error = where + "expected key = value";
            return result;
        }
        const std::string key = trim(content.substr(0, equals));
        if (key == kProtocolKey) {
            // A repeated key keeps its last value; a missing one is no error here and leaves the
            // value empty.
            settings.protocolKey = trim(content.substr(equals + 1));
        } else if (launcherKeys().count(key) == 0) {
            result.error = where + "unknown key '" + key + "'";
            return result;
        }
    }
    result.settings = std::move(settings);
    return result;
}

ServerSettingsResult readServerSettings(const std::string& path) {
    ServerSettingsResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot read the settings file " + path;
        return result;
    }
    // One byte over the limit is asked for, so a file of 65536 bytes passes and a larger one is
    // noticed without reading all of it.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        result.error = "the settings file " + path + " is larger than 64 KiB";
        return result;
    }
    return parseServerSettings(text, path);
}

}  // namespace standin

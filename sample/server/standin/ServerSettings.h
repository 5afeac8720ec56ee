#pragma once

#include <optional>
#include <string>

namespace standin {

// The server's settings file: `key = value` lines as the launcher writes them, blank lines and '#' lines ignored.
// The server reads `protocol.key` (the frame cipher key, 8 characters or 16 hexadecimal digits, the same setting
// the game reads) and accepts the launcher's other keys unused, so one file may serve both. Any other key is an
// error naming the file and line. The key's value never appears in an error.
struct ServerSettings {
    std::string protocolKey;
};

struct ServerSettingsResult {
    std::optional<ServerSettings> settings;
    std::string error;
};

ServerSettingsResult parseServerSettings(const std::string& text, const std::string& fileName);
ServerSettingsResult readServerSettings(const std::string& path);

}  // namespace standin

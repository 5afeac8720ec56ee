#pragma once

#include <map>
#include <optional>
#include <string>

namespace veltrane::linux_launcher {

// The launcher's settings: `key = value` lines, blank lines and lines starting with '#' ignored. Only known keys are
// accepted, each with its own check, so that a typing mistake stops the start with one clear line.
//
// Known keys:
//   server.http    base URL of the game's HTTP services (http:// or https://)
//   server.game    host:port of the game server used when no server list names one
//   account.urls   base URL (scheme://host:port) of the account service's URL set
//   account.login  base URL of the account service's social-network login
//   channel.sid    the channel SDK's session id; without it the channel login falls back to the game's accounts
//   developer.mac  the device address of the developer login
//   developer.menu true or false: whether the title offers the developer menu (as --developer does)
//   developer.host host of the developer test servers (game, patch and account)
//   developer.web  http:// URL of the public web page the developer HTTP tests fetch
//   developer.key  the 8-character key of the native block cipher that the developer cipher check uses
//   developer.bulletin host of the bulletin page that the developer widget tests open
//   protocol.key   the game server's frame cipher key: 8 characters or 16 hexadecimal digits; none is built in
//   window.width   window width in screen points, 320 to 8192
//   window.height  window height in screen points, 240 to 8192
struct Settings {
    std::map<std::string, std::string> values;

    std::optional<std::string> get(const std::string& key) const;
    int getInt(const std::string& key, int fallback) const;
};

struct SettingsResult {
    std::optional<Settings> settings;
    std::string error;  // one line naming the file and line
};

SettingsResult parseSettings(const std::string& text, const std::string& fileName);
SettingsResult readSettingsFile(const std::string& path);

}  // namespace veltrane::linux_launcher

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrane::linux_launcher {

inline constexpr const char* kVersion = "0.1.0";

// What the command line asks of the launcher.
struct LaunchOptions {
    std::string assets;        // the resource root
    std::string dataDir;       // where the game writes its files
    std::string settingsFile;  // empty: no settings file
    bool verbose = false;
    bool developer = false;  // offer the developer menu on the title
};

// The outcome of parsing: options to run with, or an exit code (0 after --help or --version) with the text to print.
struct ParseResult {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string message;
};

// argv[0] is the program name. environment gives XDG_DATA_HOME and HOME for the default data folder.
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& xdgDataHome,
                             const std::string& home);

// $XDG_DATA_HOME/veltrane, else ~/.local/share/veltrane; empty when neither is known.
std::string defaultDataDir(const std::string& xdgDataHome, const std::string& home);

}  // namespace veltrane::linux_launcher

/*
 * Turns the arguments and two environment values into options to run with, or into a message and
 * an exit code. The default data folder is worked out first, so that it can stand in for a missing
 * --data-dir and appear in the help text. options is filled only at the very end, so a result
 * without it means the launcher should print the message and stop.
 */
#include "LaunchOptions.h"

#include <CLI/CLI.hpp>

namespace veltrane::linux_launcher {

namespace {
constexpr const char* kEnvironmentHelp =
    "Environment:\n"
    "  VELTRANE_EXIT_AFTER_FRAMES=N  close the window after N frames (start-up checks)\n"
    "  SDL_VIDEODRIVER=offscreen     draw without a display\n"
    "Keys:\n"
    "  F12                           save the window as a picture under <data folder>/screenshots";
}  // namespace

// With HOME as /home/me, an XDG value of "/x" gives /x/veltrane, while "x" or an empty one gives
// /home/me/.local/share/veltrane.
std::string defaultDataDir(const std::string& xdgDataHome, const std::string& home) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return xdgDataHome + "/veltrane";
    if (!home.empty()) return home + "/.local/share/veltrane";
    return {};
}

ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& xdgDataHome,
                             const std::string& home) {
    LaunchOptions options;
    // Set before the options are declared: CLI11 writes to the bound variable only when the option
    // is given, so this value remains otherwise.
    options.dataDir = defaultDataDir(xdgDataHome, home);
    CLI::App app("Veltrane: the game, in a window.", args.empty() ? "veltrane" : args.front());
    app.set_version_flag("--version", std::string("veltrane ") + kVersion);
    app.footer(kEnvironmentHelp);
    app.add_option("--assets", options.assets, "Folder of the game's resources")->required();
    app.add_option("--data-dir", options.dataDir,
                   "Folder the game writes to (default: " +
                       (options.dataDir.empty() ? std::string("none") : options.dataDir) + ")");
    app.add_option("--settings", options.settingsFile, "Settings file of key = value lines");
    app.add_flag("--verbose", options.verbose, "Write debug lines to the log");
    app.add_flag("--developer", options.developer, "Offer the developer menu on the title screen");

    // Drops the program name; the size check keeps begin() + 1 from being formed on an empty list.
    std::vector<std::string> rest(args.size() > 1 ? args.begin() + 1 : args.end(), args.end());
    std::reverse(rest.begin(), rest.end());  // CLI11 takes the arguments last first
    ParseResult result;
    // CLI11 reports --help and --version as exceptions derived from ParseError, so their handlers
    // must stand before the general one, or both would end with exit code 2.
    try {
        app.parse(rest);
    } catch (const CLI::CallForHelp&) {
        result.message = app.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.message = std::string("veltrane ") + kVersion + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("veltrane: ") + e.what() + " (see --help)\n";
        return result;
    }
    // Checked after parsing, so that --data-dir can supply the folder when the environment gives
    // none and --help works without HOME.
    if (options.dataDir.empty()) {
        result.exitCode = 2;
        result.message = "veltrane: no data folder: give --data-dir or set HOME\n";
        return result;
    }
    result.options = options;
    return result;
}

}  // namespace veltrane::linux_launcher

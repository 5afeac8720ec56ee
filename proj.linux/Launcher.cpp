/*
 * Takes the program from its command line to a running application, in stages that can each end
 * the start with an exit status. The arguments and two environment folders become options, the
 * optional settings file becomes settings, and the asset and data folders are checked. Only then
 * are the process-wide log level and file roots set, and the host set-up, delegate and application
 * built on top of them. A stage that fails hands its line of text to fail(), so nothing later runs
 * on half-made state.
 */
#include "Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "HostSetup.h"
#include "LaunchOptions.h"
#include "Settings.h"
#include "app/Application.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "startup/AppDelegate.h"
#include "startup/Setup.h"

namespace veltrane::linux_launcher {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Unset or empty gives 0. strtoul stops at the first character that is no digit, so "120x" gives
// 120 and "abc" gives 0.
unsigned long exitAfterFrames() {
    const std::string value = env("VELTRANE_EXIT_AFTER_FRAMES");
    return value.empty() ? 0 : std::strtoul(value.c_str(), nullptr, 10);
}

int fail(const std::string& line) {
    std::cerr << "veltrane: " << line << "\n";
    return 1;
}

// A resource as the game finds it: in its search folder under the asset folder, or in the asset folder itself.
bool hasAsset(const std::string& assets, const std::string& name) {
    // The error_code overloads turn an unreadable path into a plain false instead of an exception,
    // which nothing here would catch.
    std::error_code ec;
    const std::filesystem::path root(assets);
    return std::filesystem::is_regular_file(root / Setup::kResourceSearchPath / name, ec) ||
           std::filesystem::is_regular_file(root / name, ec);
}

bool prepareFolders(const LaunchOptions& options, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec)) {
        error = "the asset folder " + options.assets + " does not exist";
        return false;
    }
    // Without the error prompt's screen the game could not say what else is missing: it would show an empty window.
    const std::string prompt = CCBPopupConfirmView::kScreenFile.path();
    if (!hasAsset(options.assets, prompt)) {
        error = "the asset folder " + options.assets + " lacks " + prompt + ", the screen of the error prompt";
        return false;
    }
    std::filesystem::create_directories(options.dataDir, ec);
    // The folder itself is tested because create_directories also returns false when the folder
    // was already there.
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        error = "cannot create the data folder " + options.dataDir;
        return false;
    }
    return true;
}

}  // namespace

int launch(const std::vector<std::string>& args) {
    const ParseResult parsed = parseCommandLine(args, env("XDG_DATA_HOME"), env("HOME"));
    // No options does not always mean an error: with exit code 0 the message is the output asked
    // for and goes to stdout, otherwise to stderr.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    const LaunchOptions& options = *parsed.options;
    Settings settings;
    if (!options.settingsFile.empty()) {
        SettingsResult read = readSettingsFile(options.settingsFile);
        if (!read.settings) return fail(read.error);
        settings = *read.settings;
    }
    std::string error;
    if (!prepareFolders(options, error)) return fail(error);
    engine::setLogVerbose(options.verbose);
    engine::FileUtils::instance().setResourceRoot(options.assets);
    engine::FileUtils::instance().setWritablePath(options.dataDir);
    // Locals are destroyed in reverse order, so the host set-up and the delegate, declared before
    // the application, both outlive it.
    HostSetup hostSetup(options.dataDir, settings);
    applyDeveloperSettings(settings, options.developer);

    engine::ApplicationOptions appOptions;
    // The engine's own default size is the fallback, so a missing key leaves that dimension as it
    // was.
    appOptions.window.width = settings.getInt("window.width", appOptions.window.width);
    appOptions.window.height = settings.getInt("window.height", appOptions.window.height);
    appOptions.exitAfterFrames = exitAfterFrames();
    appOptions.screenshotFolder = options.dataDir + "/screenshots";
    AppDelegate delegate;
    engine::Application application(delegate, appOptions);
    hostSetup.connect(application);
    if (!application.start(error)) return fail(error);
    return application.run();
}

}  // namespace veltrane::linux_launcher

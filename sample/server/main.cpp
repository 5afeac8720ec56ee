// veltrane-server: the stand-in game server of the sample world, on loopback ports, until SIGINT or SIGTERM.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "standin/ServerSettings.h"
#include "standin/StandinServer.h"

namespace {

struct Arguments {
    int tcpPort = 0;
    int httpPort = 0;
    // Stays -1 when the option is not given, which means no page listener. The option accepts 0 to
    // 65535, so -1 cannot be asked for on the command line.
    int pagePort = -1;
    std::string portFile;
    std::string settingsFile;
    std::string packageRoot;
    std::string database;
    bool mustRegister = false;
};

// Writes "tcp http" to a temporary name and renames it, so that a reader never sees half a line.
bool writePortFile(const std::string& path, int tcpPort, int httpPort) {
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // gets its final name.
        std::ofstream out(temporary, std::ios::trunc);
        out << tcpPort << ' ' << httpPort << '\n';
        // Flushing here brings out a write error, such as a full disk, while the final name is
        // still untouched.
        if (!out.flush()) return false;
    }
    std::error_code error;
    // The overload with an error code reports a failure through the return value instead of
    // throwing.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Returns the exit status, so that main can report and leave in one statement.
int fail(const std::string& line) {
    std::fprintf(stderr, "veltrane-server: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("The stand-in game server of the sample world", "veltrane-server");
    app.add_option("--port", arguments.tcpPort, "Game protocol port (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--http-port", arguments.httpPort, "HTTP port (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--page-port", arguments.pagePort,
                   "Port of the web pages alone, as the sample's page addresses name it (14163); none when not given")
        ->check(CLI::Range(0, 65535));
    app.add_option("--port-file", arguments.portFile, "File to receive \"tcp http\" once listening");
    app.add_option("--settings", arguments.settingsFile, "Settings file with protocol.key")->required();
    app.add_option("--package-root", arguments.packageRoot, "Folder with art/ and table/: version lists and packages")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--register", arguments.mustRegister, "Unknown accounts must register a role");
    app.add_option("--database", arguments.database,
                   "SQLite file that keeps accounts, roles and their progress between runs (made when missing; "
                   "without it, nothing outlives the server)");
    // Returns from main by itself on bad arguments and on the help option; nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    const standin::ServerSettingsResult settings = standin::readServerSettings(arguments.settingsFile);
    // Settings are checked before the server starts, so a missing file or key ends the program
    // without a port being opened.
    if (!settings.settings) return fail(settings.error);
    if (settings.settings->protocolKey.empty()) return fail(arguments.settingsFile + ": protocol.key is not set");

    // The signals are waited for below; blocked before any thread starts, so that every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, a write to a connection that the peer has closed could end the whole process;
    // now the write fails with an error.
    std::signal(SIGPIPE, SIG_IGN);

    standin::ServerOptions options;
    options.tcpPort = arguments.tcpPort;
    options.httpPort = arguments.httpPort;
    options.pagePort = arguments.pagePort;
    options.protocolKey = settings.settings->protocolKey;
    options.packageRoot = arguments.packageRoot;
    options.databaseFile = arguments.database;
    if (arguments.mustRegister) options.newAccounts = standin::world::GameState::NewAccounts::MustRegister;
    standin::StandinServer server;
    if (!server.start(options)) return fail(server.error());
    // Written only after a successful start, and with the server's own port numbers: when 0 was
    // asked for, the real port is known only now.
    if (!arguments.portFile.empty() && !writePortFile(arguments.portFile, server.tcpPort(), server.httpPort())) {
        return fail("cannot write the port file " + arguments.portFile);
    }
    int received = 0;
    // The main thread sleeps here until one of the two signals comes. One that arrived during the
    // start is still pending because of the mask, and is taken at once.
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}

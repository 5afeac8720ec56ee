#include <gtest/gtest.h>

#include "LaunchOptions.h"
#include "Settings.h"

namespace {

using namespace veltrane::linux_launcher;

TEST(EngineLauncher, CommandLineGivesOptionsOrAnExitWithOneMessage) {
    auto ok = parseCommandLine({"veltrane", "--assets", "/a", "--settings", "s.txt", "--verbose"}, "", "/home/p");
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->assets, "/a");
    EXPECT_EQ(ok.options->dataDir, "/home/p/.local/share/veltrane");
    EXPECT_EQ(ok.options->settingsFile, "s.txt");
    EXPECT_TRUE(ok.options->verbose);

    auto data = parseCommandLine({"veltrane", "--assets=/a", "--data-dir", "/d"}, "/xdg", "/home/p");
    ASSERT_TRUE(data.options);
    EXPECT_EQ(data.options->dataDir, "/d");
    EXPECT_FALSE(data.options->verbose);
    EXPECT_FALSE(data.options->developer);
    auto developer = parseCommandLine({"veltrane", "--assets=/a", "--developer"}, "", "/home/p");
    ASSERT_TRUE(developer.options);
    EXPECT_TRUE(developer.options->developer);

    auto help = parseCommandLine({"veltrane", "--help"}, "", "/h");
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--data-dir"), std::string::npos);
    EXPECT_NE(help.message.find("VELTRANE_EXIT_AFTER_FRAMES"), std::string::npos);

    auto version = parseCommandLine({"veltrane", "--version"}, "", "/h");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, "veltrane 0.1.0\n");

    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"veltrane"},                                                  // --assets is required
             {"veltrane", "--assets", "/a", "--settings-override", "x=y"},  // unknown option
             {"veltrane", "--assets"}}) {                                   // option without its value
        auto r = parseCommandLine(bad, "", "/h");
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(std::count(r.message.begin(), r.message.end(), '\n'), 1) << r.message;
    }
    auto nowhere = parseCommandLine({"veltrane", "--assets", "/a"}, "", "");
    EXPECT_FALSE(nowhere.options);
    EXPECT_NE(nowhere.exitCode, 0);
}

TEST(EngineLauncher, DefaultDataFolderFollowsTheXdgRules) {
    EXPECT_EQ(defaultDataDir("/x/data", "/home/p"), "/x/data/veltrane");
    EXPECT_EQ(defaultDataDir("relative/data", "/home/p"), "/home/p/.local/share/veltrane");
    EXPECT_EQ(defaultDataDir("", "/home/p"), "/home/p/.local/share/veltrane");
    EXPECT_EQ(defaultDataDir("", ""), "");
}

TEST(EngineLauncher, SettingsAcceptKnownKeysAndRejectTheRestWithTheLine) {
    auto good = parseSettings("# test\n\nserver.http = http://127.0.0.1:4000\r\n  window.width=800\n", "s.txt");
    ASSERT_TRUE(good.settings) << good.error;
    EXPECT_EQ(good.settings->get("server.http"), "http://127.0.0.1:4000");
    EXPECT_EQ(good.settings->getInt("window.width", 1), 800);
    EXPECT_EQ(good.settings->getInt("window.height", 640), 640);
    EXPECT_FALSE(good.settings->get("window.height"));
    auto game = parseSettings("server.game = 10.0.0.7:8083\ndeveloper.mac = 02:00:00:00:00:01\n", "s.txt");
    ASSERT_TRUE(game.settings) << game.error;
    EXPECT_EQ(game.settings->get("server.game"), "10.0.0.7:8083");

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"server.http = http://a\nsound = off\n", "s.txt line 2: unknown key 'sound'"},
        {"window.width\n", "s.txt line 1: expected key = value"},
        {"window.width = 12\n", "s.txt line 1: window.width must be a whole number from 320 to 8192"},
        {"window.height = 600px\n", "s.txt line 1: window.height must be a whole number from 240 to 8192"},
        {"server.http = ftp://host\n", "s.txt line 1: server.http must be an http:// or https:// URL"},
        {"server.http = http://a b\n", "s.txt line 1: server.http must be an http:// or https:// URL"},
        {"server.game = 127.0.0.1\n", "s.txt line 1: server.game must be host:port"},
        {"server.game = :8083\n", "s.txt line 1: server.game must be host:port"},
        {"server.game = host:70000\n", "s.txt line 1: server.game must be host:port"},
        {"server.game = host:80x\n", "s.txt line 1: server.game must be host:port"},
        {"server.game = a/b:8083\n", "s.txt line 1: server.game must be host:port"},
        // Control characters of the line are shown escaped, never sent to the terminal as they are.
        {"\x1b[2Jwin\x07"
         "dow = 1\n",
         "s.txt line 1: unknown key '\\x1b[2Jwin\\x07dow'"},
        {"key\x7f\x01 = 1\n", "s.txt line 1: unknown key 'key\\x7f\\x01'"},
    };
    for (const Case& c : cases) {
        auto r = parseSettings(c.text, "s.txt");
        EXPECT_FALSE(r.settings) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
    auto missing = readSettingsFile("/nonexistent/settings.txt");
    EXPECT_FALSE(missing.settings);
    EXPECT_EQ(missing.error, "cannot read the settings file /nonexistent/settings.txt");
    const std::string folder = ::testing::TempDir();
    auto notAFile = readSettingsFile(folder);
    EXPECT_FALSE(notAFile.settings);
    EXPECT_EQ(notAFile.error, "the settings file " + folder + " is a folder");
}

}  // namespace

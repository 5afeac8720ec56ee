/*
 * Checks the settings parser on texts held in the tests, and the file reader on a path that does
 * not exist, down to the exact error wording.
 */
#include <gtest/gtest.h>

#include "standin/ServerSettings.h"

namespace {

TEST(ServerSettings, ReadsTheKeyAndAcceptsTheLauncherKeys) {
    // Spaces stand on both sides of the key's value, and the key is expected without them.
    const standin::ServerSettingsResult result = standin::parseServerSettings(
        "# shared with the game\n\nserver.http = http://127.0.0.1:1\nserver.game = 127.0.0.1:2\n  protocol.key =  "
        "abcdefgh "
        "\ndeveloper.mac = m\nwindow.width = 800\n",
        "s.txt");
    ASSERT_TRUE(result.settings) << result.error;
    EXPECT_EQ(result.settings->protocolKey, "abcdefgh");
}

TEST(ServerSettings, FaultsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"protocol.key = abcdefgh\nsound = off\n", "s.txt line 2: unknown key 'sound'"},
        {"\nprotocol.key abcdefgh\n", "s.txt line 2: expected key = value"},
    };
    for (const Case& c : cases) {
        const standin::ServerSettingsResult result = standin::parseServerSettings(c.text, "s.txt");
        EXPECT_FALSE(result.settings);
        EXPECT_EQ(result.error, c.error);
        // The second text's faulty line holds the key itself, so the error must not quote that
        // line.
        EXPECT_EQ(result.error.find("abcdefgh"), std::string::npos);
    }
}

TEST(ServerSettings, MissingFileIsNamed) {
    const standin::ServerSettingsResult result = standin::readServerSettings("/nonexistent/server.settings");
    EXPECT_FALSE(result.settings);
    EXPECT_EQ(result.error, "cannot read the settings file /nonexistent/server.settings");
}

}  // namespace

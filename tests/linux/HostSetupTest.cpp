#include <gtest/gtest.h>

#include <string>

#include "HostSetup.h"
#include "Settings.h"
#include "app/file/FileUtil.h"
#include "app/util/DESUtil.h"
#include "devtools/DevSettings.h"
#include "entry/AccountEndpoints.h"
#include "host/Host.h"
#include "support/core/TempDir.h"

using namespace veltrane::linux_launcher;

namespace {

TEST(EngineLauncher, ProtocolKeySettingTakesEitherFormAndTheErrorNeverShowsIt) {
    for (const char* good : {"protocol.key = k5Secret\n", "protocol.key=133457799BBCDFF1\n"})
        EXPECT_TRUE(parseSettings(good, "s.txt").settings) << good;
    for (const char* bad : {"protocol.key = secret7\n", "protocol.key = 133457799BBCDFFZ\n"}) {
        const auto result = parseSettings(bad, "s.txt");
        EXPECT_FALSE(result.settings);
        EXPECT_EQ(result.error, "s.txt line 1: protocol.key must be 8 characters or 16 hexadecimal digits");
    }
}

TEST(EngineLauncher, HostSetupInstallsTheDesktopHostForTheRun) {
    TempDir dir;
    const auto settings = parseSettings("protocol.key = k5Secret\n", "s.txt").settings;
    ASSERT_TRUE(settings);
    {
        HostSetup setup(dir.path() + "data", *settings);
        EXPECT_EQ(host::current(), &setup.host());
        EXPECT_EQ(FileUtil::getWritableRoot(), dir.path() + "data/KR5/");
        const auto sealed = DESUtil::encrypt(std::string("hello"));
        ASSERT_NE(sealed, nullptr);
        EXPECT_EQ(sealed->size(), 8u);
        EXPECT_FALSE(setup.host().exitApp()) << "not connected to an application yet";
    }
    EXPECT_EQ(host::current(), nullptr);
    FileUtil::setWritableRootSource({});
}

// The account service's endpoints and the channel session come from the settings; a session that could carry
// anything but its plain characters is refused on reading.
TEST(EngineLauncher, AccountEndpointsAndTheChannelSessionAreSettings) {
    TempDir dir;
    const auto settings = parseSettings(
        "account.urls = http://127.0.0.1:7001\naccount.login = https://login.example\nchannel.sid = uc-7.a_b~\n",
        "s.txt");
    ASSERT_TRUE(settings.settings) << settings.error;
    {
        HostSetup setup(dir.path() + "data", *settings.settings);
        EXPECT_EQ(AccountEndpoints::current().urlSetUrl(), "http://127.0.0.1:7001/46pelacc/tovaraurl");
        EXPECT_EQ(AccountEndpoints::current().loginUrl(), "https://login.example/kr5acc/tovara/login.do");
    }
    AccountEndpoints::current() = AccountEndpoints{};
    FileUtil::setWritableRootSource({});
    for (const char* bad : {"channel.sid = a\"b\n", "channel.sid = a b\n", "account.urls = ftp://x\n"}) {
        EXPECT_FALSE(parseSettings(bad, "s.txt").settings) << bad;
    }
}

// The developer menu shows only when the command line or the settings ask for it; the developer servers' host and
// the public page are settings too, checked on reading.
TEST(EngineLauncher, TheDeveloperMenuAndItsServersAreSettings) {
    struct Case {
        std::string settings;
        bool flag;
        bool menu;
    };
    const Case cases[] = {
        {"", false, false},
        {"", true, true},
        {"developer.menu = true\n", false, true},
        {"developer.menu = false\n", true, true},
        {"developer.menu = false\n", false, false},
    };
    for (const Case& c : cases) {
        const auto read = parseSettings(c.settings, "s.txt");
        ASSERT_TRUE(read.settings) << read.error;
        applyDeveloperSettings(*read.settings, c.flag);
        EXPECT_EQ(DevSettings::instance().menuEnabled(), c.menu) << c.settings << c.flag;
    }
    const auto servers = parseSettings(
        "developer.host = dev.example\ndeveloper.web = http://page.example/\ndeveloper.key = k5native\n"
        "developer.bulletin = news.example\n",
        "s.txt");
    ASSERT_TRUE(servers.settings) << servers.error;
    applyDeveloperSettings(*servers.settings, false);
    EXPECT_EQ(DevSettings::instance().serverBase(DevSettings::kPatchPort), "http://dev.example:9063");
    EXPECT_EQ(DevSettings::instance().webPage(), "http://page.example/");
    EXPECT_EQ(DESUtil::nativeKey(), "k5native");
    EXPECT_EQ(DevSettings::instance().bulletinHost(), "news.example");
    for (const char* bad :
         {"developer.menu = yes\n", "developer.host = a b\n", "developer.host = h:1\n",
          "developer.web = page.example\n", "developer.key = short\n", "developer.bulletin = news.example/page\n"}) {
        EXPECT_FALSE(parseSettings(bad, "s.txt").settings) << bad;
    }
    DevSettings::instance().setServerHost("");
    DevSettings::instance().setWebPage("");
    DevSettings::instance().setBulletinHost("");
    DESUtil::setNativeKey("");
}

}  // namespace

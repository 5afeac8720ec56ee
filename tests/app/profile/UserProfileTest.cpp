/*
 * Tests the key=value profile file from parsing and writing to the sealing of secrets, and then
 * the first-open flags built on it. The profile, the host and the storage root are shared by the
 * whole process, so every test points them at temporary folders and puts them back. Many tests
 * save in memory, write the file, drop the memory and read again, which separates what was stored
 * from what was merely remembered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/common/GameCommon.h"
#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "core/Log.h"
#include "desktop/DesktopHost.h"
#include "support/core/TempDir.h"

namespace {

// A profile in a fresh storage root, with the desktop host installed; "restart" drops memory and reads the file.
class CoreUserProfile : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = host::makeDesktopHost({dir.path() + "data", "1.0", 3, "xdg-open"});
        host::setCurrent(desktop.get());
        FileUtil::setWritableRootSource([this] { return dir.path(); });
        // The profile is a singleton, so entries of an earlier test would still be in memory.
        profile().clear();
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logged += line + "\n"; });
    }
    // The sink and the root source both capture this fixture and must go before it is destroyed.
    void TearDown() override {
        engine::setLogSink({});
        host::setCurrent(nullptr);
        FileUtil::setWritableRootSource({});
        profile().clear();
    }
    static UserProfile& profile() { return *UserProfile::instance(); }
    void restart() {
        profile().clear();
        profile().readFromFile();
    }
    std::string onDisk() const { return dir.read(".profile"); }

    // Declared first and so destroyed last: the folder is still there while the host is torn down.
    TempDir dir;
    std::unique_ptr<host::DesktopHost> desktop;
    std::string logged;
};

TEST_F(CoreUserProfile, ParsesLinesAsStoredWithoutTrimming) {
    // The stale entry is absent from the expected map, which shows that parsing replaces the
    // content and does not add to it.
    std::map<std::string, std::string> entries{{"stale", "x"}};
    // Lines starting with # and blank lines are skipped, and the first = splits the rest, so k2
    // keeps "a=b=" with its carriage return. A line without = becomes a key with an empty value,
    // an empty key is allowed, and the second k replaces the first.
    UserProfile::parseContent("# header\n\nabc\nk= v \nb64=aGk=\n=empty key\nk2=a=b=\r\nk=later\n#x=y", entries);
    const std::map<std::string, std::string> expected{
        {"abc", ""}, {"k", "later"}, {"b64", "aGk="}, {"", "empty key"}, {"k2", "a=b=\r"}};
    EXPECT_EQ(entries, expected);
}

TEST_F(CoreUserProfile, WritesHeaderAndSortedEntriesAndReadsThemBack) {
    profile().saveKeyValue("userName", "rin");
    profile().saveKeyValue("KEY_LAST_SERVER_ID", "12");
    profile().saveKeyValue("Key_Guide_Flag", "1");
    profile().saveKeyValue("token64", "QUJD==");
    ASSERT_TRUE(profile().writeToFile());
    // Keys are sorted by byte value, not in the order saved: capitals come before small letters,
    // so KEY_ precedes Key_, and both precede token64.
    EXPECT_EQ(onDisk(),
              "# User Profile of generate\nKEY_LAST_SERVER_ID=12\nKey_Guide_Flag=1\ntoken64=QUJD==\nuserName=rin\n");

    restart();
    EXPECT_EQ(profile().valueForKey("token64"), "QUJD==");
    EXPECT_EQ(profile().numberForKey("KEY_LAST_SERVER_ID", -1), 12);
    EXPECT_EQ(profile().numberForKey("missing", -1), -1);
    // The default is for a missing key; an entry that is there but is not a number gives 0.
    EXPECT_EQ(profile().numberForKey("userName", -1), 0) << "no leading digits";
    std::string kept = "unchanged";
    profile().getValueForKey("missing", kept);
    // For a missing key the output argument keeps its earlier value, so callers can preset a
    // default.
    EXPECT_EQ(kept, "unchanged");
    profile().getValueForKey("userName", kept);
    EXPECT_EQ(kept, "rin");
}

TEST_F(CoreUserProfile, TheFirstWriteMakesTheGameFolder) {
    // The KR5 folder does not exist yet, so the write has to create it before it can open the
    // file.
    FileUtil::setWritableRootSource([this] { return dir.path() + "KR5/"; });
    profile().saveKeyValue("KEY_LAST_SERVER_ID", "3");
    ASSERT_TRUE(profile().writeToFile());
    EXPECT_EQ(dir.read("KR5/.profile"), "# User Profile of generate\nKEY_LAST_SERVER_ID=3\n");
    EXPECT_EQ(logged.find("cannot write"), std::string::npos);
}

TEST_F(CoreUserProfile, WithoutAStorageRootNothingIsReadFromOrWrittenToTheWorkingFolder) {
    TempDir work;
    const std::filesystem::path before = std::filesystem::current_path();
    // An empty root joined with the file name would be a relative path. Moving into a folder that
    // holds a foreign profile makes such a read or write visible.
    std::filesystem::current_path(work.path());
    work.write(".profile", "# User Profile of generate\nuserName=stranger\n");
    FileUtil::setWritableRootSource([] { return std::string(); });
    profile().readFromFile();
    profile().saveKeyValue("firstStartFlag", "false");
    const bool written = profile().writeToFile();
    // The old folder is restored before the checks and before the temporary one is removed, so
    // later tests do not run in a deleted folder.
    std::filesystem::current_path(before);
    EXPECT_FALSE(written);
    EXPECT_EQ(profile().valueForKey("userName"), "");
    EXPECT_EQ(work.read(".profile"), "# User Profile of generate\nuserName=stranger\n");
    EXPECT_NE(logged.find("no storage root, nothing written"), std::string::npos);
}

TEST_F(CoreUserProfile, UnsavedEntriesAreLostOnReadAndAMissingFileReadsEmpty) {
    profile().readFromFile();
    EXPECT_EQ(profile().getContent(), "# User Profile of generate\n");
    profile().saveKeyValue("firstOpenSkill", "false");
    // Reading replaces the entries in memory, so the one saved above is gone because it was not
    // written first.
    profile().readFromFile();
    EXPECT_EQ(profile().valueForKey("firstOpenSkill"), "");

    // The key and = add 4 bytes to a value that already has the full limit, so the file is just
    // over it. It is refused as a whole, not cut short.
    dir.write(".profile", "big=" + std::string(UserProfile::kMaxFileBytes, 'x'));
    profile().readFromFile();
    EXPECT_EQ(profile().getContent(), "# User Profile of generate\n");
    EXPECT_NE(logged.find("is too large"), std::string::npos);
}

TEST_F(CoreUserProfile, SecretsSurviveARestartAndAreNeitherOnDiskNorInTheLog) {
    const std::string password = "Pa55=word!";
    const std::string token = "guest-token-7f3a";
    ASSERT_TRUE(profile().saveProtectedValue("password", password));
    ASSERT_TRUE(profile().saveProtectedValue("temp_info", token));
    profile().saveKeyValue("userName", "rin");
    ASSERT_TRUE(profile().writeToFile());
    engine::log("%s", profile().toString().c_str());

    // A second host on the same data folder acts as a new process: the secrets open only if the
    // key was kept in that folder and not just in memory.
    desktop = host::makeDesktopHost({dir.path() + "data", "1.0", 3, "xdg-open"});
    host::setCurrent(desktop.get());
    restart();
    EXPECT_EQ(profile().protectedValueForKey("password", UserProfile::LegacyForm::Plain), password);
    EXPECT_EQ(profile().protectedValueForKey("temp_info", UserProfile::LegacyForm::Base64), token);
    engine::log("%s", profile().toString().c_str());

    // File and log are searched together, and the log includes two dumps of the profile, one
    // before and one after the restart.
    const std::string everything = onDisk() + logged;
    for (const std::string& secret : {password, token, std::string("UGE1NT13b3JkIQ"), std::string("Z3Vlc3Qtd")})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    EXPECT_NE(onDisk().find("password=ks1:"), std::string::npos);
    // The mask has six stars for both secrets although their lengths differ, so it does not give
    // the length away. The user name is no secret and stays readable.
    EXPECT_NE(logged.find("UserProfile:\npassword=******\ntemp_info=******\nuserName=rin\n"), std::string::npos)
        << logged;
}

// The caller names the older form of each entry: Plain is returned as it stands, Base64 is
// decoded.
TEST_F(CoreUserProfile, EarlierFormsAreReadAndProtectedByTheNextWrite) {
    // "Z3Vlc3QtMQ==" is the standard Base64 of "guest-1".
    dir.write(".profile", "# User Profile of generate\npassword=old plain\ntemp_info=Z3Vlc3QtMQ==\n");
    profile().readFromFile();
    EXPECT_EQ(profile().protectedValueForKey("password", UserProfile::LegacyForm::Plain), "old plain");
    EXPECT_EQ(profile().protectedValueForKey("temp_info", UserProfile::LegacyForm::Base64), "guest-1");
    // Reading an old entry does not convert it; that is left to the write below.
    EXPECT_FALSE(profile().isProtected("password"));

    ASSERT_TRUE(profile().writeToFile());
    EXPECT_EQ(onDisk().find("old plain"), std::string::npos);
    // The search text leaves out the = padding, so the old value would be found with or without
    // it.
    EXPECT_EQ(onDisk().find("Z3Vlc3QtMQ"), std::string::npos);
    restart();
    EXPECT_TRUE(profile().isProtected("password"));
    EXPECT_TRUE(profile().isProtected("temp_info"));
    // The same LegacyForm is passed after the conversion, so callers need not know which form the
    // entry now has.
    EXPECT_EQ(profile().protectedValueForKey("password", UserProfile::LegacyForm::Plain), "old plain");
    EXPECT_EQ(profile().protectedValueForKey("temp_info", UserProfile::LegacyForm::Base64), "guest-1");
}

TEST_F(CoreUserProfile, WithoutAKeyStoreNoSecretIsKeptAndForeignSealsDoNotOpen) {
    ASSERT_TRUE(profile().saveProtectedValue("password", "secret-one"));
    const std::string sealed = profile().valueForKey("password");

    TempDir otherRoot;
    auto other = host::makeDesktopHost({otherRoot.path() + "data", "1.0", 3, "xdg-open"});
    // The other host has its own data folder and therefore its own key, so the seal does not open
    // and the result is empty instead of the sealed text.
    host::setCurrent(other.get());
    EXPECT_EQ(profile().protectedValueForKey("password", UserProfile::LegacyForm::Plain), "");

    host::setCurrent(nullptr);
    // A failed save also removes the entry sealed earlier, so an outdated secret does not remain
    // under the name.
    EXPECT_FALSE(profile().saveProtectedValue("password", "secret-two"));
    EXPECT_EQ(profile().valueForKey("password"), "");
    // The plain setter takes any key, but without a key store the write leaves out a readable
    // value under a protected name. The write still succeeds, with the header alone.
    profile().saveKeyValue("password", "typed earlier");
    ASSERT_TRUE(profile().writeToFile());
    EXPECT_EQ(onDisk(), "# User Profile of generate\n");
    EXPECT_TRUE(profile().saveProtectedValue("temp_info", "")) << "an empty secret just removes the entry";
    // Both secrets begin with this text, so one search covers the two.
    EXPECT_EQ(logged.find("secret-"), std::string::npos);
    EXPECT_NE(sealed.find("ks1:"), std::string::npos);
}

}  // namespace

namespace {

// Each first-open flag is true once per installation: the first answer writes "false" under its key, and every
// later answer, in this process or a new one, is false.
TEST(CoreFirstOpenFlags, EachFlagIsTrueOnceAndStaysFalseAcrossRestarts) {
    TempDir root;
    FileUtil::setWritableRootSource([&root] { return root.path(); });
    UserProfile::instance()->clear();
    GameCommon::resetFirstOpenCaches();
    // Pairs each function with the key it must write, so a flag that used another's key would fail
    // at its own name.
    const std::vector<std::pair<bool (*)(), const char*>> flags = {
        {&GameCommon::isFirstStartGame, "firstStartFlag"},
        {&GameCommon::isFirstOpenPetEquip, "firstOpenPetEquip"},
        {&GameCommon::isFirstOpenPetMerge, "firstOpenPetMerge"},
        {&GameCommon::isFirstOpenPetSacrifice, "firstOpenPetSacrifice"},
        {&GameCommon::isFirstOpenSkill, "firstOpenSkill"},
        {&GameCommon::isFirstOpenSupportSkill, "firstOpenSupportSkill"},
        {&GameCommon::isFirstOpenTeamSkill, "firstOpenTeamSkill"},
    };
    for (const auto& [flag, key] : flags) {
        EXPECT_TRUE(flag()) << key;
        EXPECT_FALSE(flag()) << key << ": the first answer wrote false";
        // The file is read directly, so the flag must have been written by the call and not left
        // waiting in memory.
        EXPECT_NE(root.read(".profile").find(std::string(key) + "=false"), std::string::npos) << key;
    }
    GameCommon::resetFirstOpenCaches();  // a new process
    for (const auto& [flag, key] : flags) EXPECT_FALSE(flag()) << key;

    // The value is changed in the profile and the cached answers are dropped, so the next call has
    // to look at the stored text again.
    UserProfile::instance()->saveKeyValue("firstOpenSkill", "no");  // anything but "false" still counts as first
    UserProfile::instance()->writeToFile();
    GameCommon::resetFirstOpenCaches();
    EXPECT_TRUE(GameCommon::isFirstOpenSkill());
    // Another flag still holds "false", so the changed entry affects its own flag alone.
    EXPECT_FALSE(GameCommon::isFirstOpenTeamSkill());
    // The source refers to the local folder object and must be removed before that object goes out
    // of scope.
    FileUtil::setWritableRootSource({});
    UserProfile::instance()->clear();
    GameCommon::resetFirstOpenCaches();
}

}  // namespace

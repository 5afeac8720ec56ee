/*
 * Feeds serialized server, art and table lists to the ServerMgr singleton and checks which server
 * becomes current, which versions are due, and how many bytes an update weighs. ResUpdateHelper
 * adds the local side: it compares the version files under the storage root with those lists.
 * ServerMgr, UserProfile and the reader are process-wide objects, so each test starts by resetting
 * the directory and the profile, and its storage lives in a folder of its own. A test has to keep
 * its lists and, where the current server matters, call load() before it asks anything. The last
 * test runs the unpacking steps themselves on the sample packages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/profile/UserProfile.h"
#include "desktop/DesktopHost.h"
#include "host/Host.h"
#include "io/FileUtils.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"
#include "net/update/UnzipRunnable.h"
#include "protocol/ProtoCodec.h"
#include "support/paths/SamplePaths.h"
#include "update/UpdateTestSupport.h"

namespace {

using Kind = ServerMgr::Kind;

pb::PbServerInfo& addServer(pb::PbServerList& list, int id, int status, int tag) {
    pb::PbServerInfo& server = *list.add_list();
    server.set_serverid(id);
    server.set_status(status);
    server.set_tag(tag);
    server.set_artres("http://art/" + std::to_string(id));
    server.set_tableres("http://table/" + std::to_string(id));
    return server;
}

template <class Message>
std::string bytesOf(const Message& message) {
    return protocol::serializePartial(message);
}

// A storage root of its own with the desktop host, and an empty server directory and profile.
class UpdateServerDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = host::makeDesktopHost({root.str() + "data", "1.0", 3, "xdg-open"});
        host::setCurrent(desktop.get());
        // The callback captures the fixture, so TearDown has to replace it before the fixture is
        // destroyed. The server id source below captures nothing and may outlive the fixture.
        FileUtil::setWritableRootSource([this] { return root.str(); });
        RandomReaderMgr::instance().setServerIdSource([] { return ServerMgr::instance().getCurServerID(); });
        UserProfile::instance()->clear();
        servers().reset();
    }
    // The directory and the profile are emptied while the storage root and the host are still set.
    // The host is unset last because setCurrent was given a bare pointer to an object that dies
    // with the fixture.
    void TearDown() override {
        servers().reset();
        UserProfile::instance()->clear();
        FileUtil::setWritableRootSource({});
        host::setCurrent(nullptr);
    }
    static ServerMgr& servers() { return ServerMgr::instance(); }
    // The setter takes a bare pointer, so the encoded string needs a name that lives through the
    // call. The length goes along because encoded messages can contain zero bytes. The two
    // functions below work the same way.
    void keep(const pb::PbServerList& list) {
        const std::string bytes = bytesOf(list);
        servers().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<unsigned int>(bytes.size()));
    }
    void keepArt(const pb::PbArtVer& art) {
        const std::string bytes = bytesOf(art);
        servers().setPbArtVer(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned int>(bytes.size()));
    }
    void keepTable(const pb::PbTableVer& table) {
        const std::string bytes = bytesOf(table);
        servers().setPbTableVer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<unsigned int>(bytes.size()));
    }
    // The folder is relative to the storage root: "art" holds the default and other version files,
    // "table_1" the table version of server 1.
    void writeVersion(const std::string& folder, const char* file, updatetest::Bytes bytes) {
        updatetest::writeFile(root.path() / folder / file, bytes);
    }

    // Declared before the host, so it is destroyed after it: the folder still exists while the
    // host shuts down.
    updatetest::TempFolder root;
    std::unique_ptr<host::DesktopHost> desktop;
};

TEST_F(UpdateServerDirectory, TheRememberedServerUnlessItIsClosedThenTheBestTag) {
    pb::PbServerList list;
    addServer(list, 3, 0, 2);  // test server: never chosen
    addServer(list, 7, 2, 0);
    addServer(list, 12, 1, 1);  // maintenance: may be the default by tag, never the remembered one
    addServer(list, 9, 2, 1);
    keep(list);
    struct Case {
        const char* remembered;
        int expected;
    };
    // Server 9 is open, so it wins when remembered. Server 3 is a test server, 44 is not listed
    // and the null case stores nothing, so these fall back to the best tag. Without server 3 the
    // highest tag is 1, shared by 12 and 9, and 12, listed earlier, is expected.
    const Case cases[] = {{"9", 9}, {"12", 12}, {"3", 12}, {"44", 12}, {nullptr, 12}};
    for (const Case& test : cases) {
        // Cleared on every round, or the null case would still find the id stored by the case
        // before it. load() comes after the key is stored because it makes its choice from the
        // profile.
        UserProfile::instance()->clear();
        if (test.remembered) UserProfile::instance()->saveKeyValue(ServerMgr::kLastServerKey, test.remembered);
        servers().load();
        EXPECT_EQ(servers().getCurServerID(), test.expected) << (test.remembered ? test.remembered : "none");
    }
    servers().setCurServerID(9);
    EXPECT_EQ(servers().getArtRes(), "http://art/9");
    EXPECT_EQ(servers().getTableRes(), "http://table/9");
    servers().save();
    // Emptying the profile between save() and readFromFile() proves that the id reached the file
    // and did not just stay in memory.
    UserProfile::instance()->clear();
    UserProfile::instance()->readFromFile();
    EXPECT_EQ(UserProfile::instance()->valueForKey(ServerMgr::kLastServerKey), "9");

    // The new list replaces the first one, so server 12 can no longer be the fallback. With
    // nothing but a test server there is no choice left: the id is -1 and the address lookup gives
    // an empty string instead of failing.
    pb::PbServerList onlyTest;
    addServer(onlyTest, 3, 0, 2);
    keep(onlyTest);
    UserProfile::instance()->clear();
    servers().load();
    EXPECT_EQ(servers().getCurServerID(), -1);
    EXPECT_EQ(servers().getArtRes(), "");
}

TEST_F(UpdateServerDirectory, ServerListCopiesTheForcedUpdateAndTheUpdatePage) {
    pb::PbServerList list;
    addServer(list, 1, 2, 2);
    list.set_enforceupdate(true);
    list.set_version("2.0.1");
    list.set_updateurl("https://example.invalid/update");
    list.set_moregameflag(true);
    keep(list);
    // These values are available as soon as the list is set; no load() is needed, as they do not
    // depend on the current server.
    EXPECT_TRUE(servers().isForceUpdate());
    EXPECT_EQ(servers().getLastVersion(), "2.0.1");
    EXPECT_EQ(servers().getUpdateUrl(), "https://example.invalid/update");
    EXPECT_FALSE(servers().getMoreGameFlag());  // never copied from the list
}

TEST_F(UpdateServerDirectory, NewerVersionsTheirSizesAndTheFullPackage) {
    pb::PbArtVer art;
    // Versions and sizes are parallel lists matched by index: default version 4 weighs 200 and
    // version 5 weighs 300.
    for (int v : {3, 4, 5}) art.add_defaultver(v);
    for (long long s : {100, 200, 300}) art.add_defaultsize(s);
    for (int v : {1, 2, 3}) art.add_otherver(v);
    art.add_othersize(10);  // sizes for versions 2 and 3 are missing: they count nothing
    art.set_lastdefaultsize(5000);
    art.set_lastothersize(7000);
    keepArt(art);

    std::vector<int> list;
    servers().getFileUpdateList(Kind::Default, list, 3);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));
    // From local version 3 the versions 4 and 5 are due: 200 + 300 = 500.
    EXPECT_EQ(servers().getFileUpdateSize(Kind::Default, 3), 500u);
    // Local version 0 means that no default package is installed. The full package is then counted
    // at 5000, not the sum of the single versions, 100 + 200 + 300 = 600.
    EXPECT_EQ(servers().getFileUpdateSize(Kind::Default, 0), 5000u);
    // The other part has no such rule here: version 0 adds up the listed sizes, which is 10 for
    // version 1 and nothing for 2 and 3. Its full size of 7000 comes from a separate call.
    EXPECT_EQ(servers().getFileUpdateSize(Kind::Other, 0), 10u);
    EXPECT_EQ(servers().getFileUpdateSize(Kind::Other, 1), 0u);
    EXPECT_EQ(servers().getNewOtherUpdaeSize(), 7000u);
    EXPECT_EQ(servers().getDefaultRemoteVersion(), 5);
    EXPECT_TRUE(servers().checkFile(Kind::Default, 4));
    list.clear();
    // A local version above the newest listed one, 9 against 5, leaves nothing to do and is not an
    // error.
    servers().getFileUpdateList(Kind::Default, list, 9);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(servers().checkFile(Kind::Default, 5));
    // No table list held: nothing to do for tables.
    EXPECT_EQ(servers().getTableRemoteVersion(), 0);
    EXPECT_FALSE(servers().checkFile(Kind::Table, 0));
    EXPECT_EQ(servers().getFileUpdateSize(Kind::Table, 0), 0u);
}

TEST_F(UpdateServerDirectory, LocalVersionsAndWhatAnUpdateWeighs) {
    pb::PbServerList list;
    addServer(list, 1, 2, 2);
    keep(list);
    // Makes server 1 current. The table folder is chosen by server id, so without this the table
    // version would not be looked up in table_1.
    servers().load();
    pb::PbArtVer art;
    for (int v : {1, 2}) art.add_defaultver(v);
    for (long long s : {40, 50}) art.add_defaultsize(s);
    art.add_otherver(1);
    art.add_othersize(60);
    art.set_lastdefaultsize(900);
    art.set_lastothersize(800);
    keepArt(art);
    pb::PbTableVer table;
    table.add_tablever(1);
    table.add_tablesize(30);
    keepTable(table);

    ResUpdateHelper& helper = ResUpdateHelper::instance();
    // Nothing installed: the full default package plus table version 1; the missing other part is not counted.
    writeVersion("art", "d.ver", {0, 0, 1});  // three bytes: not a version
    EXPECT_EQ(helper.getDefaultLocalVersion(), 0);
    EXPECT_TRUE(helper.isOtherPackageMissing());
    EXPECT_TRUE(helper.checkNeedUpdate());
    // Default at version 0 counts its full package, 900, and the table its version 1, 30. The 800
    // of the other part stays out although that part is missing.
    EXPECT_EQ(helper.getAllUpdateSize(), 930u);

    // Default at 1 and the other part installed: default version 2, other version 1 is current, the table.
    writeVersion("art", "d.ver", {0, 0, 0, 1});
    // A version is the first four bytes, highest byte first. The fifth byte here is ignored, while
    // the three-byte file above reads as 0.
    writeVersion("art", "o.ver", {0, 0, 0, 1, 0xFF});
    EXPECT_EQ(helper.getOtherLocalVersion(), 1);
    EXPECT_FALSE(helper.isOtherPackageMissing());
    // Default version 2 gives 50, the current other part 0 and the table 30, so 80.
    EXPECT_EQ(helper.getAllUpdateSize(), 80u);

    // Everything current.
    writeVersion("art", "d.ver", {0, 0, 0, 2});
    writeVersion("table_1", "t.ver", {0, 0, 0, 1});
    EXPECT_FALSE(helper.checkNeedUpdate());
    EXPECT_EQ(helper.getAllUpdateSize(), 0u);
    // The total is the sum of the three parts: default 2, other 1 and table 1.
    EXPECT_EQ(helper.getTotalLocalVersion(), 4);
    EXPECT_EQ(helper.getTotalRemoteVersion(), 4);
}

TEST_F(UpdateServerDirectory, TheGuestTokenAndPasswordAreStoredProtected) {
    servers().setAnonymousToken("guest-token-123");
    servers().saveAnonymousToken();
    servers().setUserName("alice");
    servers().setPassword("s3cret");
    servers().saveCache();
    const std::string file = FileUtil::getContentFromSD((root.str() + UserProfile::kFileName).c_str());
    EXPECT_EQ(file.find("guest-token-123"), std::string::npos);
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    // The user name is stored as readable text. Finding it also shows that the file was written
    // and read, as the two searches above would pass on an empty file too.
    EXPECT_NE(file.find("userName=alice"), std::string::npos);
    servers().setAnonymousToken("");
    // With the profile emptied, the token has to come back from the saved file, which shows that
    // its stored form can be turned back into the original.
    UserProfile::instance()->clear();
    servers().loadAnonymousToken();
    EXPECT_EQ(servers().getAnonymousToken(), "guest-token-123");
}

}  // namespace

namespace {

// A first start unpacks the shipped default and table packages, which bring their version files; a second start
// finds them installed and unpacks nothing.
TEST_F(UpdateServerDirectory, FirstStartUnpacksTheShippedPackagesAndASecondNothing) {
    // This test keeps no server list, so the id is fixed here; it sends the table package to
    // table_1.
    RandomReaderMgr::instance().setServerIdSource([] { return 1; });
    engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/");
    ResUpdateHelper& helper = ResUpdateHelper::instance();
    // The steps unpack only what is not installed yet, so a version left in the folder would make
    // the first half of this test meaningless.
    ASSERT_EQ(helper.getDefaultLocalVersion(), 0);
    // run() is called directly and not through a thread, so each step has ended before the next
    // one starts.
    UnzipRunnable(UnzipRunnable::STEP_UNZIP_DEFAULT).run();
    UnzipRunnable(UnzipRunnable::STEP_OTHER).run();
    UnzipRunnable(UnzipRunnable::STEP_UNZIP_TABLE).run();
    // The exact number depends on the sample packages, so the test asks only for an installed
    // version.
    EXPECT_GE(helper.getDefaultLocalVersion(), 1);
    EXPECT_GE(helper.getTableLocalVersion(), 1);
    EXPECT_TRUE(std::filesystem::exists(root.path() / "art" / "d.idx"));

    const auto marker = root.path() / "art" / "d.ver";
    const updatetest::Bytes installed = updatetest::readFile(marker);
    // Bytes after an index's last entry leave the archive whole, so they mark the files as the first start left them.
    const auto changed = [](const std::filesystem::path& path) {
        updatetest::Bytes bytes = updatetest::readFile(path);
        bytes.insert(bytes.end(), {'c', 'h', 'a', 'n', 'g', 'e', 'd'});
        updatetest::writeFile(path, bytes);
        return bytes;
    };
    // The changed bytes are kept for comparison: unpacking again would write the shipped index
    // back, and the added ending would be gone.
    const updatetest::Bytes art = changed(root.path() / "art" / "d.idx");
    const updatetest::Bytes table = changed(root.path() / "table_1" / "t.idx");
    UnzipRunnable(UnzipRunnable::STEP_UNZIP_DEFAULT).run();
    UnzipRunnable(UnzipRunnable::STEP_UNZIP_TABLE).run();
    EXPECT_EQ(updatetest::readFile(root.path() / "art" / "d.idx"), art);
    EXPECT_EQ(updatetest::readFile(root.path() / "table_1" / "t.idx"), table);
    EXPECT_EQ(updatetest::readFile(marker), installed);
}

}  // namespace

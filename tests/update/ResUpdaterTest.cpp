/*
 * Drives the updater's chain of states against a local HTTP server that hands out delta and full
 * packages, with the installed parts in a temporary folder. A test feeds version lists to
 * ServerMgr, places zips in the server's folders, calls startUpdate and lets runChain step doLogic
 * until the chain is idle or waits after an error. Outcomes are read from the files on disk, the
 * listener's counts, the error notifications, the action queue and the server's list of fetches.
 * The updater, ServerMgr and the notification centre are shared by the process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "desktop/DesktopHost.h"
#include "host/Host.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ResUpdateListener.h"
#include "net/update/ResUpdater.h"
#include "net/update/ServerMgr.h"
#include "protocol/ProtoCodec.h"
#include "update/UpdateTestSupport.h"
#include "writers/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using updatetest::Bytes;
using Files = std::map<std::string, Bytes>;
using Kind = standin::HttpFault::Kind;

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string version(int v) { return text(updatetest::versionFile(v)); }

// Counts the calls of each event the tests check. Nothing resets the counts, so a second run in
// the same test adds to them.
struct Events : ResUpdateListener {
    int downloads = 0;
    int patchStarts = 0;
    int patchEnds = 0;
    int sounds = 0;
    int done = 0;
    int newOtherDone = 0;
    void onDownload(std::uint64_t, std::uint64_t) override { ++downloads; }
    void onPatching(int) override {}
    void onPatchStart() override { ++patchStarts; }
    void onPatchEnd() override { ++patchEnds; }
    void onUncompressSound(float) override { ++sounds; }
    void onDone() override { ++done; }
    void onUpdateNewOtherDone() override { ++newOtherDone; }
};

// One server whose art and table services are the stand-in server's package root; the writable root is a
// temporary folder with the art part at default 5 and other 2, and the tables at 1.
class UpdateResUpdater : public ::testing::Test {
public:
    void SetUp() override {
        desktop = host::makeDesktopHost({root.str() + "data", "1.0", 3, "xdg-open"});
        // Only a raw pointer is handed over: the fixture keeps the host alive, and TearDown clears
        // the pointer before the member is destroyed.
        host::setCurrent(desktop.get());
        FileUtil::setWritableRootSource([this] { return root.str(); });
        RandomReaderMgr::instance().setServerIdSource([] { return ServerMgr::instance().getCurServerID(); });
        ServerMgr::instance().reset();
        pb::PbServerList list;
        pb::PbServerInfo& server = *list.add_list();
        server.set_serverid(1);
        server.set_status(2);
        server.set_tag(2);
        server.set_artres(packages.artUrl());
        server.set_tableres(packages.tableUrl());
        const std::string bytes = protocol::serializePartial(list);
        ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<unsigned int>(bytes.size()));
        ServerMgr::instance().setCurServerID(1);
        // The index files hold plain words instead of real archives, enough to tell by reading
        // which version a file came from.
        installed({{"d.ver", version(5)}, {"d.idx", "index-5"}, {"o.ver", version(2)}, {"o.idx", "other-2"}},
                  {{"t.ver", version(1)}, {"t.idx", "tables-1"}});
        engine::NotificationCenter::instance().addObserver(
            this, ResUpdater::kErrorNotification, [this](engine::Object* payload) {
                auto* code = dynamic_cast<engine::Integer*>(payload);
                // A payload that is not an Integer is stored as 0, which the tests checking codes
                // reject, so it cannot pass for a real error.
                errors.push_back(code ? static_cast<int>(code->value()) : 0);
            });
        drainActions();
    }
    // The observer goes first because it captures the fixture. The waiting flag is cleared apart
    // from resetData, as a test may end while the chain is paused.
    void TearDown() override {
        engine::NotificationCenter::instance().removeAllObservers(this);
        updater().resetData();
        updater().setWaiting(false);
        drainActions();
        ServerMgr::instance().reset();
        FileUtil::setWritableRootSource({});
        host::setCurrent(nullptr);
    }
    static ResUpdater& updater() { return ResUpdater::instance(); }
    static std::vector<int> drainActions() {
        std::vector<int> types;
        while (auto action = ActionManager::instance()->getFirstAction()) types.push_back(action->type);
        return types;
    }
    void installed(const std::map<std::string, std::string>& art, const std::map<std::string, std::string>& table) {
        for (const auto& [name, content] : art) updatetest::writeFile(artDir() / name, content);
        for (const auto& [name, content] : table) updatetest::writeFile(tableDir() / name, content);
    }
    // Versions and sizes are parallel lists, so each version is added together with a size. The
    // sizes are round figures and not those of the zips actually served.
    void listArt(const std::vector<int>& defaults, const std::vector<int>& others) {
        pb::PbArtVer art;
        for (int v : defaults) art.add_defaultver(v), art.add_defaultsize(1000);
        for (int v : others) art.add_otherver(v), art.add_othersize(1000);
        art.set_lastdefaultsize(5000);
        art.set_lastothersize(7000);
        const std::string bytes = protocol::serializePartial(art);
        ServerMgr::instance().setPbArtVer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned int>(bytes.size()));
    }
    void listTables(const std::vector<int>& versions) {
        pb::PbTableVer table;
        for (int v : versions) table.add_tablever(v), table.add_tablesize(100);
        const std::string bytes = protocol::serializePartial(table);
        ServerMgr::instance().setPbTableVer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<unsigned int>(bytes.size()));
    }
    void servePackage(const fs::path& folder, const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& entries) {
        ASSERT_TRUE(writeZip((folder / name).string(), entries));
    }
    // A delta package that moves the default part to `to`.
    void serveDefaultDelta(int from, int to) {
        // Only the name depends on `from`: for 5 and 6 it is delta_default_5_6.zip, and the deltas
        // inside write version 6 and "index-6" whatever was there before.
        servePackage(packages.art(), "delta_default_" + std::to_string(from) + "_" + std::to_string(to) + ".zip",
                     {{"d.ver.p", updatetest::replacingDelta(version(to))},
                      {"d.idx.p", updatetest::replacingDelta("index-" + std::to_string(to))}});
    }
    // Runs the chain until it finishes or pauses on an error.
    void runChain() {
        // The limit of 20 turns keeps a chain that never settles from hanging the test; the checks
        // afterwards fail instead. On a pause the state is kept, so a test can clear the waiting
        // flag and call this again to retry.
        for (int turn = 0; turn < 20 && updater().getUpdateState() != ResUpdater::UPDATE_IDLE; ++turn) {
            updater().doLogic();
            if (updater().getWaiting()) return;
        }
    }
    // Gives one line for each package request, in order and since the start of the test: the file
    // name, followed by the range if one was asked for, as in "delta_default_6_7.zip bytes=40-".
    std::vector<std::string> fetched() {
        std::vector<std::string> lines;
        for (const auto& fetch : packages.server.control().packageFetches())
            lines.push_back(fs::path(fetch.uri).filename().string() + (fetch.range.empty() ? "" : " " + fetch.range));
        return lines;
    }
    void expectNoLeftovers() const {
        EXPECT_FALSE(fs::exists(root.path() / "patchTemp"));
        EXPECT_FALSE(fs::exists(root.path() / "patchDel"));
        EXPECT_FALSE(fs::exists(root.path() / ResFolderUpdate::kJournal));
        EXPECT_TRUE(updatetest::snapshot(root.path() / "download").empty());
    }
    fs::path artDir() const { return root.path() / "art"; }
    fs::path tableDir() const { return root.path() / "table_1"; }
    std::string artFile(const char* name) const { return text(updatetest::readFile(artDir() / name)); }

    updatetest::PackageServer packages;
    updatetest::TempFolder root;
    std::unique_ptr<host::DesktopHost> desktop;
    Events events;
    std::vector<int> errors;
};

// Each version is paired with the one before it, starting from the local one: 5 with {6, 7} gives
// 5_6 and 6_7. An empty list gives no names.
TEST_F(UpdateResUpdater, DeltaNamesChainFromTheLocalVersion) {
    EXPECT_EQ(ResUpdater::deltaNames(ResUpdater::kDefaultDelta, 5, {6, 7}),
              (std::vector<std::string>{"delta_default_5_6.zip", "delta_default_6_7.zip"}));
    EXPECT_TRUE(ResUpdater::deltaNames(ResUpdater::kTableDelta, 3, {}).empty());
}

// The default part is at 5 and the list reads 5, 6, 7, so it takes two deltas; the other part and
// the tables take one each. That makes four patch starts and ends, one for each package, and four
// fetches in the order default, other, table. The sounds and the end of the chain are reported
// once.
TEST_F(UpdateResUpdater, EveryPartMovesForwardAndTheChainEndsWithTheSounds) {
    listArt({5, 6, 7}, {2, 3});
    listTables({1, 2});
    serveDefaultDelta(5, 6);
    serveDefaultDelta(6, 7);
    servePackage(packages.art(), "delta_other_2_3.zip", {{"o.ver.p", updatetest::replacingDelta(version(3))}});
    servePackage(
        packages.table(), "delta_table_1_2.zip",
        {{"t.ver.p", updatetest::replacingDelta(version(2))}, {"sub/new.csv.p", updatetest::replacingDelta("a,b")}});
    updater().startUpdate(&events);
    runChain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(updater().getUpdateState(), ResUpdater::UPDATE_IDLE);
    EXPECT_EQ(events.done, 1);
    EXPECT_EQ(events.sounds, 1);
    EXPECT_EQ(events.patchStarts, 4);
    EXPECT_EQ(events.patchEnds, 4);
    EXPECT_EQ(artFile("d.ver"), version(7));
    EXPECT_EQ(artFile("d.idx"), "index-7");
    EXPECT_EQ(artFile("o.ver"), version(3));
    // The package for the other part carries a delta for o.ver alone, so its index keeps the old
    // content.
    EXPECT_EQ(artFile("o.idx"), "other-2");
    EXPECT_EQ(text(updatetest::readFile(tableDir() / "t.ver")), version(2));
    EXPECT_EQ(text(updatetest::readFile(tableDir() / "sub/new.csv")), "a,b");
    EXPECT_EQ(fetched(), (std::vector<std::string>{"delta_default_5_6.zip", "delta_default_6_7.zip",
                                                   "delta_other_2_3.zip", "delta_table_1_2.zip"}));
    expectNoLeftovers();
}

// Removing d.ver is enough to make the part count as not installed, even though d.idx is still
// there. Of the listed versions 5 and 6 only the full package of 6 is fetched, and no patching is
// reported. The other part shares the folder and has to survive the replacement.
TEST_F(UpdateResUpdater, ANotInstalledDefaultPartTakesTheNewestFullPackage) {
    std::error_code ignored;
    fs::remove(artDir() / "d.ver", ignored);
    listArt({5, 6}, {2});
    listTables({1});
    servePackage(packages.art(), "default_6.zip", {{"d.ver", version(6)}, {"d.idx", "index-6"}});
    updater().startUpdate(&events);
    runChain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(artFile("d.ver"), version(6));
    EXPECT_EQ(artFile("d.idx"), "index-6");
    EXPECT_EQ(artFile("o.idx"), "other-2");
    EXPECT_EQ(events.patchStarts, 0);
    EXPECT_EQ(fetched(), (std::vector<std::string>{"default_6.zip"}));
    expectNoLeftovers();
}

// The second delta is cut in mid-transfer: nothing changes; the retry resumes both packages from their sizes on
// disk (the first is already whole) and ends at the new version.
TEST_F(UpdateResUpdater, ACutTransferIsResumedWithARangeOnTheRetry) {
    listArt({5, 6, 7}, {2});
    listTables({1});
    serveDefaultDelta(5, 6);
    serveDefaultDelta(6, 7);
    const auto secondSize = fs::file_size(packages.art() / "delta_default_6_7.zip");
    const auto firstSize = fs::file_size(packages.art() / "delta_default_5_6.zip");
    // The server closes the connection after 40 bytes of the body, which is the size of the
    // partial file checked below.
    packages.server.control().addHttpFault("delta_default_6_7.zip", {Kind::CloseMidway, 0, 40});
    const Files before = updatetest::snapshot(artDir());
    updater().startUpdate(&events);
    runChain();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0], 0);
    EXPECT_TRUE(updater().getWaiting());
    // The first delta arrived whole and still was not applied: all packages of a part have to be
    // there before its folder changes.
    EXPECT_EQ(updatetest::snapshot(artDir()), before);
    EXPECT_EQ(fs::file_size(root.path() / "download/delta_default_6_7.zip"), 40u);

    updater().doLogic();  // still waiting: nothing happens
    EXPECT_EQ(fetched().size(), 2u);
    updater().setWaiting(false);
    runChain();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(artFile("d.ver"), version(7));
    EXPECT_EQ(artFile("d.idx"), "index-7");
    // The last two lines are the retry. The range begins at the size on disk, so the finished
    // first package is asked for from its very end and the second from byte 40.
    EXPECT_EQ(fetched(), (std::vector<std::string>{"delta_default_5_6.zip", "delta_default_6_7.zip",
                                                   "delta_default_5_6.zip bytes=" + std::to_string(firstSize) + "-",
                                                   "delta_default_6_7.zip bytes=40-"}));
    // Makes sure that the cut at 40 bytes really fell inside the package; otherwise the resume
    // would prove nothing.
    EXPECT_GT(secondSize, 40u);
    EXPECT_EQ(events.done, 1);
    expectNoLeftovers();
}

// Each fault ends in one error report, pauses the chain and leaves the installed part byte for byte as it was.
TEST_F(UpdateResUpdater, FaultsReportAnErrorAndLeaveThePartAsItWas) {
    struct Case {
        const char* what;
        std::function<void(UpdateResUpdater&)> arrange;
        int code;  // 0: any non-zero code
    };
    // Each case spoils only the second of two deltas, so the first is always good and must not
    // reach the installed part by itself. For the failed write, a folder that is not empty takes
    // the place of the download file, so the file cannot be created there; its error code is left
    // open.
    const Case cases[] = {
        {"error page",
         [](UpdateResUpdater& t) {
             t.packages.server.control().addHttpFault("delta_default_6_7.zip", {Kind::ErrorPage, 503, 0});
         },
         503},
        {"missing package", [](UpdateResUpdater& t) { fs::remove(t.packages.art() / "delta_default_6_7.zip"); }, 404},
        {"corrupt delta",
         [](UpdateResUpdater& t) {
             t.servePackage(t.packages.art(), "delta_default_6_7.zip", {{"d.ver.p", "not a delta"}});
         },
         ResFolderUpdate::kBadPackage},
        {"hostile entry name",
         [](UpdateResUpdater& t) {
             t.servePackage(t.packages.art(), "delta_default_6_7.zip",
                            {{"d.ver.p", updatetest::replacingDelta(version(7))},
                             {"../../escaped.p", updatetest::replacingDelta("x")}});
         },
         ResFolderUpdate::kBadPackage},
        {"failed write",
         [](UpdateResUpdater& t) { fs::create_directories(t.root.path() / "download/delta_default_6_7.zip/x"); }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        listArt({5, 6, 7}, {2});
        listTables({1});
        serveDefaultDelta(5, 6);
        serveDefaultDelta(6, 7);
        // Runs after the good packages are in place, since some cases overwrite or delete one of
        // them. The snapshots follow, just before the update starts.
        test.arrange(*this);
        const Files art = updatetest::snapshot(artDir());
        const Files table = updatetest::snapshot(tableDir());
        errors.clear();
        updater().startUpdate(&events);
        runChain();
        ASSERT_EQ(errors.size(), 1u);
        if (test.code != 0) {
            EXPECT_EQ(errors[0], test.code);
        }
        EXPECT_NE(errors[0], 0);
        EXPECT_TRUE(updater().getWaiting());
        EXPECT_EQ(updater().getUpdateState(), ResUpdater::UPDATE_DEFAULT);
        EXPECT_EQ(updatetest::snapshot(artDir()), art);
        EXPECT_EQ(updatetest::snapshot(tableDir()), table);
        EXPECT_FALSE(fs::exists(root.path() / "escaped"));
        // Two steps up from a staging folder directly under the root lead to the parent of the
        // root, one step up to the root itself, so both places are checked.
        EXPECT_FALSE(fs::exists(root.path().parent_path() / "escaped"));
        // A package that did not apply is gone, so the retry fetches it afresh.
        if (test.code == ResFolderUpdate::kBadPackage) {
            EXPECT_FALSE(fs::exists(root.path() / "download/delta_default_6_7.zip"));
        }
        // Brings the updater back to a clean start for the next case. The download folder goes
        // too, or a finished package, a partial one or the blocking folder would carry over.
        updater().setWaiting(false);
        updater().resetData();
        fs::remove_all(root.path() / "download");
    }
}

// A partial file of the same name from another server is not resumed; a server that ignores the range restarts
// the file instead of growing it.
TEST_F(UpdateResUpdater, OnlyTheSameUrlIsResumedAndAWholeAnswerRestartsTheFile) {
    listArt({5, 6}, {2});
    listTables({1});
    serveDefaultDelta(5, 6);
    const Bytes whole = updatetest::readFile(packages.art() / "delta_default_5_6.zip");
    // The bytes are a true beginning of the right package. Only the address noted in the .url file
    // beside it differs, and that alone makes the updater fetch the file from the start, without a
    // range.
    updatetest::writeFile(root.path() / "download/delta_default_5_6.zip", Bytes(whole.begin(), whole.begin() + 30));
    updatetest::writeFile(root.path() / "download/delta_default_5_6.zip.url", std::string("http://other.invalid/x"));
    updater().startUpdate(&events);
    runChain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(artFile("d.ver"), version(6));

    listArt({5, 6, 7}, {2});
    serveDefaultDelta(6, 7);
    const Bytes next = updatetest::readFile(packages.art() / "delta_default_6_7.zip");
    updatetest::writeFile(root.path() / "download/delta_default_6_7.zip", Bytes(next.begin(), next.begin() + 30));
    updatetest::writeFile(root.path() / "download/delta_default_6_7.zip.url",
                          packages.artUrl() + "/delta_default_6_7.zip");
    // This time the noted address matches, so the request asks for bytes=30-, but the answer is
    // the whole file. Appending it to the 30 bytes on disk would give a zip with a doubled
    // beginning; reaching version 7 shows that the file was started again.
    packages.server.control().addHttpFault("delta_default_6_7.zip", {Kind::IgnoreRange, 0, 0});
    updater().startUpdate(&events);
    runChain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(artFile("d.ver"), version(7));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"delta_default_5_6.zip", "delta_default_6_7.zip bytes=30-"}));
    expectNoLeftovers();
}

// Versions 2 and 3 are listed for the other part, yet nothing is fetched: without o.ver the chain
// passes it over and leaves it to startUpdateNewOther. An empty table list likewise means no
// change, not an error, and the chain still finishes.
TEST_F(UpdateResUpdater, AMissingOtherPartIsSkippedAndAnEmptyTableListKeepsTheTables) {
    fs::remove(artDir() / "o.ver");
    listArt({5}, {2, 3});
    listTables({});
    const Files table = updatetest::snapshot(tableDir());
    updater().startUpdate(&events);
    runChain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(events.done, 1);
    EXPECT_TRUE(fetched().empty());
    EXPECT_EQ(updatetest::snapshot(tableDir()), table);
    expectNoLeftovers();
}

TEST_F(UpdateResUpdater, TheNewOtherFetchInstallsTheNewestPackageOrReportsTheClosingError) {
    fs::remove(artDir() / "o.ver");
    World::setOtherPackageMissing(true);
    // With no other version listed there is nothing to fetch, so the attempt fails at once and the
    // state returns to idle.
    listArt({5}, {});
    updater().startUpdateNewOther(&events);
    updater().doUpdateNewOtherLogic();
    EXPECT_EQ(drainActions(), (std::vector<int>{ACTION_RES_UPDATE_FAILED}));
    EXPECT_EQ(updater().getNewOtherState(), ResUpdater::NEW_OTHER_IDLE);

    listArt({5}, {3, 4});
    servePackage(packages.art(), "other_4.zip", {{"o.ver", version(4)}, {"o.idx", "other-4"}});
    // The fault hits one request. After it the state stays at fetch, so the next
    // doUpdateNewOtherLogic tries again without another start. Of versions 3 and 4 only the
    // package of the newest is served.
    packages.server.control().addHttpFault("other_4.zip", {Kind::ErrorPage, 500, 0});
    const Files before = updatetest::snapshot(artDir());
    updater().startUpdateNewOther(&events);
    updater().doUpdateNewOtherLogic();
    EXPECT_EQ(drainActions(), (std::vector<int>{ACTION_RES_UPDATE_FAILED}));
    EXPECT_EQ(updater().getNewOtherState(), ResUpdater::NEW_OTHER_FETCH);
    EXPECT_EQ(updatetest::snapshot(artDir()), before);
    EXPECT_EQ(events.newOtherDone, 0);
    EXPECT_TRUE(World::isOtherPackageMissing());

    updater().doUpdateNewOtherLogic();
    EXPECT_TRUE(drainActions().empty());
    EXPECT_EQ(events.newOtherDone, 1);
    EXPECT_EQ(updater().getNewOtherState(), ResUpdater::NEW_OTHER_IDLE);
    EXPECT_FALSE(World::isOtherPackageMissing());
    EXPECT_EQ(artFile("o.ver"), version(4));
    EXPECT_EQ(artFile("d.idx"), "index-5");
    // Failures on this path are reported as an action in the queue and not through the error
    // notification.
    EXPECT_TRUE(errors.empty());
    expectNoLeftovers();
}

// The process ends between the two renames of a swap, or just after them: the next start finds a whole folder.
TEST_F(UpdateResUpdater, RecoveryAfterAnEndBetweenTheRenamesGivesAWholeFolder) {
    struct Case {
        const char* what;
        // These say which folders exist when recovery starts: the installed one, the new copy in
        // patchTemp and the previous one in patchDel.
        bool target, staging, old;
        const char* expected;  // what the folder holds afterwards
    };
    // Recovery prefers the new copy. With no target it moves patchTemp into place; if that is lost
    // too, it brings back patchDel. A target that exists is kept, whether the swap was complete or
    // had not begun.
    const Case cases[] = {
        {"between the renames", false, true, true, "new"},
        {"after both renames", true, false, true, "new"},
        {"new copy lost", false, false, true, "old"},
        {"before the first rename", true, true, false, "old"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const fs::path target = root.path() / "table_9";
        fs::remove_all(target);
        // With an old copy set aside, both renames are done and the target is the new folder.
        // Without one, the swap has not begun and the target still holds the old content.
        if (test.target) updatetest::writeFile(target / "t.idx", std::string(test.old ? "new" : "old"));
        if (test.staging) updatetest::writeFile(root.path() / "patchTemp/t.idx", std::string("new"));
        if (test.old) updatetest::writeFile(root.path() / "patchDel/t.idx", std::string("old"));
        updatetest::writeFile(root.path() / ResFolderUpdate::kJournal, target.string());
        ResFolderUpdate::recover(root.str());
        EXPECT_EQ(text(updatetest::readFile(target / "t.idx")), test.expected);
        EXPECT_FALSE(fs::exists(root.path() / "patchDel"));
        EXPECT_FALSE(fs::exists(root.path() / ResFolderUpdate::kJournal));
        // No check is made on patchTemp, which the last case may leave behind, so it is removed
        // here before another case starts.
        fs::remove_all(root.path() / "patchTemp");
    }
    // Without a journal nothing is touched: leftovers of a failed run are cleared by the next run itself.
    updatetest::writeFile(root.path() / "patchDel/t.idx", std::string("old"));
    ResFolderUpdate::recover(root.str());
    EXPECT_TRUE(fs::exists(root.path() / "patchDel/t.idx"));
}

}  // namespace

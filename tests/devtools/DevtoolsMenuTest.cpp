/*
 * Exercises the developer menu and the logic behind its scenes: the test registry, the in-game
 * unit-test runner and its report lines, the cheat panel's number boxes, and the network, worker
 * and data scenes. Much of the state involved is shared by the whole process, such as the
 * registry, the writable root, the log sink, the socket listener and the worker. Tests and
 * fixtures therefore set that state up first and put back what they replaced. Many results are
 * visible only as log lines, read from Logger or caught by a sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <string>
#include <vector>

#include "app/file/FileUtil.h"
#include "app/util/Logger.h"
#include "ccb/debug/CCBDebug.h"
#include "core/Log.h"
#include "devtools/TestMgr.h"
#include "devtools/TestScene.h"
#include "devtools/data/FileReaderTest.h"
#include "devtools/data/ResUpdateTest.h"
#include "devtools/net/NetworkTest.h"
#include "devtools/net/pthreadTest.h"
#include "devtools/unit/UnitTestRunner.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "support/core/TempDir.h"

namespace {

// Registers the tests itself, so a case does not depend on an earlier one having done so;
// registering again adds no duplicates.
std::vector<std::string> listed(const std::string& filter) {
    TestScene::setupTests();
    std::vector<std::string> names;
    TestMgr::instance().getTestMenuList(names, filter);
    return names;
}

TEST(DevtoolsRegistry, ListsEveryTestOnceInByteOrder) {
    TestScene::setupTests();
    // The second registration must not add a second entry for any name.
    TestScene::setupTests();
    std::vector<std::string> names;
    TestMgr::instance().getTestMenuList(names);
    // Byte order puts capitals before small letters: PVP comes before Proto because 'V' (86) is
    // less than 'r' (114), and pthread comes last.
    const std::vector<std::string> expected = {
        "ArtRes",     "Bag",       "Battle",  "Camera",     "Campaign",       "Chat",        "DrawImage",   "Equip",
        "FileReader", "Fragment",  "Friend",  "GameSprite", "GameTouchLayer", "GameUnit",    "GameView",    "Gesture",
        "LuckyTest",  "MapCamera", "MapTest", "MemTest",    "Mission",        "ModelSprite", "Network",     "Num",
        "OpenGL",     "PVP",       "Proto",   "PubView",    "RegisterUser",   "ResUpdate",   "ResUpdateUI", "Runnings",
        "Shop",       "SimpleUI",  "Skill",   "Sprite",     "Stat",           "Story",       "Texture",     "Title",
        "TitleView",  "UnionUI",   "Url",     "Village",    "World",          "WorldMap",    "pthread"};
    EXPECT_EQ(names, expected);
}

TEST(DevtoolsRegistry, AFilterMatchesAnywhereWithoutRegardToCase) {
    struct Case {
        std::string filter;
        std::vector<std::string> names;
    };
    // A match may lie inside a word: "ui" finds Equip as well as the names ending in UI. A filter
    // that matches nothing gives an empty list.
    const std::vector<Case> cases = {
        {"test", {"LuckyTest", "MapTest", "MemTest"}},
        {"MAP", {"MapCamera", "MapTest", "WorldMap"}},
        {"ui", {"Equip", "ResUpdateUI", "SimpleUI", "UnionUI"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.filter), c.names) << c.filter;
    EXPECT_EQ(listed("").size(), 47u);
}

TEST(DevtoolsRegistry, OnlyRegisteredNamesHaveAScene) {
    TestScene::setupTests();
    // Unlike the menu filter, the lookup by name is exact about case, and an unknown name yields
    // an empty functor.
    EXPECT_FALSE(TestMgr::instance().getFunctorByName("network"));
    EXPECT_TRUE(TestMgr::instance().getFunctorByName("Network"));
    // Every registered name makes its scene.
    std::vector<std::string> names;
    TestMgr::instance().getTestMenuList(names);
    // Checked before the loop, which would otherwise pass without testing anything if the list
    // were empty.
    ASSERT_EQ(names.size(), 47u);
    for (const std::string& name : names) EXPECT_NE(TestMgr::instance().getFunctorByName(name)(), nullptr) << name;
}

// --- the in-game unit-test runner ----------------------------------------------------------------------------

// The suites work in the writable root (folders and the profile): a folder of the test's own.
class DevtoolsUnitRunner : public ::testing::Test {
protected:
    DevtoolsUnitRunner() {
        FileUtil::forgetWritableRoot();
        FileUtil::setWritableRootSource([this] { return root.path(); });
    }
    ~DevtoolsUnitRunner() override {
        // The source captures this, so it must be replaced here: the destructor body runs before
        // the member root is destroyed, and a source left in place would reach into a dead object.
        FileUtil::setWritableRootSource({});
        FileUtil::forgetWritableRoot();
    }
    // Clears the logger first, so the returned lines belong to this run alone. An empty test name
    // selects the whole suite.
    std::vector<std::string> report(const std::string& suite, const std::string& test) {
        Logger::instance().clear();
        runTests(suite, test);
        return Logger::instance().getStringList();
    }
    TempDir root;
};

TEST_F(DevtoolsUnitRunner, ASelectionRunsItsTestsAndEndsWithTheSummary) {
    struct Case {
        std::string suite, test, outcome;
    };
    // An unknown suite or test is not a failure: the run reports success with 0 tests passed. File
    // holds two tests, so naming CopyDir brings the count down to one.
    const std::vector<Case> cases = {
        {"File", "CopyDir", "Success: 1 tests passed."},    {"File", "", "Success: 2 tests passed."},
        {"String", "", "Success: 2 tests passed."},         {"NoSuchSuite", "", "Success: 0 tests passed."},
        {"File", "NoSuchTest", "Success: 0 tests passed."},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = report(c.suite, c.test);
        ASSERT_EQ(lines.size(), 2u) << c.suite << "/" << c.test;
        EXPECT_EQ(lines[0], c.outcome) << c.suite << "/" << c.test;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix check.
        EXPECT_EQ(lines[1].rfind("Test time: ", 0), 0u);
        // The ending is 10 characters long, counting the leading space and the newline that this
        // line keeps.
        EXPECT_EQ(lines[1].substr(lines[1].size() - 10), " seconds.\n");
    }
}

// The regular-expression walk starts past its subject's end on purpose: the library throws, and the runner reports it.
TEST_F(DevtoolsUnitRunner, AThrowingTestIsReportedWithItsPlaceAndTheRunGoesOn) {
    const std::vector<std::string> lines = report("PocoRegEx", "");
    // The place of the throw, the error text, the summary and the time. The summary counts all
    // five tests, so the four others still ran after the exception.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("PocoRegExTest.cpp("), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("[Error]RegExGetAll: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "FAILURE: 1 out of 5 test failed (1 failures).");
}

TEST_F(DevtoolsUnitRunner, TheWholeRunCoversEverySuite) {
    // With no suite given everything runs, and the test name has no effect.
    const std::vector<std::string> lines = report("", "ignored");
    // Guards the index below: size() - 2 would wrap around on a shorter list. The summary is found
    // from the end because the failure's lines come before it.
    ASSERT_GE(lines.size(), 2u);
    // Ten suites of 23 tests; only the regular-expression walk fails.
    EXPECT_EQ(lines[lines.size() - 2], "FAILURE: 1 out of 23 test failed (1 failures).");
}

TEST(DevtoolsReportLines, AreCutAtCharacterBoundaries) {
    struct Case {
        std::string line;
        std::vector<std::size_t> pieces;
    };
    const std::string thirtyTwo(32, 'a');
    // Sizes are in bytes. 66 bytes fill two pieces exactly, with no empty third, while an empty
    // line still yields one empty piece. In the last case 32 + 3 + 1 = 36 bytes split into 32 and
    // 4, not 33 and 3.
    const std::vector<Case> cases = {
        {std::string(33, 'a'), {33}},
        {std::string(34, 'a'), {33, 1}},
        {std::string(66, 'a'), {33, 33}},
        {"", {0}},
        // A three-byte character from byte 32 on would straddle the cut: it moves whole into the second piece.
        {thirtyTwo + "\xe4\xb8\xad" + "b", {32, 4}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> sizes;
        for (const std::string& piece : cutReportLine(c.line, 33)) sizes.push_back(piece.size());
        EXPECT_EQ(sizes, c.pieces) << c.line;
    }
}

// --- the cheat panel's boxes ------------------------------------------------------------------------------------

TEST(DevtoolsCheatPanel, ABoxReadsAsItsLeadingNumber) {
    struct Case {
        std::string text;
        long long value;
    };
    // Surrounding spaces are ignored, and -1 cannot be told apart from an empty box. Text without
    // a leading number gives 0, and a value too large is held at the 32-bit maximum instead of
    // wrapping.
    const std::vector<Case> cases = {
        {"", CCBDebug::kEmpty},
        {"   ", CCBDebug::kEmpty},
        {" 500 ", 500},
        {"-1", CCBDebug::kEmpty},
        {"abc", 0},
        {"12abc", 12},
        {"0", 0},
        {"99999999999", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(CCBDebug::readNumber(c.text), c.value) << "'" << c.text << "'";
}

// --- the network scenes ---------------------------------------------------------------------------------------

TEST(DevtoolsNetwork, AFrameIsShownAsItsByteValuesEachFollowedByAComma) {
    const unsigned char frame[] = {'a', 'b', 'c'};
    // The comma follows the last byte too, so the text ends with one.
    EXPECT_EQ(NetworkTest::frameText(frame, 3), "97,98,99,");
    EXPECT_EQ(NetworkTest::frameText(frame, 0), "");
}

// The socket manager's entry makes the scene the manager's listener; leaving the scene gives the place back to the
// game's connection, which else would hear no reply again.
TEST(DevtoolsNetwork, LeavingTheSceneGivesTheGamesConnectionItsRepliesBack) {
    SocketManager* sockets = SocketManager::instance();
    SocketListener* game = Network::instance();
    // The rest means something only if the game's connection is the listener to begin with.
    ASSERT_EQ(sockets->getListener(), game);
    {
        // Held in an inner block so that the Ref is dropped before the listener is compared again.
        engine::Ref<NetworkTest> scene = NetworkTest::create();
        ASSERT_TRUE(scene);
        scene->testMgrConnect();
        EXPECT_EQ(sockets->getListener(), scene.get());
        sockets->disConnect();
    }
    EXPECT_EQ(sockets->getListener(), game);
}

class DevtoolsWorker : public ::testing::Test {
protected:
    DevtoolsWorker() {
        // The worker's state is static and outlives a pthreadTest object, so it is reset both
        // before and after each test.
        pthreadTest::reset();
        engine::setLogSink([this](engine::LogLevel, const std::string& line) {
            // The sink is also called from the worker's thread, so lines is touched only under the
            // lock.
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
    }
    ~DevtoolsWorker() override {
        // Done in the destructor body while mutex and lines still exist, because the sink captures
        // this.
        pthreadTest::reset();
        engine::setLogSink({});
    }
    // Returns a copy taken under the lock, so a test can compare it while the worker goes on
    // logging.
    std::vector<std::string> logged() {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Polls up to 500 times, 2 ms apart, so a condition that never comes true fails after about a
    // second instead of hanging. The condition is evaluated repeatedly and once more at the end,
    // so it must have no side effects.
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done();
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    // Declared after mutex and lines, and therefore destroyed before them.
    pthreadTest test;
};

TEST_F(DevtoolsWorker, EmptiesTheListNewestFirstThenWaits) {
    // Filled before the start, so the worker finds all three entries. It logs the size before each
    // removal, 3, 2 and 1, and then that it waits: four lines.
    for (int i = 0; i < 3; ++i) test.addTestData();
    test.startThread();
    test.startThread();
    ASSERT_TRUE(waitFor([&] { return logged().size() == 4; }));
    EXPECT_EQ(logged(), (std::vector<std::string>{"remove data retain size = 3", "remove data retain size = 2",
                                                  "remove data retain size = 1", "waiting....."}));
    // Adding wakes the waiting worker, which logs one removal and one more wait, taking the count
    // from 4 to 6.
    test.addTestData();
    ASSERT_TRUE(waitFor([&] { return logged().size() == 6; }));
    EXPECT_EQ(pthreadTest::dataSize(), 0u);
}

TEST_F(DevtoolsWorker, AStopEndsTheWaitingWorkerAtItsNextWakeAndARestartKeepsOneWorker) {
    test.startThread();
    ASSERT_TRUE(waitFor([&] { return logged().size() == 1; }));
    // A stop alone does not wake the worker, which is why it still exists on the next line.
    test.stopThread();
    EXPECT_TRUE(pthreadTest::hasWorker());
    // Started again before it woke: the same worker goes on, no second one.
    test.startThread();
    test.addTestData();
    // The first wait, one removal and the second wait make three lines; a second worker would add
    // its own.
    ASSERT_TRUE(waitFor([&] { return logged().size() == 3; }));
    EXPECT_EQ(logged()[1], "remove data retain size = 1");
    test.stopThread();
    // The notification wakes the worker, which sees the stop and ends without logging, so the
    // count stays at 3.
    test.notifyThread();
    ASSERT_TRUE(waitFor([] { return !pthreadTest::hasWorker(); }));
    EXPECT_EQ(logged().size(), 3u);
}

TEST_F(DevtoolsWorker, AWaitOnTheMainThreadEnds) {
    const auto start = std::chrono::steady_clock::now();
    // Nothing here notifies, so the wait has to end by itself. Five seconds is only an upper
    // bound.
    test.waitThread();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// --- the data scenes ------------------------------------------------------------------------------------------

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(DevtoolsFileReader, LogsEachFrameOfAPlistAndSkipsOneWithout) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // The frame string holds the origin and then the size, so {{2,4},{10,20}} is logged as x 2, y
    // 4, w 10, h 20, with six decimals.
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>grass.png</key><dict><key>frame</key><string>{{2,4},{10,20}}</string></dict>"
        "</dict></dict></plist>";
    EXPECT_TRUE(FileReaderTest::logPlistFrames(bytesOf(plist)));
    EXPECT_FALSE(FileReaderTest::logPlistFrames(bytesOf("<plist version=\"1.0\"><dict/></plist>")));
    // The sink refers to the local lines and must be gone before the function returns.
    engine::setLogSink({});
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "spriteFrameName = grass.png frame x = 2.000000 y = 4.000000 w = 10.000000,h = 20.000000"),
              lines.end());
}

TEST(DevtoolsResUpdate, RepliesTakeThePendingKindsOldestFirstAndOnlyGoodStatuses) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    {
        engine::Ref<ResUpdateTest> scene = ResUpdateTest::create();
        ASSERT_TRUE(scene);
        scene->sendHttpGetServerVersion();
        EXPECT_EQ(scene->getPending(),
                  (std::deque<int>{ResUpdateTest::KIND_ART_VERSIONS, ResUpdateTest::KIND_TABLE_VERSIONS}));
        // A reply does not say which request it answers, so the front of the queue decides: the
        // 404 is taken as the art versions' reply and the 500 as the table versions'.
        scene->onHttpData(404, nullptr, 0);
        EXPECT_EQ(scene->getPending(), std::deque<int>{ResUpdateTest::KIND_TABLE_VERSIONS});
        scene->onHttpData(500, nullptr, 0);
        // Arrives with nothing pending: it is still logged with its status and length, and the
        // queue stays empty.
        scene->onHttpData(200, nullptr, 0);
        EXPECT_TRUE(scene->getPending().empty());
    }
    engine::setLogSink({});
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("handlerHttpGetArtServerVersion response code =404"));
    EXPECT_TRUE(has("handlerHttpGetTableServerVersion response code =500"));
    EXPECT_TRUE(has("onHttpData rtCode=200, len=0"));
}

}  // namespace

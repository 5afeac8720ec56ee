/*
 * Checks file lookup, reading and writing against a real temporary folder, then the queue that
 * carries work from other threads to the main thread. The fixture points the shared FileUtils at
 * that folder before a test and puts the old root and search paths back after it. Fixture files
 * are mostly written with the standard library, so lookup and reading are tested apart from the
 * engine's own writing. The main thread tests use no fixture: they post from a thread, join it,
 * and then tick the scheduler or the director by hand, so the outcome does not hang on timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/MainThread.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// The stream is a temporary that closes at the end of its statement, so the file is complete on
// disk when this returns. Missing parent folders are made first, since opening a stream does not
// create them.
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class EngineFileUtils : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Anything left under the same name by an earlier run is removed before the folder is
        // made.
        root_ = fs::temp_directory_path() / ("veltrane-files-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        savedRoot_ = files().getResourceRoot();
        savedPaths_ = files().getSearchPaths();
        files().setResourceRoot(root_.string());
        // With no search paths only the root is searched, until a test sets its own.
        files().setSearchPaths({});
    }
    void TearDown() override {
        files().setResourceRoot(savedRoot_);
        files().setSearchPaths(savedPaths_);
        // A test's sink may hold references to its local variables, which are gone by now, so it
        // must not stay installed.
        engine::setLogSink({});
        fs::remove_all(root_);
    }
    static FileUtils& files() { return FileUtils::instance(); }
    std::string at(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(EngineFileUtils, SearchPathsAreTriedInOrderThenTheRoot) {
    put(root_ / "game/both.txt", "game");
    put(root_ / "extra/both.txt", "extra");
    put(root_ / "game/sub/deep.txt", "deep");
    put(root_ / "rootonly.txt", "root");
    put(root_ / "elsewhere/abs.txt", "abs");
    // The three entries are spelled differently on purpose: without a slash, with one at the end,
    // and absolute. Each must join to a file name with exactly one slash between.
    files().setSearchPaths({"extra", "game/", at("elsewhere")});

    struct Case {
        std::string name, expected;
    } cases[] = {
        {"both.txt", at("extra/both.txt")},
        {"sub/deep.txt", at("game/sub/deep.txt")},
        {"abs.txt", at("elsewhere/") + "abs.txt"},
        {"rootonly.txt", at("rootonly.txt")},
        {"missing.txt", ""},
        {"", ""},
        {at("game/both.txt"), at("game/both.txt")},
        {at("game/none.txt"), ""},
    };
    // An empty result means not found. An absolute name skips the search paths: game/both.txt is
    // found by its full path although "extra" comes first for the bare name.
    for (const auto& c : cases) EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.name;

    // The list holds "game/" and this adds "game" at the front. Both spellings count as one path,
    // so the size stays 3 and both.txt now comes from game instead of extra.
    files().addSearchPath("game", true);
    EXPECT_EQ(files().fullPathForFilename("both.txt"), at("game/both.txt"));
    EXPECT_EQ(files().getSearchPaths().size(), 3u) << "adding an existing path moves it rather than repeating it";
    EXPECT_EQ(files().getStringFromFile("both.txt"), "game");
    EXPECT_TRUE(files().isFileExist("sub/deep.txt"));
    EXPECT_FALSE(files().isFileExist("sub"));
    EXPECT_TRUE(files().isDirectoryExist("sub"));
    EXPECT_EQ(files().getFileSize("sub/deep.txt"), 4u);
}

TEST_F(EngineFileUtils, AbsolutePathsAreThoseStartingWithASlash) {
    EXPECT_TRUE(FileUtils::isAbsolutePath("/a/b"));
    EXPECT_FALSE(FileUtils::isAbsolutePath("a/b"));
    EXPECT_FALSE(FileUtils::isAbsolutePath("./a"));
    EXPECT_FALSE(FileUtils::isAbsolutePath(""));
}

TEST_F(EngineFileUtils, MissingFileGivesNothingAndALogLineNamingIt) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(files().getFileData("nowhere/ghost.bin").has_value());
    // The string form gives the same empty text for a missing file as for an empty one; only
    // getFileData, with its optional, tells them apart.
    EXPECT_EQ(files().getStringFromFile("nowhere/ghost.bin"), "");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("nowhere/ghost.bin"), std::string::npos);
}

TEST_F(EngineFileUtils, WriteReplacesWholeFilesAndLeavesNoTemporaries) {
    const auto path = at("save/profile.txt");
    EXPECT_FALSE(files().writeStringToFile(path, "x")) << "the folder does not exist yet";
    ASSERT_TRUE(files().createDirectory(at("save")));
    ASSERT_TRUE(files().writeStringToFile(path, "a longer first text"));
    // The second text is shorter than the first, so a write that failed to cut the old contents
    // would leave their tail behind "short".
    ASSERT_TRUE(files().writeStringToFile(path, "short"));
    // Zero bytes, 255 and a line feed with a carriage return show up any text conversion or any
    // stop at a NUL.
    const std::vector<std::uint8_t> binary = {0, 255, 10, 13, 0};
    ASSERT_TRUE(files().writeFile(at("save/bytes.bin"), binary));
    EXPECT_EQ(files().getStringFromFile(path), "short");
    EXPECT_EQ(files().getFileData(at("save/bytes.bin")).value(), binary);
    // The exact list proves that no helper file is left beside the two, and that names come
    // sorted, as bytes.bin was written last.
    EXPECT_EQ(files().listDirectory(at("save")), (std::vector<std::string>{"bytes.bin", "profile.txt"}));
}

TEST_F(EngineFileUtils, FoldersAreCreatedWithParentsAndRemovedWithContents) {
    const auto deep = at("a/b/c/");
    EXPECT_TRUE(files().createDirectory(deep));
    EXPECT_TRUE(files().createDirectory(deep)) << "an existing folder is fine";
    put(root_ / "a/b/c/f.txt", "f");
    put(root_ / "a/g.txt", "g");
    // Folders are marked with a slash at the end, and the listing goes one level deep: c/ and
    // f.txt do not appear.
    EXPECT_EQ(files().listDirectory(at("a")), (std::vector<std::string>{"b/", "g.txt"}));
    EXPECT_FALSE(files().removeFile(at("a/b"))) << "removeFile does not take folders";
    EXPECT_TRUE(files().removeFile(at("a/g.txt")));
    EXPECT_FALSE(files().removeFile(at("a/g.txt")));
    EXPECT_TRUE(files().removeDirectory(at("a")));
    EXPECT_FALSE(fs::exists(root_ / "a"));
    EXPECT_FALSE(files().removeDirectory("/"));
    EXPECT_FALSE(files().removeDirectory(""));
    EXPECT_FALSE(files().createDirectory(""));
}

TEST_F(EngineFileUtils, WritablePathEndsInASlash) {
    const auto saved = files().getWritablePath();
    EXPECT_EQ(saved.back(), '/');
    files().setWritablePath(at("data"));
    EXPECT_EQ(files().getWritablePath(), at("data") + "/");
    // The fixture does not save the writable path, so the test has to restore it for those that
    // follow.
    files().setWritablePath(saved);
}

TEST_F(EngineFileUtils, WorkerThreadsReadAndWriteWhileSearchPathsChange) {
    put(root_ / "game/shared.txt", "shared");
    files().setSearchPaths({"game"});
    std::atomic<int> good{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // The loop variable is copied because it changes while the threads run. The rest is taken
        // by reference, which holds because the threads are joined before those locals die.
        workers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i) {
                if (files().getStringFromFile("shared.txt") == "shared") ++good;
                files().writeStringToFile(at("w" + std::to_string(w) + ".txt"), std::to_string(i));
            }
        });
    }
    // Neither folder exists, so shared.txt still resolves to the one in game while the list
    // changes under the readers.
    for (int i = 0; i < 50; ++i) files().addSearchPath(i % 2 ? "other" : "more");
    for (auto& t : workers) t.join();
    // Four workers with 50 reads each give 200, so a single failed or torn read shows.
    EXPECT_EQ(good.load(), 200);
    EXPECT_EQ(files().getStringFromFile(at("w3.txt")), "49");
}

TEST(EngineMainThread, WorkFromOtherThreadsRunsInTheSchedulerTickInPostingOrder) {
    // Runs whatever earlier tests left queued, so that the pending count below starts from zero.
    engine::MainThread::drain();
    std::vector<int> ran;
    const auto mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            engine::MainThread::post([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                ran.push_back(i);
                // Posted from inside the fifth piece of work, while the queue is being drained.
                if (i == 4) engine::MainThread::post([&] { ran.push_back(99); });
            });
        }
    });
    // After the join all five are queued, and from here on only this thread touches the plain
    // vector and flag.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine::MainThread::pending(), 5u);
    engine::Scheduler::instance().update(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4})) << "work posted while draining waits for the next tick";
    engine::Scheduler::instance().update(0.016f);
    EXPECT_EQ(ran.back(), 99);
    EXPECT_TRUE(allOnMain);
}

TEST(EngineMainThread, APausedDirectorStillRunsPostedWork) {
    auto& director = engine::Director::instance();
    director.reset();
    engine::Clock::instance().useManual(100);
    director.runWithScene(engine::Scene::create());
    director.pause();
    bool ran = false;
    std::thread([&] { engine::MainThread::post([&] { ran = true; }); }).join();
    // The manual clock stands still by itself, so one frame of time is added before the loop runs.
    engine::Clock::instance().advance(1.0 / 60);
    director.mainLoop();
    EXPECT_TRUE(ran);
    // Director and clock are shared by the whole process, so both are put back for later tests.
    director.reset();
    engine::Clock::instance().useReal();
}

}  // namespace

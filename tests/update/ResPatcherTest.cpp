/*
 * Feeds ResPatcher small zips of deltas built in memory and compares the target folder with what
 * it held before. Entries ending in .p are deltas for the file named without that ending; other
 * entries are ignored. Progress arrives through a listener that keeps the percentages in order.
 */
#include <gtest/gtest.h>

#include "net/update/ResPatcher.h"
#include "net/update/ResUpdateListener.h"
#include "update/UpdateTestSupport.h"
#include "writers/DeltaWriter.h"
#include "writers/ZipWriter.h"

namespace {

struct Percentages : ResUpdateListener {
    std::vector<int> seen;
    void onDownload(std::uint64_t, std::uint64_t) override {}
    void onPatching(int percent) override { seen.push_back(percent); }
    void onPatchStart() override {}
    void onPatchEnd() override {}
    void onUncompressSound(float) override {}
    void onDone() override {}
    void onUpdateNewOtherDone() override {}
};

std::string text(const deltawriter::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// "hello" becomes "hello world" by copying the source and adding the rest.
std::string helloWorldDelta() {
    deltawriter::Window window;
    // The source segment is the whole of "hello", 5 bytes; copying 5 and adding 6 gives a result
    // of 11 bytes.
    window.segmentKind = 1;
    window.segmentSize = 5;
    window.copy(0, 5).add(" world");
    return text(deltawriter::delta({window}));
}

// Without a copy no source is needed, so this delta can create a file that does not exist yet.
std::string newFileDelta() {
    deltawriter::Window window;
    window.add("new");
    return text(deltawriter::delta({window}));
}

class UpdatePatcher : public ::testing::Test {
protected:
    void SetUp() override {
        updatetest::writeFile(folder() / "a.txt", std::string("hello"));
        updatetest::writeFile(folder() / "keep.txt", std::string("kept"));
    }
    std::filesystem::path folder() const { return root.path() / "res"; }
    std::string read(const char* name) const {
        const auto bytes = updatetest::readFile(folder() / name);
        return std::string(bytes.begin(), bytes.end());
    }
    // Each call builds a new patcher but shares the listener, so percentages pile up until a test
    // clears them.
    bool apply(const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string zip = root.str() + "delta.zip";
        EXPECT_TRUE(writeZip(zip, entries));
        return ResPatcher(root.str() + "work/").patch(zip, folder().string() + "/", &listener);
    }

    updatetest::TempFolder root;
    Percentages listener;
};

// Two deltas with two halves each make four steps of 25 percent. The readme entry is neither
// counted nor written to the folder.
TEST_F(UpdatePatcher, DeltasChangeTheirFilesAndReportBothHalves) {
    EXPECT_TRUE(apply({{"a.txt.p", helloWorldDelta()}, {"readme", "not a delta"}, {"sub/new.txt.p", newFileDelta()}}));
    EXPECT_EQ(read("a.txt"), "hello world");
    EXPECT_EQ(read("sub/new.txt"), "new");
    EXPECT_EQ(read("keep.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder() / "readme"));
    EXPECT_EQ(listener.seen, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "work"));
}

TEST_F(UpdatePatcher, OneDeltaReportsFiftyThenAHundredAndNoneReportsNothing) {
    EXPECT_TRUE(apply({{"a.txt.p", helloWorldDelta()}}));
    EXPECT_EQ(listener.seen, (std::vector<int>{50, 100}));
    listener.seen.clear();
    EXPECT_TRUE(apply({{"notes.txt", "x"}}));
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(read("a.txt"), "hello world");
}

// A bad delta anywhere in the package fails it before any file is replaced.
TEST_F(UpdatePatcher, ABadDeltaOrAHostileNameChangesNothing) {
    // A good delta for a.txt comes first in each package, so a patcher that replaced files as it
    // went would leave "hello world" behind. As nothing changes, the passes need no reset.
    const std::vector<std::vector<std::pair<std::string, std::string>>> packages = {
        {{"a.txt.p", helloWorldDelta()}, {"keep.txt.p", "garbage"}},
        {{"a.txt.p", helloWorldDelta()}, {"../escape.txt.p", newFileDelta()}},
        {{"a.txt.p", helloWorldDelta()}, {"/abs.txt.p", newFileDelta()}},
    };
    for (const auto& package : packages) {
        EXPECT_FALSE(apply(package));
        EXPECT_EQ(read("a.txt"), "hello");
        EXPECT_EQ(read("keep.txt"), "kept");
        EXPECT_FALSE(std::filesystem::exists(root.path() / "escape.txt"));
        EXPECT_FALSE(std::filesystem::exists(root.path() / "work"));
    }
    EXPECT_FALSE(ResPatcher(root.str() + "work/").patch(root.str() + "missing.zip", folder().string() + "/", nullptr));
}

}  // namespace

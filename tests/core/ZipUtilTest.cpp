/*
 * Exercises ZipUtil against small archives that the tests write into temporary folders, so no
 * sample data is needed. The helper runs an extraction and gathers the reported percentages, while
 * the result code comes back through its reference parameter; the tests then compare code,
 * percentages and files on disk. The last test goes through unzipInAssets instead, which involves
 * two pieces of process-wide state: the writable root set in FileUtil and the queue of
 * ActionManager.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "support/core/TempDir.h"
#include "writers/ZipWriter.h"

namespace {

// The callback writes into a local vector by reference, so unzipToFolder must not call it after
// returning.
std::vector<int> unzipWithProgress(const std::string& zip, const std::string& folder, int& result) {
    std::vector<int> reported;
    result = ZipUtil::unzipToFolder(zip.c_str(), folder.c_str(), [&](int percent) { reported.push_back(percent); });
    return reported;
}

TEST(CoreZipUtil, ExtractsFoldersAndFilesWithProgressBelowHundred) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> entries{{"data/", ""}, {"data/a.txt", "alpha"}};
    // With the two entries above this makes ten, so each entry is worth ten percent. File i is
    // filled with the letter 'a' + i, which makes f7 a run of 'h'.
    for (int i = 0; i < 8; ++i) entries.emplace_back("deep/er/f" + std::to_string(i), std::string(20000, 'a' + i));
    ASSERT_TRUE(writeZip(dir.path() + "p.zip", entries));
    int result = 1;
    const auto reported = unzipWithProgress(dir.path() + "p.zip", dir.path() + "out/", result);
    EXPECT_EQ(result, ZipUtil::kOk);
    EXPECT_EQ(reported, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(dir.read("out/data/a.txt"), "alpha");
    EXPECT_EQ(dir.read("out/deep/er/f7"), std::string(20000, 'h'));  // parents created without folder entries

    // A single entry has no step between 0 and 100, and neither end is reported.
    ASSERT_TRUE(writeZip(dir.path() + "one.zip", {{"x", "1"}}));
    EXPECT_TRUE(unzipWithProgress(dir.path() + "one.zip", dir.path() + "one/", result).empty());

    std::vector<std::string> names;
    EXPECT_EQ(ZipUtil::listZipFile((dir.path() + "p.zip").c_str(), names), 0);
    // The folder entry "data/" is listed and counted too, and names keep the order of the archive,
    // which puts the file at index 1.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names[1], "data/a.txt");
    // With true the whole stored path has to match; with false the bare file name is enough.
    EXPECT_TRUE(ZipUtil::hasFile((dir.path() + "p.zip").c_str(), "data/a.txt", true));
    EXPECT_FALSE(ZipUtil::hasFile((dir.path() + "p.zip").c_str(), "a.txt", true));
    EXPECT_TRUE(ZipUtil::hasFile((dir.path() + "p.zip").c_str(), "a.txt", false));
}

// Seen from in/, both "../x" and "ok/../../y" resolve to the temporary folder itself, which is why
// x and y are looked for there. Refused entries turn the result into kEntriesFailed but do not end
// the extraction: good.txt comes last and still arrives.
TEST(CoreZipUtil, EntriesNamedOutsideTheFolderWriteNothing) {
    TempDir dir;
    ASSERT_TRUE(writeZip(dir.path() + "evil.zip", {{"../x", "escaped"},
                                                   {"ok/../../y", "escaped"},
                                                   {"/tmp/veltrane-absolute-entry", "escaped"},
                                                   {"good.txt", "kept"}}));
    int result = 0;
    unzipWithProgress(dir.path() + "evil.zip", dir.path() + "in/", result);
    EXPECT_EQ(result, ZipUtil::kEntriesFailed);
    EXPECT_FALSE(dir.exists("x"));
    EXPECT_FALSE(dir.exists("y"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/veltrane-absolute-entry"));
    EXPECT_EQ(dir.read("in/good.txt"), "kept");

    // Two dots matter only as a whole path component: "a..b" passes, while "a/../b" is refused
    // although it would resolve inside the folder. A backslash separates components as well.
    const std::pair<const char*, bool> names[] = {{"a/b.txt", true}, {"a..b", true},      {"..", false},
                                                  {"a/../b", false}, {"a\\..\\b", false}, {"/a", false},
                                                  {"C:x", false},    {"", false}};
    for (const auto& [name, safe] : names) EXPECT_EQ(ZipUtil::isSafeEntryName(name), safe) << name;
}

TEST(CoreZipUtil, DamagedZipsFailWithoutPartialFiles) {
    TempDir dir;
    const std::string content(50000, 'q');
    ASSERT_TRUE(writeZip(dir.path() + "z.zip", {{"a.bin", content}, {"b.txt", "bee"}}));
    std::string bytes = dir.read("z.zip");

    // Flip a byte inside the first entry's compressed data (after its 30-byte header and 5-byte name).
    std::string damaged = bytes;
    // The index 45 holds only while a.bin is the first entry and has a five-character name. XOR
    // with 0xFF inverts all eight bits, so the byte is certain to change.
    damaged[30 + 5 + 10] = static_cast<char>(damaged[30 + 5 + 10] ^ 0xFF);
    dir.write("damaged.zip", damaged);
    int result = 0;
    unzipWithProgress(dir.path() + "damaged.zip", dir.path() + "d/", result);
    EXPECT_EQ(result, ZipUtil::kEntriesFailed);
    EXPECT_FALSE(dir.exists("d/a.bin"));
    EXPECT_EQ(dir.read("d/b.txt"), "bee");  // the other entry is still extracted

    dir.write("short.zip", bytes.substr(0, bytes.size() / 2));
    unzipWithProgress(dir.path() + "short.zip", dir.path() + "s/", result);
    EXPECT_EQ(result, ZipUtil::kCannotOpen);  // the directory at the end is gone
    // A file that does not exist gives the same code as one whose directory is lost.
    unzipWithProgress(dir.path() + "missing.zip", dir.path() + "m/", result);
    EXPECT_EQ(result, ZipUtil::kCannotOpen);
}

}  // namespace

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"

namespace {

TEST(CoreZipUtil, PackagedZipIsCopiedUnzippedAndReportedToTheMainThread) {
    TempDir root;
    TempDir assets;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 10; ++i) entries.emplace_back("t/" + std::to_string(i) + ".csv", "row" + std::to_string(i));
    ASSERT_TRUE(writeZip(assets.path() + "table.zip", entries));
    // The lambda refers to the local root, so the source is reset at the end of the test, before
    // that folder object is destroyed.
    FileUtil::setWritableRootSource([&] { return root.path(); });
    auto* actions = ActionManager::instance();
    // getFirstAction removes the action it returns, so this empties the queue. Actions left by
    // earlier tests would otherwise be mixed into the types and percentages collected below.
    while (actions->getFirstAction()) {
    }

    EXPECT_EQ(ZipUtil::unzipInAssets(assets.path() + "table.zip", root.path() + "table_1/"), ZipUtil::kOk);
    EXPECT_EQ(root.read("table_1/t/9.csv"), "row9");
    EXPECT_FALSE(root.exists("tmp.zip"));
    std::vector<int> types;
    std::vector<int> percents;
    while (auto action = actions->getFirstAction()) {
        types.push_back(action->type);
        if (action->type == ACTION_UNZIP_PROGRESS) percents.push_back(action->iParam1);
    }
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // queued.
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), ACTION_COPY_RESOURCES_DONE);
    EXPECT_EQ(percents, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));

    EXPECT_EQ(ZipUtil::unzipInAssets(assets.path() + "none.zip", root.path() + "x/"), ZipUtil::kCannotOpen);
    FileUtil::setWritableRootSource({});
}

}  // namespace

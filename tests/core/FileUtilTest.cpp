/*
 * Exercises the static FileUtil functions for paths, writing, copying, deleting and loading, plus
 * VcDiffUtil::patch, on real files inside a TempDir. Results are not reported in one style:
 * writes, single-file copies and patch return 0 on success and a negative number on failure, while
 * copyDirectory, copyFiles and deleteFile return 1 on success and 0 on failure. Callers must
 * therefore not test them all alike.
 */
#include <gtest/gtest.h>

#include "app/file/FileUtil.h"
#include "app/file/VcDiffUtil.h"
#include "support/core/TempDir.h"
#include "writers/DeltaWriter.h"

namespace {

TEST(CoreFileUtil, PathOperations) {
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
        const char* extension;
        const char* withoutExtension;
    };
    // The parent keeps its closing slash, and for "a/b/" it is "a/". The extension starts after
    // the last dot of the whole path, not of the file name, so "dir.v2/file" gives "v2/file" and
    // the path without it is "dir".
    const Case cases[] = {
        {"a/b/c.png", "a/b/", "c", "png", "a/b/c"}, {"a/b/", "a/", "", "", "a/b/"},
        {"a.b.c", "", "a.b", "c", "a.b"},           {"dir.v2/file", "dir.v2/", "file", "v2/file", "dir"},
        {"plain", "", "plain", "", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtil::getParent(c.path), c.parent) << c.path;
        EXPECT_EQ(FileUtil::getFileNameFromPathWithoutExtension(c.path), c.name) << c.path;
        EXPECT_EQ(FileUtil::getFileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(FileUtil::getPathWithoutExtension(c.path), c.withoutExtension) << c.path;
    }
    EXPECT_TRUE(FileUtil::isFileNameMatchExtension("x.csv", "csv"));
    EXPECT_FALSE(FileUtil::isFileNameMatchExtension("x.csv", "png"));
}

TEST(CoreFileUtil, WritesReportTheirFailures) {
    TempDir dir;
    const std::string file = dir.path() + "f.txt";
    const unsigned char bytes[] = {'h', 'i'};
    // Null data gives -1 and empty content -2. Both are refused before the file is created, as the
    // exists check below shows.
    EXPECT_EQ(FileUtil::writeDataToFile(file.c_str(), nullptr, 2), -1);
    EXPECT_EQ(FileUtil::writeStringToFile(file.c_str(), ""), -2);
    EXPECT_FALSE(dir.exists("f.txt"));
    EXPECT_EQ(FileUtil::writeDataToFile(file.c_str(), bytes, 2), 0);
    EXPECT_EQ(dir.read("f.txt"), "hi");
    EXPECT_EQ(FileUtil::writeStringToFile(file.c_str(), "x"), 0);
    EXPECT_EQ(dir.read("f.txt"), "x");  // replaced, not appended
    // The parent folders are missing and are not made by the write, which gives -3.
    EXPECT_EQ(FileUtil::writeStringToFile((dir.path() + "no/such/folder/f").c_str(), "x"), -3);
    EXPECT_EQ(FileUtil::getContentFromSD(file.c_str()), "x");
    EXPECT_EQ(FileUtil::fileSizeInWritePath(file.c_str()), 1u);
    // A missing file reports size 0, so the size alone does not signal an error.
    EXPECT_EQ(FileUtil::fileSizeInWritePath((dir.path() + "none").c_str()), 0u);
    EXPECT_TRUE(FileUtil::isFileExistInSD(file));
    EXPECT_FALSE(FileUtil::isFileExistInSD(dir.path() + "none"));
    EXPECT_FALSE(FileUtil::getFileDataFromSD((dir.path() + "none").c_str()).has_value());
    EXPECT_TRUE(FileUtil::isFileExist(dir.path() + "none"));  // kept: always true
}

TEST(CoreFileUtil, CopiesAndFolders) {
    TempDir dir;
    dir.write("src/a.txt", std::string("A"));
    dir.write("src/b.txt", std::string("B"));
    dir.write("src/sub/c.txt", std::string("C"));
    const std::string a = dir.path() + "src/a.txt";
    // Copying a file onto itself is refused; the content check shows that it was not emptied
    // first.
    EXPECT_EQ(FileUtil::copyFile(a.c_str(), a.c_str()), -1);
    EXPECT_EQ(dir.read("src/a.txt"), "A");
    // The overload taking std::string creates the missing folders of the target, whereas the one
    // taking C strings fails below with -1 when they are absent.
    EXPECT_EQ(FileUtil::copyFile(a, dir.path() + "made/here/a.txt"), 0);
    EXPECT_EQ(dir.read("made/here/a.txt"), "A");
    EXPECT_EQ(FileUtil::copySDFile(a, dir.path() + "sd.txt"), 0);
    EXPECT_EQ(FileUtil::copySDFile((dir.path() + "none").c_str(), (dir.path() + "sd2.txt").c_str()), -1);
    EXPECT_EQ(FileUtil::copyFile(a.c_str(), (dir.path() + "no/folder/x").c_str()), -1);  // the write is checked

    EXPECT_EQ(FileUtil::copyDirectory(dir.path() + "src/", dir.path() + "dst/"), 1);
    EXPECT_EQ(dir.read("dst/b.txt"), "B");
    EXPECT_FALSE(dir.exists("dst/sub"));  // flat
    // Names are relative to the source folder, which may be given without a closing slash, and
    // subfolders such as "sub" are created in the target.
    EXPECT_EQ(FileUtil::copyFiles(dir.path() + "src", {"a.txt", "sub/c.txt"}, dir.path() + "picked"), 1);
    EXPECT_EQ(dir.read("picked/sub/c.txt"), "C");
    // One missing name is enough to make the whole call report 0.
    EXPECT_EQ(FileUtil::copyFiles(dir.path() + "src", {"a.txt", "missing.txt"}, dir.path() + "picked2"), 0);

    // An empty path, the root and null are refused, which keeps a badly built path from wiping far
    // more than intended.
    EXPECT_EQ(FileUtil::deleteFile(""), 0);
    EXPECT_EQ(FileUtil::deleteFile("/"), 0);
    EXPECT_EQ(FileUtil::deleteFile(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(FileUtil::deleteFile(dir.path() + "dst"), 1);
    EXPECT_FALSE(dir.exists("dst"));
    // A folder that already exists counts as success, and missing parents are made as well.
    EXPECT_TRUE(FileUtil::makeDir(dir.path() + "src"));
    EXPECT_TRUE(FileUtil::makeDir(dir.path() + "new/deep"));
    EXPECT_TRUE(dir.exists("new/deep"));
}

TEST(CoreFileUtil, PatchWritesTheTargetOnlyOnSuccess) {
    TempDir dir;
    const deltawriter::Bytes source{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    deltawriter::Window window;
    window.segmentKind = 1;
    window.segmentSize = source.size();
    // The segment is the whole source "abcdefgh": 4 bytes from offset 4 give "efgh", then comes
    // the literal "!", then 4 bytes from offset 0 give "abcd".
    window.copy(4, 4).add("!").copy(0, 4);
    const auto delta = deltawriter::delta({window});
    dir.write("pack", source);
    dir.write("delta", delta);
    EXPECT_EQ(VcDiffUtil::patch(dir.path() + "pack", dir.path() + "delta", dir.path() + "patched"), 0);
    EXPECT_EQ(dir.read("patched"), "efgh!abcd");
    // Dropping the last byte of the delta makes it incomplete; patch must return -1 and leave no
    // target behind.
    dir.write("bad", deltawriter::Bytes(delta.begin(), delta.end() - 1));
    EXPECT_EQ(VcDiffUtil::patch(dir.path() + "pack", dir.path() + "bad", dir.path() + "patched2"), -1);
    EXPECT_FALSE(dir.exists("patched2"));
}

}  // namespace

#include "core/Value.h"

namespace {

TEST(CoreFileUtil, ResourcesByPath) {
    TempDir dir;
    dir.write("map.plist", std::string("<plist><dict><key>w</key><integer>16</integer></dict></plist>"));
    dir.write("note.txt", std::string("text"));
    EXPECT_EQ(FileUtil::getContentFromRes((dir.path() + "note.txt").c_str()), "text");
    // A missing text reads as an empty string, while a missing plist gives an empty reference, as
    // the last check shows.
    EXPECT_EQ(FileUtil::getContentFromRes((dir.path() + "none.txt").c_str()), "");
    const auto dictionary = FileUtil::createDictionaryWithContentsOfFile((dir.path() + "map.plist").c_str());
    ASSERT_TRUE(dictionary);
    // The plist integer is stored as a String, so it is fetched by that type and compared as text.
    EXPECT_EQ(dictionary->getAs<engine::String>(std::string("w"))->value(), "16");
    EXPECT_FALSE(FileUtil::createDictionaryWithContentsOfFile((dir.path() + "none.plist").c_str()));
}

}  // namespace

/*
 * Runs the resource path end to end on real files in temporary folders. The writers build a zip
 * with one art pack and one table pack, ZipUtil unpacks it, RandomReaderMgr reads from it, and
 * VcDiffUtil then patches the table pack. The manager is initialised again after each change on
 * disk, before the next read.
 */
#include <gtest/gtest.h>

#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/file/VcDiffUtil.h"
#include "app/file/ZipUtil.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "support/core/TempDir.h"
#include "writers/ArchiveWriter.h"
#include "writers/DeltaWriter.h"
#include "writers/ZipWriter.h"

namespace {

// From an empty writable root: a package is unzipped, a table's pack file is patched in place, and a picture and a
// table are read from the archives before and after.
TEST(CoreResourcePipeline, UnzipPatchAndReadFromAnEmptyRoot) {
    TempDir root;
    TempDir downloads;
    auto image = engine::Image::create(4, 4);
    ASSERT_TRUE(image->savePng(downloads.path() + "icon.png"));
    const std::string png = downloads.read("icon.png");
    const std::string oldTable = "id\tname\n1\told sword\n";
    // Both tables have the same length, so the size stored in the index still fits after the pack
    // is patched.
    const std::string newTable = "id\tname\n1\tnew sword\n";
    const std::string tablePack = RandomReader::bigFileName("Item.csv", "dat");
    const std::string artPack = RandomReader::bigFileName("icon.png", "dat");
    // Each index lists one entry as long as its whole pack, so a pack is simply the bare bytes of
    // its file.
    ASSERT_TRUE(writeZip(
        downloads.path() + "default.zip",
        {{"art/", ""},
         {"art/d.idx", packbytes::text(indexBytes(1, "dat", {{0, static_cast<int32_t>(png.size()), "icon.png"}}))},
         {"art/" + artPack, png},
         {"table_2/t.idx",
          packbytes::text(indexBytes(1, "dat", {{0, static_cast<int32_t>(oldTable.size()), "Item.csv"}}))},
         {"table_2/" + tablePack, oldTable}}));

    FileUtil::setWritableRootSource([&] { return root.path(); });
    auto& manager = RandomReaderMgr::instance();
    // This id picks the folder table_2, which the zip entries above have to match.
    manager.setServerIdSource([] { return 2; });
    ASSERT_EQ(ZipUtil::unzipToFolder((downloads.path() + "default.zip").c_str(), root.path().c_str(), {}),
              ZipUtil::kOk);
    manager.init();
    ASSERT_EQ(manager.readTable2DArray("Item.csv", 1), (CSVReader::Table{{"1", "old sword"}}));
    // The archive holds just "icon.png"; the "@2x" part is dropped for the lookup.
    const auto texture = manager.readArtTexture("icon@2x.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 4);

    const deltawriter::Bytes before(oldTable.begin(), oldTable.end());
    const deltawriter::Bytes after(newTable.begin(), newTable.end());
    downloads.write("table.delta", deltawriter::encodeAligned(before, after, 8));
    const std::string pack = root.path() + "table_2/" + tablePack;
    // Source and target are the same path, so the pack is replaced in place.
    ASSERT_EQ(VcDiffUtil::patch(pack, downloads.path() + "table.delta", pack), 0);
    manager.init();
    EXPECT_EQ(manager.readTable2DArray("Item.csv", 1), (CSVReader::Table{{"1", "new sword"}}));

    // A delta cut short leaves the patched pack as it was.
    const auto delta = deltawriter::encodeAligned(after, before, 8);
    // This delta leads back to the old table, so finding the new one afterwards proves that
    // nothing was applied.
    downloads.write("cut.delta", deltawriter::Bytes(delta.begin(), delta.end() - 2));
    EXPECT_EQ(VcDiffUtil::patch(pack, downloads.path() + "cut.delta", pack), -1);
    EXPECT_EQ(root.read("table_2/" + tablePack), newTable);

    // Both sources are cleared here because the root callback refers to a local folder that is
    // about to vanish.
    manager.setServerIdSource({});
    FileUtil::setWritableRootSource({});
}

}  // namespace

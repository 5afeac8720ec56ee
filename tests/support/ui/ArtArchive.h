/*
 * Lets a test serve art from bytes held in memory. Packing joins the files into big files, writes
 * an index of where each one lies, and has the shared art reader open the result. The writable
 * root, content scale, sprite cache and art reader are process-wide, so only one such archive
 * should be alive at a time.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/FileUtil.h"
#include "app/startup/ConfigManager.h"
#include "support/core/TempDir.h"
#include "ui/sprite/ResourceManager.h"
#include "writers/ArchiveWriter.h"

// An art archive in a temporary writable root, packed from named files, with the sprite caches emptied before and
// after. The content scale is 1, as start-up sets it.
class ArtArchive {
public:
    using Files = std::map<std::string, std::vector<uint8_t>>;

    ArtArchive() {
        // The source captures this object's address, which is one reason copying is deleted.
        FileUtil::setWritableRootSource([this] { return root_.path(); });
        ConfigManager::instance()->setInverseContentScale(1.0f);
        ResourceManager::instance().releaseUnusedResource();
        pack({});
    }
    ~ArtArchive() {
        ResourceManager::instance().releaseUnusedResource();
        ResourceManager::instance().releaseUnusedResource();
        // Cleared while root_ still exists, since the source reads it; the reader is then set up
        // again without this folder.
        FileUtil::setWritableRootSource({});
        RandomReaderMgr::instance().initArtReader();
    }
    ArtArchive(const ArtArchive&) = delete;
    ArtArchive& operator=(const ArtArchive&) = delete;

    // Replaces the archive's contents and reopens it.
    void pack(const Files& files) {
        std::map<std::string, std::string> bigFiles;
        std::vector<IndexEntry> entries;
        for (const auto& [name, bytes] : files) {
            std::string& big = bigFiles[RandomReader::bigFileName(name, "dat")];
            // The offset is the big file's length before the append: files of 10 and 4 bytes
            // sharing one get offsets 0 and 10.
            entries.push_back({static_cast<int64_t>(big.size()), static_cast<int32_t>(bytes.size()), name});
            big.append(bytes.begin(), bytes.end());
        }
        for (const auto& [big, bytes] : bigFiles) root_.write("art/" + big, bytes);
        root_.write("art/d.idx", indexBytes(static_cast<int32_t>(entries.size()), "dat", entries));
        RandomReaderMgr::instance().initArtReader();
    }

    const TempDir& root() const { return root_; }

private:
    TempDir root_;
};

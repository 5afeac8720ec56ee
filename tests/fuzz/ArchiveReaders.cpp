/*
 * Feeds raw bytes to the archive index, zip and delta readers and supplies well-formed seeds for
 * each. Every feed function returns true only if its input was read as a usable file, so a seed
 * can be told from rejected bytes. Readers that need real files get them through the shared
 * scratch folder. packTable serves the table reader as well, by placing one table where the game's
 * table archive looks for it.
 */
#include <filesystem>
#include <fstream>

#include "app/archive/ArchiveFormat.h"
#include "app/archive/RandomReader.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/file/ZipUtil.h"
#include "fuzz/ReaderTable.h"
#include "fuzz/Scratch.h"
#include "vcdiff/Decoder.h"
#include "writers/ArchiveWriter.h"
#include "writers/DeltaWriter.h"
#include "writers/ZipWriter.h"

namespace readerfuzz {

namespace {

// Entries looked up per index: enough to reach every read path, few enough to stay fast.
constexpr size_t kMostReads = 32;

// The input is only the index; the data it points to comes from the scratch pack folder. True
// needs at least one name and a successful read of each name tried, so with 40 names the first 32
// must all be readable.
bool feedIndex(std::span<const uint8_t> bytes) {
    RandomReader reader;
    reader.addIndex(bytes, "fuzz.idx");
    reader.setPath(scratch().packFolder());
    const auto names = reader.getAllFileName();
    size_t found = 0;
    for (size_t i = 0; i < names.size() && i < kMostReads; ++i)
        if (reader.read(names[i].c_str())) ++found;
    return found > 0 && found == std::min(names.size(), kMostReads);
}

// Each entry gives offset, size and name. The first seed has adjoining entries, 0 to 16 and 16 to
// 48; the second has an empty entry and one after a gap, from 100 to 128.
std::vector<Bytes> indexSeeds() {
    const std::string pak = Scratch::kPackExtension;
    return {
        indexBytes(2, pak, {{0, 16, "ui/a.png"}, {16, 32, "sprite/hero_0.spr"}}),
        indexBytes(3, pak, {{0, 8, "m"}, {8, 0, "empty"}, {100, 28, "tables/chapter.csv"}}),
    };
}

// ZipUtil works on paths, so the bytes are written to disk first. Listing and lookup run on broken
// input too, but only the unzip status and a non-empty list decide the result.
bool feedZip(std::span<const uint8_t> bytes) {
    const std::string zip = scratch().file("fuzz.zip", bytes);
    const std::string folder = scratch().freshFolder("unzipped");
    std::vector<std::string> names;
    ZipUtil::listZipFile(zip.c_str(), names);
    ZipUtil::hasFile(zip.c_str(), "a", false);
    return ZipUtil::unzipToFolder(zip.c_str(), folder.c_str(), [](int) {}) == ZipUtil::kOk && !names.empty();
}

// The packages cover a folder entry without content, a nested path without folder entries, and
// long runs of one byte. Each is written to the same file and read back before the next replaces
// it.
std::vector<Bytes> zipSeeds() {
    std::vector<Bytes> seeds;
    const std::vector<std::vector<std::pair<std::string, std::string>>> packages = {
        {{"version.txt", "3"}, {"table/", ""}, {"table/t.idx", std::string(40, 't')}},
        {{"a/b/c.txt", "nested text nested text nested text"}, {"d.bin", std::string(300, '\1')}},
    };
    for (const auto& entries : packages) {
        const std::string path = scratch().folder() + "seed.zip";
        writeZip(path, entries);
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// The source every delta is decoded against; the seeds copy from it.
const Bytes& deltaSource() {
    static const Bytes source = bytesOf("The old resource file, version one: tables, maps and sprites of the sample.");
    return source;
}

bool feedDelta(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> target;
    return vcdiff::decode(deltaSource(), bytes, target).ok;
}

// The windows cover three ways to get data: new bytes only, copies from the source, and a copy of
// the window's own output. In the second, copy(5, 15) ends exactly at the segment size of 20. In
// the third, copy(0, 30) starts with only "ab" written, so it must repeat bytes it has just
// produced.
std::vector<Bytes> deltaSeeds() {
    using deltawriter::Window;
    Window plain;
    plain.add("new text").run('x', 12);
    Window fromSource;
    fromSource.segmentKind = 1;
    fromSource.segmentSize = 20;
    fromSource.segmentPosition = 4;
    fromSource.copy(0, 10).add("!").copy(5, 15);
    Window overlapping;
    overlapping.add("ab").copy(0, 30);
    const Bytes target = bytesOf("The new resource file, version two: tables, maps and sprites of the sample.");
    return {
        deltawriter::delta({plain}),
        deltawriter::delta({fromSource, overlapping}, 0x04, bytesOf("app header")),
        deltawriter::encodeAligned(deltaSource(), target, 24),
    };
}

}  // namespace

// Makes the given bytes the one table in the shared table reader. The old index is dropped before
// the new one is added, so a table from an earlier input cannot be found. The single entry starts
// at offset 0 and spans the whole pack file. The folder is prepared on the first call only.
void packTable(const std::string& name, std::span<const uint8_t> bytes) {
    static const std::string folder = scratch().freshFolder("table");
    const std::string pak = Scratch::kPackExtension;
    scratch().file("table/" + RandomReader::bigFileName(name, pak), bytes);
    RandomReader& tables = RandomReaderMgr::instance().tableReader();
    tables.cleanUp();
    tables.setPath(folder);
    tables.addIndex(indexBytes(1, pak, {{0, static_cast<int32_t>(bytes.size()), name}}), "t.idx");
}

std::vector<ReaderEntry> archiveReaders() {
    return {
        {"index", feedIndex, indexSeeds},
        {"zip", feedZip, zipSeeds},
        {"delta", feedDelta, deltaSeeds},
    };
}

}  // namespace readerfuzz

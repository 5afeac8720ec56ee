/*
 * Packs a list of files into a fixed set of lettered pack buffers plus one index, and hands the
 * result out either as files in a folder or as named entries in memory. Both public functions run
 * the same pack step first, so they agree on every byte and differ only in where the result goes.
 * The index is built in input order while the packs grow, so each entry's offset is its pack's
 * length at that moment.
 */
#include "writers/PackedArchive.h"

#include <array>
#include <fstream>
#include <limits>

#include "app/archive/ArchiveFormat.h"
#include "writers/Bytes.h"

namespace samplewriters {

namespace {

// The longest name a 16-bit length can describe, 65535 bytes; pack refuses anything longer.
constexpr std::size_t kLongestName = std::numeric_limits<uint16_t>::max();

// The buffers one packing run fills: slot 0 is the pack of letter 'a', slot 1 that of 'b', and so
// on.
struct Packs {
    std::array<std::string, archive_format::kPackCount> bytes;
    packbytes::Bytes index;
};

// Fills packs, which must start empty. It stops at the first file it cannot pack and leaves the
// buffers half filled, so callers drop them on false. The reason is stored only when error is not
// null.
bool pack(const std::string& extension, const std::vector<PackedFile>& files, Packs& packs, std::string* error) {
    packbytes::putBE(packs.index, static_cast<uint32_t>(files.size()), 4);
    packbytes::putString(packs.index, extension);
    for (const PackedFile& file : files) {
        if (file.name.empty() || file.name.size() > kLongestName ||
            file.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            if (error) *error = "cannot pack '" + file.name + "'";
            return false;
        }
        std::string& target = packs.bytes[static_cast<std::size_t>(archive_format::packLetter(file.name) - 'a')];
        // The offset must be taken before the append below. Two files of 10 and 5 bytes in one
        // pack get offsets 0 and 10.
        packbytes::putBE(packs.index, target.size(), 8);
        packbytes::putBE(packs.index, file.bytes.size(), 4);
        packbytes::putString(packs.index, file.name);
        target.append(file.bytes.begin(), file.bytes.end());
    }
    return true;
}

std::string packName(int i, const std::string& extension) {
    return std::string(1, static_cast<char>('a' + i)) + "." + extension;
}

}  // namespace

// Nothing touches the disk until packing has succeeded, and the index is written last, after all
// the packs it points into.
bool writePackedArchive(const std::filesystem::path& folder, const std::string& indexName, const std::string& extension,
                        const std::vector<PackedFile>& files, std::string* error) {
    Packs packs;
    if (!pack(extension, files, packs, error)) return false;
    // A folder that cannot be made is not reported here; opening the first pack in it then fails
    // and gives the reason.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (out.good()) return true;
        if (error) *error = "cannot write " + (folder / name).string();
        return false;
    };
    for (int i = 0; i < archive_format::kPackCount; ++i) {
        if (!write(packName(i, extension), packs.bytes[static_cast<std::size_t>(i)])) return false;
    }
    return write(indexName, packbytes::text(packs.index));
}

// The index comes first here, unlike on disk. A file that cannot be packed gives an empty list and
// no reason.
std::vector<std::pair<std::string, std::string>> packedArchiveEntries(const std::string& indexName,
                                                                      const std::string& extension,
                                                                      const std::vector<PackedFile>& files) {
    Packs packs;
    if (!pack(extension, files, packs, nullptr)) return {};
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(indexName, packbytes::text(packs.index));
    for (int i = 0; i < archive_format::kPackCount; ++i)
        entries.emplace_back(packName(i, extension), packs.bytes[static_cast<std::size_t>(i)]);
    return entries;
}

// The cast keeps the bit pattern, so 258 gives the bytes 0, 0, 1, 2 and -1 gives four bytes of
// 255.
std::string versionFileBytes(int32_t version) {
    packbytes::Bytes bytes;
    packbytes::putBE(bytes, static_cast<uint32_t>(version), 4);
    return packbytes::text(bytes);
}

}  // namespace samplewriters

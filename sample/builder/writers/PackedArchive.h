#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace samplewriters {

// One file to pack: its name in the archive and its bytes.
struct PackedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Writes a packed archive into a folder: the index (e.g. "d.idx") and all 26 pack files "<letter>.<extension>",
// empty ones included, each file appended to the pack its name hashes to. False, with a reason, when a name is
// empty or too long for the index, or a file cannot be written.
bool writePackedArchive(const std::filesystem::path& folder, const std::string& indexName, const std::string& extension,
                        const std::vector<PackedFile>& files, std::string* error);

// The archive as the entries of a zip package: the index, the 26 packs and the extra entries given, in that order.
std::vector<std::pair<std::string, std::string>> packedArchiveEntries(const std::string& indexName,
                                                                      const std::string& extension,
                                                                      const std::vector<PackedFile>& files);

// A version file: the number as 4 big-endian bytes.
std::string versionFileBytes(int32_t version);

}  // namespace samplewriters

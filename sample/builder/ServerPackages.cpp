/*
 * Builds the folder that the sample server hands out, from zips that were already packaged.
 * writeServerPackages copies the shipped zips as version 1, rewrites the default one with a newer
 * version file as the full version 2, and makes a small delta between them. The version lists are
 * written last because they record the sizes of those files on disk.
 */
#include "ServerPackages.h"

#include <unzip.h>

#include <fstream>

#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "writers/DeltaWriter.h"
#include "writers/PackedArchive.h"
#include "writers/ZipWriter.h"

namespace builder {

namespace {

namespace fs = std::filesystem;

constexpr int kShippedVersion = 1;
// The names of the full and delta packages, their version files and the listed version all follow
// from this number.
constexpr int kServedVersion = 2;

bool writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Gives 0 for a file that is missing or cannot be measured, so a package has to be on disk before
// its size is listed.
std::int64_t sizeOf(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// A delta that turns any version file into the one of `version`.
std::string versionDelta(int version) {
    deltawriter::Window window;
    // The window carries the complete new file as added bytes and takes nothing from the old one,
    // which is why the starting content does not matter.
    window.add(samplewriters::versionFileBytes(version));
    const deltawriter::Bytes bytes = deltawriter::delta({window});
    return std::string(bytes.begin(), bytes.end());
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Every entry of a zip in order; false when one cannot be read.
bool readZip(const fs::path& path, Entries& entries) {
    unzFile zip = unzOpen64(path.string().c_str());
    if (zip == nullptr) return false;
    bool ok = true;
    for (int status = unzGoToFirstFile(zip); ok && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        std::string name(1024, '\0');
        ok = unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) == UNZ_OK &&
             unzOpenCurrentFile(zip) == UNZ_OK;
        if (!ok) break;
        // Cuts the buffer to the real name length. With the padding zeros left in, the comparison
        // with "d.ver" in writeFullDefault would never match.
        name.resize(info.size_filename);
        std::string content(info.uncompressed_size, '\0');
        const int read = content.empty() ? 0 : unzReadCurrentFile(zip, content.data(), content.size());
        // Closing also reports a checksum mismatch once the entry has been read to its end, so its
        // result counts as much as the byte count.
        ok = unzCloseCurrentFile(zip) == UNZ_OK && read == static_cast<int>(content.size());
        entries.emplace_back(std::move(name), std::move(content));
    }
    unzClose(zip);
    return ok;
}

// The shipped default package with the version file of `version`: the full package of that version.
bool writeFullDefault(const fs::path& shipped, const fs::path& target, int version) {
    Entries entries;
    if (!readZip(shipped, entries)) return false;
    // Only the version entry changes; the art stays byte for byte what was shipped, in the same
    // order. The name must match the one packageResources gives to writePackage.
    for (auto& [name, content] : entries)
        if (name == "d.ver") content = samplewriters::versionFileBytes(version);
    return writeZip(target.string(), entries);
}

}  // namespace

std::vector<std::string> writeServerPackages(const fs::path& assets, const fs::path& root) {
    std::vector<std::string> faults;
    const fs::path art = root / "art";
    const fs::path table = root / "table";
    fs::create_directories(art);
    fs::create_directories(table);
    std::error_code error;
    const auto copy = fs::copy_options::overwrite_existing;
    fs::copy_file(assets / "resource/default.zip", art / "default_1.zip", copy, error);
    // Runs only if the first copy worked, so the shared error code still holds the first failure
    // when it is tested.
    if (!error) fs::copy_file(assets / "resource/other.zip", art / "other_1.zip", copy, error);
    if (error) faults.push_back("cannot copy the shipped packages into " + art.string() + ": " + error.message());
    const fs::path full = art / ("default_" + std::to_string(kServedVersion) + ".zip");
    if (!writeFullDefault(assets / "resource/default.zip", full, kServedVersion))
        faults.push_back("cannot write " + full.string());
    const fs::path delta = art / ("delta_default_1_" + std::to_string(kServedVersion) + ".zip");
    // The delta patches just the version file, so after the update the client has the same art
    // under version 2.
    if (!writeZip(delta.string(), {{"d.ver.p", versionDelta(kServedVersion)}}))
        faults.push_back("cannot write " + delta.string());

    pb::PbArtVer artVersions;
    // Versions and sizes are parallel lists: the size at an index belongs to the version at that
    // index, so each pair is added together. Version 1 is listed with its full package and version
    // 2 with its delta; the full size of version 2 goes into lastdefaultsize below.
    artVersions.add_defaultver(kShippedVersion);
    artVersions.add_defaultsize(sizeOf(art / "default_1.zip"));
    artVersions.add_defaultver(kServedVersion);
    artVersions.add_defaultsize(sizeOf(delta));
    artVersions.add_otherver(kShippedVersion);
    artVersions.add_othersize(sizeOf(art / "other_1.zip"));
    artVersions.set_lastdefaultsize(sizeOf(full));
    // The other package has no newer version, so its latest size is that of version 1.
    artVersions.set_lastothersize(sizeOf(art / "other_1.zip"));
    if (!writeBytes(art / "art.ver", artVersions.SerializePartialAsString())) faults.push_back("cannot write art.ver");

    pb::PbTableVer tableVersions;
    tableVersions.add_tablever(kShippedVersion);
    // Measured at the shipped zip, since no table package is copied into the server root.
    tableVersions.add_tablesize(sizeOf(assets / "resource/table.zip"));
    if (!writeBytes(table / "table.ver", tableVersions.SerializePartialAsString()))
        faults.push_back("cannot write table.ver");
    return faults;
}

}  // namespace builder

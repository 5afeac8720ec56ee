#pragma once

#include <cstdint>
#include <string>

// The local versions of the three resource parts (default and other art, the current server's tables), compared with
// the remote versions of the server directory, and the unpacking of the packages shipped with the application.
//
// A version file holds the part's version as 4 big-endian bytes; a missing or short file is version 0, "not
// installed". No version file is written here: each arrives inside its part's packages, so unpacking or patching a
// package also moves the version forward. A shipped package is unpacked through a staging copy that replaces the
// folder only once every entry is whole, so a full disk leaves the part as it was.
//
// A start also checks that each installed part's archive is whole (its big files there and as long as the index
// says). A damaged part is unpacked again from the shipped package, or, when the shipped package is older than the
// part, its version file is removed so that the update fetches the part whole; either way one line is logged.
class ResUpdateHelper {
public:
    static constexpr const char* kDefaultVersionFile = "d.ver";
    static constexpr const char* kOtherVersionFile = "o.ver";
    static constexpr const char* kTableVersionFile = "t.ver";
    static constexpr const char* kShippedDefault = "resource/default.zip";
    static constexpr const char* kShippedTable = "resource/table.zip";
    static constexpr const char* kShippedOther = "resource/other.zip";
    static constexpr const char* kDefaultIndex = "d.idx";
    static constexpr const char* kOtherIndex = "o.idx";
    static constexpr const char* kTableIndex = "t.idx";

    static ResUpdateHelper& instance();

    int getFileVersion(const std::string& path) const;
    int getDefaultLocalVersion() const;
    int getOtherLocalVersion() const;
    int getTableLocalVersion() const;
    int getTotalLocalVersion() const;
    int getTotalRemoteVersion() const;
    std::uint64_t getAllUpdateSize() const;
    bool checkNeedUpdate() const;

    // The "other" art part is not installed. It is set exactly when its version file is missing, and cleared by
    // installing the full package, which brings that file; so it is read from the part's version.
    bool isOtherPackageMissing() const { return getOtherLocalVersion() < 1; }

    // 0 on success.
    int unzipDefault() const;
    int unzipTable() const;
    int unzipOther() const;

    // The start's step for a part: unpacks it when it is not installed, heals it when it is damaged, else leaves it.
    // 0 unless an unpacking failed. The art's step first drops a damaged "other" part (its version and index), so
    // that it counts as missing and is fetched whole.
    int installDefault() const;
    int installTable() const;

private:
    ResUpdateHelper() = default;
    int unpackShipped(const char* shipped, const std::string& folder, const char* versionFile, int installed = 0,
                      const std::string& damage = {}) const;
    int healIfDamaged(const std::string& folder, const char* index, const char* versionFile, int installed,
                      const char* shipped) const;
    void dropDamagedOther() const;
};

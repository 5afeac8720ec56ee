#pragma once

#include <cstdint>
#include <string>

// The local versions of the three resource parts (default and other art, the current server's tables), compared with
// the remote versions of the server directory, and the unpacking of the packages shipped with the application.
//
// A version file holds the part's version as 4 big-endian bytes; a missing or short file is version 0, "not
// installed". No version file is written here: each arrives inside its part's packages, so unpacking or patching a
// package also moves the version forward.
class ResUpdateHelper {
public:
    static constexpr const char* kDefaultVersionFile = "d.ver";
    static constexpr const char* kOtherVersionFile = "o.ver";
    static constexpr const char* kTableVersionFile = "t.ver";
    static constexpr const char* kShippedDefault = "resource/default.zip";
    static constexpr const char* kShippedTable = "resource/table.zip";
    static constexpr const char* kShippedOther = "resource/other.zip";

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

private:
    ResUpdateHelper() = default;
};

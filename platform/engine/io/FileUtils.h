#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Where the program's files are and how they are read and written. Resources are named relative to an ordered list of
// search paths; a relative search path ("game/") lies under the resource root, an absolute one stands as it is, and
// the resource root itself is searched last. Plain files on writable storage are named by absolute paths. Folder paths
// returned here end in "/". Every operation may be called from worker threads.
class FileUtils {
public:
    // Whole-file reads larger than this are refused with a log line rather than attempted.
    static constexpr std::uintmax_t kMaxReadBytes = 1u << 30;

    static FileUtils& instance();

    void setResourceRoot(const std::string& folder);
    std::string getResourceRoot() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // How many times the resource root or the search paths were set: what was looked up along them still holds
    // while this stays the same.
    std::uint64_t getSearchPlacesChanges() const;

    // The first existing file of that name along the search paths; an absolute name is returned when it exists.
    // Empty when the file is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);

    // A relative name is looked up along the search paths, an absolute one taken as it is.
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    std::uintmax_t getFileSize(const std::string& name) const;
    // The whole file; nothing (with a log line naming the file) when it is missing, unreadable or too large.
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // Writes to a temporary name beside the target, then renames it over the target, so a reader never sees half a
    // file. Parent folders must exist.
    bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes) const;
    bool writeStringToFile(const std::string& path, const std::string& text) const;
    // Creates the folder and every missing parent; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Removes the folder and everything in it.
    bool removeDirectory(const std::string& path) const;
    // Names of the entries directly in a folder, sorted; folders carry a trailing "/".
    std::vector<std::string> listDirectory(const std::string& path) const;

    // The per-user folder for saved files (ends in "/"); the launcher sets it, the default is the XDG data folder.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

private:
    struct Impl;
    FileUtils();
    ~FileUtils();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

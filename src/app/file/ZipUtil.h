#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Unzips resource packages into folders, reporting progress to the main thread, and lists zips.
//
// An entry whose name is absolute or has a ".." component is refused, so nothing is written outside the folder.
// An entry that cannot be read, fails its checksum or cannot be written is skipped (a partial file is removed), the
// other entries are still extracted, and the result then reports the failure. Missing parent folders are created.
// Version files (".ver") come out last, and only when every other entry came out whole, so that a part whose package
// did not unpack never counts as installed.
class ZipUtil {
public:
    enum Result : int { kOk = 0, kCannotOpen = -1, kEntriesFailed = -2 };
    // Receives the percentage i * 100 / n after entry i when it rose; it never reaches 100.
    using Progress = std::function<void(int percent)>;
    // Unpacks a zip on disk into a folder; 0 on success.
    using Unpack = std::function<int(const std::string& zipPath, const std::string& folder)>;

    // The default progress posts an unzip-progress action to the main thread.
    static int unzipToFolder(const char* zipPath, const char* folder, const Progress& progress = postProgress);
    // Creates the folder first.
    static int unzipToFolder(const std::string& zipPath, const std::string& folder);
    // Copies a zip out of the packaged resources to "tmp.zip" in the writable root, unzips it (with `unpack` when
    // given), deletes the copy.
    static int unzipInAssets(const std::string& assetZip, const std::string& folder, const Unpack& unpack = {});
    static int listZipFile(const char* zipPath, std::vector<std::string>& names);
    // One entry's bytes; nothing when the zip or the entry cannot be read whole, or it is larger than maxBytes.
    static std::optional<std::vector<uint8_t>> readEntry(const char* zipPath, const std::string& name, size_t maxBytes);
    static bool hasFile(const char* zipPath, const char* name, bool exact);

    // Whether a name from an archive may be joined to a folder: relative, without ".." components.
    static bool isSafeEntryName(const std::string& name);
    static void postProgress(int percent);
};

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace engine {
class Dictionary;
}

// The game's file layer: where the writable root lies, whole-file reads and writes, copies, folders and small path
// operations. Resources are read through the engine's search paths; plain files on the writable storage by path.
// Every operation reports failure through its result and a log line; none ends the program.
class FileUtil {
public:
    using Bytes = std::vector<uint8_t>;

    // The folder of the archives, sounds, profile and temporary files, ending in "/": the host's storage root
    // followed by "/KR5/", or what a source set with setWritableRootSource answers. The first non-empty answer is
    // kept.
    static std::string getWritableRoot();
    static void setWritableRootSource(std::function<std::string()> source);
    // Lets go of the kept answer, keeping the source: the game's end calls it, as the next start may run on another
    // storage root.
    static void forgetWritableRoot();

    static std::string getFullResPath(const char* name);
    // The folder above a path, ending in "/" (for "a/b/" that is "a/").
    static std::string getParent(const std::string& path);
    static std::string getFileNameFromPathWithoutExtension(const char* path);
    static std::string getFileExtension(const char* path);
    static bool isFileNameMatchExtension(const char* path, const char* extension);
    static std::string getPathWithoutExtension(const char* path);

    static std::string getContentFromRes(const char* name);
    // The whole file, or nothing (logged) when it cannot be opened.
    static std::optional<Bytes> getFileDataFromSD(const char* path);
    static std::string getContentFromSD(const char* path);
    static uint64_t fileSizeInWritePath(const char* path);
    static bool isFileExistInSD(const std::string& path);
    // Always true: callers on the device never needed the check, and their flow relies on that.
    static bool isFileExist(const std::string& path);

    // 0 written; -1 null data; -2 nothing to write; -3 the file cannot be opened or written.
    static int writeDataToFile(const char* path, const unsigned char* data, int length);
    static int writeStringToFile(const char* path, const char* text);
    // 0 copied; -1 on null or equal paths, an unreadable source or a failed write.
    static int copyFile(const char* source, const char* destination);
    // Creates the destination's folder first.
    static int copyFile(const std::string& source, const std::string& destination);
    static int copySDFile(const char* source, const char* destination);
    static int copySDFile(const std::string& source, const std::string& destination);
    // Copies the files directly in source (folders end in "/"); sub-folders are not descended into. 1 when every
    // copy succeeded, 0 when one failed.
    static int copyDirectory(const std::string& source, const std::string& destination);
    // 1 when every named file was copied, 0 when one failed.
    static int copyFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                         const std::string& destinationFolder);
    // 0 for null, "" and "/"; otherwise removes the file or folder with everything in it and returns 1.
    static int deleteFile(const char* path);
    static int deleteFile(const std::string& path) { return deleteFile(path.c_str()); }
    static bool makeDir(const std::string& path);

    // A small disk for tests: while set, the writes of this file layer and of the resource unpacking below `folder`
    // fail as on a full file system once the files there would hold more than `bytes`. Unset in the game.
    static void setSpaceLimit(const std::string& folder, uint64_t bytes);
    static void clearSpaceLimit();
    // Whether `bytes` more may be written at `path`; false (logged as a full disk) past the limit.
    static bool hasRoomFor(const std::string& path, uint64_t bytes);

    // The plist in those bytes or that resource as a dictionary; null when it holds no dict.
    static engine::Ref<engine::Dictionary> createDictionaryWithContentsOfData(const char* data, unsigned int length);
    static engine::Ref<engine::Dictionary> createDictionaryWithContentsOfFile(const char* name);
};

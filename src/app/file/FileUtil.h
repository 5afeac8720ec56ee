#pragma once

#include <functional>
#include <string>

// The game's file layer: where the writable root lies, whole-file reads and writes, copies, folders and small path
// operations.
class FileUtil {
public:
    // The folder of the archives, sounds, profile and temporary files, ending in "/": the host's storage root
    // followed by "/KR5/", or what a source set with setWritableRootSource answers. The first non-empty answer is
    // kept.
    static std::string getWritableRoot();
    static void setWritableRootSource(std::function<std::string()> source);
};

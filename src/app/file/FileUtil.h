#pragma once

#include <functional>
#include <string>

// The game's file layer: where the writable root lies, whole-file reads and writes, copies, folders and small path
// operations.
class FileUtil {
public:
    // The folder of the archives, sounds, profile and temporary files, ending in "/". It comes from the platform
    // host, which the launcher hands in at start-up through setWritableRootSource; the first non-empty answer is kept.
    static std::string getWritableRoot();
    static void setWritableRootSource(std::function<std::string()> source);
};

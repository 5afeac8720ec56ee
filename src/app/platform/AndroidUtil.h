#pragma once

#include <string>

// The device's storage and app-store services, reached through the platform host. Each answer has a fixed fallback
// for a host that cannot give it, so the game runs the same with or without one. Callable from worker threads.
class AndroidUtil {
public:
    // The storage root followed by "/KR5/"; "/KR5/" alone without a host answer.
    static std::string getSDRootPath();
    // Keeps the expansion-file path and tells the host which one it looks for. Called once at start-up.
    static void init();
    static std::string getExpFilePath();
    static bool expansionFilesDelivered() { return false; }
    static void startExpansionFilesDownload();
    static void exitApp();
    static long availableMemory() { return 0; }
    static long usedMemory() { return 0; }
};

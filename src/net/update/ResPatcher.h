#pragma once

#include <string>
#include <vector>

class ResUpdateListener;

// Applies one delta package to a resource folder. The package is a zip whose entries "<name>.p" are binary deltas
// that turn "<name>" of the folder into its new version (other entries are ignored). Every delta is decoded into a
// result area first, and the results are copied over the folder only when all of them decoded, so a bad delta
// leaves the folder as it was. A file the folder lacks is patched as if it were empty. Progress goes from 0 to 100:
// decoding fills the first half, copying the second.
class ResPatcher {
public:
    static constexpr const char* kDeltaSuffix = ".p";
    static constexpr int kHalf = 50;

    // The work folder ends in "/" and is deleted before and after the patch.
    explicit ResPatcher(std::string workFolder);

    // True when every delta decoded and every result was copied.
    bool patch(const std::string& zipPath, const std::string& resourceFolder, ResUpdateListener* listener);

    static std::vector<std::string> filterPatchFile(const std::vector<std::string>& entries);

private:
    bool doPatch(ResUpdateListener* listener);
    bool setupTempPath();
    void cleanupTempPath();
    bool patchFileList(const std::vector<std::string>& names, ResUpdateListener* listener);
    bool patchFile(const std::string& name);
    bool commitUpdateList(const std::vector<std::string>& names, ResUpdateListener* listener);
    bool commitUpdate(const std::string& name);

    std::string workFolder_;
    std::string patchFolder_;
    std::string resultFolder_;
    std::string package_;
    std::string resourceFolder_;
};

#pragma once

#include <set>
#include <string>
#include <vector>

class ResUpdateListener;

// Brings one resource folder forward by a chain of packages fetched from one base URL, and never leaves it
// half-changed: the folder is either as it was or holds every package of the chain.
//
// Each package is downloaded into the download folder under its own name. A partial file is resumed only when it
// was started from the same URL (recorded beside it as "<name>.url"), since packages of different servers share
// names. The packages are applied one after the other to a staging copy of the folder, a delta package through the
// patcher and a full package by unpacking it. Only when all of them applied is the staging copy swapped in, by two
// renames around a journal that names the folder; if the process ends between the renames, recover() at the next
// start finishes the swap. A package that fails to apply is deleted, so that a retry fetches it afresh; after the
// swap the chain's packages are deleted as well. A failed download keeps its partial file for the retry.
//
// The updater of the start-up check uses it for the art and table parts, and the server list for a server's tables;
// the start-up check installs the shipped packages through it as well (install). Copies into the staging folder and
// unpacked entries honour FileUtil's space limit. Runs on the caller's thread; listener calls come on that thread.
class ResFolderUpdate {
public:
    enum Result : int {
        kOk = 0,
        kCannotMakeFolder = -20,  // the download folder cannot be made
        kCannotStage = -21,       // the staging copy cannot be made
        kBadPackage = -22,        // a package did not apply (corrupt, hostile names, or a failed write)
        kCannotSwap = -23,        // the staging copy could not replace the folder
    };
    enum class Kind { Delta, Full };
    struct Package {
        std::string name;
        Kind kind = Kind::Delta;
    };

    static constexpr const char* kDownloadFolder = "download/";
    static constexpr const char* kPatchWorkFolder = "download/patchTemp/";
    static constexpr const char* kStagingFolder = "patchTemp/";
    static constexpr const char* kOldFolder = "patchDel/";
    static constexpr const char* kJournal = "patchSwap";
    static constexpr const char* kUrlSuffix = ".url";

    // `root` is the writable root, ending in "/"; every folder above lies under it.
    explicit ResFolderUpdate(std::string root, ResUpdateListener* listener = nullptr);

    // Applies the packages "<baseUrl>/<name>" in order to `folder` (ending in "/"). kOk, a download result (a
    // libcurl code, an HTTP status of 400 and above, or the downloader's own), or one of the results above; on
    // anything but kOk the folder is unchanged.
    int run(const std::string& folder, const std::string& baseUrl, const std::vector<Package>& packages);

    // Unpacks a zip already on disk into `folder` (ending in "/") through a staging copy that holds the folder's
    // other files: swapped in only when every entry came out whole and every index the zip brings finds its big
    // files whole. kOk, kCannotStage, kBadPackage or kCannotSwap; on anything but kOk the folder is unchanged.
    int install(const std::string& folder, const std::string& zip);

    // Downloads one URL to a path, resuming a partial file of the same URL. 0 on success.
    int downloadPatch(const std::string& url, const std::string& path);
    // Applies one delta package to `folder` through the patcher, reporting to the listener.
    bool handlePatch(const std::string& zip, const std::string& folder);

    // Finishes a swap that the process did not finish, or puts the old folder back when the new one is gone.
    // Called at start-up before any resource folder is read; does nothing when no swap was under way.
    static void recover(const std::string& root);

private:
    // The staging copy of the folder, without the files named in `leaveOut` (relative names).
    bool stage(const std::string& folder, const std::set<std::string>& leaveOut = {});
    bool apply(const Package& package, const std::string& path);
    bool swapIn(const std::string& folder);
    void removePackage(const std::string& path);

    std::string root_;
    ResUpdateListener* listener_;
};

#include "net/update/ResFolderUpdate.h"

#include <cinttypes>
#include <filesystem>

#include "app/archive/RandomReader.h"
#include "app/file/FileUtil.h"
#include "app/file/ZipUtil.h"
#include "core/Log.h"
#include "net/http/ZCHttp.h"
#include "net/update/ResPatcher.h"
#include "net/update/ResUpdateListener.h"

namespace fs = std::filesystem;

namespace {

// A folder path without its closing "/", as rename wants it.
fs::path bare(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return fs::path(path);
}

bool present(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool renameFolder(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        engine::logError("[ERROR]ResFolderUpdate cannot rename %s to %s: %s", from.c_str(), to.c_str(),
                         error.message().c_str());
    return !error;
}

void removeAll(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
}

// Copies the tree below `from` into `to`, leaving out the relative names given; every file must find room.
void copyTree(const fs::path& from, const fs::path& to, const std::set<std::string>& leaveOut, std::error_code& error) {
    fs::recursive_directory_iterator it(from, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        if (it->is_symlink(error) && !error) {
            fs::copy_symlink(it->path(), target, error);
        } else if (!error && it->is_directory(error)) {
            fs::create_directories(target, error);
        } else if (!error && !leaveOut.contains(relative.generic_string())) {
            const std::uintmax_t size = it->file_size(error);
            if (!error && !FileUtil::hasRoomFor(target.string(), size))
                error = std::make_error_code(std::errc::no_space_on_device);
            if (!error) fs::copy_file(it->path(), target, error);
        }
        if (error) return;
    }
}

// Every index among the names finds its big files whole in the folder.
bool indexesWhole(const std::string& folder, const std::vector<std::string>& names) {
    bool whole = true;
    for (const std::string& name : names) {
        if (!name.ends_with(".idx")) continue;
        const std::vector<std::string> damaged = RandomReader::damagedFiles(folder, name);
        for (const std::string& file : damaged)
            engine::logError("[ERROR]ResFolderUpdate %s leaves %s missing or short", name.c_str(), file.c_str());
        whole = whole && damaged.empty();
    }
    return whole;
}

}  // namespace

ResFolderUpdate::ResFolderUpdate(std::string root, ResUpdateListener* listener)
    : root_(std::move(root)), listener_(listener) {}

int ResFolderUpdate::run(const std::string& folder, const std::string& baseUrl, const std::vector<Package>& packages) {
    if (!stage(folder)) return kCannotStage;
    std::vector<std::string> fetched;
    for (const Package& package : packages) {
        const std::string path = root_ + kDownloadFolder + package.name;
        if (const int result = downloadPatch(baseUrl + "/" + package.name, path); result != 0) return result;
        fetched.push_back(path);
        if (!apply(package, path)) {
            removePackage(path);
            return kBadPackage;
        }
    }
    if (!swapIn(folder)) return kCannotSwap;
    for (const std::string& path : fetched) removePackage(path);
    return kOk;
}

int ResFolderUpdate::install(const std::string& folder, const std::string& zip) {
    std::vector<std::string> names;
    ZipUtil::listZipFile(zip.c_str(), names);
    if (!stage(folder, {names.begin(), names.end()})) return kCannotStage;
    const std::string staging = root_ + kStagingFolder;
    if (ZipUtil::unzipToFolder(zip.c_str(), staging.c_str()) != ZipUtil::kOk || !indexesWhole(staging, names)) {
        engine::logError("[ERROR]ResFolderUpdate cannot unpack %s", zip.c_str());
        removeAll(bare(staging));
        return kBadPackage;
    }
    return swapIn(folder) ? kOk : kCannotSwap;
}

int ResFolderUpdate::downloadPatch(const std::string& url, const std::string& path) {
    if (!FileUtil::makeDir(FileUtil::getParent(path))) {
        engine::logError("downloadPatch: fail to create parent path=%s", path.c_str());
        return kCannotMakeFolder;
    }
    const std::string urlFile = path + kUrlSuffix;
    std::uint64_t size = FileUtil::fileSizeInWritePath(path.c_str());
    if (size > 0 && FileUtil::getContentFromSD(urlFile.c_str()) != url) {
        // Started from another server's package of the same name: not ours to resume.
        removeAll(path);
        size = 0;
    }
    FileUtil::writeStringToFile(urlFile.c_str(), url.c_str());
    engine::logDebug("downloadPatch fileSize = %" PRIu64, size);
    ZCHttp http;
    http.setCallback([this](ZCHttp&, std::uint64_t total, std::uint64_t now, ZCHttp::Phase) {
        if (listener_) listener_->onDownload(now, total);
    });
    return size == 0 ? http.downloadToFile(url, path) : http.downloadToFile(url, true, size, 0, path);
}

bool ResFolderUpdate::stage(const std::string& folder, const std::set<std::string>& leaveOut) {
    const fs::path staging = bare(root_ + kStagingFolder);
    removeAll(staging);
    removeAll(bare(root_ + kOldFolder));
    std::error_code error;
    fs::create_directories(staging, error);
    if (!error && present(bare(folder))) copyTree(bare(folder), staging, leaveOut, error);
    if (error) {
        engine::logError("[ERROR]ResFolderUpdate cannot copy %s: %s", folder.c_str(), error.message().c_str());
        removeAll(staging);
    }
    return !error;
}

bool ResFolderUpdate::apply(const Package& package, const std::string& path) {
    const std::string staging = root_ + kStagingFolder;
    engine::logDebug("patch=%s", path.c_str());
    engine::logDebug("resPath=%s", staging.c_str());
    if (package.kind == Kind::Full) {
        ResUpdateListener* listener = listener_;
        const int result = ZipUtil::unzipToFolder(path.c_str(), staging.c_str(), [listener](int percent) {
            if (listener) listener->onPatching(percent);
        });
        if (result != ZipUtil::kOk) engine::logError("[ERROR]ResFolderUpdate cannot unpack %s", path.c_str());
        return result == ZipUtil::kOk;
    }
    return handlePatch(path, staging);
}

bool ResFolderUpdate::handlePatch(const std::string& zip, const std::string& folder) {
    if (listener_) listener_->onPatchStart();
    const bool patched = ResPatcher(root_ + kPatchWorkFolder).patch(zip, folder, listener_);
    if (listener_) listener_->onPatchEnd();
    return patched;
}

// Journal first, so that an end of the process between the renames leaves enough to finish the swap.
bool ResFolderUpdate::swapIn(const std::string& folder) {
    const fs::path target = bare(folder);
    const fs::path staging = bare(root_ + kStagingFolder);
    const fs::path old = bare(root_ + kOldFolder);
    const std::string journal = root_ + kJournal;
    if (FileUtil::writeStringToFile(journal.c_str(), target.c_str()) != 0) return false;
    const bool hadFolder = present(target);
    if (hadFolder && !renameFolder(target, old)) {
        removeAll(journal);
        return false;
    }
    if (!renameFolder(staging, target)) {
        if (hadFolder) renameFolder(old, target);
        removeAll(journal);
        return false;
    }
    removeAll(journal);
    removeAll(old);
    return true;
}

void ResFolderUpdate::recover(const std::string& root) {
    const std::string journal = root + kJournal;
    if (!present(journal)) return;
    const fs::path target = bare(FileUtil::getContentFromSD(journal.c_str()));
    const fs::path staging = bare(root + kStagingFolder);
    const fs::path old = bare(root + kOldFolder);
    if (!target.empty() && !present(target)) {
        // The staging copy was whole when the journal was written; failing that, the old folder goes back.
        engine::log("ResFolderUpdate::recover finishes the swap of %s", target.c_str());
        if (!(present(staging) && renameFolder(staging, target)) && present(old)) renameFolder(old, target);
    }
    if (present(target)) removeAll(old);
    removeAll(journal);
}

void ResFolderUpdate::removePackage(const std::string& path) {
    removeAll(path);
    removeAll(path + kUrlSuffix);
}

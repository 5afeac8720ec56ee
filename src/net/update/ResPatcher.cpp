/*
 * Unpacks a delta zip into one scratch folder, decodes each delta there into a second one, and
 * copies the decoded files over the resource folder only after the last delta has decoded. One
 * call of patch() runs the whole sequence, and the steps share the package path and target folder
 * it stores, so an object serves one patch at a time. The scratch area is cleared on both sides of
 * the work.
 */
#include "net/update/ResPatcher.h"

#include <fstream>

#include "app/file/FileUtil.h"
#include "app/file/VcDiffUtil.h"
#include "app/file/ZipUtil.h"
#include "core/Log.h"
#include "net/update/ResUpdateListener.h"

namespace {

// Each pass covers half the bar and the result is truncated: 1 of 4 files gives 12 while decoding
// (base 0) and 62 while copying (base 50). Count must not be 0, which holds because the callers
// are inside a loop over the names.
int percentOf(std::size_t done, std::size_t count, int base) {
    return static_cast<int>(static_cast<double>(done) / static_cast<double>(count) * ResPatcher::kHalf) + base;
}

}  // namespace

ResPatcher::ResPatcher(std::string workFolder)
    : workFolder_(std::move(workFolder)),
      patchFolder_(workFolder_ + "tmpPatch/"),
      resultFolder_(workFolder_ + "tmpResult/") {}

bool ResPatcher::patch(const std::string& zipPath, const std::string& resourceFolder, ResUpdateListener* listener) {
    package_ = zipPath;
    resourceFolder_ = resourceFolder;
    const bool ok = doPatch(listener);
    cleanupTempPath();
    return ok;
}

// Strips the suffix, so "a/b.bin.p" becomes "a/b.bin". An entry named just ".p" yields an empty
// name, which both later loops skip.
std::vector<std::string> ResPatcher::filterPatchFile(const std::vector<std::string>& entries) {
    std::vector<std::string> names;
    const std::string suffix = kDeltaSuffix;
    for (const std::string& entry : entries)
        if (entry.size() >= suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(entry.substr(0, entry.size() - suffix.size()));
    return names;
}

bool ResPatcher::doPatch(ResUpdateListener* listener) {
    if (!setupTempPath()) return false;
    if (ZipUtil::unzipToFolder(package_.c_str(), patchFolder_.c_str(), [](int) {}) != ZipUtil::kOk) {
        engine::logError("[ERROR]ResPatcher cannot unpack %s", package_.c_str());
        return false;
    }
    std::vector<std::string> entries;
    ZipUtil::listZipFile(package_.c_str(), entries);
    const std::vector<std::string> names = filterPatchFile(entries);
    // The short circuit keeps the target folder untouched until every delta has decoded. A zip
    // without deltas passes both loops and counts as success.
    return patchFileList(names, listener) && commitUpdateList(names, listener);
}

bool ResPatcher::setupTempPath() {
    FileUtil::deleteFile(workFolder_);
    return FileUtil::makeDir(patchFolder_) && FileUtil::makeDir(resultFolder_);
}

void ResPatcher::cleanupTempPath() { FileUtil::deleteFile(workFolder_); }

bool ResPatcher::patchFileList(const std::vector<std::string>& names, ResUpdateListener* listener) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        engine::logDebug("DEBUG: patchFile file=%s", names[i].c_str());
        if (!patchFile(names[i])) return false;
        if (listener) listener->onPatching(percentOf(i + 1, names.size(), 0));
    }
    return true;
}

bool ResPatcher::patchFile(const std::string& name) {
    // The name comes from the zip and is joined onto folder paths below, so a refused name fails
    // the whole package before a path is built from it.
    if (!ZipUtil::isSafeEntryName(name)) return false;
    std::string source = resourceFolder_ + name;
    const std::string output = resultFolder_ + name;
    FileUtil::makeDir(FileUtil::getParent(output));
    if (!FileUtil::isFileExistInSD(source)) {
        // A new file: its delta is taken against an empty source.
        source = workFolder_ + "empty";
        std::ofstream(source, std::ios::binary | std::ios::trunc);
    }
    if (VcDiffUtil::patch(source, patchFolder_ + name + kDeltaSuffix, output) != 0) {
        engine::logError("[ERROR]ResPatcher cannot decode %s", name.c_str());
        return false;
    }
    return true;
}

// Files are replaced one by one, so a copy that fails midway leaves the earlier ones already new.
// ResFolderUpdate therefore passes a staging copy, which it swaps in only when all packages
// applied.
bool ResPatcher::commitUpdateList(const std::vector<std::string>& names, ResUpdateListener* listener) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        engine::logDebug("DEBUG: commitChange file=%s", names[i].c_str());
        if (!commitUpdate(names[i])) return false;
        if (listener) listener->onPatching(percentOf(i + 1, names.size(), kHalf));
    }
    return true;
}

bool ResPatcher::commitUpdate(const std::string& name) {
    return FileUtil::copyFile(resultFolder_ + name, resourceFolder_ + name) == 0;
}

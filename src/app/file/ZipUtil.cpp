/*
 * Walks zip archives with minizip and writes their entries out through FileUtil's folder and space
 * checks. unzipInAssets first puts the packaged archive on disk, because openZip needs a path, and
 * then unzipToFolder goes through the entries, sending each by way of extractEntry, which checks
 * the name and makes folders, to extractCurrent, which streams the bytes. A minizip handle has one
 * current entry that the walking calls move and the others act on, so the order of calls matters
 * and a handle must not be shared between threads.
 */
#include "app/file/ZipUtil.h"

#include <unzip.h>

#include <array>
#include <fstream>
#include <memory>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/file/FileUtil.h"
#include "app/file/ResourceFile.h"
#include "core/Log.h"

namespace {

constexpr size_t kChunkBytes = 8192;
constexpr size_t kMaxNameBytes = 4096;

// Closes the archive on every way out of a function. unique_ptr skips the deleter for null, so a
// failed open closes nothing.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

ZipHandle openZip(const char* path) { return ZipHandle(path == nullptr ? nullptr : unzOpen64(path)); }

bool currentName(void* zip, std::string& name) {
    std::array<char, kMaxNameBytes> buffer{};
    unz_file_info64 info{};
    // minizip adds no terminator to a name that fills the space it is offered. Offering one byte
    // less than the zeroed buffer keeps a final zero in place; a longer name is cut off.
    if (unzGetCurrentFileInfo64(zip, &info, buffer.data(), buffer.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name = buffer.data();
    return true;
}

// Streams the current entry into path; false (the partial file removed) on any read, checksum or write error.
bool extractCurrent(void* zip, const std::string& path) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        engine::logError("unzip. unzOpenCurrentFile fail %s", path.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // No return here: with out failed the loop is skipped, and the code below still closes the
    // entry, reports the failure and returns false.
    if (!out) engine::logError("unzip. fail to write %s", path.c_str());
    std::array<char, kChunkBytes> chunk{};
    int n = 0;
    while (out && (n = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        // Room is asked for chunk by chunk, so a limit can stop an entry halfway; the bad stream
        // then sends it to the clean-up below.
        if (!FileUtil::hasRoomFor(path, static_cast<uint64_t>(n))) {
            out.setstate(std::ios::badbit);
            break;
        }
        out.write(chunk.data(), n);
    }
    // n is 0 only when the entry was read to its end; a negative n is a read error.
    const bool written = static_cast<bool>(out) && n == 0;
    // minizip reports a wrong checksum only on closing a fully read entry, so this result must be
    // part of the verdict.
    const int closed = unzCloseCurrentFile(zip);
    // Closing flushes what the stream still buffers, and a full disk may show only then;
    // out.fail() has to be asked afterwards.
    out.close();
    const bool ok = written && closed == UNZ_OK && !out.fail();
    if (!ok) {
        engine::logError("unzip. entry %s failed (read %d, close %d)", path.c_str(), n, closed);
        FileUtil::deleteFile(path);
    }
    return ok;
}

// The folder and the name are joined as they are, so the folder must end in "/": "out" and "a.png"
// would give "outa.png".
bool extractEntry(void* zip, const std::string& folder, const std::string& name) {
    if (!ZipUtil::isSafeEntryName(name)) {
        engine::logError("unzip. refused entry name %s", name.c_str());
        return false;
    }
    const std::string target = folder + name;
    // An entry ending in "/" is a folder and has no bytes to extract. back() needs a non-empty
    // name, which the check above ensures.
    if (name.back() == '/') return FileUtil::makeDir(target);
    if (!FileUtil::makeDir(FileUtil::getParent(target))) {
        engine::logError("unzip. fail to write %s", target.c_str());
        return false;
    }
    return extractCurrent(zip, target);
}

bool isVersionFile(const std::string& name) { return name.ends_with(".ver"); }

}  // namespace

bool ZipUtil::isSafeEntryName(const std::string& name) {
    // A leading backslash and a colon are refused too, as they make a path absolute or name a
    // drive on Windows.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Compares whole components, so "a/../b" is refused while "a..b" passes. After a closing
    // separator start equals name.size(), which compare accepts as an empty component.
    while (start <= name.size()) {
        auto end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void ZipUtil::postProgress(int percent) {
    auto action = std::make_unique<Action>(ACTION_UNZIP_PROGRESS);
    action->iParam1 = percent;
    ActionManager::instance()->addAction(std::move(action));
}

int ZipUtil::unzipToFolder(const char* zipPath, const char* folder, const Progress& progress) {
    const ZipHandle zip = openZip(zipPath);
    if (!zip) {
        engine::logError("unzipToFolder pFile = NULL, zipFile=%s", zipPath == nullptr ? "" : zipPath);
        return kCannotOpen;
    }
    unz_global_info64 global{};
    // A failure here returns minizip's own code, not one of the Result values.
    if (const int code = unzGetGlobalInfo64(zip.get(), &global); code != UNZ_OK) return code;
    const std::string base = folder == nullptr ? std::string() : folder;
    const auto count = static_cast<int64_t>(global.number_entry);
    int64_t done = 0;
    int lastPercent = 0;
    const auto report = [&] {
        // done is raised after use: four entries give 0, 25, 50 and 75, and the 0 is not reported
        // because lastPercent starts there. count cannot be 0 here, as report is called only from
        // inside the entry loop.
        const int percent = static_cast<int>(done++ * 100 / count);
        if (percent > lastPercent) {
            if (progress) progress(percent);
            lastPercent = percent;
        }
    };
    bool allExtracted = true;
    // Two passes over the same list: with a.png, p.ver and b.png the first extracts a.png and
    // b.png, the second p.ver. An entry left to the other pass skips report, so progress does not
    // count it twice.
    for (const bool versions : {false, true}) {
        if (versions && !allExtracted) break;
        // An archive without entries starts at the end of the list and so ends as kOk, with
        // nothing written.
        int status = count > 0 ? unzGoToFirstFile(zip.get()) : UNZ_END_OF_LIST_OF_FILE;
        for (int64_t i = 0; i < count && status == UNZ_OK; ++i, status = unzGoToNextFile(zip.get())) {
            std::string name;
            if (!currentName(zip.get(), name)) {
                if (versions) continue;
                engine::logError("unzipToFolder UNZ_OK != nRet filename = %s", name.c_str());
                allExtracted = false;
            } else if (isVersionFile(name) != versions) {
                continue;
            } else if (!extractEntry(zip.get(), base, name)) {
                allExtracted = false;
            }
            report();
        }
        // Any other status means the walk broke off before the end of the list, leaving entries
        // unvisited.
        if (status != UNZ_OK && status != UNZ_END_OF_LIST_OF_FILE) allExtracted = false;
    }
    return allExtracted ? kOk : kEntriesFailed;
}

int ZipUtil::unzipToFolder(const std::string& zipPath, const std::string& folder) {
    FileUtil::makeDir(folder);
    return unzipToFolder(zipPath.c_str(), folder.c_str());
}

// Calls must not overlap, since the copy has one fixed name. A failed write returns
// writeDataToFile's code instead of a Result value.
int ZipUtil::unzipInAssets(const std::string& assetZip, const std::string& folder, const Unpack& unpack) {
    const std::string root = FileUtil::getWritableRoot();
    const std::string temporary = root + "tmp.zip";
    FileUtil::makeDir(root);
    const auto bytes = readResourceFile(assetZip);
    if (!bytes || bytes->empty()) {
        engine::logError("file noExist zipFile = %s", assetZip.c_str());
        return kCannotOpen;
    }
    engine::logDebug("ZipUtil::unzipInAssets zipFileSize = %ld", static_cast<long>(bytes->size()));
    ActionManager::instance()->addAction(ACTION_COPY_RESOURCES_DONE);
    const int written = FileUtil::writeDataToFile(temporary.c_str(), bytes->data(), static_cast<int>(bytes->size()));
    if (written < 0) {
        engine::logError("unzipInAssets writeDataToFile error ret = %d", written);
        return written;
    }
    const int result = unpack ? unpack(temporary, folder) : unzipToFolder(temporary, folder);
    // The copy goes whether or not the unpacking succeeded.
    FileUtil::deleteFile(temporary);
    return result;
}

// Names are added to what the vector already holds. The handle is closed by hand because the
// closing code is the result, 0 when all went well.
int ZipUtil::listZipFile(const char* zipPath, std::vector<std::string>& names) {
    void* zip = zipPath == nullptr ? nullptr : unzOpen64(zipPath);
    if (zip == nullptr) return kCannotOpen;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        std::string name;
        if (currentName(zip, name)) names.push_back(name);
    }
    return unzClose(zip);
}

std::optional<std::vector<uint8_t>> ZipUtil::readEntry(const char* zipPath, const std::string& name, size_t maxBytes) {
    const ZipHandle zip = openZip(zipPath);
    // The 1 asks minizip for a case-sensitive match.
    if (!zip || unzLocateFile(zip.get(), name.c_str(), 1) != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    // The size the archive states is held against maxBytes before the buffer is allocated, so an
    // oversized entry costs no memory.
    if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > maxBytes || unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(info.uncompressed_size));
    const int read =
        bytes.empty() ? 0 : unzReadCurrentFile(zip.get(), bytes.data(), static_cast<unsigned>(bytes.size()));
    const int closed = unzCloseCurrentFile(zip.get());
    // A short read or a checksum error at closing gives nothing rather than part of the entry.
    if (read != static_cast<int>(bytes.size()) || closed != UNZ_OK) return std::nullopt;
    return bytes;
}

// Without exact, a part of the name is enough: "b.p" finds "a/b.png", and null or "" matches the
// first entry. An archive that cannot be opened lists no names and gives false.
bool ZipUtil::hasFile(const char* zipPath, const char* name, bool exact) {
    std::vector<std::string> names;
    listZipFile(zipPath, names);
    const std::string wanted = name == nullptr ? std::string() : name;
    for (const auto& entry : names)
        if (exact ? entry == wanted : entry.find(wanted) != std::string::npos) return true;
    return false;
}

/*
 * Carries out the file operations around two pieces of shared state, the kept writable root and an
 * optional space limit, each guarded by its own mutex. A copy reads its whole source into memory,
 * through the resource lookup or by plain path, and hands the bytes to copyBytes. That function
 * and writeDataToFile both end in writeWhole, which asks hasRoomFor before it touches the disk, so
 * the limit covers copies and direct writes alike. The path helpers work on text alone and never
 * look at the disk.
 */
#include "app/file/FileUtil.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/file/ResourceFile.h"
#include "app/util/ZNDictMaker.h"
#include "core/Log.h"
#include "host/Host.h"
#include "io/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The mutex guards both other fields. An empty root means "not known yet", which is why clearing
// it is enough to make the next getWritableRoot ask again.
struct RootState {
    std::mutex mutex;
    std::function<std::string()> source;
    std::string root;
};

// A local static is built on first use, and the language makes that thread-safe, so callers need
// no set-up order.
RootState& rootState() {
    static RootState state;
    return state;
}

// The host reports the storage root; the game's folder lies under it.
std::string rootFromHost() {
    const host::Host* device = host::current();
    const auto storage = device != nullptr ? device->storageRoot() : std::nullopt;
    // An empty storage root is refused like a missing one, as it would otherwise turn into "/KR5/"
    // at the top of the file system. The empty result is not kept, so a later call asks the host
    // again.
    if (!storage || storage->empty()) {
        engine::logError("FileUtil::getWritableRoot the host reports no storage root");
        return {};
    }
    return *storage + "/KR5/";
}

// Building a std::string from null is undefined, so pointer arguments pass through here first.
std::string orEmpty(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// A missing file and an empty one both come out as "". Zero bytes inside the content are kept.
std::string textOf(const std::optional<FileUtil::Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The flag is atomic so that hasRoomFor can skip the mutex while no limit is set; folder and bytes
// are read and written only under the mutex.
struct SpaceLimit {
    std::mutex mutex;
    std::atomic<bool> set{false};
    std::string folder;
    uint64_t bytes = 0;
};

SpaceLimit& spaceLimit() {
    static SpaceLimit limit;
    return limit;
}

// Adds up the sizes of the regular files at any depth; folders themselves count nothing. The
// error_code overloads keep a missing folder from throwing: the walk ends at once and the sum is
// 0.
uint64_t bytesBelow(const std::string& folder) {
    uint64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) total += it->file_size(ignored);
    }
    return total;
}

// Writes the bytes under a temporary name beside the target and renames it over the target.
bool writeWhole(const std::string& path, std::span<const uint8_t> bytes) {
    // Room is checked first, so a refused write leaves the old target as it was. That old target
    // still counts while the new bytes go beside it: under a limit of 100, replacing a file of 60
    // bytes with 50 needs 110 and is refused.
    return FileUtil::hasRoomFor(path, bytes.size()) && engine::FileUtils::instance().writeFile(path, bytes);
}

// Shared end of both kinds of copy. A source of zero length counts as a failed read, so empty
// files are not copied and give -1.
int copyBytes(const std::optional<FileUtil::Bytes>& bytes, const char* source, const char* destination) {
    if (!bytes || bytes->empty()) {
        engine::logError("copyFile: fail to read. %s", source);
        return -1;
    }
    if (!writeWhole(destination, *bytes)) {
        engine::logError("copyFile: fail to write. %s", destination);
        return -1;
    }
    return 0;
}

// Both null checks must come before the comparison, which builds a string from source. It compares
// the text, not the pointers, so two spellings of one path count as different.
bool copyArgumentsValid(const char* source, const char* destination) {
    return source != nullptr && destination != nullptr && std::string(source) != destination;
}

}  // namespace

// Dropping the kept root makes the new source take effect at the next getWritableRoot; strings
// handed out earlier keep the old folder. An empty function goes back to asking the host.
void FileUtil::setWritableRootSource(std::function<std::string()> source) {
    auto& state = rootState();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
    state.root.clear();
}

void FileUtil::forgetWritableRoot() {
    auto& state = rootState();
    std::lock_guard lock(state.mutex);
    state.root.clear();
}

std::string FileUtil::getWritableRoot() {
    auto& state = rootState();
    std::lock_guard lock(state.mutex);
    // The source runs with the mutex held, so it must not call getWritableRoot,
    // setWritableRootSource or forgetWritableRoot, which would lock the same mutex again. Its
    // answer is used as it is: neither "/KR5/" nor a closing "/" is added.
    if (state.root.empty()) state.root = state.source ? state.source() : rootFromHost();
    engine::logDebug("Using Android Path!");
    return state.root;
}

std::string FileUtil::getFullResPath(const char* name) {
    return engine::FileUtils::instance().fullPathForFilename(orEmpty(name));
}

// One closing "/" is cut off first, so that a folder's parent is not the folder itself. "a/b/c"
// gives "a/b/", while "c" and "/" give "".
std::string FileUtil::getParent(const std::string& path) {
    const std::string trimmed = !path.empty() && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
}

std::string FileUtil::getFileNameFromPathWithoutExtension(const char* path) {
    const std::string text = orEmpty(path);
    const auto slash = text.rfind('/');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = text.rfind('.');
    // A dot before the last "/" belongs to a folder and is ignored: in "a.b/c" the dot is at 1 and
    // the name starts at 4, so the result is "c". Only the last extension goes, so "x/y.tar.gz"
    // gives "y.tar".
    const auto end = dot == std::string::npos || dot < start ? text.size() : dot;
    return text.substr(start, end - start);
}

// The extension comes back without its dot, in the case it was written: "a/b.PNG" gives "PNG". A
// path without a dot gives "".
std::string FileUtil::getFileExtension(const char* path) {
    const std::string text = orEmpty(path);
    const auto dot = text.rfind('.');
    return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

// Pass the extension without a dot; upper and lower case differ. Null or "" matches a path that
// has no extension.
bool FileUtil::isFileNameMatchExtension(const char* path, const char* extension) {
    return getFileExtension(path) == orEmpty(extension);
}

std::string FileUtil::getPathWithoutExtension(const char* path) {
    const std::string text = orEmpty(path);
    // Without a dot rfind gives npos, and substr then returns the whole path.
    return text.substr(0, text.rfind('.'));
}

std::string FileUtil::getContentFromRes(const char* name) { return textOf(readResourceFile(orEmpty(name))); }

// An empty file gives an empty vector, not nothing, so callers can tell it from a file that did
// not open.
std::optional<FileUtil::Bytes> FileUtil::getFileDataFromSD(const char* path) {
    std::ifstream in(orEmpty(path), std::ios::binary);
    if (path == nullptr || !in) {
        engine::logError("%s", ("Get data from file(" + orEmpty(path) + ") failed!").c_str());
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Logs nothing, unlike getFileDataFromSD, and an unopened file looks the same as an empty one.
std::string FileUtil::getContentFromSD(const char* path) {
    std::ifstream in(orEmpty(path), std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// 0 stands both for an empty file and for one whose size cannot be read.
uint64_t FileUtil::fileSizeInWritePath(const char* path) {
    std::error_code error;
    const auto size = fs::file_size(orEmpty(path), error);
    return error ? 0 : size;
}

// Tries to open the file for reading, so one that exists but may not be read counts as absent.
bool FileUtil::isFileExistInSD(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

bool FileUtil::isFileExist(const std::string& path) {
    engine::logDebug("This is android platform. no need to check!!");
    return true;
}

// The order of the checks decides the code: null data gives -1 even with length 0. A negative
// length has to be stopped before the cast to size_t, which would turn it into a huge size.
int FileUtil::writeDataToFile(const char* path, const unsigned char* data, int length) {
    if (data == nullptr) {
        engine::logError("copyFile: content is null. %s", orEmpty(path).c_str());
        return -1;
    }
    if (length < 1) {
        engine::logError("copyFile: fail to read. %s", orEmpty(path).c_str());
        return -2;
    }
    if (path == nullptr || !writeWhole(path, std::span(data, static_cast<size_t>(length)))) {
        engine::logError("writeDataToFile: fail to write. %s size = %d", orEmpty(path).c_str(), length);
        return -3;
    }
    return 0;
}

// Null or "" has length 0 and gives -2, so this cannot be used to empty a file: the old content
// stays.
int FileUtil::writeStringToFile(const char* path, const char* text) {
    const std::string content = orEmpty(text);
    return writeDataToFile(path, reinterpret_cast<const unsigned char*>(content.data()),
                           static_cast<int>(content.size()));
}

int FileUtil::copyFile(const char* source, const char* destination) {
    if (!copyArgumentsValid(source, destination)) return -1;
    return copyBytes(readResourceFile(source), source, destination);
}

int FileUtil::copyFile(const std::string& source, const std::string& destination) {
    makeDir(getParent(destination));
    // The c_str() calls select the pointer overload; passing the strings themselves would call
    // this function again without end.
    return copyFile(source.c_str(), destination.c_str());
}

int FileUtil::copySDFile(const char* source, const char* destination) {
    if (!copyArgumentsValid(source, destination)) return -1;
    return copyBytes(getFileDataFromSD(source), source, destination);
}

int FileUtil::copySDFile(const std::string& source, const std::string& destination) {
    return copySDFile(source.c_str(), destination.c_str());
}

int FileUtil::copyDirectory(const std::string& source, const std::string& destination) {
    makeDir(destination);
    bool allCopied = true;
    for (const auto& name : engine::FileUtils::instance().listDirectory(source)) {
        // A listed name ending in "/" is a sub-folder. Source and name are joined with nothing
        // between them, so both folders must bring their own "/".
        if (!name.empty() && name.back() == '/') continue;
        if (copyFile(source + name, destination + name) != 0) allCopied = false;
    }
    return allCopied ? 1 : 0;
}

// Adds the "/" itself, unlike copyDirectory. A name may hold folders: "a/b.png" copied to "d"
// first makes "d/a/". One failed copy does not stop the rest.
int FileUtil::copyFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                        const std::string& destinationFolder) {
    if (!isFileExist(sourceFolder)) {
        engine::log("ZCFileUtil::copyFiles: srcPath=%s not exist", sourceFolder.c_str());
        return 0;
    }
    bool allCopied = true;
    for (const auto& name : names) {
        const std::string source = sourceFolder + "/" + name;
        const std::string destination = destinationFolder + "/" + name;
        if (!isFileExist(source)) {
            engine::log("ZCFileUtil::copyFiles: srcFile=%s not exist", source.c_str());
            continue;
        }
        if (!makeDir(getParent(destination))) {
            engine::logError("ZCFileUtil::copyFiles: path=%s create failed", getParent(destination).c_str());
            allCopied = false;
            continue;
        }
        // A missing source shows up here: isFileExist lets it through, the read in copyFile fails,
        // and the result becomes 0.
        if (copyFile(source.c_str(), destination.c_str()) != 0) allCopied = false;
    }
    return allCopied ? 1 : 0;
}

int FileUtil::deleteFile(const char* path) {
    const std::string text = orEmpty(path);
    // The removal below is recursive, so an empty path or the file system's root must not reach
    // it.
    if (text.empty() || text == "/") return 0;
    std::error_code error;
    fs::remove_all(text, error);
    if (error) engine::logError("FileUtil::deleteFile %s: %s", text.c_str(), error.message().c_str());
    // The result is 1 also when nothing was there or the removal failed; a failure shows only in
    // the log.
    return 1;
}

bool FileUtil::makeDir(const std::string& path) {
    auto& files = engine::FileUtils::instance();
    if (files.isDirectoryExist(path)) return true;
    return files.createDirectory(path);
}

void FileUtil::setSpaceLimit(const std::string& folder, uint64_t bytes) {
    auto& limit = spaceLimit();
    std::lock_guard lock(limit.mutex);
    limit.folder = folder;
    limit.bytes = bytes;
    limit.set = true;
}

void FileUtil::clearSpaceLimit() {
    auto& limit = spaceLimit();
    std::lock_guard lock(limit.mutex);
    limit.set = false;
}

bool FileUtil::hasRoomFor(const std::string& path, uint64_t bytes) {
    auto& limit = spaceLimit();
    // A shortcut without the lock for the usual case of no limit. The flag is read again under the
    // lock, since clearSpaceLimit may have run in between.
    if (!limit.set) return true;
    std::lock_guard lock(limit.mutex);
    // A plain text prefix test, so paths are limited only when they are spelled the way the folder
    // was given to setSpaceLimit.
    if (!limit.set || !path.starts_with(limit.folder)) return true;
    // The folder is walked anew on each call, so deleted files free their room at once. With a
    // limit of 100 and 60 used, 40 more bytes pass and 41 are refused.
    const uint64_t used = bytesBelow(limit.folder);
    if (used + bytes <= limit.bytes) return true;
    engine::logError("No space left for %llu bytes at %s", static_cast<unsigned long long>(bytes), path.c_str());
    return false;
}

engine::Ref<engine::Dictionary> FileUtil::createDictionaryWithContentsOfData(const char* data, unsigned int length) {
    ZNDictMaker maker;
    return maker.dictionaryWithContentsOfXMLData(data, length);
}

engine::Ref<engine::Dictionary> FileUtil::createDictionaryWithContentsOfFile(const char* name) {
    const auto bytes = readResourceFile(getFullResPath(name));
    // An unreadable resource gives the same null as one that holds no dict.
    if (!bytes) return {};
    ZNDictMaker maker;
    return maker.dictionaryWithContentsOfXMLData(reinterpret_cast<const char*>(bytes->data()),
                                                 static_cast<unsigned int>(bytes->size()));
}

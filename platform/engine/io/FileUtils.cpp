/*
 * Finds files by trying folders in order, and reads, writes, removes and lists them. A relative
 * file name is first turned into one full path, and the existence, size and read calls all build
 * on that lookup. The mutex guards the folder settings, not the disk, so a file that was found may
 * be gone when it is opened, and reading checks again. Lookups, reads and writes report disk
 * failures through their return values.
 */
#include "io/FileUtils.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty; adding the slash would turn it into the filesystem root.
std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// A variable that is set but empty counts as unset. The folder is only named here, not created.
std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return asFolder(xdg) + "veltrane/";
    if (const char* home = std::getenv("HOME"); home && *home) return asFolder(home) + ".local/share/veltrane/";
    return asFolder(fs::temp_directory_path().string()) + "veltrane/";
}

// Links are followed, so a link to a file counts as a file. With the error_code form, a path that
// cannot be examined gives false instead of an exception.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The counter is shared by all threads, so two writes to one target within this process get
// different names. A thread hash of 1234567 and a count of 8 turn "a.sav" into "a.sav.tmp34567-8".
std::string temporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return path + ".tmp" + std::to_string(thread % 100000) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

struct FileUtils::Impl {
    mutable std::mutex mutex;
    std::string root;
    std::vector<std::string> searchPaths;
    std::string writable;
    // Raised under the same lock that changes root or searchPaths, even if the new value equals
    // the old. Setting the writable folder does not count.
    std::uint64_t placesChanges = 0;

    // Reads root, so the caller must hold the mutex. With root "/opt/app/", "game" gives
    // "/opt/app/game/", "/mnt/x" gives "/mnt/x/" and an empty path gives the root itself.
    std::string resolveSearchPath(const std::string& path) const {
        if (isAbsolutePath(path)) return asFolder(path);
        return root + asFolder(path);
    }
};

FileUtils::FileUtils() : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    impl_->root = asFolder(fs::current_path(ec).string());
    impl_->writable = defaultWritablePath();
}

FileUtils::~FileUtils() = default;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(const std::string& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->root = asFolder(folder);
    ++impl_->placesChanges;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(impl_->mutex);
    impl_->searchPaths.clear();
    for (const auto& p : paths) impl_->searchPaths.push_back(asFolder(p));
    ++impl_->placesChanges;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(impl_->mutex);
    auto& paths = impl_->searchPaths;
    const auto folder = asFolder(path);
    // Adding a known folder moves it rather than listing it twice: {"a/", "b/"} with "b" added in
    // front becomes {"b/", "a/"}. The comparison works because entries are stored with their
    // trailing slash.
    std::erase(paths, folder);
    paths.insert(front ? paths.begin() : paths.end(), folder);
    ++impl_->placesChanges;
}

std::uint64_t FileUtils::getSearchPlacesChanges() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->placesChanges;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();
    // Candidates are collected under the lock and tested after its release, so disk checks here do
    // not hold up other threads. With root "/r/", search path "hd/" and name "a.png", the order is
    // "/r/hd/a.png", then "/r/a.png".
    std::vector<std::string> candidates;
    {
        std::lock_guard lock(impl_->mutex);
        for (const auto& p : impl_->searchPaths) candidates.push_back(impl_->resolveSearchPath(p) + name);
        candidates.push_back(impl_->root + name);
    }
    for (const auto& c : candidates) {
        if (isRegularFile(c)) return c;
    }
    return {};
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    if (isAbsolutePath(path)) return fs::is_directory(path, ec);
    std::lock_guard lock(impl_->mutex);
    for (const auto& p : impl_->searchPaths) {
        if (fs::is_directory(impl_->resolveSearchPath(p) + path, ec)) return true;
    }
    return fs::is_directory(impl_->root + path, ec);
}

std::uintmax_t FileUtils::getFileSize(const std::string& name) const {
    const auto path = fullPathForFilename(name);
    std::error_code ec;
    // On failure file_size returns the largest possible value, so ec decides the result. A missing
    // file and an empty one both give 0.
    const auto size = path.empty() ? 0 : fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& name) const {
    const auto path = fullPathForFilename(name);
    if (path.empty()) {
        logError("FileUtils: no file %s", name.c_str());
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A file of exactly 1073741824 bytes is still read.
    if (ec || size > kMaxReadBytes) {
        logError("FileUtils: cannot read %s (%s)", path.c_str(), ec ? ec.message().c_str() : "too large");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    // Fails if the file has shrunk since its size was taken. An empty file passes as a read of
    // zero bytes and gives an empty vector, not nullopt.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        logError("FileUtils: read of %s failed", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Missing, unreadable and empty files all give an empty string; use getFileData to tell them
// apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto bytes = getFileData(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool FileUtils::writeFile(const std::string& path, std::span<const std::uint8_t> bytes) const {
    const auto temporary = temporaryNameFor(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            logError("FileUtils: cannot write %s", path.c_str());
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Bytes may sit in the stream's buffer until now, so a full disk may only show in the
        // check after this flush.
        out.flush();
        if (!out) {
            logError("FileUtils: write of %s failed", path.c_str());
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    // The block above has closed the stream. The temporary name shares the target's folder,
    // because a rename cannot cross filesystems. If it fails, an existing target keeps its old
    // content.
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        logError("FileUtils: cannot replace %s (%s)", path.c_str(), ec.message().c_str());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& path, const std::string& text) const {
    return writeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already existed, so the outcome is tested
    // afterwards instead.
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link is removed while its target stays.
    // Folders are refused here because fs::remove would delete an empty one.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) && !fs::is_symlink(fs::symlink_status(path, ec))) {
        return false;
    }
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    // Normalising first also catches other spellings of the root, such as "/tmp/..".
    if (path.empty() || fs::path(path).lexically_normal() == "/" || !fs::is_directory(path, ec)) return false;
    fs::remove_all(path, ec);
    return !ec && !fs::exists(path, ec);
}

std::vector<std::string> FileUtils::listDirectory(const std::string& path) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list; an error on the way ends it with the
    // names read so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        if (it->is_directory(ec)) name.push_back('/');
        names.push_back(std::move(name));
    }
    // Sorts by byte value with the slash included, so "a.txt" comes before the folder "a/".
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->writable;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->writable = asFolder(folder);
}

}  // namespace engine

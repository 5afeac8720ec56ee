#include "desktop/OwnerFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/Log.h"

namespace host {

namespace {

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> OwnerFile::read(const std::string& path, std::size_t maxBytes) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (file.fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) return std::nullopt;
    bytes.resize(done);
    return bytes;
}

bool OwnerFile::create(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = path + ".new." + std::to_string(::getpid());
    {
        Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (file.fd < 0 || ::fchmod(file.fd, 0600) != 0 || !writeAll(file.fd, bytes)) {
            engine::logError("[Host]cannot write %s: %s", temporary.c_str(), std::strerror(errno));
            ::unlink(temporary.c_str());
            return false;
        }
    }
    const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
    if (!linked && errno != EEXIST) engine::logError("[Host]cannot create %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return linked;
}

bool OwnerFile::restrict(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if ((info.st_mode & 077) == 0) return true;
    engine::log("[Host]%s was readable by others; made owner-only", path.c_str());
    return ::chmod(path.c_str(), 0600) == 0;
}

std::optional<std::vector<std::uint8_t>> OwnerFile::randomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::getrandom(bytes.data() + done, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

}  // namespace host

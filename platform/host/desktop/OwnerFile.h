#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Small files that only the user may read (keys, the device id): created with mode 0600 under a temporary name and
// linked into place without replacing a file another process created first.
class OwnerFile {
public:
    // The whole file when it exists and holds at most maxBytes; nullopt otherwise.
    static std::optional<std::vector<std::uint8_t>> read(const std::string& path, std::size_t maxBytes);
    // Creates the file when none exists; false (with a log line) when it cannot, or when one exists already.
    static bool create(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Clears group and other permission bits of an existing file; false when they cannot be cleared.
    static bool restrict(const std::string& path);
    // Bytes from the system's random source; nullopt when it fails.
    static std::optional<std::vector<std::uint8_t>> randomBytes(std::size_t count);
};

}  // namespace host

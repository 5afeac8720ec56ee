#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace readerfuzz {

// The process's scratch folder for readers that take a path: a fresh temporary folder, removed at exit, with a
// pack folder of 26 pack files of kPackBytes each for index entries to point into.
class Scratch {
public:
    static constexpr const char* kPackExtension = "pak";
    static constexpr std::size_t kPackBytes = 4096;

    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Both end in "/".
    const std::string& folder() const { return folder_; }
    const std::string& packFolder() const { return packs_; }
    // Writes the bytes to the named file of the folder and gives its path.
    std::string file(const std::string& name, std::span<const uint8_t> bytes) const;
    // An empty sub-folder of that name, whatever it held before.
    std::string freshFolder(const std::string& name) const;

private:
    std::string folder_;
    std::string packs_;
};

Scratch& scratch();

}  // namespace readerfuzz

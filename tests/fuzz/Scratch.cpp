/*
 * Keeps one temporary folder per process: the first call of scratch() makes it and fills its packs
 * with filler, later calls share it, and the static's destruction removes it.
 */
#include "fuzz/Scratch.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace readerfuzz {

namespace fs = std::filesystem;

Scratch::Scratch() {
    std::string pattern = (fs::temp_directory_path() / "veltrane-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the pattern is the path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) pattern = (fs::temp_directory_path() / "veltrane-fuzz").string();
    folder_ = pattern + "/";
    packs_ = folder_ + "packs/";
    fs::create_directories(packs_);
    const std::string filler(kPackBytes, 'p');
    for (char letter = 'a'; letter <= 'z'; ++letter)
        std::ofstream(packs_ + letter + "." + kPackExtension, std::ios::binary) << filler;
    std::ofstream(packs_ + "I." + kPackExtension, std::ios::binary) << filler;
}

Scratch::~Scratch() {
    // With an error code a failed removal does not throw, which in a destructor would end the
    // process.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string Scratch::file(const std::string& name, std::span<const uint8_t> bytes) const {
    const std::string path = folder_ + name;
    // Truncating keeps the tail of a longer earlier input out of a shorter one of the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string Scratch::freshFolder(const std::string& name) const {
    const std::string path = folder_ + name + "/";
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::create_directories(path, ignored);
    return path;
}

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

}  // namespace readerfuzz

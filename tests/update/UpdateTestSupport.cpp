/*
 * Gives update tests file input and output, predictable contents and disposable folders, and runs
 * a local package server. The text form of writeFile converts to bytes and calls the byte form,
 * which creates parent folders first. PackageServer roots its server in a TempFolder, so what a
 * test writes under art() and table() lies inside the served root.
 */
#include "update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include "writers/DeltaWriter.h"

namespace updatetest {

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    writeFile(path, Bytes(text.begin(), text.end()));
}

Bytes pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    // The factor 7 is odd, so its low byte repeats only after 256 positions, and i / 251 shifts
    // each repeat: with seed 0, position 0 holds 0 but position 256 holds (1792 + 1) & 0xFF = 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251 + seed) & 0xFF);
    return bytes;
}

Bytes versionFile(int version) {
    const auto value = static_cast<std::uint32_t>(version);
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

std::string replacingDelta(const std::string& content) {
    deltawriter::Window window;
    window.add(content);
    const deltawriter::Bytes bytes = deltawriter::delta({window});
    return std::string(bytes.begin(), bytes.end());
}

std::map<std::string, Bytes> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, Bytes> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty map instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), folder).string()] = readFile(entry);
    return files;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("veltrane-update-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Both folders exist before the server starts. Members are destroyed in reverse order, so the
// server goes before root deletes the folder it serves; keep root declared first.
PackageServer::PackageServer() {
    std::filesystem::create_directories(art());
    std::filesystem::create_directories(table());
    standin::ServerOptions options;
    options.protocolKey = "0123456789abcdef";
    options.packageRoot = root.path().string();
    EXPECT_TRUE(server.start(options)) << server.error();
}

std::string PackageServer::base() const { return "http://127.0.0.1:" + std::to_string(server.httpPort()); }

}  // namespace updatetest

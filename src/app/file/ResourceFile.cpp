#include "app/file/ResourceFile.h"

#include <filesystem>
#include <fstream>

#include "core/Log.h"

namespace {

constexpr std::uintmax_t kMaxReadBytes = 1u << 30;

}  // namespace

std::optional<std::vector<uint8_t>> readResourceFile(const std::string& name) {
    std::error_code error;
    const auto size = std::filesystem::file_size(name, error);
    if (error || size > kMaxReadBytes) return std::nullopt;
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        engine::logError("Short read of %s", name.c_str());
        return std::nullopt;
    }
    return bytes;
}

#include "DeveloperFiles.h"

#include <fstream>
#include <iterator>

#include "writers/DeltaWriter.h"

namespace builder {

namespace {

constexpr std::size_t kWindowBytes = 64;

bool readBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::vector<std::string> writeDeveloperFiles(const std::filesystem::path& content, const std::filesystem::path& out) {
    const std::filesystem::path from = content / "developer";
    std::vector<uint8_t> oldText, newText;
    if (!readBytes(from / "text_old.txt", oldText) || !readBytes(from / "text_new.txt", newText)) {
        return {"cannot read the developer texts in " + from.string()};
    }
    const std::filesystem::path to = out / "test" / "vcdiff";
    if (!writeBytes(to / "text_old.txt", oldText) ||
        !writeBytes(to / "text_patch.bin", deltawriter::encodeAligned(oldText, newText, kWindowBytes))) {
        return {"cannot write the developer files in " + to.string()};
    }
    return {};
}

}  // namespace builder

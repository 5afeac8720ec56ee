// Archive reads against plain open/read/close of the same bytes, and patching a 64 MB file against copying it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/archive/RandomReader.h"
#include "app/file/VcDiffUtil.h"
#include "writers/ArchiveWriter.h"
#include "writers/DeltaWriter.h"

namespace {

constexpr int kEntries = 512;
constexpr size_t kEntryBytes = 16 * 1024;
constexpr size_t kPatchBytes = 64u << 20;
constexpr size_t kWindowBytes = 1u << 20;

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data())) + "/";
}

struct Folder {
    std::string path = makeFolder();
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Folder& folder() {
    static Folder instance;
    return instance;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> randomBytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(generator());
    return bytes;
}

// A 64 MB pack and a delta of 1 MB windows that changes a few bytes in every 64 KB, written window by window.
struct PatchFixture {
    std::string source = folder().path + "pack.dat";
    std::string delta = folder().path + "pack.delta";
    std::string target = folder().path + "pack.out";
    std::string copy = folder().path + "pack.copy";
    PatchFixture() {
        std::ofstream sourceOut(source, std::ios::binary);
        std::ofstream deltaOut(delta, std::ios::binary);
        const auto header = deltawriter::header();
        deltaOut.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        for (size_t start = 0; start < kPatchBytes; start += kWindowBytes) {
            const auto chunk = randomBytes(kWindowBytes, static_cast<uint32_t>(start / kWindowBytes));
            auto changed = chunk;
            for (size_t i = 100; i < changed.size(); i += 64 * 1024) changed[i] ^= 0x5A;
            sourceOut.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
            deltawriter::Bytes window;
            deltawriter::appendWindow(
                window, deltawriter::alignedWindow(chunk.data(), chunk.size(), start, changed.data(), changed.size()));
            deltaOut.write(reinterpret_cast<const char*>(window.data()), static_cast<std::streamsize>(window.size()));
        }
    }
};

PatchFixture& patchFiles() {
    static PatchFixture fixture;
    return fixture;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return -1;
}

// Starts the peak resident size afresh from the current one.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_Patch64MB(benchmark::State& state) {
    auto& files = patchFiles();
    const double before = statusMegabytes("VmRSS");
    resetPeak();
    for (auto _ : state) {
        if (VcDiffUtil::patch(files.source, files.delta, files.target) != 0) state.SkipWithError("patch failed");
    }
    // How far the resident size rose above where it stood: bounded by the 1 MB windows, not the 64 MB file.
    state.counters["rss_growth_MB"] = statusMegabytes("VmHWM") - before;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPatchBytes));
}
BENCHMARK(BM_Patch64MB)->Unit(benchmark::kMillisecond);

// The floor: copy the same 64 MB file through a 1 MB buffer.
void BM_Copy64MBFloor(benchmark::State& state) {
    auto& files = patchFiles();
    std::vector<char> buffer(kWindowBytes);
    for (auto _ : state) {
        const int in = ::open(files.source.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(files.copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ssize_t n = 0;
        while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
            if (::write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
        ::close(in);
        ::close(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPatchBytes));
}
BENCHMARK(BM_Copy64MBFloor)->Unit(benchmark::kMillisecond);

// An archive of kEntries packed files and the same bytes as loose files.
struct ArchiveFixture {
    RandomReader reader;
    std::vector<std::string> names;
    ArchiveFixture() {
        const std::string dir = folder().path + "archive/";
        std::filesystem::create_directories(dir + "loose");
        std::map<std::string, std::vector<uint8_t>> bigFiles;
        std::vector<IndexEntry> entries;
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "pic" + std::to_string(i) + ".png";
            const auto bytes = randomBytes(kEntryBytes, static_cast<uint32_t>(i));
            auto& big = bigFiles[RandomReader::bigFileName(name, "dat")];
            entries.push_back({static_cast<int64_t>(big.size()), static_cast<int32_t>(bytes.size()), name});
            big.insert(big.end(), bytes.begin(), bytes.end());
            writeFile(dir + "loose/" + name, bytes);
            names.push_back(name);
        }
        for (const auto& [name, bytes] : bigFiles) writeFile(dir + name, bytes);
        writeFile(dir + "d.idx", indexBytes(kEntries, "dat", entries));
        reader.initWithPath(dir, {"d.idx"});
    }
};

ArchiveFixture& archive() {
    static ArchiveFixture fixture;
    return fixture;
}

void BM_ArchiveRead(benchmark::State& state) {
    auto& fixture = archive();
    size_t i = 0;
    for (auto _ : state) {
        auto bytes = fixture.reader.read(fixture.names[i++ % fixture.names.size()].c_str());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntryBytes));
}
BENCHMARK(BM_ArchiveRead);

// The floor: open, read and close a loose file of the same size into a buffer.
void BM_OpenReadCloseFloor(benchmark::State& state) {
    auto& fixture = archive();
    const std::string dir = folder().path + "archive/loose/";
    size_t i = 0;
    for (auto _ : state) {
        const std::string path = dir + fixture.names[i++ % fixture.names.size()];
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::vector<uint8_t> bytes(kEntryBytes);
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntryBytes));
}
BENCHMARK(BM_OpenReadCloseFloor);

}  // namespace

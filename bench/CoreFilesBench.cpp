// Archive reads against raw reads of the same bytes from an open file (within 1.1 times), and patching a 64 MB file
// against copying it (within 2 times). Each pair runs in turn within one benchmark and is timed apart, so that the
// load of the machine falls on both alike.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/archive/RandomReader.h"
#include "app/file/VcDiffUtil.h"
#include "figures/Figures.h"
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

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration spent) { return std::chrono::duration<double, std::milli>(spent).count(); }

// "a / b unit = ratio" for the figures' table.
std::string formatRatio(double a, double b, double ratio, const char* unit) {
    return benchfigures::formatted("%.1f", a) + benchfigures::formatted(" / %.1f ", b) + unit +
           benchfigures::formatted(" = %.3f", ratio);
}

// The floor: copy the same 64 MB file through a 1 MB buffer.
void copyFile(const std::string& from, const std::string& to, std::vector<char>& buffer) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ssize_t n = 0;
    while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
        if (::write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
    ::close(in);
    ::close(out);
}

constexpr double kMostPatchToCopy = 2.0;

void BM_Patch64MBAgainstCopy(benchmark::State& state) {
    auto& files = patchFiles();
    std::vector<char> buffer(kWindowBytes);
    const double before = statusMegabytes("VmRSS");
    resetPeak();
    Clock::duration patching{}, copying{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (VcDiffUtil::patch(files.source, files.delta, files.target) != 0) state.SkipWithError("patch failed");
        const auto t1 = Clock::now();
        copyFile(files.source, files.copy, buffer);
        copying += Clock::now() - t1;
        patching += t1 - t0;
    }
    const auto runs = static_cast<double>(state.iterations());
    const double patchMs = milliseconds(patching) / runs, copyMs = milliseconds(copying) / runs;
    const double ratio = copyMs > 0 ? patchMs / copyMs : 0;
    state.counters["patch_ms"] = patchMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["ratio"] = ratio;
    // How far the resident size rose above where it stood: bounded by the 1 MB windows, not the 64 MB file.
    state.counters["rss_growth_MB"] = statusMegabytes("VmHWM") - before;
    benchfigures::add("64 MB patch / plain copy", formatRatio(patchMs, copyMs, ratio, "ms"),
                      benchfigures::formatted("at most %.1f", kMostPatchToCopy), ratio <= kMostPatchToCopy);
}
BENCHMARK(BM_Patch64MBAgainstCopy)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// An archive of kEntries packed files, and each entry's pack opened once with where the entry lies in it.
struct ArchiveFixture {
    struct Entry {
        std::string name;
        int pack = -1;
        off_t offset = 0;
    };
    RandomReader reader;
    std::vector<Entry> entries;
    std::map<std::string, int> packs;
    ArchiveFixture() {
        const std::string dir = folder().path + "archive/";
        std::filesystem::create_directories(dir);
        std::map<std::string, std::vector<uint8_t>> bigFiles;
        std::vector<IndexEntry> index;
        std::vector<std::string> bigNames;
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "pic" + std::to_string(i) + ".png";
            const auto bytes = randomBytes(kEntryBytes, static_cast<uint32_t>(i));
            const std::string bigName = RandomReader::bigFileName(name, "dat");
            auto& big = bigFiles[bigName];
            index.push_back({static_cast<int64_t>(big.size()), static_cast<int32_t>(bytes.size()), name});
            entries.push_back({name, -1, static_cast<off_t>(big.size())});
            bigNames.push_back(bigName);
            big.insert(big.end(), bytes.begin(), bytes.end());
        }
        for (const auto& [name, bytes] : bigFiles) {
            writeFile(dir + name, bytes);
            packs[name] = ::open((dir + name).c_str(), O_RDONLY | O_CLOEXEC);
        }
        for (size_t i = 0; i < entries.size(); ++i) entries[i].pack = packs[bigNames[i]];
        writeFile(dir + "d.idx", indexBytes(kEntries, "dat", index));
        reader.initWithPath(dir, {"d.idx"});
    }
    ~ArchiveFixture() {
        for (const auto& [name, fd] : packs) ::close(fd);
    }
    ArchiveFixture(const ArchiveFixture&) = delete;
    ArchiveFixture& operator=(const ArchiveFixture&) = delete;
};

ArchiveFixture& archive() {
    static ArchiveFixture fixture;
    return fixture;
}

constexpr double kMostArchiveToRaw = 1.1;
// Reads per timed batch, so that reading the clock weighs little beside reads of about a microsecond.
constexpr int kBatch = 16;

// The floor: the same bytes read into a fresh buffer from their packs, open for the whole run.
void BM_ArchiveReadAgainstOpenFile(benchmark::State& state) {
    const auto& fixture = archive();
    const auto& entries = fixture.entries;
    Clock::duration archived{}, raw{};
    size_t next = 0;
    const auto readArchive = [&](size_t first) {
        for (size_t k = first; k < first + kBatch; ++k) {
            auto bytes = fixture.reader.read(entries[k % entries.size()].name.c_str());
            benchmark::DoNotOptimize(bytes);
        }
    };
    // Half the archive away from the entries the archive reads, so that neither side reads bytes the other just
    // brought into the processor's caches.
    const auto readRaw = [&](size_t first) {
        for (size_t k = first; k < first + kBatch; ++k) {
            const auto& entry = entries[(k + entries.size() / 2) % entries.size()];
            std::vector<uint8_t> bytes(kEntryBytes);
            const ssize_t n = ::pread(entry.pack, bytes.data(), bytes.size(), entry.offset);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(bytes);
        }
    };
    // Each goes first every other time.
    bool archiveFirst = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        archiveFirst ? readArchive(next) : readRaw(next);
        const auto t1 = Clock::now();
        archiveFirst ? readRaw(next) : readArchive(next);
        const auto t2 = Clock::now();
        (archiveFirst ? archived : raw) += t1 - t0;
        (archiveFirst ? raw : archived) += t2 - t1;
        archiveFirst = !archiveFirst;
        next += kBatch;
    }
    const auto reads = static_cast<double>(state.iterations() * kBatch);
    const double archiveUs = milliseconds(archived) * 1000 / reads, rawUs = milliseconds(raw) * 1000 / reads;
    const double ratio = rawUs > 0 ? archiveUs / rawUs : 0;
    state.counters["archive_us"] = archiveUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = ratio;
    state.SetBytesProcessed(static_cast<int64_t>(2 * state.iterations() * kBatch * kEntryBytes));
    benchfigures::add("16 KB archive read / raw read of an open file", formatRatio(archiveUs, rawUs, ratio, "us"),
                      benchfigures::formatted("at most %.1f", kMostArchiveToRaw), ratio <= kMostArchiveToRaw);
}
BENCHMARK(BM_ArchiveReadAgainstOpenFile)->MinTime(2.0);

}  // namespace

// The coverage-guided fuzzer of the readers: one executable, one reader per run.
//
//   veltrane-fuzz --reader=zip [--seeds=DIR] [libFuzzer flags] CORPUS...
//   veltrane-fuzz --list          (the readers' names, one a line)
//
// --reader picks the entry of the reader table (each reader has a corpus and coverage of its own, so one reader's
// progress does not crowd out another's). --seeds writes the entry's seeds and found inputs into DIR before
// libFuzzer reads its corpus, so a fresh corpus starts from good inputs. libFuzzer ignores flags that start with "--".

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/ReaderTable.h"

namespace {

const readerfuzz::ReaderEntry* chosen = nullptr;

std::string_view flagValue(std::string_view argument, std::string_view flag) {
    return argument.substr(0, flag.size()) == flag ? argument.substr(flag.size()) : std::string_view();
}

void writeSeeds(const readerfuzz::ReaderEntry& entry, const std::string& folder) {
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const auto& seed : entry.seeds()) {
        std::ofstream out(folder + "/seed-" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    for (const auto& found : readerfuzz::foundInputs()) {
        if (std::string_view(found.reader) != entry.name) continue;
        std::ofstream out(folder + "/found-" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(found.bytes.data()), static_cast<std::streamsize>(found.bytes.size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    readerfuzz::prepareReaders();
    std::string seeds;
    for (int i = 1; i < *argc; ++i) {
        const std::string_view argument = (*argv)[i];
        if (argument == "--list") {
            for (const auto& entry : readerfuzz::readerTable()) std::printf("%s\n", entry.name);
            std::exit(0);
        }
        if (auto name = flagValue(argument, "--reader="); !name.empty()) {
            chosen = readerfuzz::findReader(name);
            if (!chosen) {
                std::fprintf(stderr, "veltrane-fuzz: no reader named %.*s\n", static_cast<int>(name.size()),
                             name.data());
                std::exit(2);
            }
        }
        if (auto folder = flagValue(argument, "--seeds="); !folder.empty()) seeds = folder;
    }
    if (!chosen) {
        std::fprintf(stderr, "veltrane-fuzz: name a reader with --reader=NAME; the readers are:");
        for (const auto& entry : readerfuzz::readerTable()) std::fprintf(stderr, " %s", entry.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    if (!seeds.empty()) writeSeeds(*chosen, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    chosen->feed(std::span<const uint8_t>(data, size));
    return 0;
}

#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Mutations.h"

namespace readerfuzz {

// One reader of outside bytes: its name, how bytes reach the real reader, and good inputs to start from.
// feed() hands the bytes to the game's own code the way a file, a download or the connection would; it answers
// whether the reader took them as good input, which only matters for the seeds. Anything the reader does on bad
// input other than failing cleanly (a crash, a hang, a leak, a sanitizer report) is a fault of the reader.
struct ReaderEntry {
    const char* name;
    bool (*feed)(std::span<const uint8_t> bytes);
    std::vector<Bytes> (*seeds)();
};

// Test names show the reader's name.
inline void PrintTo(const ReaderEntry& entry, std::ostream* out) { *out << entry.name; }

// Every reader, in one table for the seeded pass in the tests and the coverage-guided fuzzer.
const std::vector<ReaderEntry>& readerTable();
const ReaderEntry* findReader(std::string_view name);

// Inputs the fuzzer once found to break a reader, kept so that the seeded pass replays them.
struct FoundInput {
    const char* reader;
    const char* why;
    Bytes bytes;
};
const std::vector<FoundInput>& foundInputs();

// Once per process before the first feed: the scratch folder and the name sources of the markups.
void prepareReaders();

Bytes bytesOf(std::string_view text);

// Makes the game's table archive hold one file, these bytes under this name, as the start-up would find it.
void packTable(const std::string& name, std::span<const uint8_t> bytes);

// The entries of each area, collected by readerTable().
void prepareScreenReaders();
std::vector<ReaderEntry> archiveReaders();  // index, zip, delta
std::vector<ReaderEntry> dataReaders();     // table, formula, plist, JSON, strings
std::vector<ReaderEntry> screenReaders();   // layout, the markups
std::vector<ReaderEntry> battleReaders();   // sprite, map, story script, frame
std::vector<ReaderEntry> engineReaders();   // pictures, sounds, user defaults, XML
std::vector<ReaderEntry> hostReaders();     // profile, host files, launcher settings, enciphered frames
std::vector<ReaderEntry> netReaders();      // server directory bodies, channel login, HTTP replies
std::vector<ReaderEntry> townReaders();     // city files, replies to the scenes and the town's screens, battle files

// Ends what the readers keep between inputs (the stage of the scenes); the next input makes it again.
void releaseReaders();

}  // namespace readerfuzz

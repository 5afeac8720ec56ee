/*
 * Joins the entries of the area functions into one table, finds entries in it by name and runs the
 * set-up the readers share.
 */
#include "fuzz/ReaderTable.h"

#include "fuzz/Scratch.h"

namespace readerfuzz {

const std::vector<ReaderEntry>& readerTable() {
    static const std::vector<ReaderEntry> table = [] {
        std::vector<ReaderEntry> all;
        for (auto area : {archiveReaders, dataReaders, screenReaders, battleReaders, engineReaders, hostReaders,
                          netReaders, townReaders}) {
            auto entries = area();
            all.insert(all.end(), entries.begin(), entries.end());
        }
        return all;
    }();
    return table;
}

const ReaderEntry* findReader(std::string_view name) {
    // Names compare exactly; if two entries shared a name, the first in area order would be found.
    for (const ReaderEntry& entry : readerTable())
        if (name == entry.name) return &entry;
    return nullptr;
}

void prepareReaders() {
    // The static's initializer runs once, so further calls do nothing.
    static const bool prepared = [] {
        scratch();
        prepareScreenReaders();
        return true;
    }();
    (void)prepared;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace readerfuzz

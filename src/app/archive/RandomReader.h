#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DataBlock;

// Reads one packed archive: index files (".idx") list each packed file's offset, size and name; the bytes lie in
// big files "<letter>.<extension>" of the archive folder, the letter chosen by a hash of the name (see bigFileName).
// Index files are read in order, and a later one overrides an earlier one for the same name, so "o.idx" wins over
// "d.idx". A read costs one lookup and one read of exactly the packed file's bytes: a big file is opened and measured
// on its first read and stays open until cleanUp (or the next initWithPath), so a big file replaced on disk is seen
// from then on. Reads may come from several threads.
class RandomReader {
public:
    virtual ~RandomReader();

    void initWithPath(const std::string& folder, const std::vector<std::string>& indexFiles);
    // Adds the entries of one index file's bytes, as initWithPath does for each file it reads; a later entry of a
    // name replaces an earlier one. A count beyond the entries present is logged and the entries read are kept.
    // False when the index was not read whole.
    bool addIndex(std::span<const uint8_t> bytes, const std::string& indexName);
    // The packed file's bytes; nothing for an unknown name, a missing big file or a big file too short for the entry
    // (found from the big file's length before anything is allocated).
    std::optional<std::vector<uint8_t>> read(const char* name) const;
    bool isExistFile(const char* name) const;
    // In name order.
    std::vector<std::string> getAllFileName() const;
    int getBigFileIndex(const std::string& bigFileName);
    std::string getBigFileName(int position) const;
    void cleanUp();
    virtual std::string getPath() const { return path_; }
    // Another folder closes the big files of the old one.
    virtual void setPath(const std::string& path);

    // The big file that holds a name: "%c.%s" with 'a' + |hash| mod 26 and the extension. The absolute value of
    // -2147483648 stays negative, so that one hash gives the capital letter I; the packing tool follows the same rule.
    static std::string bigFileName(const std::string& name, const std::string& extension);

    // What a start checks of an installed archive: the big files that the index in `folder` names and that are
    // missing or shorter than its entries need; the index's own name when it is missing, cut short or names a place
    // no file can have. Empty when the archive is whole.
    static std::vector<std::string> damagedFiles(const std::string& folder, const std::string& indexName);

private:
    // An open big file and its length when opened.
    struct Pack {
        int fd = -1;
        int64_t size = 0;
    };

    // Where one packed file lies: which big file holds it, where it starts and how long it is.
    struct Entry {
        int bigFileIndex = -1;
        int64_t offset = 0;
        int32_t size = 0;
    };
    // The entries by name, in three arrays of their own: a read's lookup touches a slot, an entry and the name's
    // bytes, each packed tightly beside its neighbours, where a table of nodes allocated one by one made the lookup
    // wait on memory at each step. A name indexed again keeps its place and takes the new entry.
    class NameIndex {
    public:
        // Null for a name not indexed.
        const Entry* find(std::string_view name) const;
        void set(std::string_view name, const Entry& entry);
        void clear();
        // By position, in the order the names were first indexed.
        size_t size() const { return entries_.size(); }
        std::string_view nameAt(size_t position) const;
        const Entry& entryAt(size_t position) const { return entries_[position].entry; }

    private:
        struct Named {
            Entry entry;
            uint32_t nameStart = 0;
            uint32_t nameLength = 0;
        };
        // The slot that holds the name, or the empty slot where it would go.
        size_t slotFor(std::string_view name, uint64_t hash) const;
        void grow();

        std::vector<Named> entries_;
        std::string names_;
        // Open addressing over a power of two at least twice the entries. A slot holds the high half of its name's
        // hash above the entry's position plus one; 0 is an empty slot.
        std::vector<uint64_t> slots_;
    };

    std::string bigFilePath(int position) const;
    // The big file at a position, opened on first use; null when it cannot be opened. The lock is held shared on
    // entry and on return, and stays so for as long as the pack is used.
    const Pack* openPack(int position, std::shared_lock<std::shared_mutex>& lock) const;
    // Closes every open pack; the lock is held exclusively.
    void closePacks();

    NameIndex index_;
    std::vector<std::string> bigFileNames_;
    std::string path_;
    // Reads hold it shared while they use a pack, so that cleanUp and setPath cannot close the pack under them.
    mutable std::shared_mutex packsMutex_;
    // By big file position.
    mutable std::vector<Pack> packs_;
};

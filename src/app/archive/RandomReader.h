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
    // Names are looked up as views, so that a read needs no string of its own.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::string bigFilePath(int position) const;
    // The big file at a position, opened on first use; null when it cannot be opened. The lock is held shared on
    // entry and on return, and stays so for as long as the pack is used.
    const Pack* openPack(int position, std::shared_lock<std::shared_mutex>& lock) const;
    // Closes every open pack; the lock is held exclusively.
    void closePacks();

    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> fileIndexMap_;
    std::vector<std::string> bigFileNames_;
    std::string path_;
    // Reads hold it shared while they use a pack, so that cleanUp and setPath cannot close the pack under them.
    mutable std::shared_mutex packsMutex_;
    // By big file position.
    mutable std::vector<Pack> packs_;
};

/*
 * Finds packed files by name and reads their bytes out of a folder's big files. initWithPath
 * parses the index files into index_, a hash table from name to pack position, offset and size;
 * read looks a name up there, gets an open descriptor from openPack and checks the entry against
 * the pack's length. Packs open at their first read and stay open until the path is set again or
 * the reader goes. packsMutex_ guards path_ and packs_ but not the index, so loading must not
 * overlap with lookups on other threads.
 */
#include "app/archive/RandomReader.h"

#include "app/archive/ArchiveFormat.h"

#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/file/ResourceFile.h"
#include "app/util/DataBlock.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

namespace {

using archive_format::kEntryHeaderBytes;

// A counted name as the index stores it; false when the count runs past the end of the index.
bool readName(DataBlock& index, std::string& name) {
    const int count = index.readShort();
    if (count < 1) {
        name.clear();
        return true;
    }
    const unsigned char* bytes = index.readData(static_cast<unsigned int>(count));
    if (bytes == nullptr) return false;
    name.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    return true;
}

// Reads exactly size bytes at offset; false on a short file or a read error.
bool readExactly(int fd, int64_t offset, uint8_t* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's own position alone, so threads can share one pack; it may
        // return fewer bytes than asked, hence the loop.
        const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

// A new index's slots; it doubles from there.
constexpr size_t kFirstSlots = 64;
// A slot holds the upper half of the name's hash above the entry's position plus one, which keeps
// 0 free to mean an empty slot: position 2 is stored as 3.
constexpr unsigned kTagShift = 32;
constexpr uint64_t kPositionBits = 0xFFFFFFFFu;

uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

std::string_view RandomReader::NameIndex::nameAt(size_t position) const {
    const Named& named = entries_[position];
    return std::string_view(names_).substr(named.nameStart, named.nameLength);
}

// Walks from the hash's home slot, wrapping at the end, to the name's slot or the first empty one.
// The mask needs a power-of-two size, and the loop is sure to end because set keeps at least half
// the slots empty.
size_t RandomReader::NameIndex::slotFor(std::string_view name, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t tag = hash >> kTagShift;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t slot = slots_[i];
        if (slot == 0) return i;
        if ((slot >> kTagShift) == tag && nameAt((slot & kPositionBits) - 1) == name) return i;
    }
}

const RandomReader::Entry* RandomReader::NameIndex::find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const uint64_t slot = slots_[slotFor(name, hashOf(name))];
    return slot == 0 ? nullptr : &entries_[(slot & kPositionBits) - 1].entry;
}

void RandomReader::NameIndex::set(std::string_view name, const Entry& entry) {
    // Growing comes before the slot is chosen, since it rebuilds slots_ and would invalidate the
    // reference below. With 64 slots, 31 entries held give 32 * 2 = 64 and no growth; 32 held give
    // 66, and the table doubles to 128.
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    const uint64_t hash = hashOf(name);
    uint64_t& slot = slots_[slotFor(name, hash)];
    if (slot != 0) {
        // A name seen again keeps its position and takes the new entry, so a later index overrides
        // an earlier one.
        entries_[(slot & kPositionBits) - 1].entry = entry;
        return;
    }
    entries_.push_back({entry, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size())});
    names_.append(name);
    slot = (hash >> kTagShift << kTagShift) | entries_.size();
}

void RandomReader::NameIndex::grow() {
    slots_.assign(std::max(kFirstSlots, slots_.size() * 2), 0);
    const size_t mask = slots_.size() - 1;
    for (size_t position = 0; position < entries_.size(); ++position) {
        const uint64_t hash = hashOf(nameAt(position));
        size_t i = hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = (hash >> kTagShift << kTagShift) | (position + 1);
    }
}

void RandomReader::NameIndex::clear() {
    entries_.clear();
    names_.clear();
    slots_.clear();
}

// The name "ab" hashes to 31 * 97 + 98 = 3105, and 3105 mod 26 is 11, so with the extension "dat"
// it lies in "l.dat".
std::string RandomReader::bigFileName(const std::string& name, const std::string& extension) {
    return archive_format::packFileName(name, extension);
}

void RandomReader::initWithPath(const std::string& folder, const std::vector<std::string>& indexFiles) {
    cleanUp();
    setPath(folder);
    engine::logDebug("RandomReader::initWithPath setPath = %s", folder.c_str());
    for (const auto& indexName : indexFiles) {
        auto bytes = readResourceFile(folder + indexName);
        if (!bytes || bytes->empty()) {
            engine::log("Failed to init BigFileReader for file: %s", indexName.c_str());
            // An index that cannot be read is skipped, and the others still load.
            continue;
        }
        addIndex(*bytes, indexName);
    }
}

bool RandomReader::addIndex(std::span<const uint8_t> bytes, const std::string& indexName) {
    if (bytes.empty()) return false;
    DataBlock index(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const int32_t count = index.readInt();
    std::string extension;
    readName(index, extension);
    engine::logDebug("RandomReader::initWithPath count = %d", count);
    if (count < 0) {
        engine::logError("RandomReader::initWithPath %s is damaged: it counts %d files", indexName.c_str(), count);
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        // Checked for each entry, so an inflated count stops where the bytes do. Entries read
        // before that stay in index_: initWithPath goes on with them, while damagedFiles reports
        // the index itself.
        if (index.available() < kEntryHeaderBytes) {
            engine::logError("RandomReader::initWithPath %s is truncated after %d of %d entries", indexName.c_str(), i,
                             count);
            return false;
        }
        const int64_t offset = index.readLong();
        const int32_t size = index.readInt();
        if (!readName(index, name)) {
            engine::logError("RandomReader::initWithPath %s is truncated in entry %d of %d", indexName.c_str(), i,
                             count);
            return false;
        }
        engine::logDebug("initWithPath fileName = %s", name.c_str());
        const int position = getBigFileIndex(bigFileName(name, extension));
        index_.set(name, Entry{position, offset, size});
    }
    engine::logDebug("RandomReader::initWithPath complete");
    return true;
}

std::vector<std::string> RandomReader::damagedFiles(const std::string& folder, const std::string& indexName) {
    RandomReader index;
    const auto bytes = readResourceFile(folder + indexName);
    if (!bytes || !index.addIndex(*bytes, indexName)) return {indexName};
    // Each big file must reach the end of the last entry it holds.
    std::vector<int64_t> ends(index.bigFileNames_.size(), 0);
    for (size_t i = 0; i < index.index_.size(); ++i) {
        const Entry& entry = index.index_.entryAt(i);
        const int64_t offset = entry.offset;
        const int32_t size = entry.size;
        // The limit is tested by subtraction because offset + size itself could overflow. One bad
        // entry condemns the whole index, as the ends worked out from it would mean nothing.
        if (offset < 0 || size < 0 || offset > std::numeric_limits<int64_t>::max() - size) return {indexName};
        int64_t& end = ends[static_cast<size_t>(entry.bigFileIndex)];
        // Entries at 0 of size 100 and at 300 of size 50 give an end of 350: a file of 349 bytes
        // is damaged, one of 350 or more passes.
        end = std::max(end, offset + size);
    }
    std::vector<std::string> damaged;
    for (size_t i = 0; i < ends.size(); ++i) {
        struct stat file {};
        const std::string path = folder + index.bigFileNames_[i];
        if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_size < ends[i])
            damaged.push_back(index.bigFileNames_[i]);
    }
    return damaged;
}

std::string RandomReader::bigFilePath(int position) const {
    return StringUtil::replaceStr(path_ + "/" + getBigFileName(position), "//", "/");
}

const RandomReader::Pack* RandomReader::openPack(int position, std::shared_lock<std::shared_mutex>& lock) const {
    const auto slot = static_cast<size_t>(position);
    if (slot < packs_.size() && packs_[slot].fd >= 0) return &packs_[slot];
    // The shared lock cannot be upgraded, and waiting for the exclusive one while holding it would
    // never end. The caller gets it back held, whether or not the pack opened.
    lock.unlock();
    {
        std::unique_lock opening(packsMutex_);
        // Another thread may have opened the pack in the gap; opening it again would overwrite
        // that descriptor and leak it.
        if (slot >= packs_.size() || packs_[slot].fd < 0) {
            const int fd = ::open(bigFilePath(position).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                struct stat status {};
                if (packs_.size() <= slot) packs_.resize(slot + 1);
                packs_[slot] = {fd, ::fstat(fd, &status) == 0 ? status.st_size : 0};
            }
        }
    }
    lock.lock();
    // setPath may have closed the packs between the two locks, so the slot is looked up afresh.
    // The pointer is good only while the caller holds the lock.
    return slot < packs_.size() && packs_[slot].fd >= 0 ? &packs_[slot] : nullptr;
}

RandomReader::~RandomReader() {
    std::unique_lock lock(packsMutex_);
    closePacks();
}

// Callers hold packsMutex_ exclusively, while read holds it shared to its end, so no descriptor
// closes in the middle of a read.
void RandomReader::closePacks() {
    for (const Pack& pack : packs_)
        if (pack.fd >= 0) ::close(pack.fd);
    packs_.clear();
}

std::optional<std::vector<uint8_t>> RandomReader::read(const char* name) const {
    if (name == nullptr) return std::nullopt;
    const Entry* found = index_.find(name);
    if (found == nullptr) return std::nullopt;
    const Entry& entry = *found;
    if (entry.bigFileIndex < 0 || static_cast<size_t>(entry.bigFileIndex) >= bigFileNames_.size()) return std::nullopt;
    if (entry.offset < 0 || entry.size < 0) {
        engine::logError("[ERROR]ZCBigFileReader::read bad entry of %s: offset %lld size %d", name,
                         static_cast<long long>(entry.offset), entry.size);
        return std::nullopt;
    }
    std::shared_lock lock(packsMutex_);
    const Pack* pack = openPack(entry.bigFileIndex, lock);
    if (!pack) {
        engine::logError("[ERROR]ZCBigFileReader::read Failed to load file: %s",
                         bigFilePath(entry.bigFileIndex).c_str());
        return std::nullopt;
    }
    // The pack's length bounds the entry before anything is allocated: a damaged index must not ask for gigabytes.
    // A pack that grew since it was opened is measured again.
    const auto fitsIn = [&entry](int64_t size) { return entry.offset <= size && entry.size <= size - entry.offset; };
    struct stat status {};
    // An empty entry passes at any offset and yields an empty vector, distinct from the nullopt of
    // a failure.
    const bool fits =
        entry.size == 0 || fitsIn(pack->size) || (::fstat(pack->fd, &status) == 0 && fitsIn(status.st_size));
    std::vector<uint8_t> bytes(fits ? static_cast<size_t>(entry.size) : 0);
    if (!fits || !readExactly(pack->fd, entry.offset, bytes.data(), bytes.size())) {
        engine::logError("[ERROR]ZCBigFileReader::read %s is shorter than %s needs (offset %lld size %d)",
                         bigFilePath(entry.bigFileIndex).c_str(), name, static_cast<long long>(entry.offset),
                         entry.size);
        return std::nullopt;
    }
    return bytes;
}

bool RandomReader::isExistFile(const char* name) const { return name != nullptr && index_.find(name) != nullptr; }

std::vector<std::string> RandomReader::getAllFileName() const {
    std::vector<std::string> names;
    names.reserve(index_.size());
    for (size_t i = 0; i < index_.size(); ++i) names.emplace_back(index_.nameAt(i));
    // The index holds names in the order they were added, so sorting makes the result independent
    // of loading order.
    std::sort(names.begin(), names.end());
    return names;
}

// Positions follow the order in which names are first seen and hold until cleanUp; index entries
// and packs_ both rely on them.
int RandomReader::getBigFileIndex(const std::string& bigFileName) {
    for (size_t i = 0; i < bigFileNames_.size(); ++i)
        if (bigFileNames_[i] == bigFileName) return static_cast<int>(i);
    bigFileNames_.push_back(bigFileName);
    return static_cast<int>(bigFileNames_.size() - 1);
}

std::string RandomReader::getBigFileName(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= bigFileNames_.size()) return {};
    return bigFileNames_[static_cast<size_t>(position)];
}

void RandomReader::setPath(const std::string& path) {
    std::unique_lock lock(packsMutex_);
    // Open packs are known by position alone, so those of the old folder would otherwise still
    // serve reads after the change.
    closePacks();
    path_ = path;
}

void RandomReader::cleanUp() {
    setPath("");
    index_.clear();
    bigFileNames_.clear();
}

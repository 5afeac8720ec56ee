#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The reader of every binary format: an owned copy of a run of bytes with a read position, reading big-endian
// integers, booleans, strings with a 16-bit count and byte runs with a 32-bit count.
//
// No read ever passes the end of the copy. A fixed-width read that does not fit returns 0 and moves nothing, so a
// later narrower read can still succeed. A string or byte-run count larger than the unread bytes gives the empty
// string or null after its count bytes, and the run itself is not consumed.
class DataBlock {
public:
    DataBlock() = default;
    // Copies size bytes; a size of 0 is logged and leaves the block empty.
    DataBlock(const void* bytes, unsigned int size);
    // Copies the bytes of the vector; null gives an empty block.
    explicit DataBlock(const std::vector<char>* bytes);
    DataBlock(const DataBlock&) = delete;
    DataBlock& operator=(const DataBlock&) = delete;
    DataBlock(DataBlock&&) = default;
    DataBlock& operator=(DataBlock&&) = default;

    // Advances by n when n bytes remain; otherwise changes nothing and returns false.
    bool incrementIndex(unsigned int n);
    // Steps back by n when at least n bytes were consumed.
    bool revertIndex(unsigned int n);
    // Forward moves are unchecked and report whether the position is still within the data; backward moves are
    // checked like revertIndex.
    bool shiftData(int n);
    // Unread bytes; negative once shiftData has moved past the end.
    int available() const { return static_cast<int>(static_cast<int64_t>(data_.size()) - index_); }
    bool canReadNext() const { return index_ < static_cast<int64_t>(data_.size()); }

    int readByte();
    int readSignedByte();
    int16_t readShort();
    int32_t readInt();
    int64_t readLong();
    bool readBool();
    std::string readString();
    std::string readUTF8wL() { return readString(); }
    // The next n bytes inside the block (valid while it lives), or null when fewer remain.
    const unsigned char* readData(unsigned int n);
    // A byte run with a 32-bit count stored into length; null for a count below 1 or one beyond the unread bytes
    // (length is then 0).
    const unsigned char* readDataBlock(unsigned int* length);
    void readShortList(std::vector<short>& out);
    // The unread bytes as upper-case hex.
    std::string toString() const;

    const unsigned char* bytes() const { return data_.data(); }
    unsigned int size() const { return static_cast<unsigned int>(data_.size()); }
    unsigned int index() const { return index_ < 0 ? 0 : static_cast<unsigned int>(index_); }
    int32_t seqId() const { return seqId_; }
    void setSeqId(int32_t seqId) { seqId_ = seqId; }
    int32_t cmd() const { return cmd_; }
    void setCmd(int32_t cmd) { cmd_ = cmd; }

private:
    unsigned char* cursor() { return data_.data() + index_; }
    template <class T, class Read>
    T readFixed(Read read);

    std::vector<unsigned char> data_;
    int64_t index_ = 0;
    int32_t seqId_ = 0;
    int32_t cmd_ = 0;
};

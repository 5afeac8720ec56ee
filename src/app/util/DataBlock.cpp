/*
 * All readers share the position index_. Fixed-width reads go through readFixed, which claims the
 * bytes before it reads them; counted reads take the count first and compare it with available()
 * before they move on. shiftData can put the position past the end, and reads then give 0, an
 * empty string or null until it is moved back.
 */
#include "app/util/DataBlock.h"

#include "app/util/ByteOrder.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

DataBlock::DataBlock(const void* bytes, unsigned int size) {
    if (size == 0 || bytes == nullptr) {
        engine::log("ZCDataBlock invalid size [%d]", static_cast<int>(size));
        return;
    }
    const auto* begin = static_cast<const unsigned char*>(bytes);
    data_.assign(begin, begin + size);
}

DataBlock::DataBlock(const std::vector<char>* bytes) {
    if (bytes != nullptr) data_.assign(bytes->begin(), bytes->end());
}

bool DataBlock::incrementIndex(unsigned int n) {
    // The sum is made in 64 bits, so a huge n cannot wrap round and pass.
    if (index_ < 0 || index_ + n > static_cast<int64_t>(data_.size())) return false;
    index_ += n;
    return true;
}

bool DataBlock::revertIndex(unsigned int n) {
    if (index_ < static_cast<int64_t>(n)) return false;
    index_ -= n;
    return true;
}

bool DataBlock::shiftData(int n) {
    if (n > 0) {
        index_ += n;
        return index_ <= static_cast<int64_t>(data_.size());
    }
    // Widened before the negation, as the lowest int has no positive counterpart in 32 bits.
    return revertIndex(static_cast<unsigned int>(-static_cast<int64_t>(n)));
}

template <class T, class Read>
T DataBlock::readFixed(Read read) {
    // Taken before incrementIndex moves the position. When it is null, no byte is left, so the
    // next line returns before it is used.
    unsigned char* at = canReadNext() ? cursor() : nullptr;
    if (!incrementIndex(sizeof(T))) return 0;
    return static_cast<T>(read(&at));
}

int DataBlock::readByte() { return readFixed<uint8_t>(ReadByte); }
int DataBlock::readSignedByte() { return static_cast<int8_t>(readFixed<uint8_t>(ReadByte)); }
int16_t DataBlock::readShort() { return readFixed<int16_t>(ReadShort); }
int32_t DataBlock::readInt() { return readFixed<int32_t>(ReadInt); }
int64_t DataBlock::readLong() { return readFixed<int64_t>(ReadLong); }
bool DataBlock::readBool() { return readByte() != 0; }

std::string DataBlock::readString() {
    // The count is signed: one stored as 0x8000 or more reads as negative and gives the empty
    // string.
    const int count = readShort();
    if (count < 1 || count > available()) return {};
    std::string text(reinterpret_cast<const char*>(cursor()), static_cast<size_t>(count));
    shiftData(count);
    return text;
}

const unsigned char* DataBlock::readData(unsigned int n) {
    // The sign is tested first, as a negative number of bytes cast to unsigned would look like a
    // huge supply.
    if (available() < 0 || n > static_cast<unsigned int>(available())) return nullptr;
    const unsigned char* at = cursor();
    shiftData(static_cast<int>(n));
    return at;
}

const unsigned char* DataBlock::readDataBlock(unsigned int* length) {
    const int32_t count = readInt();
    if (count < 1 || count > available()) {
        // A count below 1 is stored as it was read, so -1 arrives as 4294967295. The null result,
        // not length, tells that there is no run.
        if (length != nullptr) *length = count < 1 ? static_cast<unsigned int>(count) : 0;
        return nullptr;
    }
    if (length != nullptr) *length = static_cast<unsigned int>(count);
    return readData(static_cast<unsigned int>(count));
}

// Appends without clearing out. A count beyond the data still adds that many entries: a count of 3
// with 4 bytes left gives two values and a 0.
void DataBlock::readShortList(std::vector<short>& out) {
    const int count = readShort();
    for (int i = 0; i < count; ++i) out.push_back(readShort());
}

std::string DataBlock::toString() const {
    if (!canReadNext()) return {};
    return StringUtil::byteToHex(data_.data() + index_, available());
}

/*
 * Decodes a VCDIFF delta into a target, either in memory or between files. Both entry points wrap
 * their input and output in the stream interfaces and hand them to decodeStreams, which reads the
 * file header once and then window after window until the delta is used up. For a window,
 * decodeWindow loads the body, splits it into sections, fetches the segment, lets WindowDecoder
 * build the target bytes, checks them and appends them. Windows must run in order, because a later
 * one may take its segment from target bytes appended earlier. The first failure ends the loop.
 */
#include "vcdiff/Decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <new>

#include "vcdiff/ByteReader.h"
#include "vcdiff/Streams.h"
#include "vcdiff/WindowDecoder.h"

namespace vcdiff {

namespace {

constexpr std::array<uint8_t, 4> kMagic = {0xD6, 0xC3, 0xC4, 0x00};

enum HeaderBits : uint8_t { kSecondaryCompressor = 0x01, kCustomCodeTable = 0x02, kApplicationHeader = 0x04 };
enum WindowBits : uint8_t { kSourceSegment = 0x01, kTargetSegment = 0x02, kChecksum = 0x04 };
constexpr uint32_t kAdlerModulus = 65521;
constexpr size_t kAdlerLanes = 16;
// 5552 bytes, the most after which b must be reduced, in whole rows.
constexpr size_t kAdlerRows = 5552 / kAdlerLanes;
constexpr size_t kFixedChecksumBytes = 4;

// ---- bytes in memory ----

class MemorySource : public SegmentSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t size() const override { return bytes_.size(); }
    // The range is not checked here or in MemoryTarget::read; both rely on readSegment having
    // compared it with size() first.
    bool read(uint64_t position, uint64_t size, uint8_t* out) override {
        std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(position), size, out);
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
};

// Keeps a reference, so the vector must outlive it. Whatever the vector held is dropped on
// construction.
class MemoryTarget : public TargetStore {
public:
    explicit MemoryTarget(std::vector<uint8_t>& bytes) : bytes_(bytes) { bytes_.clear(); }
    uint64_t size() const override { return bytes_.size(); }
    bool read(uint64_t position, uint64_t size, uint8_t* out) override {
        std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(position), size, out);
        return true;
    }
    bool append(std::span<const uint8_t> bytes) override {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return true;
    }

private:
    std::vector<uint8_t>& bytes_;
};

class MemoryDelta : public DeltaStream {
public:
    explicit MemoryDelta(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t remaining() const override { return bytes_.size() - at_; }
    bool read(size_t n, uint8_t* out) override {
        // Keeps at_ at or below the span's size, so remaining() cannot wrap. A refused read leaves
        // the cursor where it was.
        if (n > remaining()) return false;
        std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(at_), n, out);
        at_ += n;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// ---- files ----

struct FileDescriptor {
    // Owned here and closed at scope end; copying is disabled because two owners would close the
    // same number twice. The negative result of a failed open is kept for the caller to test and
    // is not closed.
    int fd = -1;
    explicit FileDescriptor(int value) : fd(value) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

uint64_t fileSize(int fd) {
    struct stat info {};
    // A failed fstat counts as size 0, so such a source has no bytes to offer and such a delta
    // fails at its magic bytes.
    return ::fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

bool readAt(int fd, uint64_t position, uint8_t* out, size_t size) {
    size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on from position + done. End of
    // file gives 0 and counts as a failure, since callers need the full size.
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(position + done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

class FileSource : public SegmentSource {
public:
    explicit FileSource(int fd) : fd_(fd), size_(fileSize(fd)) {}
    uint64_t size() const override { return size_; }
    bool read(uint64_t position, uint64_t size, uint8_t* out) override {
        return readAt(fd_, position, out, static_cast<size_t>(size));
    }

protected:
    int fd_;
    uint64_t size_;
};

class FileTarget : public TargetStore {
public:
    explicit FileTarget(int fd) : fd_(fd) {}
    uint64_t size() const override { return written_; }
    bool read(uint64_t position, uint64_t size, uint8_t* out) override {
        return readAt(fd_, position, out, static_cast<size_t>(size));
    }
    // Writes at explicit offsets, as the reads do, so reading a target segment back does not
    // disturb where the next window goes. written_ grows only after the whole span is out, so
    // size() counts complete windows only.
    bool append(std::span<const uint8_t> bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(written_ + done));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        written_ += bytes.size();
        return true;
    }

private:
    int fd_;
    uint64_t written_ = 0;
};

class FileDelta : public DeltaStream {
public:
    explicit FileDelta(int fd) : fd_(fd), size_(fileSize(fd)) {}
    uint64_t remaining() const override { return size_ - at_; }
    bool read(size_t n, uint8_t* out) override {
        if (n > remaining()) return false;
        if (!readAt(fd_, at_, out, n)) return false;
        at_ += n;
        return true;
    }

private:
    int fd_;
    uint64_t size_;
    uint64_t at_ = 0;
};

// ---- the format ----

struct WindowHeader {
    uint8_t indicator = 0;
    // Size and position keep their zeros when the indicator names no segment.
    uint64_t segmentSize = 0;
    uint64_t segmentPosition = 0;
    uint64_t targetSize = 0;
    uint64_t dataSize = 0;
    uint64_t instructionSize = 0;
    uint64_t addressSize = 0;
};

Status readFileHeader(DeltaStream& delta) {
    std::array<uint8_t, kMagic.size()> magic{};
    if (!delta.read(magic.size(), magic.data()) || magic != kMagic)
        return Status::failure("not a VCDIFF delta (bad magic bytes)");
    uint8_t indicator = 0;
    if (!delta.readByte(indicator)) return Status::failure("the delta is cut short in its header");
    if (indicator & kSecondaryCompressor) return Status::failure("secondary compression is not supported");
    if (indicator & kCustomCodeTable) return Status::failure("custom code tables are not supported");
    if (indicator & ~(kSecondaryCompressor | kCustomCodeTable | kApplicationHeader))
        return Status::failure("unknown bits in the delta's header indicator");
    if (indicator & kApplicationHeader) {
        uint64_t length = 0;
        // The length is compared with the bytes left before the vector is sized from it, so the
        // allocation cannot exceed what the delta really contains.
        const bool announced = delta.readVarint(length) && length <= delta.remaining();
        std::vector<uint8_t> skipped(announced ? static_cast<size_t>(length) : 0);
        if (!announced || !delta.read(skipped.size(), skipped.data()))
            return Status::failure("the delta is cut short in its application header");
    }
    return {};
}

bool readSectionLengths(ByteReader& body, WindowHeader& header, Status& status) {
    uint8_t deltaIndicator = 0;
    // The order of these reads is the order of the fields in the body. Afterwards the reader
    // stands just past the address length, where the checksum or the first section begins.
    if (!body.readVarint(header.targetSize) || !body.readByte(deltaIndicator) || !body.readVarint(header.dataSize) ||
        !body.readVarint(header.instructionSize) || !body.readVarint(header.addressSize)) {
        status = Status::failure("a window's lengths are cut short");
        return false;
    }
    if (deltaIndicator != 0) {
        status = Status::failure("secondary compression is not supported");
        return false;
    }
    // Has to be tested before decodeWindow sizes the window buffer from this value.
    if (header.targetSize > kMaxWindowBytes) {
        status = Status::failure("a target window is larger than the decoder accepts");
        return false;
    }
    return true;
}

// The checksum follows the three lengths: four bytes big-endian, or in the varint form some encoders write. The
// window's delta length tells how many bytes it takes; both readings of four bytes are tried.
bool readChecksum(ByteReader& body, uint64_t sectionBytes, std::vector<uint32_t>& candidates) {
    if (body.remaining() < sectionBytes) return false;
    // Whatever exceeds the three sections is taken as the checksum: with 30 bytes remaining and 26
    // in the sections, it has 4. Five is the upper limit because a 32-bit value fits in five
    // groups of seven bits.
    const size_t checksumBytes = body.remaining() - static_cast<size_t>(sectionBytes);
    std::span<const uint8_t> bytes;
    if (checksumBytes == 0 || checksumBytes > 5 || !body.take(checksumBytes, bytes)) return false;
    if (checksumBytes == kFixedChecksumBytes)
        candidates.push_back((uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
                             bytes[3]);
    // Four bytes may also parse as a varint, and then decodeWindow accepts a match with either
    // value: 81 80 80 00 is 0x81808000 as fixed bytes and 2097152 as a varint. The varint has to
    // use up the bytes exactly and fit in 32 bits.
    ByteReader varint(bytes);
    uint64_t value = 0;
    if (varint.readVarint(value) && varint.remaining() == 0 && value <= UINT32_MAX)
        candidates.push_back(static_cast<uint32_t>(value));
    return !candidates.empty();
}

// Bytes kept from window to window, so that a long delta costs no allocation or page faults per window. A buffer
// grows to the largest window and no further, and is never cleared: every byte handed out is written before it is
// read. It starts on a page boundary, as the file cache's pages do: copies between the two, and between buffers of
// the same alignment, run several times faster than copies between differently aligned bytes.
class WindowBuffer {
public:
    // Room for n bytes; what the buffer held is not kept.
    std::span<uint8_t> room(size_t n) {
        if (n > capacity_) {
            // The old block is released before the new one is requested, so the two are not held
            // at once. Spans handed out earlier by this buffer are invalid from here on.
            bytes_.reset();
            bytes_.reset(static_cast<uint8_t*>(::operator new(n, kAlignment)));
            capacity_ = n;
        }
        return {bytes_.get(), n};
    }

private:
    static constexpr std::align_val_t kAlignment{4096};
    struct Release {
        // Memory from the aligned operator new must go back through the operator delete with the
        // same alignment, which the default deleter for uint8_t would not call.
        void operator()(uint8_t* bytes) const { ::operator delete(bytes, kAlignment); }
    };
    std::unique_ptr<uint8_t, Release> bytes_;
    size_t capacity_ = 0;
};

Status readSegment(const WindowHeader& header, SegmentSource& source, TargetStore& target, WindowBuffer& buffer,
                   std::span<const uint8_t>& segment) {
    segment = {};
    if ((header.indicator & (kSourceSegment | kTargetSegment)) == 0) return {};
    // decodeWindow has already refused an indicator with both bits set, so testing one of them
    // settles the choice.
    SegmentSource& from = (header.indicator & kSourceSegment) ? source : static_cast<SegmentSource&>(target);
    if (header.segmentSize > kMaxWindowBytes)
        return Status::failure("a source segment is larger than the decoder accepts");
    // The first test keeps the subtraction in the second from going below zero. In a source of 100
    // bytes, position 90 allows a size of up to 10, and position 100 only a size of 0.
    if (header.segmentPosition > from.size() || header.segmentSize > from.size() - header.segmentPosition)
        return Status::failure("a window's segment lies outside its source or the target decoded so far");
    const std::span<uint8_t> bytes = buffer.room(static_cast<size_t>(header.segmentSize));
    if (!from.read(header.segmentPosition, bytes.size(), bytes.data()))
        return Status::failure("the source segment cannot be read");
    segment = bytes;
    return {};
}

// One buffer for each role, since the body, the segment and the window being built are all in use
// while the decoder runs.
struct WindowBuffers {
    WindowBuffer body;
    WindowBuffer segment;
    WindowBuffer window;
};

// The checks and the decoding all come before append, so a window that fails one of them adds
// nothing to the target.
Status decodeWindow(DeltaStream& delta, SegmentSource& source, TargetStore& target, WindowDecoder& decoder,
                    WindowBuffers& buffers) {
    WindowHeader header;
    if (!delta.readByte(header.indicator)) return Status::failure("the delta is cut short");
    if (header.indicator & ~(kSourceSegment | kTargetSegment | kChecksum))
        return Status::failure("unknown bits in a window indicator");
    if ((header.indicator & kSourceSegment) && (header.indicator & kTargetSegment))
        return Status::failure("a window names both a source and a target segment");
    if ((header.indicator & (kSourceSegment | kTargetSegment)) &&
        (!delta.readVarint(header.segmentSize) || !delta.readVarint(header.segmentPosition)))
        return Status::failure("the delta is cut short in a window header");
    uint64_t deltaLength = 0;
    if (!delta.readVarint(deltaLength)) return Status::failure("the delta is cut short in a window header");
    // Limits the body allocation below to bytes the delta still has.
    if (deltaLength > delta.remaining()) return Status::failure("the delta is cut short inside a window");
    const std::span<uint8_t> body = buffers.body.room(static_cast<size_t>(deltaLength));
    if (!delta.read(body.size(), body.data())) return Status::failure("the delta cannot be read");

    ByteReader reader(body);
    Status status;
    if (!readSectionLengths(reader, header, status)) return status;
    // Holding each length to the body size first keeps the sum below from wrapping around to a
    // small number that could pass the later comparison.
    if (header.dataSize > body.size() || header.instructionSize > body.size() || header.addressSize > body.size())
        return Status::failure("a window's sections are longer than the window");
    const uint64_t sectionBytes = header.dataSize + header.instructionSize + header.addressSize;
    std::vector<uint32_t> checksums;
    if ((header.indicator & kChecksum) && !readChecksum(reader, sectionBytes, checksums))
        return Status::failure("a window's checksum is missing or malformed");
    // What remains must now be exactly the three sections. The take calls below therefore cannot
    // fail, and their results are not tested.
    if (reader.remaining() != sectionBytes) return Status::failure("a window's lengths disagree with its size");

    WindowSections sections;
    reader.take(static_cast<size_t>(header.dataSize), sections.data);
    reader.take(static_cast<size_t>(header.instructionSize), sections.instructions);
    reader.take(static_cast<size_t>(header.addressSize), sections.addresses);
    status = readSegment(header, source, target, buffers.segment, sections.segment);
    if (!status.ok) return status;

    const std::span<uint8_t> window = buffers.window.room(static_cast<size_t>(header.targetSize));
    status = decoder.run(sections, window);
    if (!status.ok) return status;
    // An empty list means that the window carries no checksum, because readChecksum fails when it
    // finds no candidate.
    if (!checksums.empty()) {
        const uint32_t actual = adler32(window);
        if (std::find(checksums.begin(), checksums.end(), actual) == checksums.end())
            return Status::failure("a target window does not match its checksum");
    }
    if (!target.append(window)) return Status::failure("the target cannot be written");
    return {};
}

// The decoder and buffers are kept across windows so that their memory is reused;
// WindowDecoder::run resets its own state. A delta that ends after its header succeeds with an
// empty target, because remaining() is tested before the first window.
Status decodeStreams(DeltaStream& delta, SegmentSource& source, TargetStore& target) {
    Status status = readFileHeader(delta);
    WindowDecoder decoder;
    WindowBuffers buffers;
    while (status.ok && delta.remaining() > 0) status = decodeWindow(delta, source, target, decoder, buffers);
    return status;
}

}  // namespace

// The low half of the result is a, the high half b. Bytes 1, 2, 3 with the default adler take a
// through 2, 4, 7 and b through 2, 6, 13, giving 0x000D0007. Passing a result back as adler
// continues the sum over further bytes.
uint32_t adler32(std::span<const uint8_t> bytes, uint32_t adler) {
    // Over a block of n bytes: a grows by their sum, b by n * a plus the sum of (n - i) * byte i. The block is read
    // in rows of kAdlerLanes bytes, each lane j keeping the sum of its bytes and the running total of those sums;
    // the weighted sum is then kAdlerLanes * totals - j * sums. Only additions of 32-bit lanes remain, which the
    // compiler turns into vector code, and a block of kAdlerRows rows keeps every lane within 32 bits.
    uint64_t a = adler & 0xFFFF;
    uint64_t b = adler >> 16;
    while (bytes.size() >= kAdlerLanes) {
        // With 347 rows of bytes 255, a lane of totals reaches 255 * 347 * 348 / 2 = 15396390,
        // which fits easily.
        const size_t rows = std::min(bytes.size() / kAdlerLanes, kAdlerRows);
        std::array<uint32_t, kAdlerLanes> sums{};
        std::array<uint32_t, kAdlerLanes> totals{};
        const uint8_t* row = bytes.data();
        for (size_t r = 0; r < rows; ++r, row += kAdlerLanes) {
            for (size_t j = 0; j < kAdlerLanes; ++j) {
                sums[j] += row[j];
                // Adding the running sum in each row counts a byte once for its own row and once
                // for each later one.
                totals[j] += sums[j];
            }
        }
        uint64_t sum = 0;
        uint64_t weighted = 0;
        for (size_t j = 0; j < kAdlerLanes; ++j) {
            sum += sums[j];
            // In a block of one row, lane 0 gets weight 16 and lane 15 gets 16 - 15 = 1, as the
            // last byte enters b once.
            weighted += kAdlerLanes * uint64_t{totals[j]} - j * uint64_t{sums[j]};
        }
        const size_t n = rows * kAdlerLanes;
        // b has to be updated before a, because it needs the value a had at the start of the
        // block.
        b = (b + n * a + weighted) % kAdlerModulus;
        a = (a + sum) % kAdlerModulus;
        bytes = bytes.subspan(n);
    }
    // At most 15 bytes are left, so the 64-bit sums need no reduction before the return.
    for (const uint8_t byte : bytes) {
        a += byte;
        b += a;
    }
    return static_cast<uint32_t>(((b % kAdlerModulus) << 16) | (a % kAdlerModulus));
}

Status decode(std::span<const uint8_t> source, std::span<const uint8_t> delta, std::vector<uint8_t>& target) {
    MemorySource sourceBytes(source);
    MemoryDelta deltaBytes(delta);
    // Decoding into a local vector leaves target alone until the end, so source and delta may even
    // view its old bytes. On failure target becomes empty and holds no partial output.
    std::vector<uint8_t> decoded;
    MemoryTarget targetBytes(decoded);
    Status status = decodeStreams(deltaBytes, sourceBytes, targetBytes);
    target = status.ok ? std::move(decoded) : std::vector<uint8_t>();
    return status;
}

Status decodeFile(const std::string& sourcePath, const std::string& deltaPath, const std::string& targetPath) {
    const FileDescriptor source(::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.fd < 0) return Status::failure("cannot open the source " + sourcePath);
    const FileDescriptor delta(::open(deltaPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (delta.fd < 0) return Status::failure("cannot open the delta " + deltaPath);
    // Same directory as the target, so the rename stays within one file system and replaces an
    // existing target in one step.
    const std::string temporary = targetPath + ".part";
    Status status;
    {
        // Opened for reading too, because FileTarget reads target segments back; O_TRUNC drops
        // leftovers under this name. The inner scope closes the file before it is renamed or
        // removed.
        const FileDescriptor target(::open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (target.fd < 0) return Status::failure("cannot write " + temporary);
        FileSource sourceFile(source.fd);
        FileDelta deltaFile(delta.fd);
        FileTarget targetFile(target.fd);
        status = decodeStreams(deltaFile, sourceFile, targetFile);
    }
    if (status.ok && std::rename(temporary.c_str(), targetPath.c_str()) != 0)
        status = Status::failure("cannot rename " + temporary + " to " + targetPath);
    // Also covers a failed rename, which has just turned status into a failure.
    if (!status.ok) ::unlink(temporary.c_str());
    return status;
}

}  // namespace vcdiff

#pragma once

#include <cstdint>

#include "core/Object.h"

// One entry of an archive index: which big file holds a packed file, where it starts and how long it is.
class FileIndex : public engine::Object {
public:
    FileIndex(int bigFileIndex, int64_t offset, int32_t size)
        : bigFileIndex_(bigFileIndex), offset_(offset), size_(size) {}

    int getBigFileIndex() const { return bigFileIndex_; }
    void setBigFileIndex(int index) { bigFileIndex_ = index; }
    int64_t getOffset() const { return offset_; }
    void setOffset(int64_t offset) { offset_ = offset; }
    int32_t getSize() const { return size_; }
    void setSize(int32_t size) { size_ = size; }

private:
    int bigFileIndex_;
    int64_t offset_;
    int32_t size_;
};

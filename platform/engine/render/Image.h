#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

// A decoded picture: 8-bit RGBA, straight (not premultiplied) alpha, top row first. PNG and JPEG are recognised
// from the bytes, whatever the file is called.
class Image : public Object {
public:
    // Null, with a log line naming the picture, when the bytes are no PNG or JPEG or do not decode.
    static Ref<Image> createWithBytes(std::span<const uint8_t> bytes, const std::string& name);
    // A transparent picture of the size; null for a size below 1 or absurdly large.
    static Ref<Image> create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Writable pixels, width × height × 4 bytes.
    std::span<uint8_t> data() { return pixels_; }
    std::span<const uint8_t> data() const { return pixels_; }
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    // Writes a PNG through a temporary name and a rename; false, logged, on failure.
    bool savePng(const std::string& path) const;
    // Hands the pixels to a new owner (a texture made from a picture nothing else needs), leaving a 0 × 0 picture:
    // a full-screen picture is then never held twice.
    std::vector<uint8_t> takePixels();

    Image(int width, int height);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine

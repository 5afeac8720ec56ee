#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Log.h"
#include "render/Image.h"
#include "support/core/TempDir.h"
#include "writers/SpriteWriter.h"

namespace spritefixtures {

// A PNG of the size with each pixel from the function (x, y from the top-left).
inline std::vector<uint8_t> png(int width, int height, const std::function<engine::Color4B(int, int)>& colour) {
    TempDir dir;
    auto image = engine::Image::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->setPixel(x, y, colour(x, y));
    image->savePng(dir.path() + "p.png");
    const std::string bytes = dir.read("p.png");
    return {bytes.begin(), bytes.end()};
}

inline std::vector<uint8_t> solidPng(int width, int height, engine::Color4B colour) {
    return png(width, height, [=](int, int) { return colour; });
}

// One piece cut from a whole picture of the size, numbered 1.
inline builder::FragmentFileDesc wholePicture(int width, int height, bool additive = false) {
    return {{{1, 0, 0, width, height}}, additive};
}

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    bool contains(const std::string& text) const { return count(text) > 0; }
};

}  // namespace spritefixtures

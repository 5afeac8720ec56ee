#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "io/FileUtils.h"
#include "render/Image.h"

namespace uitest {

// The relative brightness of a colour, and the contrast of two such (1 for the same colour, 21 for black and white).
inline double luminance(int red, int green, int blue) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}

inline double contrast(double one, double other) {
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// The colour at the middle of a picture of the assets; transparent black when it cannot be read.
inline engine::Color4B middleOf(const std::string& file) {
    const std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::instance().getFileData(file);
    engine::Ref<engine::Image> picture = bytes ? engine::Image::createWithBytes(*bytes, file) : nullptr;
    return picture ? picture->pixel(picture->width() / 2, picture->height() / 2) : engine::Color4B{};
}

}  // namespace uitest

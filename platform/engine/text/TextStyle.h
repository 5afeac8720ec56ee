#pragma once

#include <string>

#include "core/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Everything that decides how a text looks, apart from the text itself.
struct TextStyle {
    std::string fontName;
    float fontSize = 12;
    // A width above 0 wraps lines at it and fixes the width; a height above 0 fixes the height (text past it is cut).
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    Color3B color = colors::white;
    bool stroke = false;
    Color3B strokeColor = colors::black;
    // In pixels; may be fractional.
    float strokeWidth = 0;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine

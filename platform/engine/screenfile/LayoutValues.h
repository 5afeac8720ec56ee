#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Geometry.h"

namespace engine {

// Parsers for attribute values of screen files. Each takes the whole text or gives nothing; a coordinate written
// with a trailing "%" is that share of the reference length (the parent's width or height).
namespace layoutvalues {

std::optional<float> number(const std::string& text);
std::optional<int> integer(const std::string& text);
std::optional<bool> boolean(const std::string& text);
std::optional<float> length(const std::string& text, float reference);
// "x,y"; a single number gives both.
std::optional<Point> pair(const std::string& text, const Size& reference = {});
std::optional<Size> size(const std::string& text, const Size& reference = {});
std::optional<uint8_t> byte(const std::string& text);
// "#rrggbb"
std::optional<Color3B> color(const std::string& text);
// "#rrggbb" or "#rrggbbaa"
std::optional<Color4B> color4(const std::string& text);

}  // namespace layoutvalues

}  // namespace engine

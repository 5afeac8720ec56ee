/*
 * Small value types for positions, sizes, rectangles, colours and blend modes, passed around by
 * copy. A Rect is stored as an origin and a size, and its edges are worked out on request, so
 * moving the origin moves the whole rectangle. The comparisons are exact, field by field, with no
 * tolerance for rounding in the float types.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    // Dividing by 0 is not caught and gives infinities or NaN.
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) { return *this = *this + o; }
    Point& operator-=(Point o) { return *this = *this - o; }
    constexpr bool operator==(const Point&) const = default;
    float length() const;
    float distance(Point o) const { return (*this - o).length(); }
    float dot(Point o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // All four edges belong to the rectangle: one from 0 to 10 contains x = 10, so a point on an
    // edge shared by two neighbours is in both.
    constexpr bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // True unless one rectangle lies wholly past the other, so touching counts: spans 0 to 10 and
    // 10 to 15 meet, because 10 < 10 is false.
    constexpr bool intersects(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    Rect united(const Rect& r) const;
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// The default is opaque white.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
inline constexpr Color3B red{255, 0, 0};
inline constexpr Color3B green{0, 255, 0};
inline constexpr Color3B yellow{255, 255, 0};
inline constexpr Color3B gray{166, 166, 166};
}  // namespace colors

// GL blend factors, kept as the GL numbers so that stored values compare with the game's tables.
struct BlendFunc {
    uint32_t src = 1;    // GL_ONE: textures are premultiplied
    uint32_t dst = 771;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
};

namespace blend {
inline constexpr BlendFunc premultiplied{1, 771};
// 770 is GL_SRC_ALPHA: the colour is multiplied by its alpha while blending, for images where that
// has not been done beforehand.
inline constexpr BlendFunc alphaNonPremultiplied{770, 771};
// The destination is kept in full and the source added to it, so overlaps get brighter.
inline constexpr BlendFunc additive{770, 1};
// Source times one plus destination times zero: the new pixel replaces the old.
inline constexpr BlendFunc disable{1, 0};
}  // namespace blend

}  // namespace engine

#pragma once

#include <span>
#include <vector>

#include "scene/Node.h"

namespace engine {

// A node that keeps filled shapes (dots, thick segments, polygons with a border) and draws them every frame in its
// own space, all in one draw call. Colours are straight; they are drawn premultiplied. Polygons are taken as convex.
class DrawNode : public Node {
public:
    static Ref<DrawNode> create();

    void drawDot(const Point& center, float radius, const Color4F& color);
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // The fill may be transparent (alpha 0) for an outline only; a border width of 0 draws no border.
    void drawPolygon(std::span<const Point> vertices, const Color4F& fill, float borderWidth, const Color4F& border);
    void clear();
    bool isEmpty() const { return vertices_.empty(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void draw() override;

    struct Vertex {
        float x, y;
        Color4B color;
    };

private:
    void triangle(const Point& a, const Point& b, const Point& c, const Color4F& color);

    std::vector<Vertex> vertices_;
    BlendFunc blend_ = blend::premultiplied;
};

}  // namespace engine

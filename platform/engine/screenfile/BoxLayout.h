#pragma once

#include "scene/Node.h"

namespace engine {

// A row or a column: lays its visible children out one after another with spacing between them and padding
// around them, and takes the size they need. Rows run left to right, columns top to bottom; across the run each
// child is aligned to the start (bottom, left), centre or end (top, right). A child's anchor and scale are taken
// into account, so children keep their own anchors. Call layout() again after changing the children.
class BoxLayout : public Node {
public:
    enum class Direction { Row, Column };
    enum class Align { Start, Center, End };

    static Ref<BoxLayout> create(Direction direction);
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setSpacing(float spacing) { spacing_ = spacing; }
    float getSpacing() const { return spacing_; }
    // Horizontal and vertical padding.
    void setPadding(const Point& padding) { padding_ = padding; }
    const Point& getPadding() const { return padding_; }
    void setAlign(Align align) { align_ = align; }
    Align getAlign() const { return align_; }
    void layout();

private:
    Direction direction_ = Direction::Row;
    float spacing_ = 0;
    Point padding_;
    Align align_ = Align::Center;
};

}  // namespace engine

#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

// The model-view and projection matrices of drawing. Node::visit() pushes each node's transform; custom draw()
// code reads top() or multiplies its own changes in between push() and pop().
class MatrixStack {
public:
    static MatrixStack& instance() {
        static MatrixStack stack;
        return stack;
    }
    void push() { stack_.push_back(stack_.back()); }
    // push() and translate(x, y) in one step: the drawing walk's common case.
    void pushTranslated(float x, float y) {
        stack_.push_back(stack_.back());
        glm::mat4& m = stack_.back().matrix;
        m[3] = m[0] * x + m[1] * y + m[3];
    }
    void pop() {
        if (stack_.size() > 1) {
            stack_.pop_back();
        } else {
            reportEmptyPop();
        }
    }
    void loadIdentity();
    void load(const glm::mat4& matrix);
    void multiply(const glm::mat4& matrix);
    void translate(float x, float y, float z = 0);
    void scale(float x, float y, float z = 1);
    // Degrees, counter-clockwise about z.
    void rotate(float degrees);
    const glm::mat4& top() const { return stack_.back().matrix; }
    // True when the top only moves: its first three columns are the identity's, so that a point is carried by
    // adding the last column. Kept along with each matrix, since most of a frame's sprites are only moved and
    // testing the matrix for each of them cost more than the move.
    bool topOnlyMoves() const { return stack_.back().onlyMoves; }
    size_t depth() const;

    void setProjection(const glm::mat4& projection) { projection_ = projection; }
    const glm::mat4& projection() const { return projection_; }
    glm::mat4 modelViewProjection() const { return projection_ * top(); }

private:
    MatrixStack();
    struct Entry {
        glm::mat4 matrix;
        bool onlyMoves;
    };
    static void reportEmptyPop();
    static bool onlyMoves(const glm::mat4& matrix);
    void setTop(const glm::mat4& matrix) { stack_.back() = {matrix, onlyMoves(matrix)}; }
    std::vector<Entry> stack_;
    glm::mat4 projection_{1.0f};
};

}  // namespace engine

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
    void push() {
        Entry& entry = pushed();
        entry = (&entry)[-1];
    }
    // push() and translate(x, y) in one step: the drawing walk's common case.
    void pushTranslated(float x, float y) {
        Entry& entry = pushed();
        const Entry& below = (&entry)[-1];
        const glm::mat4& m = below.matrix;
        entry.matrix[0] = m[0];
        entry.matrix[1] = m[1];
        entry.matrix[2] = m[2];
        entry.matrix[3] = m[0] * x + m[1] * y + m[3];
        entry.onlyMoves = below.onlyMoves;
    }
    void pop() {
        if (top_ > 0) {
            --top_;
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
    const glm::mat4& top() const { return stack_[top_].matrix; }
    // True when the top only moves: its first three columns are the identity's, so that a point is carried by
    // adding the last column. Kept along with each matrix, since most of a frame's sprites are only moved and
    // testing the matrix for each of them cost more than the move.
    bool topOnlyMoves() const { return stack_[top_].onlyMoves; }
    size_t depth() const { return top_; }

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
    void setTop(const glm::mat4& matrix) { stack_[top_] = {matrix, onlyMoves(matrix)}; }
    // The slot above the top, made the top; its contents are the caller's to set.
    Entry& pushed() {
        if (++top_ == stack_.size()) grow();
        return stack_[top_];
    }
    void grow();
    // Entries above top_ are kept from deeper walks, so that a push within the depth reached before neither
    // allocates nor calls out; only stack_[0] to stack_[top_] are in use.
    std::vector<Entry> stack_;
    size_t top_ = 0;
    glm::mat4 projection_{1.0f};
};

}  // namespace engine

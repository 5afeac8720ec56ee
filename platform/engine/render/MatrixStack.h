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
        const glm::mat4& m = stack_.back();
        glm::mat4 moved = m;
        moved[3] = m[0] * x + m[1] * y + m[3];
        stack_.push_back(moved);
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
    const glm::mat4& top() const { return stack_.back(); }
    size_t depth() const;

    void setProjection(const glm::mat4& projection) { projection_ = projection; }
    const glm::mat4& projection() const { return projection_; }
    glm::mat4 modelViewProjection() const { return projection_ * top(); }

private:
    MatrixStack();
    static void reportEmptyPop();
    std::vector<glm::mat4> stack_;
    glm::mat4 projection_{1.0f};
};

}  // namespace engine

#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

// The model-view and projection matrices of drawing. Node::visit() pushes each node's transform; custom draw()
// code reads top() or multiplies its own changes in between push() and pop().
class MatrixStack {
public:
    static MatrixStack& instance();
    void push();
    void pop();
    void loadIdentity();
    void load(const glm::mat4& matrix);
    void multiply(const glm::mat4& matrix);
    void translate(float x, float y, float z = 0);
    void scale(float x, float y, float z = 1);
    // Degrees, counter-clockwise about z.
    void rotate(float degrees);
    const glm::mat4& top() const;
    size_t depth() const;

    void setProjection(const glm::mat4& projection) { projection_ = projection; }
    const glm::mat4& projection() const { return projection_; }
    glm::mat4 modelViewProjection() const { return projection_ * top(); }

private:
    MatrixStack();
    std::vector<glm::mat4> stack_;
    glm::mat4 projection_{1.0f};
};

}  // namespace engine

#include "render/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Log.h"

namespace engine {

MatrixStack::MatrixStack() { stack_.emplace_back(1.0f); }

void MatrixStack::reportEmptyPop() { logError("[Engine]MatrixStack::pop on an empty stack"); }

void MatrixStack::loadIdentity() { stack_.back() = glm::mat4(1.0f); }

void MatrixStack::load(const glm::mat4& matrix) { stack_.back() = matrix; }

void MatrixStack::multiply(const glm::mat4& matrix) { stack_.back() = stack_.back() * matrix; }

void MatrixStack::translate(float x, float y, float z) { stack_.back() = glm::translate(stack_.back(), {x, y, z}); }

void MatrixStack::scale(float x, float y, float z) { stack_.back() = glm::scale(stack_.back(), {x, y, z}); }

void MatrixStack::rotate(float degrees) {
    stack_.back() = glm::rotate(stack_.back(), glm::radians(degrees), glm::vec3(0, 0, 1));
}

size_t MatrixStack::depth() const { return stack_.size() - 1; }

}  // namespace engine

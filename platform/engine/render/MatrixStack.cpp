#include "render/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Log.h"

namespace engine {

namespace {
// Deep enough for the drawing walks of the game's screens, so that the stack seldom grows during a frame.
constexpr size_t kReservedDepth = 64;
}  // namespace

MatrixStack::MatrixStack() { stack_.resize(kReservedDepth, {glm::mat4(1.0f), true}); }

void MatrixStack::grow() { stack_.resize(stack_.size() * 2, {glm::mat4(1.0f), true}); }

void MatrixStack::reportEmptyPop() { logError("[Engine]MatrixStack::pop on an empty stack"); }

bool MatrixStack::onlyMoves(const glm::mat4& m) {
    return m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0);
}

void MatrixStack::loadIdentity() { stack_[top_] = {glm::mat4(1.0f), true}; }

void MatrixStack::load(const glm::mat4& matrix) { setTop(matrix); }

void MatrixStack::multiply(const glm::mat4& matrix) { setTop(top() * matrix); }

// A translation leaves the first three columns as they were.
void MatrixStack::translate(float x, float y, float z) {
    Entry& entry = stack_[top_];
    entry.matrix = glm::translate(entry.matrix, {x, y, z});
}

void MatrixStack::scale(float x, float y, float z) { setTop(glm::scale(top(), {x, y, z})); }

void MatrixStack::rotate(float degrees) { setTop(glm::rotate(top(), glm::radians(degrees), glm::vec3(0, 0, 1))); }

}  // namespace engine

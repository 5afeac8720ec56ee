#pragma once

namespace engine {
class Node;
}

// The result screen's entrance of a picture, number or icon: shown at the top-right corner of the design screen,
// it moves back to its place while growing a little, then bounces once in scale.
namespace statfx {

constexpr float kFlyStepSeconds = 0.08334f;
constexpr float kFlyScale = 1.08f;
constexpr float kCornerX = 1066;
constexpr float kCornerY = 640;

void flyIn(engine::Node* node);

}  // namespace statfx

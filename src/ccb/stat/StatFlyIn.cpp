/*
 * Starts the node at the corner and queues four equal steps, about 0.33 seconds together.
 */
#include "ccb/stat/StatFlyIn.h"

#include "action/Actions.h"
#include "scene/Node.h"

namespace statfx {

void flyIn(engine::Node* node) {
    // Read before the node is moved to the corner, because the move needs the original place as
    // its target.
    const engine::Point home = node->getPosition();
    node->setVisible(true);
    node->setPosition({kCornerX, kCornerY});
    auto arrive = engine::Spawn::create(
        {engine::MoveTo::create(kFlyStepSeconds, home), engine::ScaleTo::create(kFlyStepSeconds, kFlyScale)});
    node->runAction(engine::Sequence::create({arrive, engine::ScaleTo::create(kFlyStepSeconds, 1.0f),
                                              engine::ScaleTo::create(kFlyStepSeconds, kFlyScale),
                                              engine::ScaleTo::create(kFlyStepSeconds, 1.0f)}));
}

}  // namespace statfx

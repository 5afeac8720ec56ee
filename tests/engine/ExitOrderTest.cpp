#include <gtest/gtest.h>

#include <cstdlib>

#include "action/IntervalActions.h"
#include "core/Ref.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"

namespace {

// What a singleton of the game holds: made on first use, destroyed at exit.
struct HeldNodes {
    engine::Ref<engine::Node> node;
};

// At exit, the nodes that a singleton made while the program ran still holds die with their timers and actions,
// and a timer that holds the last reference to another node lets it go, while the scheduler and the action runner
// are whole.
TEST(EngineExitOrder, NodesHeldBySingletonsDieCleanlyAtExit) {
    EXPECT_EXIT(
        {
            static HeldNodes held;
            held.node = engine::Node::create();
            held.node->scheduleUpdate();
            held.node->runAction(engine::MoveBy::create(10, {5, 5}).get());
            engine::Ref<engine::Node> other = engine::Node::create();
            other->schedule(
                "tick", [](float) {}, 1);
            engine::Scheduler::instance().schedule(
                &held, "keep", [other](float) {}, 1, engine::Scheduler::kRepeatForever, 0, false);
            other = nullptr;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

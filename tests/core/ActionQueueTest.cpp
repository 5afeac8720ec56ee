/*
 * Checks that queued actions reach the listening scene in order and survive scene changes and
 * several producer threads. Actions enter through addAction, and executeAllActions runs them and
 * hands them to the current listener's actionDidExecute. A scene change takes effect only in the
 * director's main loop, so the tests call frame() on a manual clock between queueing and delivery.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/action/ActionListener.h"
#include "app/action/ActionManager.h"
#include "core/Clock.h"
#include "scene/Director.h"
#include "scene/Transition.h"

namespace {

using engine::Director;
using engine::make;

class ListeningScene : public engine::Scene, public ActionListener {
public:
    std::vector<int> received;
    std::function<void(Action*)> onAction;
    void actionDidExecute(Action* action) override {
        // The type is recorded before the callback runs, so the list keeps delivery order even
        // when the callback queues more.
        received.push_back(action->type);
        if (onAction) onAction(action);
    }
};

// Counts runs through a pointer to the test's own variable, because the manager owns the action.
// The counter must outlive it.
class CountingAction : public Action {
public:
    CountingAction(int type, int* executions) : Action(type), executions_(executions) {}
    void execute() override { ++*executions_; }

private:
    int* executions_;
};

class CoreActionQueue : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        engine::Clock::instance().useManual(0);
        scene->init();
        Director::instance().runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // getFirstAction takes the action off the queue, so this empties the shared manager for
        // the next test.
        while (ActionManager::instance()->getFirstAction()) {
        }
        Director::instance().reset();
        engine::Clock::instance().useReal();
    }
    void frame() {
        engine::Clock::instance().advance(0.1);
        Director::instance().mainLoop();
    }
    engine::Ref<ListeningScene> scene = make<ListeningScene>();
};

TEST_F(CoreActionQueue, ActionsReachTheRunningSceneInOrderAndNewOnesJoinTheSameDrain) {
    ActionManager* manager = ActionManager::instance();
    scene->onAction = [&](Action* a) {
        // Only type 7 adds another action. Adding one for each delivery would keep the drain from
        // ending.
        if (a->type == 7) manager->addAction(8);
    };
    manager->addAction(6);
    manager->addAction(7);
    manager->executeAllActions();
    EXPECT_EQ(scene->received, (std::vector<int>{6, 7, 8}));
    EXPECT_FALSE(manager->hasAction());
}

TEST_F(CoreActionQueue, DuringATransitionTheFirstActionIsExecutedPutBackAndDeliveredLater) {
    ActionManager* manager = ActionManager::instance();
    int firstRuns = 0;
    manager->addAction(std::make_unique<CountingAction>(1, &firstRuns));
    manager->addAction(9);

    auto incoming = make<ListeningScene>();
    incoming->init();
    Director::instance().replaceScene(engine::FadeTransition::create(incoming));
    frame();
    ASSERT_EQ(manager->getCurrentListener(), nullptr);
    // With no listener the drain runs action 1, puts it back and stops before 9. An action can
    // therefore execute twice, as the final count of 2 shows.
    manager->executeAllActions();
    EXPECT_EQ(firstRuns, 1);  // put back behind 9
    // Eight frames of 0.1 s carry the fade to its end.
    for (int i = 0; i < 8; ++i) frame();
    ASSERT_EQ(Director::instance().getRunningScene(), incoming.get());
    manager->executeAllActions();
    EXPECT_EQ(incoming->received, (std::vector<int>{9, 1}));
    EXPECT_EQ(firstRuns, 2);
}

// A scene that asks the server and hands over to the next scene in one frame (the board game's opening request, made
// as its scene is built) may see the reply come before the switch: the scene on its way out takes no more actions,
// and the one that comes gets the reply, in order with what followed it.
TEST_F(CoreActionQueue, ActionsThatComeWhileTheSceneIsBeingReplacedWaitForTheNextScene) {
    ActionManager* manager = ActionManager::instance();
    auto incoming = make<ListeningScene>();
    incoming->init();
    // The switch waits for the next frame, so both actions arrive while the old scene is still
    // running. Here they keep their order, unlike in a transition.
    Director::instance().replaceScene(incoming);
    manager->addAction(5);
    manager->addAction(6);
    manager->executeAllActions();
    EXPECT_TRUE(scene->received.empty());
    frame();
    ASSERT_EQ(Director::instance().getRunningScene(), incoming.get());
    manager->executeAllActions();
    EXPECT_EQ(incoming->received, (std::vector<int>{5, 6}));
    EXPECT_TRUE(scene->received.empty());
}

TEST_F(CoreActionQueue, ConcurrentProducersLoseNothingAndEmptyQueuesAnswerNull) {
    ActionManager* manager = ActionManager::instance();
    EXPECT_EQ(manager->getFirstAction(), nullptr);
    EXPECT_EQ(manager->getFirstNetworkAction(), nullptr);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([manager] {
            for (int i = 0; i < 250; ++i) manager->addAction(60);
        });
    }
    // All producers finish before the drain, so exactly 4 x 250 = 1000 actions are waiting, and
    // received is touched by this thread alone.
    for (auto& p : producers) p.join();
    manager->executeAllActions();
    EXPECT_EQ(scene->received.size(), 1000u);
}

TEST(CoreQueue, PopAndFrontOnAnEmptyQueueDoNothing) {
    Queue<int> queue;
    queue.pop();
    EXPECT_FALSE(queue.front().has_value());
    EXPECT_FALSE(queue.readAndPop().has_value());
    queue.push(3);
    queue.push(4);
    // An empty optional never equals a value, so this also proves that front() found something.
    EXPECT_EQ(queue.front(), 3);
    queue.pop();
    EXPECT_EQ(queue.readAndPop(), 4);
    EXPECT_TRUE(queue.empty());
}

}  // namespace

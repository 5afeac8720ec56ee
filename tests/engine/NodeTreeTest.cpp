#include <gtest/gtest.h>

#include "action/Action.h"
#include "action/ActionRunner.h"
#include "core/Value.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"

namespace {

using engine::make;
using engine::Node;
using engine::Ref;

void tick(float dt) {
    engine::Scheduler::instance().update(dt);
    engine::ActionRunner::instance().update(dt);
}

TEST(EngineNode, ChildrenDrawInZOrderThenArrivalAndTagGivesFirstAdded) {
    auto root = make<Node>();
    auto a = make<Node>(), b = make<Node>(), c = make<Node>();
    root->addChild(a, 1, 7);
    root->addChild(b, -1, 7);
    root->addChild(c, 1);
    EXPECT_EQ(root->getChildByTag(7), a.get());
    root->sortAllChildren();
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren()[0].get(), b.get());
    EXPECT_EQ(root->getChildren()[1].get(), a.get());
    EXPECT_EQ(root->getChildren()[2].get(), c.get());
}

TEST(EngineNode, RemovedNodeLivesUntilPoolDrainsAndDyingParentClearsParents) {
    const int before = engine::Object::liveCount();
    {
        auto root = make<Node>();
        Node* child = nullptr;
        {
            auto c = make<Node>();
            child = c.get();
            root->addChild(c);
        }
        root->removeChild(child);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(child->referenceCount(), 1);  // held by the pool only
        engine::AutoreleasePool::instance().drain();

        auto kept = make<Node>();
        {
            auto parent = make<Node>();
            parent->addChild(kept);
        }
        EXPECT_EQ(kept->getParent(), nullptr);
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST(EngineNode, AnchorAndIgnoredAnchorPlaceTheContent) {
    auto node = make<Node>();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    EXPECT_EQ(node->boundingBox(), engine::Rect(150, 75, 100, 50));
    node->ignoreAnchorPointForPosition(true);
    EXPECT_EQ(node->boundingBox(), engine::Rect(200, 100, 100, 50));
    auto parent = make<Node>();
    parent->setPosition(10, 20);
    parent->setScale(2);
    parent->addChild(node);
    const engine::Point world = node->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(world.x, 410);
    EXPECT_FLOAT_EQ(world.y, 220);
    const engine::Point back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(EngineScheduler, TimersWaitForEntryAndMayCancelThemselves) {
    auto node = make<Node>();
    int fired = 0;
    node->schedule("t", [&](float) {
        if (++fired == 2) node->unschedule("t");
    });
    tick(0.1f);
    EXPECT_EQ(fired, 0);  // off stage
    node->onEnter();
    for (int i = 0; i < 5; ++i) tick(0.1f);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(node->isScheduled("t"));

    float got = 0;
    node->scheduleOnce(
        "once", [&](float dt) { got += dt; }, 0.25f);
    for (int i = 0; i < 5; ++i) tick(0.1f);
    EXPECT_NEAR(got, 0.3f, 1e-5);
    node->onExit();
}

TEST(EngineDictionary, IteratesInInsertionOrderWithMixedKeys) {
    auto dict = engine::Dictionary::create();
    dict->set(std::string("b"), engine::Integer::create(1));
    dict->set(int64_t{5}, engine::Integer::create(2));
    dict->set(std::string("a"), engine::Integer::create(3));
    dict->set(std::string("b"), engine::Integer::create(4));
    std::vector<int64_t> values;
    for (const auto& e : *dict) values.push_back(static_cast<engine::Integer*>(e.value.get())->value());
    EXPECT_EQ(values, (std::vector<int64_t>{4, 2, 3}));
    dict->remove(int64_t{5});
    EXPECT_EQ(dict->getAs<engine::Integer>(std::string("a"))->value(), 3);
}

}  // namespace

/*
 * Tests the node tree, its timers and the ordered dictionary through their public calls. The node
 * tests build small trees with make, whose references own the nodes, while raw pointers merely
 * look at them. A removed node passes to the autorelease pool, so a test that counts live objects
 * drains the pool before it compares. The scheduler, the action runner and the pool are shared
 * instances, and time moves here only when a test calls tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "action/Action.h"
#include "action/ActionRunner.h"
#include "core/Value.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"

namespace {

using engine::make;
using engine::Node;
using engine::Ref;

// One frame: timers run before actions, and both get the same dt.
void tick(float dt) {
    engine::Scheduler::instance().update(dt);
    engine::ActionRunner::instance().update(dt);
}

// a and b share tag 7 and the lookup comes before the sort, so arrival decides and a is found. The
// sort then puts b first for its -1, and a stays ahead of c because equal orders keep the order of
// addChild.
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
        // c has gone out of scope, so the tree holds the last reference. Removal hands it to the
        // pool, which is why child may still be read until the drain.
        root->removeChild(child);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(child->referenceCount(), 1);  // held by the pool only
        engine::AutoreleasePool::instance().drain();

        // kept is declared outside the inner block and so outlives its parent. A child does not
        // own its parent, so its pointer would dangle if the dying parent left it set.
        auto kept = make<Node>();
        {
            auto parent = make<Node>();
            parent->addChild(kept);
        }
        EXPECT_EQ(kept->getParent(), nullptr);
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

// A node that notes its drawing and may change the tree while it draws.
class Noting : public Node {
public:
    // The list is kept by reference, so it must outlive the nodes that write to it.
    Noting(std::string name, std::vector<std::string>& drawn) : name_(std::move(name)), drawn_(drawn) {}
    void draw() override {
        // The name is noted before onDraw runs, so the order is right even when the callback takes
        // this very node out of the tree.
        drawn_.push_back(name_);
        if (onDraw) onDraw();
    }
    std::function<void()> onDraw;

private:
    std::string name_;
    std::vector<std::string>& drawn_;
};

TEST(EngineNode, ChildrenChangedDuringTheWalkTakeEffectFromTheNextFrame) {
    const int before = engine::Object::liveCount();
    {
        std::vector<std::string> drawn;
        auto root = make<Noting>("root", drawn);
        auto a = make<Noting>("a", drawn), b = make<Noting>("b", drawn), c = make<Noting>("c", drawn);
        auto added = make<Noting>("added", drawn), under = make<Noting>("under", drawn);
        root->addChild(a, 1);
        root->addChild(b, 2);
        root->addChild(c, 3);
        Noting* bp = b.get();
        Noting* cp = c.get();
        // a removes itself and c, and adds two children, one that would be drawn before everything else; b is the
        // only holder of b and c is held by nothing but the walk once a has run.
        a->onDraw = [&] {
            root->removeChild(cp);
            root->addChild(added, 4);
            root->addChild(under, -1);
            a->removeFromParent();
        };
        b.reset();
        c.reset();
        root->visit();
        EXPECT_EQ(drawn, (std::vector<std::string>{"root", "a", "b", "c"}));
        // c is out of the tree but still in the pool, so cp may be read up to the drain below.
        EXPECT_EQ(cp->getParent(), nullptr);

        engine::AutoreleasePool::instance().drain();
        drawn.clear();
        root->visit();
        EXPECT_EQ(drawn, (std::vector<std::string>{"under", "root", "b", "added"}));

        // Emptied during its own walk: the children go on being drawn this frame and nothing dies under the walk.
        bp->onDraw = [&] { root->removeAllChildren(); };
        drawn.clear();
        root->visit();
        EXPECT_EQ(drawn, (std::vector<std::string>{"under", "root", "b", "added"}));
        EXPECT_EQ(root->getChildrenCount(), 0u);
        a.reset();
        added.reset();
        under.reset();
        engine::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST(EngineNode, AnchorAndIgnoredAnchorPlaceTheContent) {
    auto node = make<Node>();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // The anchor of 0.5 on a size of 100 by 50 moves the origin back by 50 and 25, from 200,100 to
    // 150,75. Ignoring the anchor puts the origin at the position itself.
    EXPECT_EQ(node->boundingBox(), engine::Rect(150, 75, 100, 50));
    node->ignoreAnchorPointForPosition(true);
    EXPECT_EQ(node->boundingBox(), engine::Rect(200, 100, 100, 50));
    auto parent = make<Node>();
    parent->setPosition(10, 20);
    parent->setScale(2);
    parent->addChild(node);
    // The node's origin is 200,100 in the parent; scaled by 2 that is 400,200, and the parent's
    // position of 10,20 makes it 410,220.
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
        // The timer is cancelled from inside its own call, and the three ticks left must not raise
        // the count.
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
    // The delay of 0.25 is passed on the third step of 0.1, and the callback gets the whole time
    // waited, 0.3. The sum would be larger had it fired twice.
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
    // Setting "b" again changes its value to 4 but keeps its first place, so the order is b, 5, a.
    EXPECT_EQ(values, (std::vector<int64_t>{4, 2, 3}));
    dict->remove(int64_t{5});
    EXPECT_EQ(dict->getAs<engine::Integer>(std::string("a"))->value(), 3);
}

}  // namespace

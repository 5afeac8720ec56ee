/*
 * Checks the timing and lifetime rules of engine actions on a virtual clock. A test makes a node,
 * puts it on stage and hands it an action; start then spends the action's first frame at progress
 * 0, and each tick moves time by a chosen amount, so the expected values can be worked out by
 * hand. Leaving out start would use up the first tick without any progress. Later tests turn to
 * ownership: calls that keep an object alive, nodes that remove themselves, and the number of live
 * objects at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "action/Actions.h"
#include "core/Log.h"
#include "core/Object.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "support/engine/GlTestContext.h"

namespace {

using engine::make;
using engine::Node;
using engine::Point;
using engine::Ref;

// One frame on the virtual clock: timers first, then actions, as the director does.
void tick(float dt) {
    engine::Scheduler::instance().update(dt);
    engine::ActionRunner::instance().update(dt);
}

// The first frame of an action starts it at progress 0 whatever the frame's length.
void start() { tick(0.016f); }

// Entering the node by hand, without a scene or parent, is enough for its actions to advance. A
// node that is merely made does not run them.
Ref<Node> onStage() {
    auto node = make<Node>();
    node->onEnter();
    return node;
}

void expectAt(const Node* node, float x, float y) {
    EXPECT_NEAR(node->getPositionX(), x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), y, 1e-3);
}

// Counts calls of the virtual opacity setter, as a drawing node would receive them.
class OpacityProbe : public Node {
public:
    // Overrides the setter and passes the value on, so the node still behaves as usual while calls
    // shows how often it was reached.
    void setOpacity(uint8_t opacity) override {
        ++calls;
        Node::setOpacity(opacity);
    }
    int calls = 0;
};

TEST(EngineAction, MovesScalesAndTurnsFollowProgress) {
    auto node = onStage();
    node->setPosition(10, 20);
    node->runAction(engine::MoveTo::create(1, {110, 20}));
    start();
    expectAt(node, 10, 20);
    // A quarter of the way from 10 to 110 is 10 + 25 = 35; y has the same start and target and
    // stays at 20.
    tick(0.25f);
    expectAt(node, 35, 20);
    tick(0.75f);
    expectAt(node, 110, 20);
    // An action leaves the node in the very frame that completes it, with no extra tick needed.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->setScale(2);
    node->runAction(engine::ScaleBy::create(1, 3));
    node->setRotation(350);
    node->runAction(engine::RotateTo::create(1, 10));  // the short way: +20 degrees
    start();
    tick(0.5f);
    // ScaleBy multiplies: from 2 it heads for 2 * 3 = 6, so half time gives 4. The rotation is not
    // wrapped, so it passes through 360 and ends at 370 rather than 10.
    EXPECT_FLOAT_EQ(node->getScaleX(), 4);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
    tick(0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 6);
    EXPECT_FLOAT_EQ(node->getRotation(), 370);

    node->setRotation(30);
    node->runAction(engine::RotateBy::create(1, 90));
    node->runAction(engine::ScaleTo::create(1, 1, 0.5f));
    start();
    tick(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 75);
    // ScaleTo takes separate targets for x and y. Both start at the 6 left from above, so halfway
    // they are (6 + 1) / 2 = 3.5 and (6 + 0.5) / 2 = 3.25.
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.25f);
}

TEST(EngineAction, ConcurrentMovesAddUpAndKeepOutsidePositionChanges) {
    auto node = onStage();
    node->runAction(engine::MoveBy::create(1, {100, 0}));
    node->runAction(engine::MoveBy::create(2, {0, 40}));
    node->runAction(engine::MoveBy::create(1, {100, 0}));
    start();
    tick(0.5f);
    // After 0.5 s the two moves along x have given 50 each, and the 2 s move along y has given a
    // quarter of its 40.
    expectAt(node, 100, 10);
    // Each move has to add its own change to the present position. One that wrote start plus
    // progress would wipe out this jump and the other moves; instead x ends at 200 + 1000 = 1200.
    node->setPositionX(node->getPositionX() + 1000);  // moved from outside while the moves run
    tick(0.5f);
    expectAt(node, 1200, 20);
    tick(1);
    expectAt(node, 1200, 40);
}

TEST(EngineAction, FadesStartAtTheirEndsAndGoThroughTheVirtualSetter) {
    // before is set by hand ahead of the fade; first, half and end are the opacities expected
    // after the starting frame, at 0.5 s and at 1 s.
    struct Case {
        Ref<engine::FiniteTimeAction> action;
        uint8_t before, first, half, end;
    };
    const Case cases[] = {
        {engine::FadeIn::create(1), 100, 0, 128, 255},  // 127.5 rounds up
        {engine::FadeOut::create(1), 30, 255, 128, 0},  // starts opaque though it was faint
        {engine::FadeTo::create(1, 50), 250, 250, 150, 50},
    };
    for (const Case& c : cases) {
        auto node = make<OpacityProbe>();
        node->onEnter();
        node->setOpacity(c.before);
        // Setting the opacity above was itself counted, so the counter is cleared. The three calls
        // expected at the end are one for each frame: start, half and end.
        node->calls = 0;
        node->runAction(c.action);
        start();
        EXPECT_EQ(node->getOpacity(), c.first);
        tick(0.5f);
        EXPECT_EQ(node->getOpacity(), c.half);
        tick(0.5f);
        EXPECT_EQ(node->getOpacity(), c.end);
        EXPECT_EQ(node->calls, 3);
    }
    auto plain = onStage();  // a plain node stores the opacity it is given
    plain->runAction(engine::FadeOut::create(0.5f));
    start();
    tick(0.5f);
    EXPECT_EQ(plain->getOpacity(), 0);
}

TEST(EngineAction, InstantsInALongFrameRunOnceAndInOrder) {
    auto node = onStage();
    std::vector<std::string> seen;
    auto record = [&] { seen.push_back(std::to_string(static_cast<int>(node->getPositionX()))); };
    node->runAction(engine::Sequence::create({
        engine::Place::create({5, 5}),
        engine::CallFunc::create(record),
        engine::MoveBy::create(1, {10, 0}),
        engine::CallFunc::create(record),
        engine::DelayTime::create(1),
        engine::Hide::create(),
        engine::CallFunc::create(record),
    }));
    // Steps without duration at the head of the sequence run in the starting frame, in order: the
    // node is placed at 5 before the first record reads its position.
    start();
    expectAt(node, 5, 5);
    EXPECT_EQ(seen, std::vector<std::string>{"5"});
    // This one frame spans the whole rest of the sequence, which lasts 2 s. The move must reach
    // its end at 15 before the next record reads it, and the later record and the hiding must not
    // be skipped.
    tick(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "15", "15"}));
    EXPECT_FALSE(node->isVisible());
    tick(1);
    EXPECT_EQ(seen.size(), 3u);
    // An instant finishes in its first frame, so a single tick does without start.
    node->runAction(engine::Show::create());
    tick(0.1f);
    EXPECT_TRUE(node->isVisible());
}

TEST(EngineAction, SequenceSpawnAndRepeatDivideTheirTime) {
    auto node = onStage();
    node->runAction(
        engine::Sequence::create({engine::MoveBy::create(1, {100, 0}), engine::MoveBy::create(3, {0, 60})}));
    start();
    tick(0.5f);
    expectAt(node, 50, 0);
    // The sequence lasts 4 s and its first move takes the first quarter. At 2 s progress is 0.5,
    // so the second move stands at (0.5 - 0.25) / 0.75 = 1/3, which is 20 of 60.
    tick(1.5f);  // 2 s in: the second move is a third done
    expectAt(node, 100, 20);
    tick(2);
    expectAt(node, 100, 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    auto other = onStage();
    // A spawn lasts as long as its longest part, here 2 s. The shorter move is done after 1 s and
    // holds its end while the fade goes on, so the action still counts as running at 1.5 s.
    other->runAction(engine::Spawn::create({engine::MoveBy::create(1, {100, 0}), engine::FadeOut::create(2)}));
    start();
    tick(0.5f);
    expectAt(other, 50, 0);
    EXPECT_EQ(other->getOpacity(), 191);  // 255 * 0.75 = 191.25
    tick(1);
    expectAt(other, 100, 0);
    EXPECT_EQ(other->getOpacity(), 64);  // 255 * 0.25 = 63.75
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    tick(0.5f);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);

    auto third = onStage();
    int calls = 0;
    third->runAction(engine::Repeat::create(
        engine::Sequence::create({engine::MoveBy::create(1, {10, 0}), engine::CallFunc::create([&] { ++calls; })}), 3));
    start();
    // One round lasts 1 s, so 1.5 s is one full round with its call plus half a move: 10 + 5 = 15.
    // The long tick afterwards must still make the two remaining calls and then stop at three
    // rounds.
    tick(1.5f);
    expectAt(third, 15, 0);
    EXPECT_EQ(calls, 1);
    tick(5);
    expectAt(third, 30, 0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(third->getNumberOfRunningActions(), 0u);
}

TEST(EngineAction, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    auto node = onStage();
    auto swing = engine::Sequence::create({engine::MoveBy::create(1, {10, 0}), engine::MoveBy::create(1, {-10, 0})});
    node->runAction(engine::RepeatForever::create(swing));
    start();
    // A round lasts 2 s and brings the node back to 0. The 0.5 s left over from 2.5 s counts in
    // the next round and gives x = 5; dropping it would leave the node at 0.
    tick(2.5f);
    expectAt(node, 5, 0);
    tick(1);
    expectAt(node, 5, 0);  // 1.5 s into the round: on the way back
    tick(0.25f);
    expectAt(node, 2.5f, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Stopping leaves the node where it is; it is neither returned to the start nor moved to the
    // end.
    node->stopAllActions();
    tick(1);
    expectAt(node, 2.5f, 0);
}

TEST(EngineAction, ReversesUndoAndClonesAreIndependent) {
    auto node = onStage();
    node->setPosition(10, 0);
    node->setRotation(30);
    node->setScale(4);
    // The node begins with the values this sequence would leave on a node that started at x 0,
    // rotation 0 and scale 1, so the reverse has to lead back to exactly those.
    auto forward = engine::Sequence::create(
        {engine::MoveBy::create(1, {10, 0}), engine::RotateBy::create(1, 30), engine::ScaleBy::create(1, 4)});
    node->runAction(forward->reverse());  // scale by 1/4, turn by -30, move by -10
    start();
    tick(1);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    tick(1);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    tick(1);
    expectAt(node, 0, 0);

    // MoveTo knows its target but not where it came from, so it has no reverse and gives null. One
    // such step makes the whole sequence give null rather than a partial reverse.
    EXPECT_EQ(engine::MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(engine::Sequence::create({engine::DelayTime::create(1), engine::MoveTo::create(1, {})})->reverse(),
              nullptr);
    auto fadeBack = engine::FadeIn::create(1)->reverse();
    EXPECT_NE(dynamic_cast<engine::FadeOut*>(fadeBack.get()), nullptr);
    EXPECT_NE(dynamic_cast<engine::Hide*>(engine::Show::create()->reverse().get()), nullptr);

    auto a = onStage(), b = onStage();
    auto move = engine::MoveBy::create(1, {0, 8});
    a->runAction(move);
    // The second node gets a clone because an action can drive only one node at a time. Both nodes
    // then advance in the same tick without disturbing each other.
    b->runAction(move->clone());
    start();
    tick(0.5f);
    expectAt(a, 0, 4);
    expectAt(b, 0, 4);
}

TEST(EngineAction, EasesBendProgress) {
    struct Case {
        Ref<engine::FiniteTimeAction> action;
        float at, x;
    };
    // Rate 2 squares the progress in EaseIn, 0.5 to 0.25, and takes its root in EaseOut, 0.5 to
    // 0.7071. EaseInOut joins two halves: at 0.25 it gives 0.5 * 0.5 * 0.5 = 0.125, and at 0.75
    // the mirror value 1 - 0.125 = 0.875.
    const Case cases[] = {
        {engine::EaseIn::create(engine::MoveBy::create(1, {100, 0}), 2), 0.5f, 25},
        {engine::EaseOut::create(engine::MoveBy::create(1, {100, 0}), 2), 0.5f, 70.7107f},
        {engine::EaseInOut::create(engine::MoveBy::create(1, {100, 0}), 2), 0.25f, 12.5f},
        {engine::EaseInOut::create(engine::MoveBy::create(1, {100, 0}), 2), 0.75f, 87.5f},
    };
    for (const Case& c : cases) {
        auto node = onStage();
        node->runAction(c.action);
        start();
        tick(c.at);
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-3);
        // However the progress is bent, it has to end at 1, so the move still arrives at 100.
        tick(1);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    }
}

TEST(EngineAction, TagsStopPauseAndResume) {
    auto node = onStage();
    auto move = engine::MoveBy::create(1, {100, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(engine::RotateBy::create(1, 100));
    EXPECT_EQ(node->getActionByTag(7), move.get());
    start();
    tick(0.25f);
    // Time that passes during a pause is not made up later: x stays at 25 and goes on to 50 after
    // 0.25 s of resumed time.
    node->pauseSchedulerAndActions();
    tick(0.5f);
    expectAt(node, 25, 0);
    node->resumeSchedulerAndActions();
    tick(0.25f);
    expectAt(node, 50, 0);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(0.25f);
    expectAt(node, 50, 0);
    // The turn has a different tag and keeps running: three quarter seconds without the pause make
    // 75 of 100 degrees.
    EXPECT_FLOAT_EQ(node->getRotation(), 75);
}

TEST(EngineAction, ActionsOffStageWaitAndKeptActionsRunAgain) {
    auto node = make<Node>();
    auto move = engine::MoveBy::create(1, {10, 0});
    node->runAction(move);
    start();
    tick(1);
    expectAt(node, 0, 0);
    // The tick before this did not count for the action, not even as its starting frame, so start
    // is needed again once the node has entered.
    node->onEnter();
    start();
    tick(1);
    expectAt(node, 10, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The test's own reference keeps the finished action alive. Run again, it begins from the
    // present position and goes from 10 to 20.
    node->runAction(move);
    start();
    tick(1);
    expectAt(node, 20, 0);
}

TEST(EngineAction, KeptCallWatchesItsObjectBetweenRunsAndOneNodeRunsAnAction) {
    int calls = 0;
    auto node = onStage();
    Ref<engine::CallFunc> call;
    engine::Weak<Node> watched;
    {
        auto holder = make<Node>();
        watched = holder.get();
        // The call takes a reference to holder beside the local one. When the block ends, the
        // call's reference is the last, while watched only observes and does not keep the node
        // alive.
        call = engine::CallFunc::create(holder, [&calls] { ++calls; });
        EXPECT_EQ(holder->referenceCount(), 2);  // pending: the call holds it
    }
    EXPECT_TRUE(watched);
    node->runAction(call);
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watched);  // run and kept: no longer held, so it died
    node->runAction(call);
    tick(0.1f);
    EXPECT_EQ(calls, 1);  // its object is gone: nothing is called

    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    auto move = engine::MoveBy::create(1, {10, 0});
    auto other = onStage();
    node->runAction(move);
    // The action is still running on the first node, so the second run is refused with one log
    // line. The first node is not disturbed and reaches 10 below.
    other->runAction(move);
    // The sink refers to the local lines, so it is removed before the assertion that could leave
    // the test early.
    engine::setLogSink(nullptr);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("one node at a time"), std::string::npos);
    start();
    tick(1);
    expectAt(node, 10, 0);
    other->runAction(move);  // finished on the first node: free to run elsewhere
    start();
    tick(0.5f);
    expectAt(other, 5, 0);
}

TEST(EngineAction, CallHoldsItsTargetAndNodeMayRemoveItselfMidAction) {
    // The count is taken before any object of this test exists. It must be the same at the end, so
    // an action, call or node kept alive by a cycle would show up as a difference.
    const int before = engine::Object::liveCount();
    {
        int calls = 0;
        auto parent = onStage();
        Node* child = nullptr;
        {
            auto holder = make<Node>();
            Node* raw = holder.get();
            auto c = make<Node>();
            child = c.get();
            // After the inner block the parent's reference keeps the child alive and the pending
            // call keeps the holder alive; child and raw are plain pointers that hold nothing.
            parent->addChild(c);
            child->runAction(engine::Sequence::create({
                engine::DelayTime::create(1),
                engine::CallFunc::create(holder,
                                         [&calls, raw] {
                                             ++calls;
                                             raw->setTag(3);  // the holder is still alive here
                                         }),
                engine::CallFunc::createWithSender([&calls](Node* sender) {
                    sender->removeFromParent();
                    sender->setTag(4);  // still usable after removing itself
                    ++calls;
                }),
                engine::MoveBy::create(1, {5, 0}),
            }));
        }
        start();
        tick(1);
        // Each call ran once. Removal also ended the sequence, so the move after it does not go on
        // with a node that has left the stage.
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        // The child is read before the pool is drained below, since the drain may free a node that
        // its parent has let go.
        EXPECT_EQ(child->getTag(), 4);
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
        tick(1);
        engine::AutoreleasePool::instance().drain();

        auto gone = onStage();
        auto kid = make<Node>();
        gone->addChild(kid);
        kid->runAction(engine::Sequence::create({engine::RemoveSelf::create(), engine::Hide::create()}));
        // Both steps are instants, so the starting frame runs them. Removing the node must not cut
        // off the step that follows in the same frame: kid is still hidden.
        start();
        EXPECT_EQ(gone->getChildrenCount(), 0u);
        EXPECT_FALSE(kid->isVisible());
    }
    // The locals gave up their references when the scope closed; objects still waiting in the pool
    // go only with this drain, so it has to come before the count.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::Object::liveCount(), before);
}

}  // namespace

namespace {

// Frame i is a square of 10 starting at x = 10 * i, so four frames lie side by side across the 40
// wide texture and each can be told by its x.
engine::Rect frameRect(int i) { return {static_cast<float>(i * 10), 0, 10, 10}; }

class EngineAnimate : public GlTestContext {};

TEST_F(EngineAnimate, ShowsFramesInTurnAndMayRestoreTheFirst) {
    Ref<engine::Texture> texture = engine::Texture::createEmpty(40, 10);
    std::vector<Ref<engine::SpriteFrame>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(engine::SpriteFrame::create(texture, frameRect(i)));
    auto animation = engine::Animation::create(frames, 0.25f, 2);  // 4 frames of 0.25 s, twice: 2 s
    EXPECT_FLOAT_EQ(animation->getDuration(), 2);
    auto sprite = engine::Sprite::createWithTexture(texture, {0, 0, 40, 10});
    sprite->onEnter();
    sprite->runAction(engine::Animate::create(animation));
    start();
    EXPECT_EQ(sprite->getTextureRect(), frameRect(0));
    tick(0.6f);  // 0.6 s: third frame of the first loop
    EXPECT_EQ(sprite->getTextureRect(), frameRect(2));
    tick(0.5f);  // 1.1 s: first frame of the second loop
    EXPECT_EQ(sprite->getTextureRect(), frameRect(0));
    // The total is now 2.1 s, past the end. Without restoring, the sprite keeps the last frame
    // shown.
    tick(1);
    EXPECT_EQ(sprite->getTextureRect(), frameRect(3));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    animation->setRestoreOriginalFrame(true);
    auto backwards = engine::Animate::create(animation)->reverse();
    // The rectangle the sprite has when the action begins is the one restored at the end. The full
    // width is set here because no single frame has it, so a restored sprite cannot be mistaken
    // for one showing a frame.
    sprite->setTextureRect({0, 0, 40, 10});
    sprite->runAction(backwards);
    start();
    EXPECT_EQ(sprite->getTextureRect(), frameRect(3));
    tick(2);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 40, 10));
}

}  // namespace

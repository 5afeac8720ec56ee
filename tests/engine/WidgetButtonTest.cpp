/*
 * Presses buttons with a simulated finger and compares the control events they send, then checks
 * how a button's look follows its state. The fixture keeps one button under a bare root node that
 * has been entered, so buttons added to the root take touches, and a log collects events in the
 * order of sending. Look, size and opacity can be checked on buttons outside the tree too. State
 * shown on screen comes from several sources at once: enabled flag, owner's highlight and current
 * press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Texture.h"
#include "scene/Sprite.h"
#include "support/engine/TouchDriver.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using engine::Button;
using engine::ControlState;
using engine::Point;
using engine::Size;
using testing_support::TouchDriver;
namespace Event = engine::ControlEvent;

// Collects the events a control sends, in order.
struct EventLog {
    void listen(engine::Control* control, unsigned events = 0x1ff) {
        // The handler holds the address of this log, so the control must send nothing more once
        // the log is gone.
        control->addHandler(events, [this](engine::Object*, unsigned event) { seen.push_back(event); });
    }
    std::vector<unsigned> seen;
};

// A 100 x 40 button centred on (200, 200).
class EngineButton : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::make<engine::Node>();
        button = makeButton(Point(200, 200));
        log.listen(button);
        // Entering comes after the button is in the tree, and takes the button in with it; buttons
        // added afterwards enter as they are added.
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        // The tree goes before the pool is drained, so that whatever its release leaves to the
        // pool is freed here and not in a later test.
        root = nullptr;
        engine::AutoreleasePool::instance().drain();
    }
    engine::Ref<Button> makeButton(Point at) {
        auto b = Button::create();
        b->setPreferredSize(Size(100, 40));
        // The position is the centre: 100 x 40 at (200, 200) covers x from 150 to 250 and y from
        // 180 to 220.
        b->setPosition(at);
        root->addChild(b);
        return b;
    }

    engine::Ref<engine::Node> root;
    engine::Ref<Button> button;
    EventLog log;
    TouchDriver finger;
};

TEST_F(EngineButton, TapSendsDownThenUpInsideAndHighlightsMeanwhile) {
    finger.down(Point(160, 190));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    finger.move(Point(170, 195));
    finger.up();
    EXPECT_FALSE(button->isHighlighted());
    // Both points lie within the bounds, so the move counts as a drag inside and the finger comes
    // up inside.
    EXPECT_EQ(log.seen, (std::vector<unsigned>{Event::TouchDown, Event::DragInside, Event::TouchUpInside}));
}

TEST_F(EngineButton, DragOutAndBackReportsExitOutsideEnterAndEndsWhereFingerIs) {
    finger.down(Point(200, 200));
    finger.move(Point(300, 200));  // leaves
    EXPECT_FALSE(button->isHighlighted());
    finger.move(Point(320, 200));
    finger.move(Point(210, 200));  // comes back
    EXPECT_TRUE(button->isHighlighted());
    finger.move(Point(400, 400));
    finger.up();
    // The move that crosses the edge reports the crossing itself, exit or enter; a plain outside
    // drag is sent only when the finger was outside already, as from 300 to 320. The last move
    // ends at (400, 400), so the up counts as outside.
    EXPECT_EQ(log.seen, (std::vector<unsigned>{Event::TouchDown, Event::DragExit, Event::DragOutside, Event::DragEnter,
                                               Event::DragExit, Event::TouchUpOutside}));
}

TEST_F(EngineButton, CancelSendsCancelAndNoUp) {
    finger.down(Point(200, 200));
    finger.cancel();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log.seen, (std::vector<unsigned>{Event::TouchDown, Event::TouchCancel}));
}

// A highlight its owner gave the button (the mark of a held toggle, of the current tab) is the button's own: a press
// shows the press over it, and however the press ends, by sliding off, by a cancel or inside with no handler that
// changes it, the mark stays. Taken away by its owner during a press, it stays away.
TEST_F(EngineButton, AMarkItsOwnerGaveOutlastsEveryPress) {
    struct Case {
        const char* name;
        std::vector<Point> moves;  // after the press at the centre
        bool cancelled;
        std::vector<unsigned> events;
    };
    const Case cases[] = {
        {"slides off", {Point(300, 200)}, false, {Event::TouchDown, Event::DragExit, Event::TouchUpOutside}},
        {"slides off and back",
         {Point(300, 200), Point(210, 200)},
         false,
         {Event::TouchDown, Event::DragExit, Event::DragEnter, Event::TouchUpInside}},
        {"is cancelled", {}, true, {Event::TouchDown, Event::TouchCancel}},
        {"ends inside", {}, false, {Event::TouchDown, Event::TouchUpInside}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.seen.clear();
        // The owner's mark is set anew for each case, before the press, so the check after the
        // press sees whether the press took it away.
        button->setHighlighted(true);
        finger.down(Point(200, 200));
        for (const Point& at : c.moves) finger.move(at);
        if (c.cancelled) {
            finger.cancel();
        } else {
            finger.up();
        }
        EXPECT_TRUE(button->isHighlighted());
        EXPECT_EQ(log.seen, c.events);
    }
    button->setHighlighted(true);
    finger.down(Point(200, 200));
    // Two things can light the button, the mark and the press. With the mark gone the press still
    // lights it; sliding off ends that too, and lifting the finger brings nothing back.
    button->setHighlighted(false);
    EXPECT_TRUE(button->isHighlighted()) << "the press still shows";
    finger.move(Point(300, 200));
    EXPECT_FALSE(button->isHighlighted());
    finger.up();
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(EngineButton, DisabledHiddenOrUnderHiddenParentTakesNoTouch) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas below capture nothing.
        void (*apply)(Button*, engine::Node*);
    };
    const Case cases[] = {
        {"disabled", [](Button* b, engine::Node*) { b->setEnabled(false); }},
        {"hidden", [](Button* b, engine::Node*) { b->setVisible(false); }},
        {"hidden parent", [](Button*, engine::Node* r) { r->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three switches are put back first, so each case has exactly one obstacle to the
        // touch.
        button->setEnabled(true);
        button->setVisible(true);
        root->setVisible(true);
        c.apply(button, root);
        log.seen.clear();
        finger.tap(Point(200, 200));
        EXPECT_TRUE(log.seen.empty());
    }
    // After the last case only the parent is hidden, and that has no part in the button's own
    // state.
    EXPECT_EQ(button->getState(), ControlState::Normal);
}

TEST_F(EngineButton, TouchOutsideBoundsIsLeftForOthers) {
    finger.tap(Point(251, 200));  // the right edge is at 250
    // The top edge is at 220, so this misses by one point, as the tap before does on the right.
    finger.tap(Point(200, 221));
    EXPECT_TRUE(log.seen.empty());
}

TEST_F(EngineButton, LowerPrioritySwallowsAndEqualPrioritiesAskTheLatestFirst) {
    // The root has been entered, so this button registers right away and is the latest of two with
    // equal priority.
    auto other = makeButton(Point(200, 200));  // same place, registered later
    EventLog otherLog;
    otherLog.listen(other, Event::TouchUpInside);
    log.seen.clear();
    finger.tap(Point(200, 200));
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(otherLog.seen.size(), 1u);

    // Now asked before the other button, which stays at the default priority. Its count remains 1
    // because the first button swallows the touch.
    button->setTouchPriority(-1);
    finger.tap(Point(200, 200));
    EXPECT_EQ(log.seen, (std::vector<unsigned>{Event::TouchDown, Event::TouchUpInside}));
    EXPECT_EQ(otherLog.seen.size(), 1u);
}

TEST_F(EngineButton, StatesFallBackToNormalLook) {
    button->setTitleForState("Go", ControlState::Normal);
    button->setTitleForState("Wait", ControlState::Disabled);
    button->setTitleColorForState(engine::Color3B{255, 239, 129}, ControlState::Normal);
    button->setTitleColorForState(engine::Color3B{166, 166, 166}, ControlState::Disabled);
    auto normalBg = engine::make<engine::Node>();
    auto pressedBg = engine::make<engine::Node>();
    button->setBackgroundForState(normalBg, ControlState::Normal);
    button->setBackgroundForState(pressedBg, ControlState::Highlighted);

    EXPECT_EQ(button->getCurrentTitle(), "Go");
    EXPECT_EQ(button->getDefaultTitleLabel()->getString(), "Go");
    EXPECT_EQ(button->getTitleLabel(), button->getDefaultTitleLabel());
    // No title was given for Selected, so the Normal one answers.
    EXPECT_EQ(button->getTitleForState(ControlState::Selected), "Go");
    EXPECT_TRUE(normalBg->isVisible());
    EXPECT_FALSE(pressedBg->isVisible());
    // A plain node has been stretched from no size to the button's 100 x 40; a picture behaves
    // differently, as a later test shows.
    EXPECT_EQ(normalBg->getContentSize(), Size(100, 40));

    button->setHighlighted(true);
    EXPECT_FALSE(normalBg->isVisible());
    EXPECT_TRUE(pressedBg->isVisible());
    EXPECT_EQ(button->getTitleColorForState(ControlState::Highlighted), (engine::Color3B{255, 239, 129}));

    button->setEnabled(false);  // disabled wins over highlighted
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    EXPECT_EQ(button->getCurrentTitle(), "Wait");
    EXPECT_EQ(button->getDefaultTitleLabel()->getString(), "Wait");
    EXPECT_EQ(button->getDefaultTitleLabel()->getColor(), (engine::Color3B{166, 166, 166}));
    EXPECT_EQ(button->getTitleColorForState(ControlState::Disabled), (engine::Color3B{166, 166, 166}));
    // Disabled has a title and a colour of its own but no background, so that part alone falls
    // back to Normal, although the highlight is still set.
    EXPECT_TRUE(normalBg->isVisible());

    // A state with a label of its own shows it instead of the shared one, which keeps its restyling.
    button->getDefaultTitleLabel()->setFontSize(28);
    auto own = engine::Label::create("", "Arial", 12);
    button->setTitleLabelForState(own, ControlState::Disabled);
    // The label was created empty: it takes over the title of the state it is assigned to.
    EXPECT_EQ(own->getString(), "Wait");
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(button->getDefaultTitleLabel()->isVisible());
    // The highlight set earlier now counts again. Highlighted has neither a title nor a label, so
    // the shared label returns with "Go" and its size of 28.
    button->setEnabled(true);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(button->getDefaultTitleLabel()->getString(), "Go");
    EXPECT_FLOAT_EQ(button->getDefaultTitleLabel()->getFontSize(), 28);
}

TEST_F(EngineButton, AdjustedBackgroundFitsTitleWithMarginsButNotBelowPreferredSize) {
    auto background = engine::make<engine::Node>();
    background->setContentSize(Size(10, 10));
    auto b = Button::create(background);
    b->setTitleForState("A long enough title", ControlState::Normal);
    const Size title = b->getDefaultTitleLabel()->getContentSize();
    // A title no wider than the background would prove nothing in the next check, which expects
    // the button to stay smaller than its title.
    ASSERT_GT(title.width, 10);
    EXPECT_EQ(b->getContentSize(), Size(10, 10));  // not adjusted: the preferred size from the background
    b->setAdjustBackgroundImage(true);
    // The margins add 24 to the width and 12 to the height, and the preferred size is the lower
    // limit. A title of 150 x 20, for example, would give 174 x 32.
    EXPECT_EQ(b->getContentSize(), Size(title.width + 24, std::max(10.0f, title.height + 12)));
    EXPECT_EQ(background->getContentSize(), b->getContentSize());
    b->setPreferredSize(Size(500, 100));
    // The preferred size is now larger than title plus margins on both axes, so it decides.
    EXPECT_EQ(b->getContentSize(), Size(500, 100));
}

// A picture background cannot stretch: it keeps its size and its centre stays on the button's centre, where the
// title is, whether the tap area is smaller or larger than the picture.
TEST_F(EngineButton, APictureBackgroundStaysCentredWhateverThePreferredSize) {
    engine::Ref<engine::Texture> texture = engine::Texture::createEmpty(200, 64);
    // One size is smaller than the 200 x 64 picture on both axes, the other larger. On the 170 x
    // 44 button the picture spans x from -15 to 185, and its middle is 85, half of 170.
    for (const Size preferred : {Size(170, 44), Size(380, 96)}) {
        auto picture = engine::Sprite::createWithTexture(texture.get());
        auto b = Button::create(picture);
        b->setTitleForState("Skip", ControlState::Normal);
        b->setPreferredSize(preferred);
        EXPECT_EQ(picture->getContentSize(), Size(200, 64));
        const engine::Rect box = picture->boundingBox();
        EXPECT_FLOAT_EQ(box.midX(), preferred.width / 2);
        EXPECT_FLOAT_EQ(box.midY(), preferred.height / 2);
        EXPECT_EQ(b->getDefaultTitleLabel()->getPosition(), Point(preferred.width / 2, preferred.height / 2));
    }
}

// Sees every event before the handlers and holds back drags.
class FilteringButton : public Button {
public:
    void sendActionsForControlEvents(unsigned events) override {
        intercepted.push_back(events);
        // The argument is a bit mask, so one test covers both kinds of drag. The base call is what
        // runs the handlers; leaving it out silences the event.
        if (!(events & (Event::DragInside | Event::DragOutside))) Button::sendActionsForControlEvents(events);
    }
    std::vector<unsigned> intercepted;
};

TEST_F(EngineButton, OneOverridableSenderCarriesEveryEvent) {
    // Button::create would give a plain Button, so the subclass is made directly and init has to
    // be called by hand.
    auto filtering = engine::make<FilteringButton>();
    ASSERT_TRUE(filtering->init());
    filtering->setPreferredSize(Size(50, 50));
    filtering->setPosition(Point(500, 500));
    root->addChild(filtering);
    EventLog filteredLog;
    filteredLog.listen(filtering);
    finger.down(Point(500, 500));
    finger.move(Point(505, 505));
    finger.up();
    EXPECT_EQ(filtering->intercepted,
              (std::vector<unsigned>{Event::TouchDown, Event::DragInside, Event::TouchUpInside}));
    // Three events pass through the override, but the drag stops there and the handlers hear two.
    EXPECT_EQ(filteredLog.seen, (std::vector<unsigned>{Event::TouchDown, Event::TouchUpInside}));
}

TEST_F(EngineButton, HandlerMayRemoveButtonDuringItsOwnEvent) {
    // Added after the log's handler from the setup, and it finds the button through sender, since
    // a captured reference would keep the button alive and defeat the check.
    button->addHandler(Event::TouchUpInside,
                       [](engine::Object* sender, unsigned) { static_cast<Button*>(sender)->removeFromParent(); });
    // The removal in the handler gives up the tree's reference while the event is still being
    // sent, so the sender has to survive until that is done.
    button = nullptr;  // the tree holds the only reference
    finger.tap(Point(200, 200));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(log.seen.back(), Event::TouchUpInside);
}

}  // namespace

// A see-through button (a whole-screen tap area over a small picture) shows neither its picture nor its title, and
// becomes visible again with its opacity.
TEST_F(EngineButton, ItsOpacityReachesItsPictureAndTitle) {
    engine::Ref<engine::Texture> texture = engine::Texture::createEmpty(8, 8);
    auto picture = engine::Sprite::createWithTexture(texture.get());
    auto b = Button::create(picture);
    b->setTitleForState("Tap", ControlState::Normal);
    b->setPreferredSize(Size(1066, 640));
    b->setOpacity(0);
    // The displayed value includes the opacity of the parent, so the picture fades though only the
    // button was changed.
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
    EXPECT_EQ(b->getDefaultTitleLabel()->getDisplayedOpacity(), 0);
    // Coming back from 0 shows that the earlier value left no lasting mark on picture or title.
    b->setOpacity(128);
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    EXPECT_EQ(b->getDefaultTitleLabel()->getDisplayedOpacity(), 128);
}

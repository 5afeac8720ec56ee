#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action/ActionRunner.h"
#include "scene/LayerColor.h"
#include "support/engine/TouchDriver.h"
#include "text/Label.h"
#include "widget/EditBox.h"

namespace {

using engine::EditBox;
using engine::Point;
using engine::Size;
using engine::TextInput;
using testing_support::TouchDriver;

struct Recorder : engine::EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

// A 200 x 40 box centred on (200, 200); the clipboard holds a fixed text.
class EngineEditBox : public ::testing::Test {
protected:
    void SetUp() override {
        TextInput::instance().setPlatformHooks(
            {[this] { ++started; }, [this] { ++stopped; }, [this] { return clipboard; }});
        root = engine::make<engine::Node>();
        box = EditBox::create(Size(200, 40));
        box->setPosition(Point(200, 200));
        box->setPlaceHolder("Password");
        box->setPlaceholderFontColor(engine::Color3B{200, 0, 0});
        box->setDelegate(&recorder);
        root->addChild(box);
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        TextInput::instance().setPlatformHooks({});
        engine::TouchDispatcher::instance().removeAllDelegates();
        root = nullptr;
        box = nullptr;
        engine::AutoreleasePool::instance().drain();
    }

    int started = 0, stopped = 0;
    std::string clipboard = "from clipboard\nsecond line";
    engine::Ref<engine::Node> root;
    engine::Ref<EditBox> box;
    Recorder recorder;
    TouchDriver finger;
};

TEST_F(EngineEditBox, TapTakesKeyboardTypingShowsMaskedTextReturnGivesItBack) {
    EXPECT_EQ(box->getLabel()->getString(), "Password");
    EXPECT_EQ(box->getLabel()->getColor(), (engine::Color3B{200, 0, 0}));
    TextInput::instance().insertText("ignored");  // not editing yet
    finger.tap(Point(150, 210));
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(started, 1);

    box->setInputFlag(engine::EditBoxInputFlag::Password);
    TextInput::instance().insertText("pa");
    TextInput::instance().insertText("密");
    EXPECT_EQ(box->getText(), "pa密");
    EXPECT_EQ(box->getLabel()->getString(), "***");
    EXPECT_EQ(box->getLabel()->getColor(), engine::colors::white);
    TextInput::instance().deleteBackward();
    TextInput::instance().keyboardReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"begin", "changed pa", "changed pa密", "changed pa", "end", "return"}));
}

TEST_F(EngineEditBox, NumericModeAndLimitFilterTypingAndPaste) {
    box->setInputMode(engine::EditBoxInputMode::Numeric);
    box->setMaxLength(4);
    finger.tap(Point(200, 200));
    TextInput::instance().insertText("1a2");
    EXPECT_EQ(box->getText(), "12");
    clipboard = "345678";
    box->paste();
    EXPECT_EQ(box->getText(), "1234");
    EXPECT_EQ(box->getLabel()->getString(), "1234");
}

TEST_F(EngineEditBox, PasteTakesFirstLineAndCompositionShowsUntilCommitted) {
    finger.tap(Point(200, 200));
    box->paste();
    EXPECT_EQ(box->getText(), "from clipboard");
    box->setText("");
    TextInput::instance().setComposition("zhong");
    EXPECT_EQ(box->getLabel()->getString(), "zhong");
    EXPECT_EQ(box->getText(), "");
    TextInput::instance().insertText("中");
    EXPECT_EQ(box->getLabel()->getString(), "中");
}

TEST_F(EngineEditBox, SecondBoxTakesKeyboardAndDisabledOrHiddenBoxTakesNoTap) {
    auto other = EditBox::create(Size(200, 40));
    other->setPosition(Point(200, 100));
    root->addChild(other);
    finger.tap(Point(200, 200));
    finger.tap(Point(200, 100));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(other->isEditing());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "end"}));
    other->removeFromParent();  // leaving the stage gives the keyboard back
    EXPECT_EQ(TextInput::instance().receiver(), nullptr);

    box->setEnabled(false);
    finger.tap(Point(200, 200));
    box->setEnabled(true);
    root->setVisible(false);
    finger.tap(Point(200, 200));
    EXPECT_FALSE(box->isEditing());
}

// While the box takes typing, a caret in the text colour stands where the next character goes: at the start over
// the placeholder, after the text as it grows and shrinks. It blinks, and it goes when the keyboard is given back.
TEST_F(EngineEditBox, ACaretStandsAfterTheTextWhileTypingBlinksAndGoesWithTheKeyboard) {
    engine::LayerColor* caret = box->getCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->isVisible()) << "no caret before the box takes typing";
    box->setFontColor(engine::Color3B{0, 0, 255});
    finger.tap(Point(150, 210));
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(caret->isVisible());
    EXPECT_EQ(caret->getColor(), (engine::Color3B{0, 0, 255}));
    // The default font is 20 high; the box is 40 high, so the caret stands 10 above its foot.
    EXPECT_FLOAT_EQ(caret->getContentSize().height, 20);
    EXPECT_FLOAT_EQ(caret->getPositionY(), 10);
    EXPECT_FLOAT_EQ(caret->getPositionX(), EditBox::kTextPadding) << "over the placeholder, at the start";

    TextInput::instance().insertText("Ada");
    const float afterAda = caret->getPositionX();
    EXPECT_GT(box->getLabel()->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(afterAda, EditBox::kTextPadding + box->getLabel()->getContentSize().width);
    TextInput::instance().insertText("m");
    EXPECT_GT(caret->getPositionX(), afterAda);
    TextInput::instance().deleteBackward();
    EXPECT_FLOAT_EQ(caret->getPositionX(), afterAda);
    box->setText(std::string(60, 'W'));
    EXPECT_FLOAT_EQ(caret->getPositionX(), 200 - EditBox::kTextPadding - EditBox::kCaretWidth)
        << "a text past the box keeps the caret inside it";
    box->setText("Ada");

    // Frames of 1/30 s: the caret is hidden after its first half second and back after the next one.
    const auto run = [](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) engine::ActionRunner::instance().update(1.0f / 30);
    };
    run(EditBox::kCaretBlinkSeconds + 0.1f);
    EXPECT_FALSE(caret->isVisible()) << "the caret blinks";
    run(EditBox::kCaretBlinkSeconds);
    EXPECT_TRUE(caret->isVisible());

    TextInput::instance().keyboardReturn();
    EXPECT_FALSE(caret->isVisible());
    run(2 * EditBox::kCaretBlinkSeconds);
    EXPECT_FALSE(caret->isVisible()) << "no blinking once the keyboard is given back";
}

}  // namespace

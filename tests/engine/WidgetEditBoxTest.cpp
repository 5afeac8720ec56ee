#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace

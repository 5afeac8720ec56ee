/*
 * Checks how text with braced segments is split into runs and how a view places them as labels in
 * rows. ZNRichText turns the string into runs and each run into words; ZNTextView then fills rows
 * from the top, one label per placed piece. The tests compare the texts and positions of the
 * view's direct child labels. Text that is one plain run takes a separate path, so the row tests
 * use two runs or more.
 */
#include <gtest/gtest.h>

#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "ui/text/ZNTextView.h"

namespace {

// Drains what the layouts left to the autorelease pool.
class UiTextView : public ::testing::Test {
protected:
    ~UiTextView() override { engine::AutoreleasePool::instance().drain(); }
};

using engine::Color3B;
using engine::Ref;

const engine::Color4B kClear{0, 0, 0, 0};
const Color3B kInk{43, 45, 66};

Ref<ZNTextView> view(const std::string& text, float width, float fontSize = 20) {
    return ZNTextView::create(kClear, text, width, "Arial", fontSize, kInk, 0);
}

std::vector<engine::Label*> labels(const ZNTextView& v) {
    std::vector<engine::Label*> out;
    for (const auto& child : v.getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label);
    }
    return out;
}

std::vector<std::string> texts(const ZNTextView& v) {
    std::vector<std::string> out;
    for (engine::Label* label : labels(v)) out.push_back(label->getString());
    return out;
}

TEST_F(UiTextView, BracedSegmentsBecomeColouredRunsBetweenPlainOnes) {
    std::vector<Ref<ZNRichText>> runs;
    // The segment reads kind, text, colour as hex. The plain text on both sides becomes runs of
    // its own in the default colour.
    ZNRichText::splitStringToRichText("Hello {s|world|FF0000}!", "{", "}", runs, kInk);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->getType(), ZNRichText::kPlain);
    EXPECT_EQ(runs[0]->getOpStr(), "Hello ");
    EXPECT_EQ(runs[0]->getColor(), kInk);
    EXPECT_EQ(runs[1]->getType(), ZNRichText::kColored);
    EXPECT_EQ(runs[1]->getOpStr(), "world");
    EXPECT_EQ(runs[1]->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(runs[2]->getOpStr(), "!");
    EXPECT_EQ(runs[0]->getStringVector(), (std::vector<std::u32string>{U"Hello", U" "}));

    runs.clear();
    // Adjacent segments leave no empty plain run between them. The colour may carry a 0x prefix:
    // 00ff7f is 0, 255, 127.
    ZNRichText::splitStringToRichText("{i|icon/a.png}{i_r|b.png}{s|x|0x00ff7f}", "{", "}", runs, kInk);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->getType(), ZNRichText::kPicture);
    EXPECT_EQ(runs[0]->getOpStr(), "icon/a.png");
    EXPECT_EQ(runs[1]->getType(), ZNRichText::kArtPicture);
    EXPECT_EQ(runs[2]->getColor(), (Color3B{0, 255, 127}));
}

TEST_F(UiTextView, WordsAreRunsOfOneClass) {
    auto run = ZNRichText::createPlainText("ab  中文\n\n😁😂x", kInk);
    // A new word starts where the character class changes: letters, spaces, wide characters, line
    // feeds, emoji. Both line feeds stay in one word, which later makes them a single row break.
    EXPECT_EQ(run->getStringVector(), (std::vector<std::u32string>{U"ab", U"  ", U"中文", U"\n\n", U"😁😂", U"x"}));
    EXPECT_TRUE(ZNRichText::isEmoji(0xA9));
    EXPECT_TRUE(ZNRichText::isEmoji(0x1F6C0));
    EXPECT_FALSE(ZNRichText::isEmoji(0x1F600));
    EXPECT_TRUE(ZNRichText::isAscii(0xFF));
    EXPECT_FALSE(ZNRichText::isAscii(0x100));
}

TEST_F(UiTextView, ShortRunsStandOnOneRowAtTheTop) {
    ui_testing::LogCapture log;
    Ref<ZNTextView> v = view("Hello {s|world|FF0000}!", 300);
    const auto ls = labels(*v);
    ASSERT_EQ(texts(*v), (std::vector<std::string>{"Hello", " ", "world", "!"}));
    for (engine::Label* label : ls) EXPECT_EQ(label->getPosition().y, ls[0]->getPosition().y);
    EXPECT_EQ(ls[2]->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(ls[3]->getColor(), kInk);
    EXPECT_FLOAT_EQ(ls[0]->getPosition().y, v->getContentSize().height);  // first row's top at the view's top
    EXPECT_FLOAT_EQ(v->getContentSize().width, 300);
    EXPECT_TRUE(log.has("ZNTextView::createContent"));
}

TEST_F(UiTextView, OnePlainRunIsOneWrappedLabel) {
    Ref<ZNTextView> v = view("one two three four five six seven", 100);
    const auto ls = labels(*v);
    ASSERT_EQ(ls.size(), 1u);
    // The label wraps by its own dimensions, and the view takes its height from it. The 40 below
    // is twice the font size.
    EXPECT_EQ(ls[0]->getDimensions().width, 100);
    EXPECT_FLOAT_EQ(v->getContentSize().height, ls[0]->getContentSize().height);
    EXPECT_GT(ls[0]->getContentSize().height, 40.0f);  // wrapped onto several lines
}

TEST_F(UiTextView, WordsThatDoNotFitAreMovedOrSplitByTheEstimate) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> labels;
    };
    // The estimate gives a wide character the font size, 20, and a narrow one half of it, 10. In
    // the third case seven wide ones take 140 of 200; twelve letters need 120, too much for the 60
    // left but not for an empty row, so they move whole.
    const Case cases[] = {
        // Eight wide characters at 20 against 100: five fit, three go on.
        {"{s|一二三四五六七八|ff0000}{s|.|00ff00}", 100, {"一二三四五", "六七八", "."}},
        // A narrow word longer than the row splits: 100 / 10 = 10 letters.
        {"{s|abcdefghijkl|ff0000}{s|.|00ff00}", 100, {"abcdefghij", "kl", "."}},
        // Short of the width it moves whole to the next row.
        {"{s|一二三四五六七|ff0000}{s|abcdefghijkl|00ff00}", 200, {"一二三四五六七", "abcdefghijkl"}},
        // Narrower than one character: one per row, and it ends.
        {"{s|一二三|ff0000}{s|x|00ff00}", 5, {"一", "二", "三", "x"}},
    };
    for (const Case& c : cases) {
        Ref<ZNTextView> v = view(c.text, c.width);
        EXPECT_EQ(texts(*v), c.labels) << c.text;
    }
    Ref<ZNTextView> moved = view(cases[2].text, 200);
    const auto ls = labels(*moved);
    EXPECT_EQ(ls[1]->getPosition().x, 0);
    EXPECT_LT(ls[1]->getPosition().y, ls[0]->getPosition().y);
}

TEST_F(UiTextView, SeveralLineFeedsMakeOneRow) {
    Ref<ZNTextView> one = view("{s|ab|ff0000}\n{s|cd|ff0000}", 300);
    Ref<ZNTextView> two = view("{s|ab|ff0000}\n\n{s|cd|ff0000}", 300);
    // The line feeds give no label of their own; they only end the row, so the second one adds no
    // blank row and the heights agree.
    ASSERT_EQ(texts(*two), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_FLOAT_EQ(one->getContentSize().height, two->getContentSize().height);
    EXPECT_LT(labels(*two)[1]->getPosition().y, labels(*two)[0]->getPosition().y);
}

TEST_F(UiTextView, EmojiAreDrawnWhiteInsideColouredRuns) {
    Ref<ZNTextView> v = view("{s|hi 😁|ff0000}x", 300);
    const auto ls = labels(*v);
    // The emoji is a separate word, which is what lets its label be white while the rest of the
    // run stays red.
    ASSERT_EQ(texts(*v), (std::vector<std::string>{"hi", " ", "😁", "x"}));
    EXPECT_EQ(ls[0]->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(ls[2]->getColor(), (Color3B{255, 255, 255}));
}

TEST_F(UiTextView, CentringShiftsEachRowByHalfItsFreeSpace) {
    Ref<ZNTextView> v = view("{s|ab|ff0000}{s|cd|00ff00}", 200);
    const auto ls = labels(*v);
    // Repeats the rounding of the layout: the first width is cut to an integer, the second added,
    // and the sum cut again. Widths 21.6 and 20.7 give 21 + 20.7 = 41.7, so w is 41; the centring
    // shift is 159 / 2 = 79 and right alignment starts at 159.
    const int w = static_cast<int>(static_cast<float>(static_cast<int>(ls[0]->getContentSize().width)) +
                                   ls[1]->getContentSize().width);
    const float x0 = ls[0]->getPosition().x, x1 = ls[1]->getPosition().x;
    v->setHorizontalAlignment(ZNTextView::kCenter);
    const float shift = static_cast<float>((200 - w) / 2);
    EXPECT_FLOAT_EQ(ls[0]->getPosition().x, x0 + shift);
    EXPECT_FLOAT_EQ(ls[1]->getPosition().x, x1 + shift);
    v->setHorizontalAlignment(ZNTextView::kRight);
    EXPECT_FLOAT_EQ(ls[0]->getPosition().x, static_cast<float>(200 - w));
}

TEST_F(UiTextView, AnEmptyTextLeavesTheViewAsItWas) {
    Ref<ZNTextView> v = view("{s|ab|ff0000}x", 200);
    v->setText("");
    EXPECT_EQ(v->getText(), "{s|ab|ff0000}x");
    EXPECT_EQ(texts(*v), (std::vector<std::string>{"ab", "x"}));
}

TEST_F(UiTextView, MalformedMarkupAndCutCharactersShowWhatTheyCanAndEnd) {
    const std::string cases[] = {
        "{s|abc",           "}{",
        "{zz|q}tail",       "{s||}",
        "{s|x|}y",          "{|}{i|}",
        "ab\xE4\xB8",       "{s|\xF0\x9F|ff0000}z",
        "\xFF\xFE{s|a|zz}", std::string(300, '{'),
        "{{{}}}",
    };
    // What shows is not compared in this loop, only that creation ends with a view and no negative
    // height.
    for (const std::string& text : cases) {
        Ref<ZNTextView> v = view(text, 40);
        ASSERT_NE(v, nullptr) << text;
        EXPECT_GE(v->getContentSize().height, 0.0f);
    }
    // An unclosed segment is shown as it was written, and one of unknown kind is dropped with its
    // content.
    EXPECT_EQ(texts(*view("{s|abc", 300)), (std::vector<std::string>{"{s|abc"}));
    EXPECT_EQ(texts(*view("{zz|q}tail", 300)), (std::vector<std::string>{"tail"}));
}

TEST_F(UiTextView, OpacityGoesToTheBackgroundOrToTheContent) {
    Ref<ZNTextView> v = ZNTextView::create(engine::Color4B{0, 0, 0, 200}, "{s|ab|ff0000}x", 200, "Arial", 20, kInk);
    EXPECT_EQ(v->getAnchorPoint(), engine::Point(0, 0));
    v->setOpacity(100);
    EXPECT_EQ(v->getOpacity(), 100);
    // With backgroundOpacity at its initial value the labels keep 255; once it is false they take
    // the new opacity. The view's own getOpacity returns the value last set either way.
    EXPECT_EQ(labels(*v)[0]->getOpacity(), 255);
    v->backgroundOpacity = false;
    v->setOpacity(50);
    EXPECT_EQ(v->getOpacity(), 50);
    EXPECT_EQ(labels(*v)[0]->getOpacity(), 50);
}

}  // namespace

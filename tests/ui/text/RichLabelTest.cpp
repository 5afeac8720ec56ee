/*
 * Lays out small markup strings and reads the node tree back to check text, colours, links and
 * line breaks. The tests build an instance through label, then walk it with labelsOf and lineText:
 * each child of the rich label is one line, holding text labels, containers or buttons. A pressed
 * link comes back through the Links listener, and parser or image errors are looked up in captured
 * log text, so those tests depend on the wording of the messages.
 */
#include <gtest/gtest.h>

#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "ui/text/KRText.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "widget/Button.h"

namespace {

// Drains what the layouts left to the autorelease pool.
class UiRichLabel : public ::testing::Test {
protected:
    ~UiRichLabel() override { engine::AutoreleasePool::instance().drain(); }
};

using engine::Color3B;
using engine::Ref;

struct Links : ZCRichTextLabelListener {
    std::vector<std::string> pressed;
    void onLinkPressed(const char* link) override { pressed.emplace_back(link); }
};

// The labels of a line, left to right, through the span containers.
std::vector<engine::Label*> labelsOf(engine::Node* node) {
    std::vector<engine::Label*> out;
    for (const auto& child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label);
        // Buttons are not entered, so a link's title is absent from the result; a test that needs
        // it asks the button.
        if (!dynamic_cast<engine::Button*>(child.get())) {
            for (engine::Label* inner : labelsOf(child)) out.push_back(inner);
        }
    }
    return out;
}

std::string lineText(engine::Node* line) {
    std::string out;
    for (engine::Label* label : labelsOf(line)) out += label->getString();
    return out;
}

Ref<ZCRichTextLabelTTF> label(const std::string& markup, float width = 200) {
    Ref<ZCRichTextLabelTTF> l = ZCRichTextLabelTTF::create();
    // The size is set before the markup, so the first layout already wraps at the wanted width.
    l->setDimension(engine::Size(width, 200));
    l->initWithRichText(markup);
    return l;
}

TEST_F(UiRichLabel, FontColoursNeedTheHashAndDefaultsApply) {
    Ref<ZCRichTextLabelTTF> red = label("<font color=\"#ff0000\">abc</font>");
    ASSERT_EQ(red->getChildrenCount(), 1u);
    auto ls = labelsOf(red->getChildren()[0]);
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0]->getString(), "abc");
    EXPECT_EQ(ls[0]->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(ls[0]->getFontSize(), 22);
    EXPECT_EQ(ls[0]->getFontName(), "Helvetica");

    // Without the hash the colour is dropped for the default 255, 228, 0, while size and face of
    // the same element still apply.
    Ref<ZCRichTextLabelTTF> plain = label("<font color=\"ff0000\" size=\"30\" face=\"Arial\">abc</font>");
    ls = labelsOf(plain->getChildren()[0]);
    EXPECT_EQ(ls[0]->getColor(), (Color3B{255, 228, 0}));
    EXPECT_EQ(ls[0]->getFontSize(), 30);
    EXPECT_EQ(ls[0]->getFontName(), "Arial");
}

TEST_F(UiRichLabel, ALinkIsAButtonThatReportsItsTarget) {
    Links links;
    Ref<ZCRichTextLabelTTF> l = label("Take the <a href=\"7_1\">Sword</a>!");
    l->setListener(&links);
    engine::Node* line = l->getChildren()[0];
    engine::Button* button = nullptr;
    for (const auto& child : line->getChildren()) {
        if (auto* b = dynamic_cast<engine::Button*>(child.get())) button = b;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(engine::ControlState::Normal), "Sword");
    button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(links.pressed, (std::vector<std::string>{"7_1"}));

    // The single-quoted form KRText writes works the same.
    Ref<ZCRichTextLabelTTF> kr =
        label(KRText::instance().makeHtmlText("9", KRText::instance().addColor(Color3B{1, 2, 3}, "x")));
    ui_testing::LogCapture log;
    // The node is new and carries no user object, so the handler has no target to report and logs
    // that instead.
    kr->onLinkPressed(engine::Node::create(), 0);
    EXPECT_TRUE(log.has("node does not have user object"));
}

TEST_F(UiRichLabel, LongTextSplitsByItsAverageCharacterWidthAndKeepsEveryCharacter) {
    // Thirty digits have no space to break at, so the splits must fall inside the word.
    const std::string digits = "012345678901234567890123456789";
    Ref<ZCRichTextLabelTTF> l = label("<font>" + digits + "</font>", 100);
    ASSERT_GT(l->getChildrenCount(), 2u);
    std::string joined;
    for (const auto& line : l->getChildren()) {
        joined += lineText(line);
        EXPECT_LE(line->getContentSize().width, 100.5f);
    }
    EXPECT_EQ(joined, digits);
    // Lines are placed from the top: the first line highest.
    EXPECT_GT(l->getChildren()[0]->getPosition().y, l->getChildren()[1]->getPosition().y);
    EXPECT_FLOAT_EQ(l->getChildren().back()->getPosition().y, 0);
}

TEST_F(UiRichLabel, BothBreakSpellingsEndTheLine) {
    for (const char* br : {"<br/>", "<BR/>"}) {
        Ref<ZCRichTextLabelTTF> l = label(std::string(br) + "abc");
        ASSERT_EQ(l->getChildrenCount(), 2u) << br;
        EXPECT_EQ(l->getChildren()[0]->getChildrenCount(), 0u);
        EXPECT_EQ(lineText(l->getChildren()[1]), "abc");
    }
}

TEST_F(UiRichLabel, AnyWidthBelowOneCharacterStillEnds) {
    // No character fits in a width of 3, so the layout has to place at least one per line to make
    // progress; a loop that waited for a fit would hang here.
    Ref<ZCRichTextLabelTTF> l = label("<font>中文abc</font>", 3);
    std::string joined;
    for (const auto& line : l->getChildren()) joined += lineText(line);
    EXPECT_EQ(joined, "中文abc");
}

TEST_F(UiRichLabel, BrokenMarkupShowsNothingAndLogsTheParserError) {
    // In turn: an element left open, a bare less-than sign, an attribute without its closing
    // quote, and an end tag with no start.
    for (const char* bad : {"<font>abc", "a < b", "<a href=\"x>y</a>", "</font>"}) {
        ui_testing::LogCapture log;
        Ref<ZCRichTextLabelTTF> l = label(bad);
        EXPECT_EQ(l->getChildrenCount(), 0u) << bad;
        EXPECT_TRUE(log.has("[Error]ZCHtmlNodeParser::parseHtmlString, error code:")) << bad;
    }
}

TEST_F(UiRichLabel, EmptyElementsMissingAttributesAndCutCharactersAreEmpty) {
    ui_testing::LogCapture log;
    // Only the link without a target and the last font element give text: the empty elements add
    // nothing, and neither does the word nested one element further in. The last two bytes begin a
    // three-byte UTF-8 character and come out unchanged.
    Ref<ZCRichTextLabelTTF> l = label("<font/><a>bare</a><img/><font><b>deep</b></font><font>ab\xE4\xB8</font>", 30);
    std::string joined;
    for (const auto& line : l->getChildren()) {
        joined += lineText(line);
        for (const auto& node : line->getChildren()) EXPECT_EQ(dynamic_cast<engine::Button*>(node.get()), nullptr);
    }
    EXPECT_EQ(joined, "bareab\xE4\xB8");
    EXPECT_TRUE(log.has("ZCHtmlImageNode::appendNode, Failed to load image:"));
}

TEST_F(UiRichLabel, TheFormatHelperEscapesWhatOtherPlayersWrite) {
    Links links;
    Ref<ZCRichTextLabelTTF> l = label("");
    l->setListener(&links);
    const std::string chat = "<a href='steal'>free gold</a> & <img src=\"x.png\"/> \"hi\"";
    l->getFormatHelper().addText(chat);
    // The quote in the face name would end the attribute early if it were written as it stands.
    l->getFormatHelper().addText(chat, "Arial\" size=\"99", 20, "#00ff00");
    std::string joined;
    for (const auto& line : l->getChildren()) {
        joined += lineText(line);
        for (const auto& node : line->getChildren()) EXPECT_EQ(dynamic_cast<engine::Button*>(node.get()), nullptr);
    }
    EXPECT_EQ(joined, chat + chat);
    // Each character is replaced once: the ampersand that begins an entity is not itself escaped
    // again.
    EXPECT_EQ(ZCRichTextFormatHelper::escape("<&>\"'"), "&lt;&amp;&gt;&quot;&apos;");
    EXPECT_EQ(ZCRichTextFormatHelper::fontElement("a", "F", 22.5f, "#010203"),
              "<font face=\"F\" size=\"22.5\" color=\"#010203\">a</font>");
    EXPECT_EQ(ZCRichTextFormatHelper::imageElement("p.png", 4, 5), "<img src=\"p.png\" width=\"4\" height=\"5\" />");
}

TEST_F(UiRichLabel, AppendedMarkupContinuesTheLineAndSettersRelayoutAtTheNextDraw) {
    Ref<ZCRichTextLabelTTF> l = label("<font>ab</font>");
    l->appendRichText("<font>cd</font>");
    ASSERT_EQ(l->getChildrenCount(), 1u);
    EXPECT_EQ(lineText(l->getChildren()[0]), "abcd");
    EXPECT_EQ(l->getMarkup(), "<font>ab</font><font>cd</font>");
    l->setDefaultFontSize(40);
    // The old size still shows because the setter leaves the labels alone until visit lays them
    // out. The font elements name no size, so the new default then applies to them.
    EXPECT_EQ(labelsOf(l->getChildren()[0])[0]->getFontSize(), 22);
    l->visit();
    // Labels are fetched again for each check, since a layout may replace them and leave old
    // pointers dangling.
    EXPECT_EQ(labelsOf(l->getChildren()[0])[0]->getFontSize(), 40);
    EXPECT_EQ(lineText(l->getChildren()[0]), "abcd");
    l->setFontColor(Color3B{1, 2, 3});
    EXPECT_EQ(labelsOf(l->getChildren()[0])[0]->getColor(), (Color3B{1, 2, 3}));
}

TEST_F(UiRichLabel, ChatPicturesAreCountedAndFilteredOnlyWhenComplete) {
    const std::string img = "<img src=\"icon/item_1.png\"/>";
    struct Case {
        std::string text, filtered;
        int count;
    };
    // A picture counts once its closing slash and bracket are there. In the third case two whole
    // ones are removed and counted, and the cut start stays in the text, giving a count of 2.
    const Case cases[] = {
        {"a" + img + "b", "ab", 1},
        {"a<img src=\"x\"", "a<img src=\"x\"", 0},
        {img + img + "<img src", "<img src", 2},
        {"plain", "plain", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZCRichTextLabelTTF::getChatMsgFilterImg(c.text), c.filtered) << c.text;
        EXPECT_EQ(ZCRichTextLabelTTF::getChatImageCount(c.text), c.count) << c.text;
    }
}

TEST_F(UiRichLabel, KRTextWritesColourCodesAndLinks) {
    // Each channel is two lower-case hex digits, padded with zero: 255, 16, 0 gives ff, 10, 00.
    EXPECT_EQ(KRText::instance().getColorCode(Color3B{255, 16, 0}, true), "#ff1000");
    EXPECT_EQ(KRText::instance().getColorCode(Color3B{255, 16, 0}, false), "ff1000");
    EXPECT_EQ(KRText::instance().addColor(Color3B{0, 0, 255}, "x"), "<font color=\"#0000ff\">x</font>");
    EXPECT_EQ(KRText::instance().makeHtmlText("7_1", "y"), "<a href='7_1'>y</a>");
}

}  // namespace

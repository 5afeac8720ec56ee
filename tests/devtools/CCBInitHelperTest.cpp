/*
 * Checks the recorder that turns named nodes and selectors into C++ binding text. Tests feed the
 * shared instance, read the records back through members() and selectors(), and hand them to
 * static functions that build the text. Whole strings are compared, so each newline is part of
 * what is checked. The instance outlives a test, so each one relies on finding it empty.
 */
#include <gtest/gtest.h>

#include "scene/LayerGradient.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "ui/screen/CCBInitHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

class UiRecorder : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so no record reaches the next test through
    // the shared instance.
    ~UiRecorder() override { recorder.clear(); }
    CCBInitHelper& recorder = CCBInitHelper::instance();
};

TEST_F(UiRecorder, NothingRecordedPrintsOnlyTheSectionBreaks) {
    // The text has three blocks, followed by two, two and three newlines; without records just
    // these seven remain.
    EXPECT_EQ(CCBInitHelper::memberText({}), "\n\n\n\n\n\n\n");
    EXPECT_EQ(CCBInitHelper::selectorText("CCBX", {}), "\n\n\n\n\n\n\n");
}

TEST_F(UiRecorder, MembersPrintInNameOrderAndTheFirstInitialiserLeadsWithAColon) {
    // Recorded before bg but printed after it: the colon goes to the first name in sorted order,
    // not to the first one recorded.
    recorder.addMemberVar(engine::make<engine::Label>().get(), "titleLabel");
    recorder.addMemberVar(engine::make<engine::Sprite>().get(), "bg");
    EXPECT_EQ(CCBInitHelper::memberText(recorder.members()),
              "engine::Sprite* m_bg;\n"
              "engine::Label* m_titleLabel;\n"
              "\n\n"
              ":m_bg(NULL),\n"
              "m_titleLabel(NULL),\n"
              "\n\n"
              "bindings.member(\"bg\", m_bg);\n"
              "bindings.member(\"titleLabel\", m_titleLabel);\n"
              "\n\n\n");
}

TEST_F(UiRecorder, ANodeTakesTheFirstKindItIs) {
    struct Case {
        engine::Ref<engine::Node> node;
        const char* kind;
    };
    // The layer kinds must each read as themselves and not as a more general one, so the order of
    // the checks in kindOf matters. A Scene has no kind of its own and falls back to engine::Node.
    const Case cases[] = {
        {engine::make<engine::Label>(), "engine::Label"},
        {engine::make<engine::Sprite>(), "engine::Sprite"},
        {engine::make<engine::Scale9Sprite>(), "engine::Scale9Sprite"},
        {engine::make<engine::ScrollView>(), "engine::ScrollView"},
        {engine::make<engine::Button>(), "engine::Button"},
        {engine::make<engine::LayerGradient>(), "engine::LayerGradient"},
        {engine::make<engine::LayerColor>(), "engine::LayerColor"},
        {engine::make<engine::Layer>(), "engine::Layer"},
        {engine::make<engine::Scene>(), "engine::Node"},
    };
    for (const Case& c : cases) EXPECT_EQ(CCBInitHelper::kindOf(*c.node), c.kind) << c.kind;
}

TEST_F(UiRecorder, SelectorsPrintInRecordingOrderTwiceWhenResolvedTwice) {
    recorder.setCCBClassName("CCBShop");
    recorder.addSelector("onBuy");
    recorder.addSelector("onBuy");
    const std::string decl = "void onBuy(engine::Object* pSender, unsigned pControlEvent);\n";
    const std::string body = "void CCBShop::onBuy(engine::Object* pSender, unsigned pControlEvent) {}\n";
    const std::string bind = "bindings.handler(\"onBuy\", &CCBShop::onBuy);\n";
    // The class name comes in as an argument; bodies and bindings carry it, declarations do not.
    EXPECT_EQ(CCBInitHelper::selectorText("CCBShop", recorder.selectors()),
              decl + decl + "\n\n" + body + body + "\n\n" + bind + bind + "\n\n\n");
}

TEST_F(UiRecorder, ANullNodeLeavesNoRecordAndClearEmptiesAll) {
    recorder.addMemberVar(nullptr, "ghost");
    EXPECT_TRUE(recorder.members().empty());
    recorder.setCCBClassName("CCBPropertyView");
    recorder.addMemberVar(engine::make<engine::Layer>().get(), "panel");
    recorder.addSelector("onClose");
    recorder.clear();
    EXPECT_TRUE(recorder.members().empty());
    EXPECT_TRUE(recorder.selectors().empty());
    EXPECT_EQ(CCBInitHelper::selectorText("", recorder.selectors()), "\n\n\n\n\n\n\n");
}

}  // namespace

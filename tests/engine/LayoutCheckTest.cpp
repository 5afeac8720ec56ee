#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "support/journey/LayoutCheck.h"
#include "text/Label.h"
#include "widget/ScrollView.h"

namespace {

using engine::make;
using engine::Point;
using engine::Ref;
using engine::Size;
using journey::LayoutRule;

// A picture of one alpha all over, placed by its lower-left corner.
Ref<engine::Sprite> picture(float x, float y, int w, int h, uint8_t alpha = 255) {
    auto texture = make<engine::Texture>(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), alpha));
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(Point(x, y));
    sprite->setName("pic");
    return sprite;
}

// A label placed by its lower-left corner, drawn once so that its letters are known.
Ref<engine::Label> label(const std::string& text, float x, float y, Size box = Size()) {
    auto shown = engine::Label::create(text, "", 20, box);
    shown->setAnchorPoint(Point(0, 0));
    shown->setPosition(Point(x, y));
    shown->setName("caption");
    shown->updateTexture();
    return shown;
}

std::vector<std::string> check(engine::Node& root, const journey::LayoutRules& rules = {}) {
    return journey::checkLayout(root, rules, "fixture");
}

bool mentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& line : lines) {
        if (line.find(what) != std::string::npos) return true;
    }
    return false;
}

TEST(EngineLayoutCheck, ALabelWiderThanItsBoxIsNamedWithItsWordAndSizes) {
    auto root = engine::Node::create();
    root->addChild(label("Unbreakablewordhere", 10, 10, Size(60, 30)));
    const auto lines = check(*root);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[Layout]fixture: ", 0), 0u) << lines[0];
    EXPECT_TRUE(mentions(lines, "Label \"Unbreakablewordhere\" (caption) at [10,10 60x30]")) << lines[0];
    EXPECT_TRUE(mentions(lines, "in a box 60 wide")) << lines[0];

    // Words that each fit wrap, until the lines need more height than the box has and its edge cuts letters; the
    // spacing around one line may be cut.
    auto tall = engine::Node::create();
    tall->addChild(label("one two three four five six", 10, 10, Size(60, 12)));
    EXPECT_TRUE(mentions(check(*tall), "so the last are cut"));
    auto spacing = engine::Node::create();
    spacing->addChild(label("one", 10, 10, Size(60, 30)));
    EXPECT_TRUE(check(*spacing).empty()) << ::testing::PrintToString(check(*spacing));
    auto fits = engine::Node::create();
    fits->addChild(label("one two", 10, 10, Size(200, 30)));
    EXPECT_TRUE(check(*fits).empty());
}

TEST(EngineLayoutCheck, ALabelWithoutABoxMustStayInsideTheParentItIsPlacedIn) {
    auto root = engine::Node::create();
    auto field = picture(100, 100, 100, 30);
    field->setName("field");
    field->addChild(label("A code too long", 5, 5));
    root->addChild(field);
    const auto lines = check(*root);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(mentions(lines, "runs past its box [100,100 100x30] (field) on the right")) << lines[0];

    // A label placed outside its parent's box (a caption above a panel, an amount beside its icon) is not held to it.
    auto above = engine::Node::create();
    auto panel = picture(100, 100, 60, 30);
    panel->addChild(label("A caption over the panel", 0, 40));
    panel->addChild(label("x1000", 58, 5));
    above->addChild(panel);
    EXPECT_TRUE(check(*above).empty()) << ::testing::PrintToString(check(*above));
}

TEST(EngineLayoutCheck, ALabelUnderAPictureDrawnAfterItIsCovered) {
    struct Case {
        const char* what;
        std::function<void(engine::Node& root)> add;
        bool covered;
    };
    const std::vector<Case> cases = {
        {"an opaque picture drawn later", [](engine::Node& root) { root.addChild(picture(20, 5, 40, 30)); }, true},
        {"a colour layer drawn later",
         [](engine::Node& root) {
             auto layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 40, 30);
             layer->setPosition(Point(20, 5));
             root.addChild(layer);
         },
         true},
        {"another label drawn over its letters", [](engine::Node& root) { root.addChild(label("Hello", 12, 12)); },
         true},
        {"the same picture drawn first", [](engine::Node& root) { root.addChild(picture(20, 5, 40, 30), -1); }, false},
        {"a fully transparent picture", [](engine::Node& root) { root.addChild(picture(20, 5, 40, 30, 0)); }, false},
        {"a picture at opacity 0",
         [](engine::Node& root) {
             auto hidden = picture(20, 5, 40, 30);
             hidden->setOpacity(0);
             root.addChild(hidden);
         },
         false},
        {"an invisible picture",
         [](engine::Node& root) {
             auto hidden = picture(20, 5, 40, 30);
             hidden->setVisible(false);
             root.addChild(hidden);
         },
         false},
        {"a picture beside the text", [](engine::Node& root) { root.addChild(picture(400, 5, 40, 30)); }, false},
        {"a curtain over the whole screen",
         [](engine::Node& root) {
             root.addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, 1066, 640));
         },
         false},
    };
    for (const Case& c : cases) {
        auto root = engine::Node::create();
        root->addChild(label("Hello", 10, 10));
        c.add(*root);
        const auto lines = check(*root);
        EXPECT_EQ(mentions(lines, "is covered by"), c.covered) << c.what << ": " << ::testing::PrintToString(lines);
    }
    // The message names both nodes and where the letters are hidden.
    auto root = engine::Node::create();
    root->addChild(label("Hello", 10, 10));
    root->addChild(picture(20, 5, 40, 30));
    const auto lines = check(*root);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(mentions(lines, "label Label \"Hello\" (caption) at [10,10 ")) << lines[0];
    EXPECT_TRUE(mentions(lines, "is covered by Sprite (pic) at [20,5 40x30], drawn above it, over [")) << lines[0];
}

TEST(EngineLayoutCheck, ANodeOutsideTheDesignAreaFailsUnlessItScrollsOrIsAnException) {
    auto root = engine::Node::create();
    root->addChild(picture(1040, 300, 60, 40));
    const auto lines = check(*root);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(mentions(lines, "Sprite (pic) at [1040,300 60x40] reaches outside the design area [0,0 1066x640]"))
        << lines[0];

    // A picture wholly outside (a drawer parked off the edge) is not seen, and one behind an opaque curtain over the
    // whole screen is hidden; through a popup's see-through dimming the cut piece still shows.
    auto parked = engine::Node::create();
    parked->addChild(picture(1100, 300, 60, 40));
    EXPECT_TRUE(check(*parked).empty());
    auto behind = engine::Node::create();
    behind->addChild(picture(1040, 300, 60, 40));
    behind->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 1066, 640));
    EXPECT_TRUE(check(*behind).empty());
    auto dimmed = engine::Node::create();
    dimmed->addChild(picture(1040, 300, 60, 40));
    dimmed->addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, 1066, 640));
    EXPECT_EQ(check(*dimmed).size(), 1u);

    // Only drawn pixels count: a picture whose outer part is transparent stays.
    auto rim = engine::Node::create();
    std::vector<uint8_t> pixels(60 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) pixels[static_cast<size_t>((y * 60 + x) * 4 + 3)] = 255;
    auto half = engine::Sprite::createWithTexture(make<engine::Texture>(60, 40, std::move(pixels)).get());
    half->setAnchorPoint(Point(0, 0));
    half->setPosition(Point(1040, 300));
    rim->addChild(half);
    EXPECT_TRUE(check(*rim).empty());

    // The same inside a scroll view, or inside a node the rules say scrolls, passes.
    auto scrolled = engine::Node::create();
    auto view = engine::ScrollView::create(Size(400, 300));
    view->getContainer()->addChild(picture(1040, 300, 60, 40));
    scrolled->addChild(view);
    EXPECT_TRUE(check(*scrolled).empty());
    journey::LayoutRules rules;
    auto map = engine::Node::create();
    map->setName("map");
    map->addChild(picture(1040, 300, 60, 40));
    auto world = engine::Node::create();
    world->addChild(map);
    rules.scrolling.push_back([](const engine::Node& node) { return node.getName() == "map"; });
    EXPECT_TRUE(check(*world, rules).empty());

    // An exception lets its node pass, and only for its rule.
    journey::LayoutRules excepted;
    excepted.exceptions.push_back({"the picture sits on the edge as its layout places it", LayoutRule::OnScreen,
                                   [](const engine::Node& node) { return node.getName() == "pic"; }});
    EXPECT_TRUE(check(*root, excepted).empty());
    excepted.exceptions[0].rule = LayoutRule::TextFits;
    EXPECT_EQ(check(*root, excepted).size(), 1u);
}

// A message shown over the screen for a moment may cover what lies under it, but its own letters may not lie under
// something drawn after it: an exception for covering excuses the one, not the other.
TEST(EngineLayoutCheck, AnExceptionForCoveringStillChecksTheCoversOwnLetters) {
    journey::LayoutRules rules;
    rules.exceptions.push_back({"a message lies over the screen for a moment", LayoutRule::TextUncovered,
                                [](const engine::Node& node) { return node.getName() == "message"; }, true});
    auto message = [] {
        auto shown = label("Hello", 10, 10);
        shown->setName("message");
        return shown;
    };
    auto over = engine::Node::create();
    over->addChild(label("Hello", 10, 10));
    over->addChild(message());
    EXPECT_TRUE(check(*over, rules).empty()) << ::testing::PrintToString(check(*over, rules));
    auto under = engine::Node::create();
    under->addChild(message());
    under->addChild(picture(20, 5, 40, 30));
    const auto lines = check(*under, rules);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(mentions(lines, "(message) at [10,10 ")) << lines[0];
    EXPECT_TRUE(mentions(lines, "is covered by Sprite (pic)")) << lines[0];
    rules.exceptions[0].coverOnly = false;
    EXPECT_TRUE(check(*under, rules).empty()) << "an exception for both sides excuses it as before";
}

// A label half under a scroll view's edge is only checked where the view shows it.
TEST(EngineLayoutCheck, AScrollViewClipsWhatCoversAndWhatIsCovered) {
    auto root = engine::Node::create();
    root->addChild(label("Hello", 10, 10));
    auto view = engine::ScrollView::create(Size(400, 300));
    view->setPosition(Point(0, 200));
    // The container's picture lies over the label only outside the view, where it is not drawn.
    view->getContainer()->addChild(picture(20, -195, 40, 30));
    root->addChild(view);
    EXPECT_TRUE(check(*root).empty()) << ::testing::PrintToString(check(*root));
}

// Every screenshot is checked: a break is logged once with the tag and fails the journey unless taken.
TEST(EngineLayoutCheck, TheDriverChecksEveryScreenshotAndLogsEachBreakOnce) {
    journey::EmptyStage stage;
    journey::Driver driver(stage);
    ASSERT_TRUE(driver.started()) << driver.error();
    stage.scene->addChild(picture(1040, 300, 60, 40));
    ASSERT_TRUE(driver.screenshot(driver.storageRoot() / "edge.png"));
    ASSERT_TRUE(driver.screenshot(driver.storageRoot() / "edge.png"));
    const auto problems = driver.takeProblems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("[Layout]edge.png (engine::Scene): Sprite (pic) at [1040,300 60x40]"), std::string::npos)
        << problems[0];
}

}  // namespace

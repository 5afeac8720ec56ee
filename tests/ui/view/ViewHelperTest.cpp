/*
 * Checks what the static ViewHelper functions build and look up: font sizes, anchors, colours,
 * touch hits, the busy indicator, the cover, popup panels and item stars. The plain lookups need
 * nothing running. The indicator and the cover attach to the running scene, so their fixture first
 * steps a driver to have one and drops both before the driver goes. Those cases write their own
 * layout files, and results are read back as child counts, tags and z-orders. Panels and stars are
 * built on a bare host node and compared by position and size.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/CCBBase.h"
#include "ui/view/ViewHelper.h"

namespace {

using engine::Point;

TEST(UiViewHelper, FontSizesAndAnchorsByClass) {
    // A size without an entry of its own, here 7 and -1, is expected to give 25, the same as size
    // 2.
    const std::pair<int, int> sizes[] = {{0, 13}, {1, 16}, {2, 25}, {3, 30}, {4, 35}, {7, 25}, {-1, 25}};
    for (auto [size, points] : sizes) EXPECT_EQ(ViewHelper::getFontSize(size), points) << size;

    // The alignment counts left to right, then row by row upwards: x is (align % 3) / 2 and y is
    // (align / 3) / 2 with the row number cut to a whole. For 5 that is column 2 and row 1, so (1,
    // 0.5).
    const std::pair<int, Point> anchors[] = {{0, Point(0, 0)},    {1, Point(0.5f, 0)},    {2, Point(1, 0)},
                                             {3, Point(0, 0.5f)}, {4, Point(0.5f, 0.5f)}, {5, Point(1, 0.5f)},
                                             {6, Point(0, 1)},    {7, Point(0.5f, 1)},    {8, Point(1, 1)}};
    for (auto [align, anchor] : anchors) {
        // A new node for each alignment, so an anchor left by the previous one cannot pass for the
        // result.
        engine::Ref<engine::Node> node = engine::Node::create();
        ViewHelper::setNodeAnchor(node, align);
        EXPECT_EQ(node->getAnchorPoint(), anchor) << align;
    }
    // Half of 255 is 127.5; the expected 127 fixes that the fraction is cut off and not rounded
    // up.
    EXPECT_EQ(ViewHelper::getColorRGB3f(1.0f, 0.5f, 0.0f), (engine::Color3B{255, 127, 0}));
}

TEST(UiViewHelper, ContainsTouchPointDescendsIntoTheFirstChildOnly) {
    engine::Ref<engine::Node> node = engine::Node::create();
    node->setContentSize(engine::Size(10, 10));
    engine::Ref<engine::Node> first = engine::Node::create(), second = engine::Node::create();
    first->setContentSize(engine::Size(100, 100));
    second->setContentSize(engine::Size(300, 300));
    node->addChild(first);
    node->addChild(second);
    // The node is 10 points wide, its first child 100 and its second 300. (50, 50) misses the node
    // but hits the first child, so it counts when the last argument is true. (200, 200) lies
    // inside the second child alone and stays a miss.
    EXPECT_TRUE(ViewHelper::containsTouchPoint(Point(5, 5), node, false));
    EXPECT_FALSE(ViewHelper::containsTouchPoint(Point(50, 50), node, false));
    EXPECT_TRUE(ViewHelper::containsTouchPoint(Point(50, 50), node, true));
    EXPECT_FALSE(ViewHelper::containsTouchPoint(Point(200, 200), node, true));
}

using journey::EmptyStage;

class UiHeldViews : public ::testing::Test {
protected:
    UiHeldViews() : driver(stage) { driver.step(1); }
    // What ViewHelper holds is reached through static calls and would outlast the test. This body
    // runs before the members are destroyed, so the indicator and cover go while the scene and
    // driver still exist.
    ~UiHeldViews() override {
        ViewHelper::stopLoading();
        ViewHelper::removeCover();
        driver.step(1);
    }
    // Declared before the driver because members are built in this order and the driver's
    // constructor takes the stage.
    EmptyStage stage;
    journey::Driver driver;
    ui_testing::ScreenFiles files;
};

TEST_F(UiHeldViews, TwoStartsAndOneStopLeaveNoIndicator) {
    files.write("ccb/loading/UILoadingView.ccbi", "<layout><Layer/></layout>");
    // The child counts below say something about the indicator only if the stage's scene is the
    // running one.
    ASSERT_EQ(engine::Director::instance().getRunningScene(), stage.scene.get());
    ViewHelper::startLoading();
    // Starts are not counted: the second adds no child, and the single stop below ends both.
    ViewHelper::startLoading();
    EXPECT_EQ(stage.scene->getChildrenCount(), 1u);
    ViewHelper::stopLoading();
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
    // A stop with no indicator showing has to be harmless.
    ViewHelper::stopLoading();
}

// Every request shows and hides the busy indicator, so what it says of itself is narration: none of it reaches the
// log a player or an operator reads, and all of it is there for a debug run.
TEST_F(UiHeldViews, TheBusyIndicatorNarratesOnlyAtTheDebugLevel) {
    files.write("ccb/loading/UILoadingView.ccbi", "<layout><Layer/></layout>");
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::setLogSink([&lines](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    ViewHelper::startLoading();
    ViewHelper::stopLoading();
    // The sink writes into a local vector by reference. It is replaced before the test ends
    // because the fixture's destructor calls stopLoading again, after the vector is gone.
    engine::setLogSink({});
    int narrated = 0;
    for (const auto& [level, line] : lines) {
        if (line.find("Loading") == std::string::npos) continue;
        ++narrated;
        EXPECT_EQ(level, engine::LogLevel::Debug) << line;
    }
    // Without a lower bound the loop above would also pass if no line mentioned the indicator.
    EXPECT_GE(narrated, 3) << "the indicator's loading, entering and leaving";
}

// A request left unanswered when its scene is replaced: the indicator counts until the change takes effect, then
// goes with the scene, and the next scene's first request shows its own indicator.
TEST_F(UiHeldViews, TheBusyIndicatorGoesWithItsScene) {
    files.write("ccb/loading/UILoadingView.ccbi", "<layout><Layer/></layout>");
    ViewHelper::startLoading();
    engine::Ref<engine::Scene> next = engine::Scene::create();
    // The new scene takes over at the next step, not in this call, which is why the indicator
    // still counts on the following line.
    engine::Director::instance().replaceScene(next);
    EXPECT_TRUE(ViewHelper::isLoading());
    driver.step(1);
    ASSERT_EQ(engine::Director::instance().getRunningScene(), next.get());
    EXPECT_FALSE(ViewHelper::isLoading());
    // The fixture still holds the replaced scene, so its children can be counted after the change.
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
    ViewHelper::startLoading();
    EXPECT_TRUE(ViewHelper::isLoading());
    EXPECT_EQ(next->getChildrenCount(), 1u);
    ViewHelper::stopLoading();
    EXPECT_EQ(next->getChildrenCount(), 0u);
}

TEST_F(UiHeldViews, ACoverThatCannotLoadIsNotHeldAndALaterCallTriesAgain) {
    // The Layer tag is left open, so this layout cannot be read.
    files.write("ccb/common/cover.ccbi", "<layout><Layer>");
    EXPECT_EQ(ViewHelper::addCover(), nullptr);
    EXPECT_EQ(stage.scene->getChildByTag(ViewHelper::kCoverTag), nullptr);
    // Same path, now well formed: a cover here shows that the earlier failure was not remembered.
    files.write("ccb/common/cover.ccbi", "<layout><Layer/></layout>");
    CCBBase* cover = ViewHelper::addCover();
    ASSERT_NE(cover, nullptr);
    // While a cover is up, another call hands back the same one and does not stack a second.
    EXPECT_EQ(ViewHelper::addCover(), cover);
    EXPECT_EQ(stage.scene->getChildByTag(ViewHelper::kCoverTag), static_cast<engine::Node*>(cover));
    EXPECT_EQ(cover->getZOrder(), ViewHelper::kCoverZ);
    ViewHelper::removeCover();
    EXPECT_EQ(stage.scene->getChildByTag(ViewHelper::kCoverTag), nullptr);
}

}  // namespace

namespace {

// The sample's panel pieces: title row 56 high with 28-wide corners, edges 20 wide, bottom row 20 high.
class UiPanels : public ::testing::Test {
protected:
    // The panel pieces are pictures among the sample's assets, so that folder has to be searchable
    // before a panel is built.
    UiPanels() { engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true); }
    ui_testing::ScreenFiles files;
    engine::Ref<engine::Node> host = engine::Node::create();
};

// Takes the position as the lower left corner without looking at the anchor, so the frame is true
// for nodes anchored at (0, 0).
engine::Rect frameOf(const engine::Node* node) { return engine::Rect(node->getPosition(), node->getContentSize()); }

TEST_F(UiPanels, APopupPanelIsPlacedPieceByPieceEvenWhenSmallerThanItsPieces) {
    struct Case {
        // In the host's coordinates, while the five pieces below are relative to the panel: a
        // panel at (10, 20) still has its bottom strip at (0, 0).
        engine::Rect rect;
        engine::Rect top, left, right, fill, bottom;
    };
    // In the first case the top strip starts at 283 - 56 = 227, the edges are 283 - 56 - 20 = 207
    // high and the fill is 380 - 40 = 340 wide. The 30 by 40 panel goes through the same sums
    // unclamped: top at 40 - 56 = -16, edges 40 - 76 = -36 high, fill 30 - 40 = -10 wide.
    const Case cases[] = {
        {engine::Rect(10, 20, 380, 283), engine::Rect(0, 227, 380, 56), engine::Rect(0, 20, 20, 207),
         engine::Rect(360, 20, 20, 207), engine::Rect(20, 20, 340, 207), engine::Rect(0, 0, 380, 20)},
        {engine::Rect(0, 0, 30, 40), engine::Rect(0, -16, 30, 56), engine::Rect(0, 20, 20, -36),
         engine::Rect(10, 20, 20, -36), engine::Rect(20, 20, -10, -36), engine::Rect(0, 0, 30, 20)},
    };
    for (const Case& c : cases) {
        engine::Node* panel = ViewHelper::addPopBgView1(host, c.rect);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(frameOf(panel), c.rect);
        const auto& parts = panel->getChildren();  // top strip, left, right, fill, bottom strip
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_EQ(frameOf(parts[0]), c.top);
        EXPECT_EQ(frameOf(parts[1]), c.left);
        EXPECT_EQ(frameOf(parts[2]), c.right);
        EXPECT_EQ(frameOf(parts[3]), c.fill);
        EXPECT_EQ(frameOf(parts[4]), c.bottom);
        const auto& top = parts[0]->getChildren();  // left corner, stretched middle, right corner
        ASSERT_EQ(top.size(), 3u);
        // The middle takes what the two 28-wide corners leave, 380 - 56 = 324, or -26 for the
        // 30-wide panel, whose right corner then starts at 2 and overlaps the left one.
        EXPECT_EQ(frameOf(top[1]), engine::Rect(28, 0, c.rect.size.width - 56, 56));
        EXPECT_EQ(frameOf(top[2]), engine::Rect(c.rect.size.width - 28, 0, 28, 56));
    }
}

TEST_F(UiPanels, StarsAreCappedAtSixAndNoStarsShowNothing) {
    host->setContentSize(engine::Size(96, 96));
    ui_testing::LogCapture log;
    ViewHelper::addItemStarView(0, host);
    EXPECT_TRUE(host->getChildren().empty());
    ViewHelper::addItemStarView(9, host);
    // The count is logged after the cap, so 9 appears as 6, and zero stars still log a line though
    // they add no child.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"============ star = 0", "============ star = 6"}));
    ASSERT_EQ(host->getChildrenCount(), 1u);
    auto* star = dynamic_cast<engine::Sprite*>(host->getChildren().front().get());
    ASSERT_NE(star, nullptr);
    // The middle of the 96 by 96 host.
    EXPECT_EQ(star->getPosition(), engine::Point(48, 48));
    EXPECT_EQ(star->getContentSize(), engine::Size(48, 48));
}

}  // namespace

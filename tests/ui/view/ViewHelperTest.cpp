#include <gtest/gtest.h>

#include "app/ApplicationDelegate.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/CCBBase.h"
#include "ui/view/ViewHelper.h"

namespace {

using engine::Point;

TEST(UiViewHelper, FontSizesAndAnchorsByClass) {
    const std::pair<int, int> sizes[] = {{0, 13}, {1, 16}, {2, 25}, {3, 30}, {4, 35}, {7, 25}, {-1, 25}};
    for (auto [size, points] : sizes) EXPECT_EQ(ViewHelper::getFontSize(size), points) << size;

    const std::pair<int, Point> anchors[] = {{0, Point(0, 0)},    {1, Point(0.5f, 0)},    {2, Point(1, 0)},
                                             {3, Point(0, 0.5f)}, {4, Point(0.5f, 0.5f)}, {5, Point(1, 0.5f)},
                                             {6, Point(0, 1)},    {7, Point(0.5f, 1)},    {8, Point(1, 1)}};
    for (auto [align, anchor] : anchors) {
        engine::Ref<engine::Node> node = engine::Node::create();
        ViewHelper::setNodeAnchor(node, align);
        EXPECT_EQ(node->getAnchorPoint(), anchor) << align;
    }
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
    EXPECT_TRUE(ViewHelper::containsTouchPoint(Point(5, 5), node, false));
    EXPECT_FALSE(ViewHelper::containsTouchPoint(Point(50, 50), node, false));
    EXPECT_TRUE(ViewHelper::containsTouchPoint(Point(50, 50), node, true));
    EXPECT_FALSE(ViewHelper::containsTouchPoint(Point(200, 200), node, true));
}

// An empty running scene, with the screen files of the test searched first.
class EmptyStage : public engine::ApplicationDelegate {
public:
    engine::Ref<engine::Scene> scene;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class UiHeldViews : public ::testing::Test {
protected:
    UiHeldViews() : driver(stage) { driver.step(1); }
    ~UiHeldViews() override {
        ViewHelper::stopLoading();
        ViewHelper::removeCover();
        driver.step(1);
    }
    EmptyStage stage;
    journey::Driver driver;
    ui_testing::ScreenFiles files;
};

TEST_F(UiHeldViews, TwoStartsAndOneStopLeaveNoIndicator) {
    files.write("ccb/loading/UILoadingView.ccbi", "<layout><Layer/></layout>");
    ASSERT_EQ(engine::Director::instance().getRunningScene(), stage.scene.get());
    ViewHelper::startLoading();
    ViewHelper::startLoading();
    EXPECT_EQ(stage.scene->getChildrenCount(), 1u);
    ViewHelper::stopLoading();
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
    ViewHelper::stopLoading();
}

TEST_F(UiHeldViews, ACoverThatCannotLoadIsNotHeldAndALaterCallTriesAgain) {
    files.write("ccb/common/cover.ccbi", "<layout><Layer>");
    EXPECT_EQ(ViewHelper::addCover(), nullptr);
    EXPECT_EQ(stage.scene->getChildByTag(ViewHelper::kCoverTag), nullptr);
    files.write("ccb/common/cover.ccbi", "<layout><Layer/></layout>");
    CCBBase* cover = ViewHelper::addCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(ViewHelper::addCover(), cover);
    EXPECT_EQ(stage.scene->getChildByTag(ViewHelper::kCoverTag), static_cast<engine::Node*>(cover));
    EXPECT_EQ(cover->getZOrder(), ViewHelper::kCoverZ);
    ViewHelper::removeCover();
    EXPECT_EQ(stage.scene->getChildByTag(ViewHelper::kCoverTag), nullptr);
}

}  // namespace

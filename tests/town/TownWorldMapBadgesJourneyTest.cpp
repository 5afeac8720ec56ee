/*
 * Runs the world map inside a driven app and checks that its city points carry name banners and
 * that its frame marks the page the scroll view stands on. WorldMapStage loads the sample tables,
 * then builds the view and its scene during launch. The test lets five frames pass before it reads
 * the view, and ends with a screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationDelegate.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBWorldMapFrame.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapView.h"
#include "data/DataTestSupport.h"
#include "data/world/WorldMapPointMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "town/Village.h"

namespace {

// The world map as the world map scene shows it, without a leader.
class WorldMapStage : public engine::ApplicationDelegate {
public:
    // Filled during launch, so the test reads it only after driver.started() has held.
    engine::Ref<WorldMapView> view;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        datatest::useSampleTables();
        WorldMapPointMgr::instance().loadFromFile();
        // Village is a singleton: a leader set earlier in the same process would still be there.
        Village::instance()->setTeamLeader(nullptr);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        view = WorldMapView::create();
        if (!view) return false;
        scene->addChild(view.get());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Each city carries a banner with its name under its button, and the frame marks the page the window shows.
TEST(TownWorldMapBadgesJourney, CitiesCarryTheirNameBannersAndTheFrameMarksThePage) {
    WorldMapStage game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(5);
    // An empty list would let the loop below pass without checking a single banner.
    ASSERT_FALSE(game.view->getCityPoints().empty());
    for (const engine::Ref<WorldMapPoint>& point : game.view->getCityPoints()) {
        CCBCityNameBG* banner = nullptr;
        for (const engine::Ref<engine::Node>& child : point->getChildren()) {
            if (auto* found = dynamic_cast<CCBCityNameBG*>(child.get())) banner = found;
        }
        ASSERT_NE(banner, nullptr) << point->getCityId();
        EXPECT_EQ(banner->getNameLabel()->getString(), WorldMapPointMgr::instance().getCityName(point->getCityId()));
        // Half the point's own width is expected: a point 80 wide wants its banner at x 40.
        EXPECT_FLOAT_EQ(banner->getPosition().x, point->getContentSize().width / 2);
    }
    CCBWorldMapFrame* frame = game.view->getFrame();
    ASSERT_NE(frame, nullptr);
    // Taken from the scroll view rather than fixed here, so the check holds for whichever page the
    // map opens on.
    const int row = game.view->getScrollView()->getCurRow();
    const int column = game.view->getScrollView()->getCurCol();
    EXPECT_TRUE(frame->isSelected(frame->rowMarker(row)));
    EXPECT_TRUE(frame->isSelected(frame->columnMarker(column)));
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-world-map.png"));
}

}  // namespace

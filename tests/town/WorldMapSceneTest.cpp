#include <gtest/gtest.h>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/village/WorldMapScene.h"
#include "support/journey/BareResources.h"
#include "support/journey/JourneyDriver.h"
#include "town/TownSceneStage.h"
#include "ui/UiTestSupport.h"

namespace {

// The world map running on its own, as the town leaves it for a walk to another town.
using WorldMapStage = towntest::SceneStage<WorldMapScene>;

// The world map's frame runs the scenes' common step first: actions posted meanwhile reach it, here the reconnect
// that arms its toast.
TEST(TownWorldMapScene, ItsFrameRunsTheActionsOfTheConnection) {
    ui_testing::ScreenFiles files;
    WorldMapStage stage;
    journey::Driver driver(stage, journey::bareResources());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(stage.scene);
    driver.step(1);
    EXPECT_FALSE(stage.scene->isReconnectToastPending());
    ActionManager::instance()->addAction(ACTION_RECONNECT);
    driver.step(2);
    EXPECT_TRUE(stage.scene->isReconnectToastPending());
    EXPECT_EQ(ActionManager::instance()->getFirstAction(), nullptr);
}

}  // namespace

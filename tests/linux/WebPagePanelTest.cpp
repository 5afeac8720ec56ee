#include <gtest/gtest.h>

#include "WebPagePanel.h"
#include "app/ApplicationDelegate.h"
#include "core/Ref.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"

using veltrane::linux_launcher::WebPagePanel;

namespace {

using PlainStage = journey::EmptyStage;

TEST(EngineLauncher, AWebPageShowsAsAPanelWithItsAddressOverTheAskedRectangle) {
    PlainStage stage;
    journey::Driver driver(stage);
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    WebPagePanel panel;
    // A window of the design size: 133 from the left and 100 from the top is (133, 140) from the bottom-left.
    panel.show({133, 100, 800, 400}, "http://127.0.0.1/bulletin");
    driver.step(1);
    engine::Node* shown = driver.find(WebPagePanel::kName);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->getPositionX(), 133);
    EXPECT_FLOAT_EQ(shown->getPositionY(), 140);
    EXPECT_FLOAT_EQ(shown->getContentSize().width, 800);
    EXPECT_FLOAT_EQ(shown->getContentSize().height, 400);
    EXPECT_TRUE(driver.hasText("http://127.0.0.1/bulletin"));

    panel.show({0, 0, 100, 50}, "http://127.0.0.1/other");  // another page replaces the first
    EXPECT_FALSE(driver.hasText("http://127.0.0.1/bulletin"));
    EXPECT_TRUE(driver.hasText("http://127.0.0.1/other"));
    panel.hide();
    EXPECT_EQ(driver.find(WebPagePanel::kName), nullptr);
}

}  // namespace

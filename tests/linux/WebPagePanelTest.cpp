#include <gtest/gtest.h>

#include "WebPagePanel.h"
#include "app/ApplicationDelegate.h"
#include "core/Ref.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "widget/Button.h"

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

// A page lies over the game as a view of its own: a tap on it reaches nothing of the game beneath, however early
// that asks for touches; beside it, and once it is gone, the game has its taps again.
TEST(EngineLauncher, AWebPageTakesTheTapsOnItAndNothingBeneathGetsThem) {
    PlainStage stage;
    journey::Driver driver(stage);
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    int presses = 0;
    auto button = engine::Button::create();
    button->setPreferredSize({200, 100});
    button->setPosition(533, 320);
    button->setTouchPriority(-1000);
    button->addHandler(engine::ControlEvent::TouchUpInside, [&](engine::Object*, unsigned) { ++presses; });
    engine::Director::instance().getRunningScene()->addChild(button);
    driver.step(1);
    WebPagePanel panel;
    panel.show({483, 300, 100, 60}, "http://127.0.0.1/guide");  // over the button's middle: 483..583 and 280..340
    driver.step(1);

    driver.tapAt({533, 310});
    driver.step(2);
    EXPECT_EQ(presses, 0) << "a tap on the page reached the button under it";
    driver.tapAt({600, 300});  // the button's part beside the page
    driver.step(2);
    EXPECT_EQ(presses, 1);
    panel.hide();
    driver.tapAt({533, 310});
    driver.step(2);
    EXPECT_EQ(presses, 2);
    button->removeFromParent();
}

}  // namespace

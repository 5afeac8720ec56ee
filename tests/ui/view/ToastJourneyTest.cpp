#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "entry/ScreensStage.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"

namespace {

using engine::Ref;

class ToastStage : public engine::ApplicationDelegate {
public:
    Ref<engine::Scene> scene;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{61, 90, 128, 255}));
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The text views the scene holds besides its background.
std::vector<ZNTextView*> toasts(engine::Scene* scene) {
    std::vector<ZNTextView*> found;
    for (const auto& child : scene->getChildren()) {
        if (auto* view = dynamic_cast<ZNTextView*>(child.get())) found.push_back(view);
    }
    return found;
}

class UiToast : public ::testing::Test {
protected:
    UiToast() : driver(stage, journey::sampleAssets()) { driver.step(1); }
    // Frames of the driver's animation interval for the seconds.
    int frames(float seconds) const {
        return static_cast<int>(seconds / engine::Director::instance().getAnimationInterval() + 0.5f);
    }
    ToastStage stage;
    journey::Driver driver;
};

TEST_F(UiToast, ARisingToastShowsAfterItsDelayAndIsGoneAfterTwoAndAHalfSecondsMore) {
    ViewHelper::showZNToastText("Quest complete 任务完成", engine::Color3B{242, 204, 143}, 2);
    ASSERT_EQ(toasts(stage.scene).size(), 1u);
    ZNTextView* toast = toasts(stage.scene).front();
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FLOAT_EQ(toast->getPositionX(), 53);
    EXPECT_FLOAT_EQ(toast->getPositionY() + toast->getContentSize().height, 320);
    driver.step(frames(1.9f));
    EXPECT_FALSE(toast->isVisible());
    driver.step(frames(0.2f));
    EXPECT_TRUE(driver.hasText("Quest complete 任务完成") || toast->isVisible());
    driver.step(frames(1.0f));
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    ASSERT_TRUE(driver.screenshot((dir ? std::filesystem::path(dir) : driver.storageRoot()) / "ui-toast.png"));
    driver.step(frames(1.5f));  // 4.6 s after the call
    EXPECT_TRUE(toasts(stage.scene).empty());
}

TEST_F(UiToast, TheSameFadeToastRestartsAndAnotherReplacesIt) {
    ViewHelper::showFadeToastText("Saved");
    driver.step(frames(1.5f));
    ASSERT_EQ(toasts(stage.scene).size(), 1u);
    EXPECT_LT(toasts(stage.scene).front()->getOpacity(), 255);
    ViewHelper::showFadeToastText("Saved");
    ASSERT_EQ(toasts(stage.scene).size(), 1u);
    EXPECT_EQ(toasts(stage.scene).front()->getOpacity(), 255);
    driver.step(frames(1.5f));  // 3 s after the first: the restarted one still fades
    EXPECT_EQ(toasts(stage.scene).size(), 1u);
    ViewHelper::showFadeToastText("Sold");
    ASSERT_EQ(toasts(stage.scene).size(), 1u);
    EXPECT_EQ(toasts(stage.scene).front()->getTag(), ViewHelper::kFadeToastTag);
    EXPECT_EQ(toasts(stage.scene).front()->getText().rfind("Sold", 0), 0u);
    driver.step(frames(2.2f));
    EXPECT_TRUE(toasts(stage.scene).empty());
}

// A refusal toasted as a window's control is tapped shows over that window, and over one opened while it shows.
TEST_F(UiToast, AToastShowsAboveTheWindowsOfTheScene) {
    const auto window = [] {
        auto panel = engine::LayerColor::create(engine::Color4B{43, 45, 66, 255}, 900, 500);
        panel->setPosition(83, 70);
        return panel;
    };
    stage.scene->addChild(window());
    ViewHelper::showFadeToastText("Upgrade is still locked");
    ViewHelper::showZNToastText("Your friend request is sent");
    stage.scene->addChild(window());
    driver.step(frames(0.5f));
    ASSERT_EQ(toasts(stage.scene).size(), 2u);
    const std::vector<std::string> breaks = driver.checkLayout("toasts-over-windows");
    driver.takeProblems();
    for (const std::string& line : breaks) EXPECT_EQ(line.find("covered by LayerColor"), std::string::npos) << line;
}

TEST_F(UiToast, AKeyWithoutTextShowsItself) {
    ViewHelper::showToastTextByLocalizable("NO_SUCH_KEY");
    ASSERT_EQ(toasts(stage.scene).size(), 1u);
    EXPECT_EQ(toasts(stage.scene).front()->getText().rfind("NO_SUCH_KEY", 0), 0u);
}

// Every row of a toast lies on its bar: a short row on the bar of half the toast's width, a row longer than that on
// a bar as long as its text and 16 points on each side.
TEST_F(UiToast, EveryRowOfAToastLiesOnItsBar) {
    ViewHelper::showFadeToastText("Saved");
    ViewHelper::showZNToastText("Friends is still locked. Needs player level 5");
    driver.step(frames(0.5f));
    ASSERT_EQ(toasts(stage.scene).size(), 2u);
    EXPECT_EQ(entryscreens::toastRowsOffTheirBars(driver), std::vector<std::string>{});
    std::vector<float> barWidths;
    for (ZNTextView* toast : toasts(stage.scene)) {
        for (const auto& child : toast->getChildren())
            if (dynamic_cast<engine::Sprite*>(child.get()) && child->getZOrder() < 0)
                barWidths.push_back(child->boundingBox().size.width);
    }
    ASSERT_EQ(barWidths.size(), 2u) << "one row in each toast";
    EXPECT_FLOAT_EQ(barWidths[0], 480) << "a short row keeps the bar of half the width";
    EXPECT_GT(barWidths[1], 480) << "the long row is wider than half the toast";
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    ASSERT_TRUE(driver.screenshot((dir ? std::filesystem::path(dir) : driver.storageRoot()) / "ui-toast-long.png"));
}

// Answers that come together (a button that sends several requests) stand one below the other, the first where a
// toast stands alone, and keep apart as they rise; a toast after they have risen takes the first place again.
TEST_F(UiToast, ToastsShownTogetherStandOneBelowTheOther) {
    for (const char* text : {"addItem 7101 2: item 7101 is in the bag", "addItem 7001 5: item 7001 is in the bag",
                             "A third answer that is long enough to take two rows of the toast, as the panel's "
                             "answers of every hero's level do when the band has twelve heroes in it"})
        ViewHelper::showZNToastText(text);
    const auto apart = [&] {
        const std::vector<ZNTextView*> shown = toasts(stage.scene);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (shown[i]->boundingBox().intersects(shown[j]->boundingBox())) return false;
        return shown.size() == 3;
    };
    ASSERT_EQ(toasts(stage.scene).size(), 3u);
    ZNTextView* first = toasts(stage.scene).front();
    EXPECT_FLOAT_EQ(first->getPositionY() + first->getContentSize().height, 320);
    EXPECT_TRUE(apart());
    driver.step(frames(1.0f));
    EXPECT_TRUE(apart());
    // The long answer's rows keep within the toast, each on its bar.
    EXPECT_EQ(entryscreens::toastRowsOffTheirBars(driver), std::vector<std::string>{});
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    ASSERT_TRUE(
        driver.screenshot((dir ? std::filesystem::path(dir) : driver.storageRoot()) / "ui-toasts-together.png"));
    driver.step(frames(3.0f));
    ASSERT_TRUE(toasts(stage.scene).empty());
    ViewHelper::showZNToastText("Alone again");
    ASSERT_EQ(toasts(stage.scene).size(), 1u);
    EXPECT_FLOAT_EQ(toasts(stage.scene).front()->getPositionY() + toasts(stage.scene).front()->getContentSize().height,
                    320);
}

}  // namespace

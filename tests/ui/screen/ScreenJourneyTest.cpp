/*
 * Runs a whole application under the journey driver, taps nodes by their names and checks which
 * layer gets each touch. The Stage delegate puts a loading screen with its own button at the
 * bottom; popups, a confirm dialog, a busy indicator and a cover are then stacked on it and taken
 * away again. Handlers and the listener only count, so a swallowed tap shows as an unchanged
 * count. The second test drives the loading bar through fixed steps. Both tests write screenshots,
 * and the fixture restores the global search paths and strings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationDelegate.h"
#include "app/text/Language.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/loading/CCBPopupLoadingLayer.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/core/TempDir.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Ref;

// A popup with a frame, a title and a close button, as a screen of the game would have.
class JourneyPopup : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"test", "journeyPopup"};
    static Ref<JourneyPopup> createView() { return ::createView<JourneyPopup>(); }
    void onClose(engine::Button*, unsigned) { ++closes; }

    engine::Button* closeButton = nullptr;
    int closes = 0;

protected:
    void bind(engine::ScreenBindings& b) override {
        b.member("closeButton", closeButton);
        b.handler("onClose", &JourneyPopup::onClose);
    }
};

// The styles come from an included file of the sample assets, so this layout needs both the assets
// and the temporary folder on the search paths. The positions are percentages of the parent's
// size.
const char* const kPopupLayout = R"(<layout>
  <include src="ccb/common/styles.ccbi"/>
  <Layer style="screen">
    <Sprite style="dim" opacity="80"/>
    <Sprite style="popupFrame"/>
    <Label name="popupTitle" text="Popup" fontSize="30" color="#2b2d42" pos="50%,62%" anchor="0.5,0.5"/>
    <Button name="closeButton" style="cancelButton" title="Close" pos="50%,38%" onClick="onClose"/>
  </Layer>
</layout>)";

// Counts the dialog's reports and closes it on the first button, as the game's listeners do.
class Listener : public ConfirmViewDelegate {
public:
    std::vector<int> codes;
    // Only kConfirm closes the dialog. The other codes leave it open, so one dialog can report
    // several buttons in a row.
    void confirmTouched(int code, CCBPopupConfirmView* view) override {
        codes.push_back(code);
        if (code == kConfirm) view->removeFromParent();
    }
};

// An ordinary screen (the loading screen) with a button of its own, on which the popups open.
class Stage : public engine::ApplicationDelegate {
public:
    Ref<engine::Scene> scene;
    Ref<CCBLoading> loading;
    int underTaps = 0;
    // The button is a child of the loading screen and not of a popup, so it stands for anything
    // that popups must cover. Its handler captures this, so the Stage must live as long as the
    // button can be pressed.
    bool applicationDidFinishLaunching() override {
        Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        loading = CCBLoading::createView();
        if (loading) scene->addChild(loading);
        Ref<engine::Button> under = ViewHelper::createControlButton(
            "ui/button_info.png", "ui/button_grey.png", "Under", 26, ViewHelper::kTitleColor, ViewHelper::kTitleStroke,
            2, [this](engine::Object*, unsigned) { ++underTaps; });
        under->setName("underButton");
        under->setPosition(533, 400);
        loading->addChild(under);
        Director::instance().runWithScene(scene);
        return loading != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class UiJourney : public ::testing::Test {
protected:
    // The paths are copied before a driver or test can change them. The layout is written to disk
    // here but is not found until useLayouts() adds its folder.
    UiJourney() : savedSearchPaths(engine::FileUtils::instance().getSearchPaths()) {
        options.assets = VELTRANE_SAMPLE_ASSETS;
        layouts.write("ccb/test/journeyPopup.ccbi", kPopupLayout);
    }
    // The popups read the sample's strings when they are the first to ask for a text; neither those nor the layouts'
    // folder stay for the tests after.
    ~UiJourney() override {
        engine::FileUtils::instance().setSearchPaths(savedSearchPaths);
        Language::emptyIfMade();
    }
    void useLayouts() { engine::FileUtils::instance().addSearchPath(layouts.path(), true); }
    // The file must exist before its size is asked for, hence the ASSERT. A failed ASSERT leaves
    // only this helper, not the calling test. The size limit catches an empty or near-empty
    // picture.
    void photograph(journey::Driver& driver, const std::string& name) {
        const fs::path shot = journey::screenshotDir(driver) / name;
        ASSERT_TRUE(driver.screenshot(shot));
        EXPECT_GT(fs::file_size(shot), 1000u);
    }
    // Both popups come from the same layout, and the driver finds nodes by name, so the popup and
    // its button get names of their own. useLayouts() must have run before. The popup starts tiny,
    // so the caller has to step some frames before tapping it.
    Ref<JourneyPopup> openPopup(const std::string& name, float x) {
        Ref<JourneyPopup> popup = JourneyPopup::createView();
        popup->setName(name);
        popup->closeButton->setName(name + "Close");
        popup->setPositionX(x);
        popup->doScaleActionOnEnter();
        stage.scene->addChild(popup);
        return popup;
    }

    const std::vector<std::string> savedSearchPaths;
    Stage stage;
    journey::DriverOptions options;
    TempDir layouts;
};

TEST_F(UiJourney, OnlyTheTopmostIsTouchedAndClosingAllRestoresTheCounter) {
    journey::Driver driver(stage, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    useLayouts();
    driver.step(2);
    ASSERT_TRUE(driver.tap("underButton"));
    EXPECT_EQ(stage.underTaps, 1);

    // The offsets of -120 and 120 put the two popups 240 points apart, so each close button can be
    // tapped at its own place.
    Ref<JourneyPopup> lower = openPopup("lower", -120);
    Ref<JourneyPopup> upper = openPopup("upper", 120);
    driver.step(20);
    EXPECT_EQ(TouchPriorityMgr::instance().getPriority(), -3);
    // A true result from tap() means that the node was found and touched, not that it reacted:
    // here it is true while lower->closes stays 0.
    ASSERT_TRUE(driver.tap("lowerClose"));  // its centre lies under the upper popup
    ASSERT_TRUE(driver.tap("underButton"));
    EXPECT_EQ(lower->closes, 0);
    EXPECT_EQ(stage.underTaps, 1);
    ASSERT_TRUE(driver.tap("upperClose"));
    EXPECT_EQ(upper->closes, 1);

    // The dialog is given this object's address. Declared before the dialog's Ref, the listener is
    // destroyed after it.
    Listener listener;
    Ref<CCBPopupConfirmView> dialog =
        CCBPopupConfirmView::createView("Leave the arena?", "OK", "", "Confirm", "", "Later");
    dialog->setDelegate(&listener);
    stage.scene->addChild(dialog, 100);
    driver.step(2);
    // The dialog has a fixed priority and takes no counter step, so the counter still stands at -3
    // from the two popups.
    EXPECT_EQ(dialog->getTouchPriority(), CCBPopupConfirmView::kTouchPriority);
    EXPECT_EQ(TouchPriorityMgr::instance().getPriority(), -3);
    driver.tapAt(engine::Point(533, 300));  // the dialog's empty middle, over both popups' buttons
    ASSERT_TRUE(driver.tap("underButton"));
    EXPECT_EQ(upper->closes, 1);
    EXPECT_EQ(stage.underTaps, 1);
    EXPECT_TRUE(listener.codes.empty());
    photograph(driver, "ui-two-popups-and-confirm.png");

    ViewHelper::startLoading();
    driver.step(2);
    // The dialog's button is found and touched, but the busy indicator lies over it and takes the
    // touch, so no code arrives.
    ASSERT_TRUE(driver.tap("confirmBack"));
    EXPECT_TRUE(listener.codes.empty());
    photograph(driver, "ui-busy-indicator.png");
    ASSERT_NE(ViewHelper::addCover(), nullptr);
    driver.step(8);
    ASSERT_TRUE(driver.tap("confirmBack"));
    EXPECT_TRUE(listener.codes.empty());

    // The cover and the indicator are separate: removing the cover leaves the indicator blocking
    // until stopLoading().
    ViewHelper::removeCover();
    driver.step(1);
    ASSERT_TRUE(driver.tap("confirmBack"));  // the busy indicator still takes it
    EXPECT_TRUE(listener.codes.empty());
    ViewHelper::stopLoading();
    driver.step(1);
    ASSERT_TRUE(driver.tap("confirmBack"));
    ASSERT_TRUE(driver.tap("confirmCheckBox"));
    EXPECT_TRUE(dialog->getSelect());
    ASSERT_TRUE(driver.tap("confirmOther"));
    ASSERT_TRUE(driver.tap("confirmYes"));
    // Back reports 0, the other button 2 and yes 1. The check box changes getSelect() but reports
    // nothing, and the taps swallowed earlier were not kept for later. Yes has to come last
    // because it closes the dialog.
    EXPECT_EQ(listener.codes, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(dialog->getParent(), nullptr);

    upper->doScaleActionOnExit();
    // Gives the closing animation time to end, so that the popup is off the scene and the next tap
    // reaches the layer below.
    driver.step(20);
    ASSERT_TRUE(driver.tap("lowerClose"));
    EXPECT_EQ(lower->closes, 1);
    lower->doScaleActionOnExit();
    driver.step(20);
    ASSERT_TRUE(driver.tap("underButton"));
    EXPECT_EQ(stage.underTaps, 2);
    EXPECT_EQ(TouchPriorityMgr::instance().getPriority(), TouchPriorityMgr::kFirstPopupPriority);
}

TEST_F(UiJourney, TheLoadingScreenFillsItsBarAndTheLayersArePhotographed) {
    journey::Driver driver(stage, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    CCBLoading* loading = stage.loading;
    auto* bar = dynamic_cast<engine::Sprite*>(driver.find("bar"));
    engine::Node* light = driver.find("bar_light");
    ASSERT_TRUE(bar && light);
    EXPECT_EQ(bar->getTextureRect().size.width, 0);  // the bar starts empty
    // The bar's picture is 600 wide and its light starts at x 263.
    struct Step {
        int percent;
        float barWidth;
        float lightX;
    };
    // The rows depend on their order. The width is 600 * percent / 100, so 64 gives 384. The light
    // moves only when the width is above 30, to 263 - 30 + width with the width capped at 580: 100
    // percent gives 813. The rows for 5 and 0 keep that 813, and 64 then moves it to 617.
    const Step steps[] = {
        {100, 600, 580 + 263 - 30},  // the light stops 20 short of the end
        {5, 30, 580 + 263 - 30},     // at most 30 wide: the light stays where it was
        {0, 0, 580 + 263 - 30},
        {64, 384, 384 + 263 - 30},
    };
    for (const Step& step : steps) {
        loading->setBarProgress(step.percent);
        EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, step.barWidth) << step.percent;
        EXPECT_FLOAT_EQ(light->getPositionX(), step.lightX) << step.percent;
    }
    loading->setLoadingText("Loading the town 正在进入城镇");
    loading->setBarText("64%");
    driver.step(1);
    photograph(driver, "ui-loading-view.png");

    Ref<CCBPopupLoadingLayer> layer = CCBPopupLoadingLayer::createView();
    ASSERT_NE(layer, nullptr);
    stage.scene->addChild(layer);
    driver.step(2);
    photograph(driver, "ui-loading-layer.png");
}

}  // namespace

/*
 * Starts the engine on a small delegate that loads one screen file into a running scene, then
 * steers it through a journey driver: it waits for the title text, taps the edit box, types, drags
 * and saves a picture. The order matters, since the typed text goes to the box that was tapped
 * just before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationDelegate.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screenfile/LoaderLibrary.h"
#include "screenfile/ScreenFileReader.h"
#include "support/journey/JourneyDriver.h"
#include "widget/EditBox.h"

namespace {

using engine::Director;

// Shows the sample's every-widget screen as the game would: the real window, the real event pump.
class WidgetShowcase : public engine::ApplicationDelegate {
public:
    engine::Ref<engine::Node> root;
    bool applicationDidFinishLaunching() override {
        Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::LoaderLibrary library;
        engine::ScreenFileReader reader(library);
        reader.setRootReferenceSize({1066, 640});
        root = reader.readNodeGraph("ccb/test/widgets.ccbi");
        auto scene = engine::Scene::create();
        // The scene runs even when the load gave null; the return value below is what reports that
        // failure.
        if (root) scene->addChild(root);
        Director::instance().runWithScene(scene);
        return root != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The screenshot goes to VELTRANE_SCREENSHOT_DIR when set (scripts/update-screenshots), else to the storage root.
TEST(EngineWidgetShowcase, TheWidgetScreenLoadsTakesInputAndIsPhotographed) {
    WidgetShowcase showcase;
    journey::Driver driver(showcase, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(12);  // past the entry timeline
    ASSERT_NE(showcase.root, nullptr);
    ASSERT_TRUE(driver.awaitText("Widgets 控件 控製", 5));

    ASSERT_TRUE(driver.tap("nameBox"));
    driver.type("Ayla");
    // The cast also checks the type the screen file produced: a node that is no EditBox gives null
    // and ends the test before getText is called.
    auto* box = dynamic_cast<engine::EditBox*>(driver.find("nameBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "Ayla");
    driver.drag({533, 200}, {533, 260}, 6);
    driver.step(30);

    const std::filesystem::path shot = journey::screenshotDir(driver) / "engine-widgets.png";
    ASSERT_TRUE(driver.screenshot(shot));
    // A floor on the file size only; no pixel is compared.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace

/*
 * Drives the placard and bulletin popups on a running stage by tapping named nodes, and checks
 * what reaches the player and the device: texts, log lines, the web panel's rectangle and address,
 * and the scene that follows. Each journey starts the driver, steps it, puts a popup on the
 * running scene and steps again before it looks or taps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/title/CCBPopupPlacardView.h"
#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "loading/GotoVillageScene.h"
#include "scene/Scene.h"

namespace {

using entryscreens::ScreensStage;

constexpr int kFrames = 120;

// Stands in for the device's web view: what it was asked to show, and whether it was taken away.
class PageProbe : public host::WebPanel {
public:
    // Showing clears the flag, so hidden tells the state after the last call, not whether a hide
    // ever came.
    void show(const host::PixelRect& r, const std::string& url) override {
        rect = r;
        address = url;
        hidden = false;
    }
    void hide() override { hidden = true; }
    host::PixelRect rect;
    std::string address;
    bool hidden = false;
};

// Counts lines, not occurrences: a line that holds the part twice adds one.
std::size_t logged(const journey::Driver& driver, const std::string& part) {
    const auto lines = driver.logLines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
}

TEST(EntryNoticeJourney, ThePlacardShowsTheMessageOpensThePageAsOftenAsAskedAndClosesOnlyOnItsButton) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    // This reference keeps the placard alive once the close button has taken it off the scene, so
    // its parent can still be asked for.
    engine::Ref<CCBPopupPlacardView> placard = CCBPopupPlacardView::createView();
    ASSERT_NE(placard, nullptr);
    placard->initWithFrame("Ember rests until dawn", "https://example.invalid/ember");
    driver.runningScene()->addChild(placard);
    driver.step(5);
    EXPECT_TRUE(driver.hasText("Ember rests until dawn"));
    EXPECT_TRUE(driver.hasText("Server notice"));
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-placard.png"));

    ASSERT_TRUE(driver.tap("moreInfoBtn"));
    ASSERT_TRUE(driver.tap("moreInfoBtn"));
    EXPECT_EQ(logged(driver, "ZNWebView::openUrl https://example.invalid/ember"), 2u);
    EXPECT_NE(placard->getParent(), nullptr);
    ASSERT_TRUE(driver.tap("closePlacardBtn"));
    EXPECT_EQ(placard->getParent(), nullptr);
}

TEST(EntryNoticeJourney, TheBulletinCoversItsMarkedAreaAndLeadsToRegistrationWhenThePlayerHasNoRole) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    PageProbe page;
    stage.device->setWebPanel(&page);
    driver.step(2);
    {
        // The reference ends with this block, so the test does not keep the popup alive when the
        // scene changes, and the page can go with it.
        engine::Ref<CCBPopupGameBulletinView> bulletin = CCBPopupGameBulletinView::createView();
        ASSERT_NE(bulletin, nullptr);
        driver.runningScene()->addChild(bulletin);
        bulletin->initBulletinView("http://127.0.0.1/bulletin", true);
        EXPECT_TRUE(bulletin->getNeedRegister());
    }
    driver.step(5);
    // The sample's marker is 800 x 400, centred at (533, 340): 133 from the left, 100 from the top.
    EXPECT_FLOAT_EQ(page.rect.x, 133);
    // The panel measures from the top while nodes measure from the bottom: the marker's upper edge
    // is at 340 + 200 = 540, which is 100 below the top of a screen 640 high.
    EXPECT_FLOAT_EQ(page.rect.y, 100);
    EXPECT_FLOAT_EQ(page.rect.width, 800);
    EXPECT_FLOAT_EQ(page.rect.height, 400);
    EXPECT_EQ(page.address, "http://127.0.0.1/bulletin");
    EXPECT_EQ(driver.find("scrollLayer"), nullptr);  // the marker makes way for the page
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-bulletin.png"));

    ASSERT_TRUE(driver.tap("startGameBtn"));
    ASSERT_TRUE(driver.awaitScene<RegisterUserScene>(kFrames));
    driver.step(5);
    EXPECT_TRUE(page.hidden);  // the page went with the popup
    // The device holds the bare address of page, which is declared after stage and so is destroyed
    // before it.
    stage.device->setWebPanel(nullptr);
}

TEST(EntryNoticeJourney, TheOneArgumentBulletinAlwaysLeadsToTheTown) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    engine::Ref<CCBPopupGameBulletinView> bulletin = CCBPopupGameBulletinView::createView();
    ASSERT_NE(bulletin, nullptr);
    driver.runningScene()->addChild(bulletin);
    bulletin->initBulletinView("http://127.0.0.1/bulletin");
    // Leaving out the second argument means no registration, so the button that opened
    // RegisterUserScene in the journey above must now end in GotoVillageScene.
    EXPECT_FALSE(bulletin->getNeedRegister());
    driver.step(5);
    ASSERT_TRUE(driver.tap("startGameBtn"));
    driver.step(5);
    EXPECT_EQ(bulletin->getParent(), nullptr);
    EXPECT_EQ(dynamic_cast<RegisterUserScene*>(driver.runningScene()), nullptr);
    EXPECT_NE(dynamic_cast<GotoVillageScene*>(driver.runningScene()), nullptr);
}

}  // namespace

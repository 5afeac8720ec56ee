/*
 * Runs small display widgets for counted frames and checks where they stand: a text sliding in its
 * window, a timed notice, a help page and a grey sprite. The first three use a scene that is
 * entered by hand, and thirty frames make a second, so a check can be placed just before and just
 * after a change is due. The grey sprite has to be judged by its pixels, so it runs as a small
 * application under the journey driver and is read back from a screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ApplicationDelegate.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/widget/AutoScrollLabelTTF.h"
#include "ui/widget/GraySprite.h"
#include "ui/widget/HelperView.h"
#include "ui/widget/LabelAniView.h"

namespace {

using engine::Rect;
using engine::Ref;

class UiDisplayPieces : public ::testing::Test {
protected:
    UiDisplayPieces() {
        stage = engine::Scene::create();
        // The scene is entered directly and not handed to the director, so the destructor has to
        // make the matching onExit call itself.
        stage->onEnter();
    }
    ~UiDisplayPieces() override {
        stage->removeAllChildren();
        stage->onExit();
        // The priority manager is a singleton. The help page test sets it to -3, and without this
        // reset later tests would start from that value.
        TouchPriorityMgr::instance().setPriority(TouchPriorityMgr::kFirstPopupPriority);
    }
    ui_testing::ScreenFiles files;
    Ref<engine::Scene> stage;
};

TEST_F(UiDisplayPieces, AMarqueeWhoseTextFitsNeverMoves) {
    Ref<AutoScrollLabelTTF> marquee = AutoScrollLabelTTF::createScrollLabel(
        engine::Size(400, 30), "Hi", "Arial", 20, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    ASSERT_NE(marquee, nullptr);
    stage->addChild(marquee);
    const Rect before = marquee->getTextLabel()->getTextureRect();
    // Three seconds, well beyond the 1.1 s by which a text too long for its window has begun to
    // slide, so a still window here is not just a rest.
    ui_testing::runFrames(90);
    EXPECT_EQ(marquee->getTextLabel()->getTextureRect().origin.x, before.origin.x);
    EXPECT_EQ(marquee->getTextLabel()->getTextureRect().size.width, before.size.width);
}

TEST_F(UiDisplayPieces, AMarqueeSlidesItsWindowSixPointsAFrameAndTurnsAtEachEnd) {
    Ref<AutoScrollLabelTTF> marquee = AutoScrollLabelTTF::createScrollLabel(
        engine::Size(100, 30), "Hi", "Arial", 20, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    ASSERT_NE(marquee, nullptr);
    engine::Label* label = marquee->getTextLabel();
    // A short text never turned, so the first rest ends towards the end; now it is 160 points wide.
    EXPECT_EQ(marquee->getDirection(), AutoScrollLabelTTF::kTowardsEnd);
    // The marquee's record of the full text and the label's shown part are both set by hand. The
    // marquee is not on the stage, so the direct calls below are what moves the window.
    marquee->setLabelRect(Rect(0, 0, 160, 30));
    label->setTextureRect(Rect(0, 0, 160, 30));
    // The window can travel 160 - 100 = 60 points, which ten steps of 6 cover exactly. The end is
    // noticed on the next call, which turns without moving.
    for (int frame = 0; frame < 10; ++frame) marquee->reallocTextureRect();
    EXPECT_EQ(label->getTextureRect(), Rect(60, 0, 100, 30));
    marquee->reallocTextureRect();  // at the end: turns round, stays
    EXPECT_EQ(marquee->getDirection(), AutoScrollLabelTTF::kTowardsStart);
    EXPECT_EQ(label->getTextureRect(), Rect(60, 0, 100, 30));
    for (int frame = 0; frame < 10; ++frame) marquee->reallocTextureRect();
    EXPECT_EQ(label->getTextureRect(), Rect(0, 0, 100, 30));
}

TEST_F(UiDisplayPieces, AMarqueeRestsTwiceBeforeItsFirstSlide) {
    Ref<AutoScrollLabelTTF> marquee =
        AutoScrollLabelTTF::createScrollLabel(engine::Size(100, 30), "Welcome to the town of Veltrane, hero", "Arial",
                                              20, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    ASSERT_NE(marquee, nullptr);
    // The text has to be clearly wider than its 100-point window, or there would be nothing to
    // slide.
    ASSERT_GT(marquee->getLabelRect().size.width, 200);
    // A long text starts out facing the start, where its window already is. The first rest
    // therefore ends in a turn, and the slide comes after the second.
    EXPECT_EQ(marquee->getDirection(), AutoScrollLabelTTF::kTowardsStart);
    stage->addChild(marquee);
    ui_testing::runFrames(27);  // 0.9 s
    EXPECT_EQ(marquee->getTextLabel()->getTextureRect().origin.x, 0);
    // Now 33 frames, or 1.1 s: the two rests together end somewhere between 0.9 s and here.
    ui_testing::runFrames(6);
    EXPECT_GT(marquee->getTextLabel()->getTextureRect().origin.x, 0);
}

TEST_F(UiDisplayPieces, ANoticeIsAtMostAThousandWideAndRemovesItselfAfterFiveSeconds) {
    EXPECT_EQ(LabelAniView::textWidth(1200), 1000);
    EXPECT_EQ(LabelAniView::textWidth(640), 640);
    Ref<LabelAniView> wide = LabelAniView::create();
    // The 1200 asked for is cut to 1000 by the same cap as in textWidth, which the label's size
    // confirms.
    wide->initWithMessage("<font color='#ffe400'>Ayla</font> found a dragon egg!", 1200);
    ASSERT_NE(wide->getLabel(), nullptr);
    EXPECT_EQ(wide->getLabel()->getDimension(), engine::Size(1000, 80));
    // Run with and without a callback, because the notice has to remove itself even when nobody
    // asked to be told.
    for (bool withCallback : {false, true}) {
        Ref<LabelAniView> notice = LabelAniView::create();
        ASSERT_NE(notice, nullptr);
        int calls = 0;
        if (withCallback) notice->setCallBackFun([&] { ++calls; });
        stage->addChild(notice);
        notice->initWithMessage("Ayla found a dragon egg!", 400);
        notice->startAction();
        ui_testing::runFrames(148);  // 4.93 s
        EXPECT_EQ(notice->getParent(), stage.get());
        EXPECT_EQ(notice->getColor(), (engine::Color3B{0, 0, 0}));
        // 154 frames in all, 5.13 s, so the five-second mark falls between the two checks.
        ui_testing::runFrames(6);
        // The Ref keeps the notice alive once the stage has let go of it, so its parent can still
        // be asked for.
        EXPECT_EQ(notice->getParent(), nullptr);
        EXPECT_EQ(calls, withCallback ? 1 : 0);
    }
}

TEST_F(UiDisplayPieces, AHelpPageSitsTwoAboveTheCounterWithoutTakingAStep) {
    TouchPriorityMgr::instance().setPriority(-3);  // two popups open
    Ref<HelperView> help = HelperView::createWithIndex(1);
    ASSERT_NE(help, nullptr);
    stage->addChild(help);
    // Two below the counter's -3. The counter itself must stay at -3, since a help page does not
    // count as another open popup.
    EXPECT_EQ(help->getTouchPriority(), -5);
    EXPECT_EQ(TouchPriorityMgr::instance().getPriority(), -3);
    // A null touch is claimed too, so the page takes touches without looking at where they land.
    EXPECT_TRUE(help->onTouchBegan(nullptr));
}

// A grey sprite of the half-transparent coral pane on white.
class GreyPane : public engine::ApplicationDelegate {
public:
    // Held here so the test can reach it after launch. It stays null if the picture cannot be
    // loaded, and the test reports that.
    Ref<GraySprite> sprite;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}));
        sprite = GraySprite::create("ui/glass.png");
        if (sprite) {
            // The middle of the 1066 by 640 design area, and the very point the test samples. The
            // scale of 4 spreads the picture well around it.
            sprite->setPosition(533, 320);
            sprite->setScale(4);
            scene->addChild(sprite);
        }
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(UiGraySprite, AHalfTransparentPictureIsDrawnGreyAndOpaque) {
    GreyPane pane;
    journey::Driver driver(pane, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(1);
    ASSERT_NE(pane.sprite, nullptr);
    // A picture that is not there gives null and leaves exactly one problem line, which the next
    // check takes from the driver.
    EXPECT_EQ(GraySprite::create("ui/no-such-picture.png"), nullptr);
    EXPECT_EQ(driver.takeProblems(), std::vector<std::string>{"[Missing] ui/no-such-picture.png"});
    const std::filesystem::path shot = driver.storageRoot() / "grey.png";
    ASSERT_TRUE(driver.screenshot(shot));
    auto bytes = engine::FileUtils::instance().getFileData(shot.string());
    ASSERT_TRUE(bytes.has_value());
    Ref<engine::Image> image = engine::Image::createWithBytes(*bytes, "grey.png");
    ASSERT_NE(image, nullptr);
    // Four bytes a pixel, row after row: with a width of 1066 this is (320 * 1066 + 533) * 4 =
    // 1366612. It counts on the screenshot having the design size, one pixel to a point.
    const size_t at = (static_cast<size_t>(320) * image->width() + 533) * 4;
    // A view into the image's own bytes, so the image has to stay alive while it is read. Half
    // alpha turns the coral into about 112, 61 and 47.5, which weigh 33.5 + 35.8 + 5.4 = 74.7.
    const auto pixel = image->data().subspan(at, 4);
    // The coral (224, 122, 95) at half alpha, premultiplied, weighs 0.299, 0.587 and 0.114: about 75. Drawn with its
    // transparency over white it would be near 200.
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(pixel[channel], 75, 5) << channel;
    EXPECT_EQ(pixel[3], 255);
}

}  // namespace

#include <gtest/gtest.h>

#include "ccb/common/CCBPopupConfirmView.h"
#include "widget/Button.h"

namespace {

// Title row 56 high, bottom row 20, check box 32: the sample's pictures.
constexpr float kTitle = 56, kBottom = 20, kBox = 32;

TEST(UiConfirmLayout, MessageHeightsGiveTheAreaPanelAndCheckBoxPlaces) {
    struct Case {
        float message;
        float box;
        bool scrolling;
        float area;
        float checkBoxDrop;  // how far the box sits below the message's top-left place
    };
    const Case cases[] = {
        {150, 0, false, 190, 0},     // t = 170
        {150, kBox, false, 242, 0},  // + 32 + 20
        {290, 0, true, 320, 0},      // t = 310: scrolled in 300
        {30, 0, false, 120, 70},     // the 100-point area is kept; the box moves down by 70
        {0, kBox, false, 172, 100},  // no message at all
        {280, 0, false, 320, 0},     // t = 300 exactly still fits
    };
    for (const Case& c : cases) {
        const auto layout = CCBPopupConfirmView::layoutFor(c.message, kTitle, kBottom, c.box);
        EXPECT_EQ(layout.scrolling, c.scrolling) << c.message;
        EXPECT_FLOAT_EQ(layout.areaHeight, c.area) << c.message;
        EXPECT_FLOAT_EQ(layout.panelHeight, c.area + kTitle + kBottom + 35) << c.message;
        const float placed = c.scrolling ? 300 : c.message;
        EXPECT_FLOAT_EQ(layout.messageY, layout.panelHeight - kTitle - placed - 10) << c.message;
        EXPECT_FLOAT_EQ(layout.messageY - layout.checkBoxY, c.checkBoxDrop) << c.message;
    }
}

class Recorder : public ConfirmViewDelegate {
public:
    std::vector<int> codes;
    void confirmTouched(int code, CCBPopupConfirmView*) override { codes.push_back(code); }
};

TEST(UiConfirmButtons, EachButtonReportsItsCodeAndTheBoxToggles) {
    auto view = engine::make<CCBPopupConfirmView>();
    view->no(nullptr, 0);  // no delegate: ignored
    Recorder recorder;
    view->setDelegate(&recorder);
    view->no(nullptr, 0);
    view->yes(nullptr, 0);
    view->other(nullptr, 0);
    EXPECT_EQ(recorder.codes, (std::vector<int>{0, 1, 2}));
    view->select(nullptr, 0);
    EXPECT_TRUE(view->getSelect());
    view->select(nullptr, 0);
    EXPECT_FALSE(view->getSelect());
}

// A screen that listens to its dialog, as the game's popups do; it closes the dialog on any answer.
class CountedListener : public engine::Node, public ConfirmViewDelegate {
public:
    explicit CountedListener(std::vector<int>& codes) : codes_(codes) {}
    void confirmTouched(int code, CCBPopupConfirmView* view) override {
        codes_.push_back(code);
        view->removeFromParent();
    }

private:
    std::vector<int>& codes_;
};

// The dialog stands on another node than its listener (the HUD, the listener's parent); the listener is closed and
// dies first. Its back button then neither calls the dead listener nor stays over the screen.
TEST(UiConfirmButtons, ADialogWhoseListenerDiedClosesOnItsBackButton) {
    auto host = engine::make<engine::Node>();
    auto view = engine::make<CCBPopupConfirmView>();
    view->initMore("Sell it?", "OK", "", "Sell", nullptr, nullptr);
    ASSERT_NE(view->getBackButton(), nullptr);
    host->addChild(view);
    std::vector<int> codes;
    auto listener = engine::make<CountedListener>(codes);
    view->setDelegate(listener.get());
    EXPECT_EQ(view->getDelegate(), listener.get());
    listener.reset();
    EXPECT_EQ(view->getDelegate(), nullptr);
    view->getBackButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_TRUE(host->getChildren().empty());
}

}  // namespace

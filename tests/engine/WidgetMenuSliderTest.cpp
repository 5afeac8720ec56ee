#include <gtest/gtest.h>

#include <vector>

#include "scene/Sprite.h"
#include "support/engine/TouchDriver.h"
#include "text/Label.h"
#include "widget/Menu.h"
#include "widget/ScrollView.h"
#include "widget/Slider.h"

namespace {

using engine::Point;
using engine::Size;
using testing_support::TouchDriver;

class EngineWidgetTouch : public ::testing::Test {
protected:
    void SetUp() override { root = engine::make<engine::Node>(); }
    void TearDown() override {
        root->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        root = nullptr;
        engine::AutoreleasePool::instance().drain();
    }
    engine::Ref<engine::Node> sized(Size size) {
        auto node = engine::make<engine::Node>();
        node->setContentSize(size);
        return node;
    }
    engine::Ref<engine::Node> root;
    TouchDriver finger;
};

using EngineMenu = EngineWidgetTouch;

// Two 80 x 20 items stacked 10 apart, the menu's origin at (100, 100): the first spans y 105..125, the second 75..95.
TEST_F(EngineMenu, ItemUnderLiftedFingerIsActivatedAndSelectionFollowsFinger) {
    std::vector<int> fired;
    auto first = engine::MenuItemLabel::create(sized(Size(80, 20)), [&](engine::Object*) { fired.push_back(1); });
    auto second = engine::MenuItemLabel::create(sized(Size(80, 20)), [&](engine::Object*) { fired.push_back(2); });
    auto menu = engine::Menu::create({first.get(), second.get()});
    menu->alignItemsVertically(10);
    menu->setPosition(Point(100, 100));
    root->addChild(menu);
    root->onEnter();
    EXPECT_EQ(first->getPosition(), Point(0, 15));
    EXPECT_EQ(second->getPosition(), Point(0, -15));

    finger.tap(Point(100, 120));
    EXPECT_EQ(fired, (std::vector<int>{1}));

    finger.down(Point(100, 120));
    EXPECT_TRUE(first->isSelected());
    EXPECT_FLOAT_EQ(first->getScale(), 1.2f);
    finger.move(Point(100, 80));  // onto the second
    EXPECT_FALSE(first->isSelected());
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_TRUE(second->isSelected());
    finger.move(Point(100, 100));  // the gap between them
    finger.up();
    EXPECT_EQ(fired, (std::vector<int>{1}));

    finger.down(Point(100, 80));
    finger.cancel();
    second->setEnabled(false);
    finger.tap(Point(100, 80));
    EXPECT_EQ(fired, (std::vector<int>{1}));
    EXPECT_FALSE(second->isSelected());
}

TEST_F(EngineMenu, SpriteItemShowsImageOfItsState) {
    auto normal = sized(Size(40, 40)), pressed = sized(Size(40, 40)), disabled = sized(Size(40, 40));
    auto item = engine::MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(item->getContentSize(), Size(40, 40));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    item->selected();
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

// A text item in a 300 x 100 list over 300 x 400 of content; the item lies at (150, 50) of the content.
TEST_F(EngineMenu, TextItemsTakeDefaultSizeAndDraggingTheirListActivatesNothing) {
    const float before = engine::MenuItemLabel::getDefaultFontSize();
    engine::MenuItemLabel::setDefaultFontSize(20);
    int fired = 0;
    auto item = engine::MenuItemLabel::create("line", [&](engine::Object*) { ++fired; });
    engine::MenuItemLabel::setDefaultFontSize(before);
    auto* label = dynamic_cast<engine::Label*>(item->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getString(), "line");

    auto list = engine::ScrollView::create(Size(300, 100));
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setContentSize(Size(300, 400));
    list->setTouchPriority(-1);
    auto menu = engine::Menu::create({item.get()});
    menu->setPosition(Point(0, 0));
    item->setPosition(Point(150, 50));
    list->addChild(menu);
    root->addChild(list);
    root->onEnter();

    finger.tap(Point(150, 50));
    EXPECT_EQ(fired, 1);
    finger.down(Point(150, 50));
    finger.move(Point(150, 60));  // crosses the threshold: the list scrolls from here
    finger.move(Point(150, 55));
    finger.up();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());
}

using EngineSlider = EngineWidgetTouch;

// A 200-point track from 0 to 10, its left edge at x 100.
TEST_F(EngineSlider, FingerPositionMapsOntoValueWithinAllowedRange) {
    auto progress = engine::Sprite::create();
    progress->setTextureRect(engine::Rect(0, 0, 200, 10));
    auto slider = engine::Slider::create(sized(Size(200, 20)), progress, sized(Size(10, 10)));
    slider->setMaximumValue(10);
    slider->setAnchorPoint(Point(0, 0));
    slider->setPosition(Point(100, 100));
    std::vector<float> values;
    slider->addHandler(engine::ControlEvent::ValueChanged,
                       [&](engine::Object*, unsigned) { values.push_back(slider->getValue()); });
    root->addChild(slider);
    root->onEnter();

    finger.down(Point(150, 110));  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->getValue(), 2.5f);
    EXPECT_FLOAT_EQ(slider->getThumb()->getPositionX(), 50);
    EXPECT_FLOAT_EQ(progress->getTextureRect().size.width, 50);
    finger.move(Point(400, 300));  // beyond the right end, and off the track
    EXPECT_FLOAT_EQ(slider->getValue(), 10);
    finger.up();
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));  // the release at the same value sends nothing

    slider->setMaximumAllowedValue(6);
    EXPECT_FLOAT_EQ(slider->getValue(), 6);
    finger.tap(Point(290, 110));
    EXPECT_FLOAT_EQ(slider->getValue(), 6);
    slider->setEnabled(false);
    finger.tap(Point(110, 110));
    EXPECT_FLOAT_EQ(slider->getValue(), 6);
}

}  // namespace

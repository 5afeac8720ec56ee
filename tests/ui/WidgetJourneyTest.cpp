/*
 * Drives one screen of widgets inside a running application and checks paging, item presses, links
 * and the wrapping of rich text. WidgetScene builds the screen in its launch callback and keeps
 * references to the widgets, while Events records what they report back. The test is one
 * continuous session: each step starts from the page and the counters that the step before left,
 * so steps cannot be reordered or dropped on their own. Positions given to the driver follow from
 * the layout numbers in addPages and have to change with them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationDelegate.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/scroll/CCBPopupPageControlButton.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/text/ZNTextView.h"
#include "widget/Button.h"

namespace {

using engine::Point;
using engine::Ref;

struct Events : ScrollItemDelegate, ZCRichTextLabelListener {
    int clicks = 0, longClicks = 0, ends = 0;
    std::vector<std::string> links;
    void onItemClick(ScrollItem*, const Point&) override { ++clicks; }
    void onItemLongClick(ScrollItem*, const Point&) override { ++longClicks; }
    void onItemMove(ScrollItem*, engine::Touch*) override {}
    void onItemClickEnd(ScrollItem*, engine::Touch*) override { ++ends; }
    void onLinkPressed(const char* link) override { links.emplace_back(link); }
};

// This is the brace markup of the text view; the rich label below takes tags instead. The line
// mixes scripts, colours, a picture and a forced break, and its look is recorded by the
// screenshots.
const char* const kTextView =
    "Welcome, hero! {s|勇者|ff5a36}, the {s|dragon 巨龍|3d5a80} waits beyond the river. {i|icon/item_3.png} "
    "Bring 3 tomatoes\n{s|獎勵:|6a994e} 500 gold 金幣 and a rare sword.";

// Three pages of item icons with dots and page buttons, a coloured text view and a rich label, on one screen.
class WidgetScene : public engine::ApplicationDelegate {
public:
    // Items and the rich label are given this member's address. It is declared ahead of the
    // references, so on destruction it goes after them.
    Events events;
    Ref<PageScrollView> pages;
    // Null until addPages has run during launch, which is why the test checks it before the first
    // use.
    CCBPopupPageControlButton* buttons = nullptr;
    Ref<ZCRichTextLabelTTF> rich;
    Ref<ScrollItem> firstItem;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{244, 239, 230, 255}));
        addPages(scene);
        addTextView(scene);
        addRichLabel(scene);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void addPages(engine::Scene* scene) {
        pages = PageScrollView::create();
        pages->setViewSize(engine::Size(480, 200));
        pages->setDirection(engine::ScrollDirection::Horizontal);
        pages->setPosition(Point(40, 390));
        Ref<engine::Layer> layer = engine::Layer::create();
        for (int page = 0; page < 3; ++page) {
            Ref<engine::LayerColor> panel = engine::LayerColor::create(engine::Color4B{152, 193, 217, 255}, 460, 190);
            // A page is as wide as the view, 480, and its panel is 460: on page 2 it runs from 970
            // to 1430, leaving 10 free on both sides.
            panel->setPosition(Point(480.0f * static_cast<float>(page) + 10, 5));
            layer->addChild(panel);
            for (int i = 0; i < 4; ++i) {
                Ref<ScrollItem> item = ScrollItem::create();
                // Picture files count from 1 and node names from 0: with page 1 and i = 2 the item
                // shows icon/item_7.png and is called item6.
                Ref<engine::Sprite> icon =
                    engine::Sprite::create("icon/item_" + std::to_string(page * 4 + i + 1) + ".png");
                icon->setAnchorPoint(Point(0, 0));
                // The item takes its size from the picture, and the picture's anchor is its
                // corner, so the two cover the same box.
                item->setContentSize(icon->getContentSize());
                item->addChild(icon);
                item->setPosition(Point(480.0f * static_cast<float>(page) + 20 + 112.0f * static_cast<float>(i), 52));
                item->setDelegate(&events);
                item->setName("item" + std::to_string(page * 4 + i));
                if (!firstItem) firstItem = item;
                layer->addChild(item);
            }
        }
        // The page count is stated here and again for the buttons; both must agree with the loop
        // above, or labels such as "2/3" go wrong.
        pages->setContainer(layer, 3);
        scene->addChild(pages);
        buttons = PageControls::addPageControlButton(scene, Point(170, 290), pages, 3);
    }

    void addTextView(engine::Scene* scene) {
        Ref<engine::Label> title = engine::Label::create("Quest 任務", "Arial", 26);
        title->setColor(engine::Color3B{43, 45, 66});
        title->setPosition(Point(790, 600));
        scene->addChild(title);
        Ref<ZNTextView> text = ZNTextView::create(engine::Color4B{255, 250, 240, 255}, kTextView, 440, "Arial", 22,
                                                  engine::Color3B{43, 45, 66}, 4);
        // The height depends on how the text wrapped at width 440, so the position can only be
        // worked out once the view exists. A text 120 high would be placed at y = 440.
        text->setPosition(Point(570, 560 - text->getContentSize().height));
        text->setName("questText");
        scene->addChild(text);
    }

    void addRichLabel(engine::Scene* scene) {
        rich = ZCRichTextLabelTTF::create();
        // Set before the markup is handed over: the lines already exist when initWithRichText
        // returns, as the picture label at the end of the test shows, so the width must be known
        // by then.
        rich->setDimension(engine::Size(980, 200));
        rich->setListener(&events);
        rich->setDefaultColor(engine::Color3B{43, 45, 66});
        rich->initWithRichText(
            "<font color=\"#e07a5f\">[世界]</font><font> Ayla: anyone for the boss? 一起打首領嗎?</font>"
            "<img src=\"icon/item_7.png\" width=\"32\" height=\"32\"/><br/>"
            "<font color=\"#6a994e\">[System]</font><font> You found </font>"
            "<a href=\"7_1\"><font color=\"#3d5a80\">[Sword of Dawn 黎明之劍]</font></a>"
            "<font>, a weapon of legend that glows when dragons are near. 當巨龍靠近時它會發光。</font>");
        rich->getFormatHelper().addLineBreak();
        // Goes in as plain text although it is full of markup characters. Were its <a> read as a
        // tag, the loop below could find a second link.
        rich->getFormatHelper().addText("Bo <b>& co</b>: hi <a href='x'>", "Arial", 22, "#6d597a");
        rich->setPosition(Point(40, 40));
        scene->addChild(rich);
        // Links are Buttons two levels down, inside the lines. Every Button found gets the same
        // name, which is enough for driver.tap because the text has a single link.
        for (const auto& line : rich->getChildren()) {
            for (const auto& node : line->getChildren()) {
                if (dynamic_cast<engine::Button*>(node.get())) node->setName("swordLink");
            }
        }
    }
};

TEST(UiWidgetJourney, PagesSwipeSpringBackAndLiftAndBothMarkupsWrapWithALinkThatReports) {
    WidgetScene game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(3);
    ASSERT_NE(game.buttons, nullptr);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "ui-widgets.png"));

    // The limit is 480 / 4 = 120. This drag covers 200 and turns the page; the next one covers 80
    // and springs back to the offset of page 1.
    driver.drag({400, 570}, {200, 570}, 8);  // above the items, beyond a quarter of 480: the next page
    ASSERT_TRUE(driver.await([&] { return !game.pages->isAnimatedScroll(); }, 30));
    EXPECT_EQ(game.pages->getCurPage(), 1);
    EXPECT_EQ(game.pages->getContentOffset(), Point(-480, 0));
    EXPECT_EQ(game.buttons->getPageLabel()->getString(), "2/3");

    driver.drag({400, 570}, {320, 570}, 8);  // short of a quarter: back
    ASSERT_TRUE(driver.await([&] { return !game.pages->isAnimatedScroll(); }, 30));
    EXPECT_EQ(game.pages->getCurPage(), 1);
    EXPECT_EQ(game.pages->getContentOffset(), Point(-480, 0));
    ASSERT_TRUE(driver.tap("afterButton"));
    // Asks for the page as well as for rest, since a view that has not begun to move is at rest
    // too.
    ASSERT_TRUE(driver.await([&] { return !game.pages->isAnimatedScroll() && game.pages->getCurPage() == 2; }, 30));
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "ui-widgets-page3.png"));
    const auto settled = [&] { return !game.pages->isAnimatedScroll(); };
    ASSERT_TRUE(driver.tap("beforeButton"));
    ASSERT_TRUE(driver.await(settled, 60));
    EXPECT_EQ(game.pages->getCurPage(), 1);
    ASSERT_TRUE(driver.tap("beforeButton"));
    ASSERT_TRUE(driver.await(settled, 60));
    // Page 0 must be showing again, because the presses that follow aim at its items.
    EXPECT_EQ(game.pages->getCurPage(), 0);
    EXPECT_EQ(game.buttons->getPageLabel()->getString(), "1/3");

    // A long press: the finger rests on the first item, which lifts, follows and goes back.
    const Point onItem(100, 490);
    // The view is at (40, 390) and the first item at (20, 52) inside it, so its corner is at (60,
    // 442) and the finger lands at (40, 48) within the item. The finger moves by one unit only, so
    // the touch stays a press and does not scroll.
    driver.drag(onItem, onItem + Point(0, 1), 8);
    EXPECT_EQ(game.events.longClicks, 1);
    EXPECT_EQ(game.events.ends, 1);
    // After the release the item has to be back in the container and at its normal scale, whatever
    // lifting did to it.
    EXPECT_EQ(game.firstItem->getParent(), game.pages->getContainer());
    EXPECT_EQ(game.firstItem->getScale(), 1.0f);
    ASSERT_TRUE(driver.tap("item1"));
    // The count is 1 after this tap, so the long press before it was not counted as a click as
    // well.
    EXPECT_EQ(game.events.clicks, 1);

    ASSERT_TRUE(driver.tap("swordLink"));
    // Compares the whole list, so a link reported twice would fail too.
    EXPECT_EQ(game.events.links, (std::vector<std::string>{"7_1"}));
    EXPECT_GE(game.rich->getChildrenCount(), 4u);  // both long lines wrapped, plus the escaped one

    // Pictures (which need the drawing context) wrap whole: 70 + 40 does not fit in 100.
    Ref<ZCRichTextLabelTTF> pictures = ZCRichTextLabelTTF::create();
    pictures->setDimension(engine::Size(100, 100));
    pictures->setListener(&game.events);
    pictures->initWithRichText(
        "<img src=\"icon/item_1.png\" width=\"70\" height=\"20\"/>"
        "<img src=\"icon/item_2.png\" width=\"40\" height=\"40\"/>"
        "<a href=\"pic\"><img src=\"icon/item_3.png\" width=\"30\" height=\"30\"/></a>");
    ASSERT_EQ(pictures->getChildrenCount(), 2u);
    engine::Node* second = pictures->getChildren()[1];
    // The second picture opens a new line at x = 0, and the linked one still fits beside it: 40 +
    // 30 = 70 of 100.
    ASSERT_EQ(second->getChildrenCount(), 2u);
    EXPECT_EQ(second->getChildren()[0]->getPosition().x, 0);
    EXPECT_FLOAT_EQ(pictures->getChildren()[0]->getContentSize().width, 70);
    // A line is as high as its tallest picture: 20 for the first, and 40 for the second, which
    // holds pictures of 40 and 30.
    EXPECT_FLOAT_EQ(pictures->getContentSize().height, 20 + 40);
    auto* picLink = dynamic_cast<engine::Button*>(second->getChildren()[1].get());
    ASSERT_NE(picLink, nullptr);
    EXPECT_EQ(picLink->getContentSize(), engine::Size(30, 30));
    // This label was never added to the scene, so no touch can reach it; the event is sent to the
    // button directly.
    picLink->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(game.events.links.back(), "pic");
}

}  // namespace

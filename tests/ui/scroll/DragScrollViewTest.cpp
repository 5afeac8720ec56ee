/*
 * Sends simulated touches and frames to a drag view, its items and an arrow layer, and calls a
 * table's data group directly. UiStage supplies an entered scene and a finger; the other two
 * fixtures add one prepared view each. What an item does is seen through the counters of its
 * delegate, and what a view does through its offset and its children's parents and positions. Long
 * clicks depend on time, so the number of frames between down and up decides which path a touch
 * takes.
 */
#include <gtest/gtest.h>

#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/engine/TouchDriver.h"
#include "ui/UiTestSupport.h"
#include "ui/scroll/CCBCellBaseData.h"
#include "ui/scroll/DragScrollView.h"
#include "ui/scroll/ItemEvents.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/scroll/TableDataGroup.h"
#include "ui/scroll/ZNScrollView.h"

namespace {

using engine::Point;
using engine::Ref;

using ui_testing::ItemEvents;

class UiStage : public ::testing::Test {
protected:
    UiStage() {
        stage = engine::Scene::create();
        stage->onEnter();
    }
    // The dispatcher and the autorelease pool are singletons. Clearing them here keeps a later
    // test's touches from reaching this test's views and releases what the pool still holds.
    ~UiStage() override {
        stage->removeAllChildren();
        stage->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        engine::AutoreleasePool::instance().drain();
    }
    Ref<engine::Scene> stage;
    testing_support::TouchDriver finger;
};

// A vertical drag view of 300 x 300 at the origin over a 300 x 900 list with one item at (0, 0) to (100, 100).
class UiDragScroll : public UiStage {
protected:
    // The list is 900 high in a view of 300, so an offset of -600 shows its top. The item's y of
    // 600 in the list then appears at 600 - 600 = 0 on the stage, which is why the tests touch it
    // at (50, 50).
    UiDragScroll() {
        view = DragScrollView::create(engine::Size(300, 300));
        view->setDirection(engine::ScrollDirection::Vertical);
        view->setContentSize(engine::Size(300, 900));
        view->setContentOffset(Point(0, -600));
        item = ScrollItem::create();
        item->setContentSize(engine::Size(100, 100));
        item->setPosition(Point(0, 600));
        item->setDelegate(&items);
        view->getContainer()->addChild(item);
        stage->addChild(view);
    }
    Ref<DragScrollView> view;
    Ref<ScrollItem> item;
    ItemEvents items;
};

TEST_F(UiDragScroll, ClickModesDecideWhatATapAndAHoldDo) {
    // Expected counts for one mode: a short tap first, then a hold. longClicks is checked after
    // both, so the tap must add nothing to it.
    struct Case {
        ScrollItem::ClickMode mode;
        int tapClicks, holdLongClicks, holdEnds;
        bool liftedAfterHold;
    };
    const Case cases[] = {
        {ScrollItem::ClickMode::Both, 1, 1, 1, false},
        {ScrollItem::ClickMode::ClickOnly, 1, 0, 0, false},
        // Mode 2 takes no clicks, reports no end and leaves a lifted item where it hangs.
        {ScrollItem::ClickMode::LongClickOnly, 0, 1, 0, true},
        {ScrollItem::ClickMode::None, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The LongClickOnly case leaves the item lifted on the stage and enlarged, so every round
        // puts it back to its parent, place and scale. The fixture's Ref keeps it alive while it
        // has no parent.
        item->removeFromParent();
        item->setPosition(Point(0, 600));
        item->setScale(1);
        view->getContainer()->addChild(item);
        // Assigning to the same object clears the counts while the delegate pointer held by the
        // item stays valid.
        items = ItemEvents{};
        item->setClickMode(c.mode);

        finger.down(Point(50, 50));
        ui_testing::runFrames(3);  // 0.1 s, short of the 0.4 s delay
        finger.up();
        EXPECT_EQ(items.clicks, c.tapClicks);
        EXPECT_EQ(items.longClicks, 0);

        finger.down(Point(50, 50));
        // Thirteen frames at 30 a second are about 0.43 s, just past the 0.4 s delay.
        ui_testing::runFrames(13);
        finger.up();
        EXPECT_EQ(items.longClicks, c.holdLongClicks);
        EXPECT_EQ(items.ends, c.holdEnds);
        EXPECT_EQ(item->isLifted(), c.liftedAfterHold);
    }
}

TEST_F(UiDragScroll, AHeldItemLiftsFollowsAndReturns) {
    finger.down(Point(50, 50));
    ui_testing::runFrames(13);
    ASSERT_TRUE(item->isLifted());
    // A lifted item moves from the list to the scene, so its position is now in scene coordinates:
    // 30 points above the finger, 50 + 30 = 80.
    EXPECT_EQ(item->getParent(), stage.get());
    EXPECT_EQ(item->getPosition(), Point(50, 80));
    EXPECT_FLOAT_EQ(item->getScale(), 1.1f);
    // The finger moves by (30, 10) and so does the item, from (50, 80) to (80, 90). The view must
    // not scroll along, so its offset is checked as well.
    finger.move(Point(80, 60));
    EXPECT_EQ(item->getPosition(), Point(80, 90));
    EXPECT_EQ(view->getContentOffset(), Point(0, -600));
    finger.up();
    EXPECT_EQ(items.ends, 1);
    // Lifting the finger undoes all three changes of the lift: parent, position and scale.
    EXPECT_EQ(item->getParent(), view->getContainer());
    EXPECT_EQ(item->getPosition(), Point(0, 600));
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(UiDragScroll, ADragGivesNeitherClickNorLongClickEvenWhenItRestsBeforeTheLift) {
    finger.down(Point(50, 50));
    finger.dragBy(Point(0, 30), 3);
    finger.up();
    EXPECT_EQ(items.clicks, 0);

    // Drag, rest past the delay, lift: the moved flag survives the check, so it is no click either.
    ui_testing::runFrames(30);
    finger.down(Point(50, 50));
    // Out by 25 and back by 25 ends where it began, over the item. Only the remembered movement
    // tells this touch from a press, so it must block the long click after the delay and the click
    // at the end.
    finger.dragBy(Point(0, 25), 3);
    finger.dragBy(Point(0, -25), 3);  // back over the item
    ui_testing::runFrames(13);
    finger.up();
    EXPECT_EQ(items.clicks, 0);
    EXPECT_EQ(items.longClicks, 0);
    // The flag is cleared once the finger is up; otherwise the next tap would count as a drag.
    EXPECT_FALSE(view->isMoved());
}

TEST_F(UiDragScroll, HiddenAndUnclickableItemsAreNeverHit) {
    item->setClickable(false);
    finger.tap(Point(50, 50));
    // Clickable again before it is hidden, so that each of the two conditions is tested alone.
    item->setClickable(true);
    item->setVisible(false);
    finger.tap(Point(50, 50));
    EXPECT_EQ(items.clicks, 0);
}

TEST_F(UiDragScroll, HitTestsFollowTheFirstChildOnly) {
    Ref<ScrollItem> nested = ScrollItem::create();
    Ref<engine::Node> first = engine::Node::create();
    Ref<engine::Node> second = engine::Node::create();
    first->setContentSize(engine::Size(10, 10));
    first->setPosition(Point(200, 0));
    second->setContentSize(engine::Size(10, 10));
    second->setPosition(Point(0, 200));
    nested->addChild(first);
    nested->addChild(second);
    stage->addChild(nested);
    // The first child covers (200, 0) to (210, 10) and so holds (205, 5). The point (5, 205) lies
    // in the second child, which is not consulted. With false as its last argument the static form
    // misses the very point that hit through the first child.
    EXPECT_TRUE(nested->containsTouchPoint(Point(205, 5)));
    EXPECT_FALSE(nested->containsTouchPoint(Point(5, 205)));
    EXPECT_FALSE(ScrollItem::containsTouchPoint(Point(205, 5), nested, false));
}

// 200 x 100 arrows over a list 200 wide.
class UiScrollArrows : public UiStage {
protected:
    UiScrollArrows() {
        arrows = ScrollArrowLayer::create(engine::Size(200, 100));
        arrows->setDirection(engine::ScrollDirection::Vertical);
        stage->addChild(arrows);
    }
    Ref<engine::Node> listOf(float height) {
        Ref<engine::Node> list = engine::Node::create();
        list->setContentSize(engine::Size(200, height));
        return list;
    }
    Ref<ScrollArrowLayer> arrows;
};

TEST_F(UiScrollArrows, ArrowsShowOnlyWhereContentIsHidden) {
    // A list of 60 fits into the height of 100, so nothing is hidden and neither arrow shows.
    arrows->setContainer(listOf(60));
    EXPECT_FALSE(arrows->getUpArrow()->isVisible());
    EXPECT_FALSE(arrows->getDownArrow()->isVisible());

    arrows->setContainer(listOf(300));
    // Offsets run from 100 - 300 = -200, with the top in view, to 0, with the bottom in view. At
    // -199 a single point is hidden above, which is enough for the up arrow.
    EXPECT_EQ(arrows->getContentOffset(), Point(0, -200));  // the top shows
    EXPECT_FALSE(arrows->getUpArrow()->isVisible());
    EXPECT_TRUE(arrows->getDownArrow()->isVisible());
    arrows->setContentOffset(Point(0, -199));
    EXPECT_TRUE(arrows->getUpArrow()->isVisible());
    EXPECT_TRUE(arrows->getDownArrow()->isVisible());
    arrows->setContentOffset(Point(0, 0));
    EXPECT_TRUE(arrows->getUpArrow()->isVisible());
    EXPECT_FALSE(arrows->getDownArrow()->isVisible());
    EXPECT_FALSE(arrows->getLeftArrow()->isVisible());
    EXPECT_FALSE(arrows->getRightArrow()->isVisible());
}

TEST_F(UiScrollArrows, OffsetsBeyondTheContentArePulledBack) {
    arrows->setContainer(listOf(300));
    // The list is exactly as wide as the layer, so x can only be 0, and y is held between -200 and
    // 0.
    arrows->setContentOffset(Point(50, 80));
    EXPECT_EQ(arrows->getContentOffset(), Point(0, 0));
    arrows->setContentOffset(Point(-50, -500));
    EXPECT_EQ(arrows->getContentOffset(), Point(0, -200));
}

TEST_F(UiScrollArrows, TheVisibleRectIsTheLayerInWorldSpace) {
    Ref<engine::Node> holder = engine::Node::create();
    holder->setPosition(Point(100, 50));
    // The fixture has already put the arrows on the stage, so they must leave it before they get
    // another parent. The origins then add up: 100 + 10 = 110 and 50 + 20 = 70.
    arrows->removeFromParent();
    arrows->setPosition(Point(10, 20));
    holder->addChild(arrows);
    stage->addChild(holder);
    EXPECT_EQ(arrows->getVisibleRect(), engine::Rect(110, 70, 200, 100));
}

// The rows of a table lie over the screen's own panel, which must show between them.
TEST_F(UiScrollArrows, ATableLiesOnAClearLayer) {
    // A table needs a data source, and with no rows the other two answers carry no meaning for
    // this test.
    struct NoRows : engine::TableViewDataSource {
        unsigned numberOfCellsInTableView(engine::TableView*) override { return 0; }
        engine::Size tableCellSizeForIndex(engine::TableView*, unsigned) override { return {200, 50}; }
        Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView*, unsigned) override { return nullptr; }
    } rows;
    Ref<engine::TableView> table = engine::TableView::create(&rows, engine::Size(200, 100));
    arrows->setTable(table.get());
    auto* holder = dynamic_cast<engine::LayerColor*>(table->getParent());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getOpacity(), 0);
    // The arrows live until the fixture is torn down, but rows ends with this test, so the table
    // that points to it is taken out first.
    table->removeFromParent();
}

TEST_F(UiScrollArrows, ScrollingCanBeSwitchedOff) {
    arrows->setContainer(listOf(300));
    arrows->setScrollEnable(false);
    // Calling onTouchBegan directly checks the refusal itself; the drag after it checks that the
    // offset does not move through the dispatcher either.
    EXPECT_FALSE(arrows->getScrollView()->onTouchBegan(engine::make<engine::Touch>(1, Point(50, 50), Point(50, 50))));
    finger.down(Point(50, 50));
    finger.dragBy(Point(0, 80), 4);
    finger.up();
    EXPECT_EQ(arrows->getContentOffset(), Point(0, -200));
    arrows->setScrollEnable(true);
    EXPECT_TRUE(arrows->getScrollView()->onTouchBegan(engine::make<engine::Touch>(2, Point(50, 50), Point(50, 50))));
}

// A row of a given height that writes its index into the cell's tag.
class Row : public CCBCellBaseData {
public:
    explicit Row(float h) : height(h) {}
    engine::Size getCellSize() override { return engine::Size(100, height); }
    // Adds one plain layer per fill, so a test can count the fills and read the touch priority
    // that the layer was given.
    void fillTableViewCell(engine::TableViewCell* cell) override {
        ++fills;
        cell->addChild(engine::Layer::create());
    }
    float height;
    int fills = 0;
};

struct Picks : TableDataGroupListener {
    std::vector<CCBCellBaseData*> picked;
    void cellSelected(CCBCellBaseData* data) override { picked.push_back(data); }
};

TEST_F(UiStage, TableDataKeepsEachRowOnceAndAnswersForMissingRows) {
    TableDataGroup group;
    Ref<Row> a = engine::make<Row>(30.0f), b = engine::make<Row>(50.0f);
    group.addData(a);
    // Adding the same row again is ignored, so b gets index 1 and the count is 2.
    group.addData(a);
    group.addData(b);
    EXPECT_EQ(group.getDataCount(), 2);
    EXPECT_EQ(group.getDataByIndex(1), b.get());
    EXPECT_EQ(group.getDataByIndex(2), nullptr);
    EXPECT_EQ(group.getDataByIndex(-1), nullptr);

    Ref<engine::TableView> table = engine::TableView::create(&group, engine::Size(100, 200));
    table->setTouchPriority(-5);
    // The size for the whole table is that of the first row, here 30 high, while a single index
    // gives its own row's size.
    EXPECT_EQ(group.cellSizeForTable(table), engine::Size(100, 30));
    EXPECT_EQ(group.tableCellSizeForIndex(table, 1), engine::Size(100, 50));
    EXPECT_EQ(group.tableCellSizeForIndex(table, 7), engine::Size());
    Ref<engine::TableViewCell> cell = group.tableCellAtIndex(table, 1);
    EXPECT_EQ(b->fills, 1);
    ASSERT_EQ(cell->getChildrenCount(), 1u);
    // Layers in a filled cell get the table's priority plus one: -5 + 1 = -4, so the table is
    // asked before its rows.
    EXPECT_EQ(dynamic_cast<engine::Layer*>(cell->getChildren()[0].get())->getTouchPriority(), -4);
    // A missing row gives an empty cell, not null, and a missing size is zero; the table can use
    // either without a check.
    EXPECT_EQ(group.tableCellAtIndex(table, 9)->getChildrenCount(), 0u);

    Picks picks;
    // The cell was made by a direct call, so the index that the touch handler reads is set by
    // hand.
    cell->setIdx(1);
    group.tableCellTouched(table, cell);  // no listener yet: only the index is kept
    EXPECT_EQ(group.getClickCellIndex(), 1);
    group.setListener(&picks);
    group.tableCellTouched(table, cell);
    // One entry only: the earlier touch had no listener and is not reported afterwards.
    EXPECT_EQ(picks.picked, (std::vector<CCBCellBaseData*>{b.get()}));
    group.clearAllData();
    EXPECT_EQ(group.cellSizeForTable(table), engine::Size());
}

}  // namespace

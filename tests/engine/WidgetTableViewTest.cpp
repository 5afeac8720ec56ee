#include <gtest/gtest.h>

#include <vector>

#include "support/engine/TouchDriver.h"
#include "widget/Button.h"
#include "widget/Menu.h"
#include "widget/TableView.h"

namespace {

using engine::Point;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using testing_support::runFrames;
using testing_support::TouchDriver;

// Nine rows of heights 20, 30, 40, 20, 30, 40, ...: they start at 0, 20, 50, 90, 110, 140, 180, 200, 230; 270 in all.
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, unsigned idx) override {
        return Size(100, 20.0f + 10.0f * static_cast<float>(idx % 3));
    }
    engine::Ref<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) override {
        engine::Ref<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        asked.push_back(idx);
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell*) override { ++highlights; }
    void tableCellUnhighlight(TableView*, TableViewCell*) override { ++unhighlights; }

    unsigned count = 9;
    int created = 0, highlights = 0, unhighlights = 0;
    std::vector<unsigned> asked, touched;
};

// A 100 x 50 table at the origin.
class EngineTableView : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::make<engine::Node>();
        table = TableView::create(&rows, Size(100, 50));
        table->setDelegate(&rows);
        root->addChild(table);
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        root = nullptr;
        table = nullptr;
        engine::AutoreleasePool::instance().drain();
    }
    std::vector<unsigned> visible() const {
        std::vector<unsigned> out;
        for (unsigned i = 0; i < rows.count; ++i) {
            if (table->cellAtIndex(i)) out.push_back(i);
        }
        return out;
    }

    Rows rows;
    engine::Ref<engine::Node> root;
    engine::Ref<TableView> table;
    TouchDriver finger;
};

TEST_F(EngineTableView, TopDownReloadBuildsVisibleCellsAtOnceFromTheTop) {
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(100, 270));
    EXPECT_EQ(table->getContentOffset(), Point(0, -220));
    EXPECT_EQ(visible(), (std::vector<unsigned>{0, 1}));  // row 2 starts at 50, the view's lower edge
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 250));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(0, 220));
}

TEST_F(EngineTableView, ScrollingRecyclesCellsThatLeaveAndReusesThem) {
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    rows.asked.clear();
    table->setContentOffset(Point(0, -160));  // rows from 60 to 110 from the top
    EXPECT_EQ(visible(), (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(rows.created, 2);  // both came from the reuse queue
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Point(0, 180));
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Point(0, 160));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 2u);

    table->setContentOffset(Point(0, 0));  // the bottom: rows from 220 to 270
    EXPECT_EQ(visible(), (std::vector<unsigned>{7, 8}));
    EXPECT_EQ(rows.created, 2);
}

TEST_F(EngineTableView, BottomUpPlacesFirstRowAtTheBottom) {
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    EXPECT_EQ(visible(), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(0, 20));
}

TEST_F(EngineTableView, TapTouchesCellUnderFingerButDragDoesNot) {
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    finger.tap(Point(50, 40));  // 10 below the top: row 0
    finger.tap(Point(50, 10));  // 40 below the top: row 1
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(rows.highlights, 2);
    EXPECT_EQ(rows.unhighlights, 2);

    finger.down(Point(50, 10));
    finger.dragBy(Point(0, 30), 3);
    finger.up();
    runFrames(60);
    EXPECT_EQ(rows.touched.size(), 2u);
    EXPECT_EQ(rows.unhighlights, 3);
}

TEST_F(EngineTableView, ReloadAfterCountChangeShrinksContent) {
    table->reloadData();
    rows.count = 1;
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(100, 20));
    EXPECT_EQ(visible(), (std::vector<unsigned>{0}));
    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(table->numberOfCellsInUse(), 0u);
}

// Rows of 40 whose whole face is a button, tagged with the row, in a 100 x 50 table at the origin filled from the
// top. Lists put their controls above the list's own priority, as popups do, so that the list sees a touch first.
struct ButtonRows : engine::TableViewDataSource, engine::TableViewDelegate {
    unsigned numberOfCellsInTableView(TableView*) override { return 4; }
    Size cellSizeForTable(TableView*) override { return Size(100, 40); }
    engine::Ref<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) override {
        engine::Ref<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            auto button = engine::Button::create();
            button->setPreferredSize(Size(100, 40));
            button->setPosition(Point(50, 20));
            button->setTouchPriority(1);
            button->addHandler(engine::ControlEvent::TouchUpInside, [this](engine::Object* sender, unsigned) {
                pressed.push_back(static_cast<engine::Node*>(sender)->getTag());
            });
            cell->addChild(button);
        }
        cell->getChildren().front()->setTag(static_cast<int>(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    std::vector<int> pressed;
    std::vector<unsigned> touched;
};

class EngineTableViewSight : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::make<engine::Node>();
        table = TableView::create(&rows, Size(100, 50));
        table->setDelegate(&rows);
        table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        root->addChild(table);
        root->onEnter();
        table->reloadData();
    }
    void TearDown() override {
        root->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        root = nullptr;
        table = nullptr;
        engine::AutoreleasePool::instance().drain();
    }
    ButtonRows rows;
    engine::Ref<engine::Node> root;
    engine::Ref<TableView> table;
    TouchDriver finger;
};

// Scrolled 20 down from the top, row 0 stands half over the view's top edge (y 30 to 70) and row 1 below it (-10 to
// 30), its lowest quarter under the lower edge: a tap answers only where the row is in sight.
TEST_F(EngineTableViewSight, ARowsButtonTakesATapOnlyWhereTheListShowsIt) {
    table->setContentOffset(table->getContentOffset() + Point(0, 20));
    const struct {
        Point at;
        std::vector<int> pressed;
    } cases[] = {
        {{50, 60}, {}},   // row 0's half above the view, where a header would stand
        {{50, 45}, {0}},  // row 0's shown half
        {{50, 5}, {1}},   // row 1 in sight
        {{50, -5}, {}},   // row 1 under the lower edge
        {{150, 45}, {}},  // beside the list
    };
    for (const auto& c : cases) {
        rows.pressed.clear();
        finger.tap(c.at);
        EXPECT_EQ(rows.pressed, c.pressed) << "a tap at " << c.at.x << ", " << c.at.y;
    }
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 1})) << "the list touches the rows it shows the tap on";

    // A press in sight that lifts out of it is no press.
    rows.pressed.clear();
    finger.down(Point(50, 47));
    finger.move(Point(50, 51));  // too short a move to scroll
    finger.up();
    EXPECT_TRUE(rows.pressed.empty());
}

// A menu in a row, and a list inside the row of another list, follow the same sight; a view that does not clip draws
// its content beyond its edges and leaves it its whole box.
TEST_F(EngineTableViewSight, MenusAndInnerListsOutOfSightTakeNoTouchUnlessTheViewDrawsThere) {
    table->setContentOffset(table->getContentOffset() + Point(0, 20));
    std::vector<int> fired;
    auto face = engine::make<engine::Node>();
    face->setContentSize(Size(100, 40));
    auto item = engine::MenuItemLabel::create(face, [&](engine::Object*) { fired.push_back(1); });
    auto menu = engine::Menu::create({item.get()});
    menu->setPosition(Point(50, 20));
    menu->setTouchPriority(1);
    table->cellAtIndex(0)->addChild(menu);
    auto inner = engine::ScrollView::create(Size(100, 40));
    inner->setTouchPriority(-1);
    table->cellAtIndex(1)->addChild(inner);

    finger.tap(Point(50, 60));
    EXPECT_TRUE(fired.empty()) << "the menu item answers above the list";
    finger.tap(Point(50, 45));
    EXPECT_EQ(fired, (std::vector<int>{1}));
    finger.down(Point(50, -5));
    EXPECT_FALSE(inner->isDragging()) << "the inner list takes a touch under the outer one's edge";
    finger.up();
    finger.down(Point(50, 5));
    EXPECT_TRUE(inner->isDragging());
    finger.up();

    menu->removeFromParent();
    table->setClippingToBounds(false);
    rows.pressed.clear();
    finger.tap(Point(50, 60));
    EXPECT_EQ(rows.pressed, (std::vector<int>{0}));
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "support/engine/TouchDriver.h"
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

}  // namespace

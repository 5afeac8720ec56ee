/*
 * Checks the small developer menu from a row's button up to the scene that receives a choice. A
 * scene supplies its names through setupTestArray, its view shows one table row per name, and a
 * chosen row comes back through cellSelected to subTestSelected. CountingTest records that last
 * step, so a test can tell which choices got through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBCellMenu.h"
#include "ccb/test/CCBTableMenu.h"
#include "devtools/BaseTest.h"
#include "support/ui/SampleScreenContext.h"
#include "widget/Button.h"

namespace {

class DevtoolsScreens : public SampleScreenContext {};

// A scene whose entries are two names, counting what reaches it.
class CountingTest : public BaseTest {
public:
    void setupTestArray(std::vector<std::string>& names) override { names = {"first", "second"}; }
    void subTestSelected(const char* name) override { chosen.emplace_back(name); }
    std::vector<std::string> chosen;
};

TEST_F(DevtoolsScreens, ANarrowRowShowsItsNameInEveryControlState) {
    engine::Ref<CCBCellMenuSmall> row = CCBCellMenuSmall::createView();
    ASSERT_TRUE(row);
    row->refreshNodeByObject("readPlist");
    for (const auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted,
                             engine::ControlState::Disabled, engine::ControlState::Selected}) {
        // A button keeps a title for each control state, so the row has to set all four or its
        // name would not hold while pressed or disabled.
        EXPECT_EQ(row->getMenuButton()->getTitleForState(state), "readPlist");
    }
}

TEST_F(DevtoolsScreens, ATableShowsTheLatestListOnly) {
    engine::Ref<CCBTableMenuSmall> menu = CCBTableMenuSmall::create();
    ASSERT_TRUE(menu);
    const std::vector<std::string> names = {"a", "b", "c"};
    menu->refershViewByList(names);
    // The same three names are given twice: a refill that appended would leave 6 rows instead of
    // 3.
    menu->refershViewByList(names);
    EXPECT_EQ(menu->getRowCount(), 3);
    menu->refershViewByList({});
    EXPECT_EQ(menu->getRowCount(), 0);
}

TEST_F(DevtoolsScreens, AHiddenTableLetsNoEntryThrough) {
    auto test = engine::make<CountingTest>();
    ASSERT_TRUE(test->init());
    test->onEnter();
    ASSERT_NE(test->getView(), nullptr);
    EXPECT_EQ(test->getView()->getTableMenu()->getRowCount(), 2);
    CCBCellMenuSmallData row("second");
    test->cellSelected(&row);
    // Each press flips the table between shown and hidden. Of three choices of "second" the middle
    // one falls in the hidden spell, and the null cell adds nothing, so two remain.
    test->getView()->onTogglePressed(nullptr, 0);
    test->cellSelected(&row);
    test->getView()->onTogglePressed(nullptr, 0);
    test->cellSelected(&row);
    test->cellSelected(nullptr);
    EXPECT_EQ(test->chosen, (std::vector<std::string>{"second", "second"}));
    test->onExit();
}

}  // namespace

/*
 * Checks how the loading screen picks its tip and background, and that it opens from a layout
 * without its members. The random picks are drawn 500 times and collected in a set, which shows
 * both the range and that every value can come up.
 */
#include <gtest/gtest.h>

#include "ccb/loading/CCBLoading.h"
#include "ui/UiTestSupport.h"

namespace {

TEST(UiLoadingView, TipsComeFromTheCountAndNoCountGivesNoTip) {
    // With true the key is the one after the count, so 5 gives 6. With false it is drawn from 1 to
    // the count.
    EXPECT_EQ(CCBLoading::tipKey(5, true), "LOADING_INFO_6");
    EXPECT_EQ(CCBLoading::tipKey(0, false), "");
    EXPECT_EQ(CCBLoading::tipKey(-3, false), "");
    EXPECT_EQ(CCBLoading::tipKey(1, false), "LOADING_INFO_1");
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) seen.insert(CCBLoading::tipKey(5, false));
    EXPECT_EQ(seen, (std::set<std::string>{"LOADING_INFO_1", "LOADING_INFO_2", "LOADING_INFO_3", "LOADING_INFO_4",
                                           "LOADING_INFO_5"}));
}

TEST(UiLoadingView, LaterStartsDrawBackgroundsOneToEight) {
    std::set<int> seen;
    // Zero is never drawn from the full count. It comes back when the count is 1 or less.
    for (int i = 0; i < 500; ++i) seen.insert(CCBLoading::drawFrom(CCBLoading::kBackgroundCount));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CCBLoading::drawFrom(1), 0);
    EXPECT_EQ(CCBLoading::drawFrom(0), 0);
}

// Each member may be missing from the file: the screen still opens, and what would show on a missing one is
// skipped.
TEST(UiLoadingView, AFileWithoutMembersOpensAndItsSettersSkipThem) {
    ui_testing::ScreenFiles files;
    // The layout holds a bare layer, so every member lookup fails.
    files.write(CCBLoading::kScreenFile.path(), R"(<layout><Layer size="100%,100%"/></layout>)");
    engine::Ref<CCBLoading> view = CCBLoading::createView();
    ASSERT_TRUE(view);
    view->setBarProgress(60);
    view->setBarText("60%");
    view->setLoadingText("Loading");
    view->setTestTimeLabel("1.5 s");
    view->setTestTimeLabelVisible(true);
    EXPECT_TRUE(view->getChildren().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include "ccb/loading/CCBLoading.h"

namespace {

TEST(UiLoadingView, TipsComeFromTheCountAndNoCountGivesNoTip) {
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
    for (int i = 0; i < 500; ++i) seen.insert(CCBLoading::drawFrom(CCBLoading::kBackgroundCount));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CCBLoading::drawFrom(1), 0);
    EXPECT_EQ(CCBLoading::drawFrom(0), 0);
}

}  // namespace

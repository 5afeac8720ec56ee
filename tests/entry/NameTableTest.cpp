/*
 * Feeds small in-memory tables to the shared UserNameDataMgr and checks the lists it keeps, the
 * rows it drops and the names it draws. The manager is one instance for the whole process, so its
 * lists outlive a test. Each test therefore loads the tables its expectations rest on before it
 * reads them.
 */
#include <gtest/gtest.h>

#include <set>

#include "entry/UserNameDataMgr.h"
#include "ui/UiTestSupport.h"

namespace {

using Rows = TableReader::Rows;

class EntryNameTables : public ::testing::Test {
protected:
    UserNameDataMgr& names = UserNameDataMgr::instance();
    ui_testing::LogCapture log;
};

TEST_F(EntryNameTables, GivenNamesGoToTheirGenderKindThreeToBothAndShortOrUnknownRowsAreDropped) {
    // Kind 3 puts "sky" in both lists, while "odd" has both fields but lands in neither. Rows are
    // counted from zero in the log, so {"lone"} is row 3.
    const Rows rows = {{"win", "1"}, {"mira", "2"}, {"sky", "3"}, {"lone"}, {"odd", "7"}, {"ric", "1"}};
    ASSERT_TRUE(names.arrayToGivenameData(rows));
    EXPECT_EQ(names.getMaleGivenNames(), (std::vector<std::string>{"win", "sky", "ric"}));
    EXPECT_EQ(names.getFemaleGivenNames(), (std::vector<std::string>{"mira", "sky"}));
    EXPECT_TRUE(log.has("Givename.csv row 3 has 1 fields, needs 2"));
}

TEST_F(EntryNameTables, AReloadReplacesTheListsAndAnEmptyTableKeepsThem) {
    ASSERT_TRUE(names.arrayToSurnameData({{"Ash"}, {}, {"Brook"}}));
    EXPECT_EQ(names.getSurnames(), (std::vector<std::string>{"Ash", "Brook"}));
    EXPECT_TRUE(log.has("Surname.csv row 1 has no fields"));
    ASSERT_TRUE(names.arrayToSurnameData({{"Crane"}}));
    EXPECT_EQ(names.getSurnames(), (std::vector<std::string>{"Crane"}));

    EXPECT_FALSE(names.arrayToSurnameData({}));
    EXPECT_FALSE(names.arrayToGivenameData({}));
    EXPECT_EQ(names.getSurnames(), (std::vector<std::string>{"Crane"}));
    EXPECT_TRUE(log.has("load surname data is error! array is nil"));
    EXPECT_TRUE(log.has("load givename data is error! array is nil"));
}

TEST_F(EntryNameTables, ANameIsASurnameDirectlyFollowedByAGivenNameOfTheGender) {
    ASSERT_TRUE(names.arrayToSurnameData({{"Ash"}}));
    ASSERT_TRUE(names.arrayToGivenameData({{"win", "1"}, {"mira", "2"}}));
    // One surname and one given name per gender leave a single possible result, so the seed cannot
    // matter and the call without a seed can be checked too.
    for (long long seed : {1LL, 77LL, 123456789LL}) {
        EXPECT_EQ(names.randomName(true, seed), "Ashwin");
        EXPECT_EQ(names.randomName(false, seed), "Ashmira");
    }
    EXPECT_EQ(names.randomName(true), "Ashwin");

    // With two of each, every draw is one of the four pairs, and over many seeds each pair comes up.
    ASSERT_TRUE(names.arrayToSurnameData({{"Ash"}, {"Dale"}}));
    ASSERT_TRUE(names.arrayToGivenameData({{"win", "1"}, {"ric", "1"}}));
    std::set<std::string> seen;
    for (long long seed = 1; seed <= 200; ++seed) seen.insert(names.randomName(true, seed));
    EXPECT_EQ(seen, (std::set<std::string>{"Ashwin", "Ashric", "Dalewin", "Daleric"}));
}

TEST_F(EntryNameTables, AnEmptyListGivesAnEmptyHalfInsteadOfDividingByZero) {
    ASSERT_TRUE(names.arrayToSurnameData({{"Ash"}}));
    ASSERT_TRUE(names.arrayToGivenameData({{"win", "1"}}));
    EXPECT_EQ(names.randomName(false, 5), "Ash");  // no female given names
    // The load succeeds although its only row is dropped, so "Ash" is replaced by an empty list. A
    // table without rows fails instead and keeps the old list.
    ASSERT_TRUE(names.arrayToSurnameData({{}}));
    EXPECT_EQ(names.randomName(true, 5), "win");  // a table of one empty row leaves no surnames
}

}  // namespace

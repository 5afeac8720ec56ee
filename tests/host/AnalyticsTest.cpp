/*
 * Checks that calls to the analytics classes end up both as records in the recorder and as lines
 * in the engine log. The fixture empties the recorder and points the log sink at its own vector
 * before a test body runs, so a test can compare the two outputs of the same calls. The recorder
 * and the sink are shared by the whole process, which is why the setup must come first and the
 * sink must be handed back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "host/Analytics.h"

using host::AnalyticsReport;

namespace {

class HostAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        host::AnalyticsRecorder::clear();
        // The sink captures this fixture, so it must not outlive it: TearDown replaces it with an
        // empty one before the vector it writes to is destroyed.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink({}); }
    std::vector<std::string> lines;
};

TEST_F(HostAnalytics, ReportsAreRecordedInOrderAndLogged) {
    host::Analytics::onStart("0123456789ABCDEF0123456789ABCDEF", "sample");
    host::AnalyticsAccount* account = host::AnalyticsAccount::setAccount("1234");
    ASSERT_NE(account, nullptr);
    account->setAccountType(14);
    account->setAccountName("Rin");
    account->setGender(2);
    account->setAge(18);
    account->setGameServer("7");
    account->setLevel(30);
    host::AnalyticsMission::onBegin("battle_5");
    host::AnalyticsMission::onCompleted("battle_5");
    host::AnalyticsMission::onFailed("battle_6", "timeout");
    // The price shows the number format: 1.5 is recorded as the text 1.50, with two decimals,
    // while the count 3 stays a plain integer.
    host::AnalyticsItem::onPurchase("gem", 3, 1.5);
    // The pairs are passed with tab first but expected with from first, so the record lists them
    // by key, as key=value texts behind the event's name.
    host::Analytics::onEvent("shop", {{"tab", "2"}, {"from", "town"}});

    const std::vector<AnalyticsReport> expected{
        {"onStart", {"0123456789ABCDEF0123456789ABCDEF", "sample"}},
        {"setAccount", {"1234"}},
        {"setAccountType", {"1234", "14"}},
        {"setAccountName", {"1234", "Rin"}},
        {"setGender", {"1234", "2"}},
        {"setAge", {"1234", "18"}},
        {"setGameServer", {"1234", "7"}},
        {"setLevel", {"1234", "30"}},
        {"onBegin", {"battle_5"}},
        {"onCompleted", {"battle_5"}},
        {"onFailed", {"battle_6", "timeout"}},
        {"onPurchase", {"gem", "3", "1.50"}},
        {"onEvent", {"shop", "from=town", "tab=2"}},
    };
    EXPECT_EQ(host::AnalyticsRecorder::reports(), expected);
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[0], "[Analytics]onStart 0123456789ABCDEF0123456789ABCDEF sample");
    EXPECT_EQ(lines[8], "[Analytics]onBegin battle_5");
}

TEST_F(HostAnalytics, OneRecordPerAccountAndNullTextsAreEmpty) {
    host::AnalyticsAccount* first = host::AnalyticsAccount::setAccount("77");
    host::AnalyticsAccount* again = host::AnalyticsAccount::setAccount("77");
    EXPECT_EQ(first, again);
    EXPECT_NE(first, host::AnalyticsAccount::setAccount("78"));
    host::AnalyticsMission::onBegin(nullptr);
    EXPECT_EQ(host::AnalyticsRecorder::reports().back(), (AnalyticsReport{"onBegin", {""}}));
}

TEST_F(HostAnalytics, TheRecorderKeepsOnlyTheNewestReports) {
    // Three more than the recorder holds: battle_0, battle_1 and battle_2 fall out, which leaves
    // battle_3 as the oldest and battle_(made - 1) as the newest.
    const std::size_t made = host::AnalyticsRecorder::kKept + 3;
    for (std::size_t i = 0; i < made; ++i) host::AnalyticsMission::onBegin(("battle_" + std::to_string(i)).c_str());
    const std::vector<AnalyticsReport> kept = host::AnalyticsRecorder::reports();
    ASSERT_EQ(kept.size(), host::AnalyticsRecorder::kKept);
    EXPECT_EQ(kept.front(), (AnalyticsReport{"onBegin", {"battle_3"}}));
    EXPECT_EQ(kept.back(), (AnalyticsReport{"onBegin", {"battle_" + std::to_string(made - 1)}}));
    EXPECT_EQ(lines.size(), made);  // every report is still logged
}

}  // namespace

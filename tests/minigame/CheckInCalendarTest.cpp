#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "minigame/CheckInCalendar.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace {

using std::chrono::year;
using std::chrono::year_month_day;

// The grid of a month: its rows, the numbers of the first row, where day 1 and the last day sit, and what follows.
TEST(MinigameCheckInCalendar, MonthsFillTheirRowsFromTheFirstCellsNumber) {
    // The first cell's number belongs to the month before unless the month begins on a Sunday. In
    // the 31 days from Saturday, six cells come first and show 26 to 31, the last day sits at
    // index 6 + 31 - 1 = 36, and 37 used cells need 6 rows. The 5 cells left of the 42 start again
    // at 1.
    struct Month {
        const char* name;
        int firstCell, firstDayOfWeek, dayCount;
        int rows;
        std::vector<int> firstRow;
        int lastDayCell;  // the cell index of the month's last day
        std::vector<int> afterEnd;
    };
    const std::vector<Month> months = {
        {"28 days from Sunday", 1, 1, 28, 4, {1, 2, 3, 4, 5, 6, 7}, 27, {}},
        {"31 days from Saturday", 26, 7, 31, 6, {26, 27, 28, 29, 30, 31, 1}, 36, {1, 2, 3, 4, 5}},
        {"31 days from Tuesday", 29, 3, 31, 5, {29, 30, 1, 2, 3, 4, 5}, 32, {1, 2}},
        {"29 days from Thursday", 28, 5, 29, 5, {28, 29, 30, 31, 1, 2, 3}, 32, {1, 2}},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(CheckInCalendar::rowCount(m.firstDayOfWeek, m.dayCount), m.rows);
        const std::vector<CheckInCalendar::Cell> cells =
            CheckInCalendar::cells(m.firstCell, m.firstDayOfWeek, m.dayCount);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(m.rows * 7));
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(cells[static_cast<std::size_t>(c)].day, m.firstRow[static_cast<std::size_t>(c)]) << c;
            EXPECT_EQ(cells[static_cast<std::size_t>(c)].inMonth, c >= m.firstDayOfWeek - 1) << c;
        }
        const std::size_t last = static_cast<std::size_t>(m.lastDayCell);
        EXPECT_EQ(cells[last].day, m.dayCount);
        EXPECT_TRUE(cells[last].inMonth);
        std::vector<int> after;
        for (std::size_t n = last + 1; n < cells.size(); ++n) {
            EXPECT_FALSE(cells[n].inMonth) << n;
            after.push_back(cells[n].day);
        }
        EXPECT_EQ(after, m.afterEnd);
    }
}

TEST(MinigameCheckInCalendar, TodaysColumnChoosesItsRewardAndAbsurdMonthsStayBounded) {
    EXPECT_EQ(CheckInCalendar::todayWeekday(4, 10), 5);
    EXPECT_EQ(CheckInCalendar::todayWeekday(3, 1), 2);
    EXPECT_EQ(CheckInCalendar::todayWeekday(7, 2), 0);
    EXPECT_EQ(CheckInCalendar::getCurrencyType(5), 11);
    EXPECT_EQ(CheckInCalendar::getCurrencyType(0), 0);
    // Only 0 to 6 are columns. Outside them the currency is -1 and the picture path is left as the
    // bare folder.
    EXPECT_EQ(CheckInCalendar::getCurrencyType(7), -1);
    EXPECT_EQ(CheckInCalendar::getDayFileByIndex(6), "ccb/ccbResources/stat/t_exp.png");
    EXPECT_EQ(CheckInCalendar::getDayFileByIndex(-1), "ccb/ccbResources/stat/");
    // The row count is capped for a huge month and is 0 for a negative one, so numbers from a bad
    // reply cannot make the grid grow without limit.
    EXPECT_EQ(CheckInCalendar::rowCount(1, 100000), CheckInCalendar::kMaxRows);
    EXPECT_EQ(CheckInCalendar::rowCount(1, -5), 0);
    EXPECT_TRUE(CheckInCalendar::cells(1, 1, -5).empty());
}

// The stand-in's calendar of the month it is set to, and its check-ins.
struct CheckInSession {
    servertest::Session session;
    // The key of the sample's role in the server's state, needed to read its balances directly.
    const std::string account = "device/02:00:00:00:12:19";
    standin::world::GameState& state() { return session.running.server.state(); }

    pb::Result call(int cmd, const std::string& obj = {}) { return session.call(cmd, obj); }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
    // failure the test goes on with whatever was parsed.
    pb::PbCheckinStatus status(const pb::Result& reply) {
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbCheckinStatus status;
        EXPECT_TRUE(protocol::parsePartial(status, reply.obj()));
        return status;
    }
    pb::PbCheckinStatus show() { return status(call(pb::CmdTypeDailyCheckInShow)); }
    // Type 1 signs today and type 2 takes the reward for the row.
    pb::Result checkIn(int type) { return call(pb::CmdTypeDailyCheckInDo, servertest::number(type)); }
    int coins() { return state().role(account)->status.coin(); }
    int gems() { return state().role(account)->status.chargegem(); }
};

TEST(MinigameCheckInServer, TheCalendarIsTheSetMonthNumberedFromItsFirstCell) {
    struct Case {
        // The last date shows where the numbers come from: February 2024 begins on a Thursday,
        // weekday 5, so four days of January come first, and the first of them is 31 - 3 = 28.
        year_month_day date;
        int firstCell, firstDayOfWeek, dayCount, nowDate;
    };
    const std::vector<Case> cases = {
        {year{2026} / 2 / 10, 1, 1, 28, 10},
        {year{2026} / 8 / 31, 26, 7, 31, 31},
        {year{2026} / 12 / 3, 29, 3, 31, 3},
        {year{2024} / 2 / 29, 28, 5, 29, 29},
    };
    // One session serves all the dates, so the calendar has to follow each change, including the
    // step back from 2026 to 2024.
    CheckInSession s;
    for (const Case& c : cases) {
        s.state().setToday(c.date);
        const pb::PbCheckinStatus status = s.show();
        EXPECT_EQ(status.firstsunday(), c.firstCell);
        EXPECT_EQ(status.monthfirstdayofweek(), c.firstDayOfWeek);
        EXPECT_EQ(status.monthdaycount(), c.dayCount);
        EXPECT_EQ(status.nowdate(), c.nowDate);
        EXPECT_EQ(status.status_size(), c.dayCount);
    }
}

// The sample's role has signed the four days before its first look: today's sign completes the row, pays three rewards
// into the role's currencies and opens the row's reward, which pays once; a second sign today is refused.
TEST(MinigameCheckInServer, ASignMarksTheDayAndPaysTheRowRewardOpensOnce) {
    CheckInSession s;
    s.state().setToday(year{2026} / 12 / 14);  // a Monday: coins
    const pb::PbCheckinStatus before = s.show();
    // The number of signs still open today: 1 here, 0 after the sign below.
    EXPECT_EQ(before.checkintimes(), 1);
    EXPECT_EQ(before.checkininarow(), 4);
    EXPECT_FALSE(before.inarowrewadstatus());
    // The days are indexed from 0, so 12 is the thirteenth and 13 is today.
    EXPECT_TRUE(before.status(12));
    EXPECT_FALSE(before.status(13));
    // A row of four is not enough, so its reward is refused before today's sign.
    EXPECT_EQ(s.checkIn(2).code(), standin::kCodeBadRequest);

    const int coins = s.coins();
    const pb::PbCheckinStatus signedToday = s.status(s.checkIn(1));
    EXPECT_TRUE(signedToday.status(13));
    EXPECT_EQ(signedToday.checkintimes(), 0);
    EXPECT_EQ(signedToday.checkininarow(), 5);
    EXPECT_TRUE(signedToday.inarowrewadstatus());
    // Currency 1 is coins. Two of the three rewards are paid in it, 1000 and 500, which is the
    // growth checked below.
    EXPECT_EQ(std::vector<int>(signedToday.currencytype().begin(), signedToday.currencytype().end()),
              (std::vector<int>{1, 1, 12}));
    EXPECT_EQ(signedToday.rewardvaluegrade_size(), 3);
    EXPECT_EQ(s.coins(), coins + 1000 + 500);
    EXPECT_EQ(s.checkIn(1).code(), standin::kCodeBadRequest);

    const int gems = s.gems();
    const pb::PbCheckinStatus row = s.status(s.checkIn(2));
    EXPECT_FALSE(row.inarowrewadstatus());
    EXPECT_EQ(row.currencytype_size(), 1);
    EXPECT_EQ(s.gems(), gems + 50);
    EXPECT_EQ(s.checkIn(2).code(), standin::kCodeBadRequest);
    // 7 is neither of the two types and is refused with the same code.
    EXPECT_EQ(s.checkIn(7).code(), standin::kCodeBadRequest);
}

// A registered guest's calendar has no day signed before he came: his first sign starts a row of one, and the
// reward for five days in a row is not his yet.
TEST(MinigameCheckInServer, ANewGuestsCalendarHoldsOnlyTheDaysHeSigned) {
    servertest::NewRole guest("02:00:00:00:37:03");
    guest.running.server.state().setToday(year{2026} / 12 / 14);
    // Does for the guest what CheckInSession::status() does for the sample's role, since the guest
    // runs in a session of his own.
    auto statusOf = [](const pb::Result& reply) {
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbCheckinStatus status;
        EXPECT_TRUE(protocol::parsePartial(status, reply.obj()));
        return status;
    };
    const pb::PbCheckinStatus shown = statusOf(guest.call(pb::CmdTypeDailyCheckInShow));
    EXPECT_TRUE(std::none_of(shown.status().begin(), shown.status().end(), [](bool day) { return day; }));
    EXPECT_EQ(shown.checkininarow(), 0);
    EXPECT_EQ(shown.checkintimes(), 1);

    const pb::PbCheckinStatus signedToday = statusOf(guest.call(pb::CmdTypeDailyCheckInDo, servertest::number(1)));
    // The count shows that the sign marks a single day and fills in none of the earlier ones.
    EXPECT_EQ(std::count(signedToday.status().begin(), signedToday.status().end(), true), 1);
    EXPECT_TRUE(signedToday.status(13)) << "the fourteenth is the one signed";
    EXPECT_EQ(signedToday.checkininarow(), 1);
    EXPECT_FALSE(signedToday.inarowrewadstatus());
    // Compares the message instead of the code, to pin down that the short row is the reason for
    // the refusal.
    EXPECT_EQ(guest.call(pb::CmdTypeDailyCheckInDo, servertest::number(2)).msg(), "Sign five days in a row first");
}

}  // namespace

/*
 * Shows the month's check-in calendar and pays for signing a day or for a row of signed days. Days
 * are kept as plain day numbers in the role's check-in record, so a row runs on across the end of
 * a month. Both handlers first call start, which gives a new record its earlier signed days, and
 * build their answer with calendarOf. checkIn changes the record before it builds the calendar and
 * then lets grant pay each reward and list it in that same answer.
 */
#include "handlers/CheckinHandlers.h"

#include <array>
#include <chrono>
#include <vector>

#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

enum CheckinType : int { kSign = 1, kRowReward = 2 };
// grant sends these numbers to the client as the currency type, so changing one changes the
// message as well.
enum Currency : int {
    kItem = 0,
    kCoin = 1,
    kGem = 2,
    kFaith = 3,
    kRevival = 10,
    kHonor = 11,
    kTeamExp = 12,
    kEnergy = 13,
};

constexpr int kRowDays = 5;
// With 4 days already signed, the first real sign makes a row of 5 and opens the row's reward at
// once.
constexpr int kSeedDays = 4;
constexpr int kRewardItemId = 181011;
constexpr int kRowRewardGems = 50;
constexpr int kRowRewardGrade = 3;

// For kItem the amount is the id of the item, of which one is given; for the others it is how much
// is added. The grade is only passed on in the reply.
struct Reward {
    int currency;
    int amount;
    int grade;
};

// What each weekday pays, from Sunday, as the calendar's header shows it.
constexpr std::array<Reward, 7> kWeekdayRewards{{
    {kItem, kRewardItemId, 3},
    {kCoin, 1000, 1},
    {kFaith, 20, 2},
    {kEnergy, 10, 2},
    {kRevival, 1, 3},
    {kHonor, 30, 2},
    {kTeamExp, 200, 1},
}};
constexpr Reward kSignCoins{kCoin, 500, 1};
constexpr Reward kSignExp{kTeamExp, 100, 2};

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

int dayNumber(const year_month_day& date) { return static_cast<int>(sys_days{date}.time_since_epoch().count()); }

// Days signed in a row up to today, or up to yesterday while today is not signed yet.
int signedInARow(const world::CheckinRecord& record, int today) {
    // An unsigned today doesn't break the row, as it can still be signed. With days 10 to 13
    // signed, day 14 counts 4 before its sign and 5 after; on day 15, if 14 was missed, the count
    // is 0.
    int day = record.signedDays.count(today) != 0 ? today : today - 1;
    int count = 0;
    for (; record.signedDays.count(day) != 0; --day) ++count;
    return count;
}

bool rowRewardOpen(const world::CheckinRecord& record, int today) {
    const int row = signedInARow(record, today);
    if (row < kRowDays) return false;
    // The row's first day, which limits the reward to one for each unbroken row. With days 10 to
    // 14 signed and the reward taken on 14, day 15 still has the row start at 10, so the reward
    // stays closed; after a missed day a new row starts later than 14 and can open it again.
    const int rowStart = (record.signedDays.count(today) != 0 ? today : today - 1) - row + 1;
    return !record.rowRewardTakenOn || *record.rowRewardTakenOn < rowStart;
}

void start(world::CheckinRecord& record, int today) {
    // Without this flag, each later call would fill in days the player has missed.
    if (record.started) return;
    record.started = true;
    for (int back = 1; back <= kSeedDays; ++back) record.signedDays.insert(today - back);
}

pb::PbCheckinStatus calendarOf(const world::CheckinRecord& record, const year_month_day& date) {
    const year_month_day first{date.year(), date.month(), std::chrono::day{1}};
    const sys_days firstDay{first};
    const auto lastDay = sys_days{year_month_day{date.year() / date.month() / std::chrono::last}};
    const int dayCount = static_cast<int>((lastDay - firstDay).count()) + 1;
    // Also the number of cells before day 1. A month that starts on a Wednesday gives 3, and after
    // a month of 31 days the first cell is then 29.
    const int firstColumn = static_cast<int>(std::chrono::weekday{firstDay}.c_encoding());  // 0 is Sunday
    // The grid's first cell: day 1 when the month starts on a Sunday, else a day of the month before.
    const int firstCell =
        firstColumn == 0 ? 1
                         : static_cast<int>(static_cast<unsigned>(year_month_day{firstDay - days{firstColumn}}.day()));
    const int today = dayNumber(date);
    pb::PbCheckinStatus status;
    // The signs left for today: 1 until the day is signed, then 0.
    status.set_checkintimes(record.signedDays.count(today) != 0 ? 0 : 1);
    for (int d = 0; d < dayCount; ++d) status.add_status(record.signedDays.count(dayNumber(first) + d) != 0);
    status.set_firstsunday(firstCell);
    status.set_monthfirstdayofweek(firstColumn + 1);
    status.set_monthdaycount(dayCount);
    status.set_nowdate(static_cast<int>(static_cast<unsigned>(date.day())));
    status.set_checkininarow(signedInARow(record, today));
    status.set_inarowrewadstatus(rowRewardOpen(record, today));
    return status;
}

void grant(world::Role& role, const Reward& reward, pb::PbCheckinStatus& status) {
    pb::PlayerStatus& player = role.status;
    switch (reward.currency) {
        case kCoin:
            player.set_coin(player.coin() + reward.amount);
            break;
        case kGem:
            player.set_chargegem(player.chargegem() + reward.amount);
            break;
        case kFaith:
            player.set_faithnum(player.faithnum() + reward.amount);
            break;
        case kRevival:
            player.set_revivalnum(player.revivalnum() + reward.amount);
            break;
        case kHonor:
            player.set_honor(player.honor() + reward.amount);
            break;
        case kTeamExp:
            world::gainExp(role, reward.amount);
            break;
        case kEnergy:
            world::gainEnergy(player, reward.amount);
            break;
        case kItem: {
            // One of the item the amount names, into the bag (or the mail when the bag is full).
            pb::MoveBagItem move;
            bag::receive(role, reward.amount, 1, move);
            break;
        }
        default:
            break;
    }
    // These lists run in parallel, one entry in each for every reward, so all four must be added
    // to together.
    status.add_rewardvaluetype(reward.currency);
    status.add_rewardvaluegrade(reward.grade);
    status.add_currencytype(reward.currency);
    status.add_currencynum(reward.amount);
}

std::optional<Reply> show(RequestContext& context) {
    const year_month_day date = context.state.today();
    std::optional<pb::PbCheckinStatus> status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        start(role.checkin, dayNumber(date));
        status = calendarOf(role.checkin, date);
    });
    if (!known) return noRole();
    return Reply::success(*status);
}

std::optional<Reply> checkIn(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()) ||
        (request.numvalue() != kSign && request.numvalue() != kRowReward))
        return Reply::refusal(kCodeBadRequest, "bad check-in");
    // Read once, so that the sign, the weekday's reward and the calendar agree even if midnight
    // passes meanwhile.
    const year_month_day date = context.state.today();
    const int today = dayNumber(date);
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::CheckinRecord& record = role.checkin;
        start(record, today);
        std::vector<Reward> rewards;
        if (request.numvalue() == kSign) {
            if (record.signedDays.count(today) != 0) {
                reply = Reply::refusal(kCodeBadRequest, "You have checked in today");
                return;
            }
            record.signedDays.insert(today);
            const auto column = std::chrono::weekday{sys_days{date}}.c_encoding();
            // The weekday runs from 0 for Sunday to 6, which matches the table's order. A Monday
            // pays 1000 and 500 coins and 100 team experience.
            rewards = {kWeekdayRewards[column], kSignCoins, kSignExp};
        } else {
            if (!rowRewardOpen(record, today)) {
                reply = Reply::refusal(kCodeBadRequest, "Sign five days in a row first");
                return;
            }
            record.rowRewardTakenOn = today;
            rewards = {{kGem, kRowRewardGems, kRowRewardGrade}};
        }
        // Built after the record has changed, so it already shows today as signed or the row's
        // reward as taken.
        pb::PbCheckinStatus status = calendarOf(record, date);
        for (const Reward& reward : rewards) grant(role, reward, status);
        reply = Reply::success(status);
        reply->pushes.push_back(playerStatusPush(role.status));
        reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

void addCheckinHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeDailyCheckInShow, CommandRouter::Access::NeedsSession, show);
    router.add(pb::CmdTypeDailyCheckInDo, CommandRouter::Access::NeedsSession, checkIn);
}

}  // namespace standin

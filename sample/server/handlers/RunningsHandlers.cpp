/*
 * Runs a board game on the role's stored board: a throw moves the position and sets a mission,
 * deeds elsewhere count towards it, and completing or giving it up clears the way for the next
 * throw. Each command handler goes through withRole, which changes the role inside updateRole, and
 * answers through statusReply. The board is the source of truth; mirror copies its mission fields
 * into the player status, so code that changes them must call mirror afterwards. Refusals are
 * returned before anything is changed.
 */
#include "handlers/RunningsHandlers.h"

#include <array>
#include <optional>

#include "handlers/BattleHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/RunningMissionProto.pb.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

// The missions of points 0 to 19, as sample/content/tables/RunningsMission.csv has them; point n shows the row
// of n mod 20.
struct PointMission {
    int type;
    // The number of deeds to do, or, for kThrowsPoint, the number of throws given.
    int value;
};
constexpr std::array<PointMission, 20> kPoints{{{1, 3}, {1, 3}, {2, 1}, {3, 2}, {4, 1}, {7, 2}, {8, 1},
                                                {1, 5}, {5, 1}, {2, 2}, {7, 3}, {3, 1}, {8, 2}, {1, 4},
                                                {4, 2}, {7, 1}, {2, 1}, {5, 2}, {8, 1}, {3, 3}}};
// The chests of sample/content/tables/RunningsReward.csv: point, hearts, energy, gems.
struct Chest {
    int point, hearts, energy, gems;
};
// Matched against the position as it grows, not against its row mod 20, so each chest lies on the
// way once.
constexpr std::array<Chest, 7> kChests{{{20, 1, 10, 5},
                                        {40, 1, 10, 5},
                                        {60, 2, 15, 5},
                                        {80, 2, 15, 5},
                                        {100, 3, 20, 10},
                                        {120, 3, 20, 10},
                                        {140, 4, 30, 10}}};
// The six values add up to 21, one more than the 20 rows, so each full cycle starts one row
// further on and meets different missions.
constexpr std::array<int, 6> kRolls{4, 2, 5, 3, 6, 1};
constexpr int kNoMission = 0;
// The team level at which the sample opens the system a mission is done in (unlock.csv: the equipment at 10, the
// forge at 11, the pets at 4, the friends at 5); below it the board hands out the chapters' mission in its place.
struct MissionOpening {
    int type;
    int level;
};
constexpr std::array<MissionOpening, 4> kOpenings{
    {{kBoardEquipmentLevelUp, 10}, {kBoardEquipmentUpgrade, 11}, {kBoardPetFeeding, 4}, {kBoardNewFriend, 5}}};
constexpr int kThrowsPoint = 8;
constexpr int kCoinsPerTarget = 200;
constexpr int kEnergy = 5;
constexpr int kQuickGem = 20;

// A type with no entry in kOpenings is returned as it is. The level in the entry already counts as
// open: type 1 becomes kBoardChapterWin at level 9 and stays type 1 at level 10.
int missionOpenTo(int type, int level) {
    for (const MissionOpening& opening : kOpenings)
        if (opening.type == type && level < opening.level) return kBoardChapterWin;
    return type;
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// A mission whose target is reached stays pending until it is completed or given up, so it still
// blocks the next throw. A throws point is never pending, as its gift is handed out on landing.
bool missionPending(const world::BoardGame& board) {
    return board.missionType != kNoMission && board.missionType != kThrowsPoint && board.missionValue >= 1;
}

pb::PbRunningsMissionStatus statusOf(const world::BoardGame& board) {
    pb::PbRunningsMissionStatus status;
    status.set_nowpoint(board.nowPoint);
    status.set_missiontype(board.missionType);
    status.set_missionvalue(board.missionValue);
    status.set_finishvalue(board.finishValue);
    // The amounts shown are those complete() pays and charges, from the same constants: a target
    // of 3 shows 600 coins, 5 energy and 20 gems for the quick finish.
    const bool paying = missionPending(board);
    status.set_rewardmoney(paying ? kCoinsPerTarget * board.missionValue : 0);
    status.set_rewardenergy(paying ? kEnergy : 0);
    status.set_rewardhonor(0);
    status.set_rewardgem(0);
    status.set_fastfinishgem(paying ? kQuickGem : 0);
    status.set_times(board.times);
    status.set_rewardexp(0);
    return status;
}

// The reminder list of the town reads the board's mission from the player status.
void mirror(world::Role& role) {
    role.status.set_runingsmissiontimes(role.board.times);
    role.status.set_runingsmissiontype(role.board.missionType);
    role.status.set_runningsmissionvalue(role.board.missionValue);
    role.status.set_runningsmissionfinish(role.board.finishValue);
}

Reply statusReply(world::Role& role, bool currenciesChanged) {
    // Must come before the push, which is built from role.status and would otherwise carry the old
    // mission.
    mirror(role);
    Reply reply = Reply::success(statusOf(role.board));
    if (currenciesChanged) reply.pushes.push_back(playerStatusPush(role.status));
    return reply;
}

template <class Change>
std::optional<Reply> withRole(RequestContext& context, Change change) {
    std::optional<Reply> reply;
    // The change fills reply by reference while updateRole runs; when there is no role it is not
    // used and the refusal goes out instead.
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) { reply = change(role); });
    if (!known) return noRole();
    return reply;
}

void clearMission(world::BoardGame& board) {
    board.missionType = kNoMission;
    board.missionValue = 0;
    board.finishValue = 0;
}

// Pays the chests of the points after `from` up to `to`; true when one was passed.
bool payChests(world::Role& role, int from, int to) {
    bool paid = false;
    for (const Chest& chest : kChests) {
        // The start is excluded and the end included: landing on 20 pays that chest at once, and
        // the next throw, starting from 20, does not pay it again.
        if (chest.point <= from || chest.point > to) continue;
        world::gainEnergy(role.status, chest.energy);
        role.status.set_chargegem(role.status.chargegem() + chest.gems);
        // The hearts the chest's toast names are the revivals the world boss's burns spend.
        role.status.set_revivalnum(role.status.revivalnum() + chest.hearts);
        paid = true;
    }
    return paid;
}

std::optional<Reply> show(RequestContext& context) {
    // Even a plain look goes through updateRole, because statusReply writes the mirrored fields.
    return withRole(context, [](world::Role& role) -> std::optional<Reply> { return statusReply(role, false); });
}

std::optional<Reply> giveUp(RequestContext& context) {
    return withRole(context, [](world::Role& role) -> std::optional<Reply> {
        if (!missionPending(role.board)) return Reply::refusal(kCodeBadRequest, "There is no mission to give up");
        clearMission(role.board);
        return statusReply(role, false);
    });
}

std::optional<Reply> roll(RequestContext& context) {
    return withRole(context, [](world::Role& role) -> std::optional<Reply> {
        world::BoardGame& board = role.board;
        if (missionPending(board)) return Reply::refusal(kCodeBadRequest, "Finish or give up the mission first");
        if (board.times < 1) return Reply::refusal(kCodeBadRequest, "No throws left today");
        // nextRoll only counts up; the modulo turns it into a place in the cycle, so the seventh
        // throw uses the first value again.
        const int rolled = kRolls[static_cast<std::size_t>(board.nextRoll) % kRolls.size()];
        ++board.nextRoll;
        --board.times;
        const int from = board.nowPoint;
        // The position is not wrapped, as the chests need the full distance. Only the row lookup
        // wraps: 17 + 4 gives 21, which reads row 1.
        board.nowPoint += rolled;
        const PointMission& mission = kPoints[static_cast<std::size_t>(board.nowPoint) % kPoints.size()];
        // Only the type is replaced when the system is closed; the row's target stays, so three
        // level-ups become three chapter wins.
        board.missionType = missionOpenTo(mission.type, role.status.level());
        board.missionValue = mission.value;
        board.finishValue = 0;
        // Has to precede the reply, so that the status sent already includes the new throws.
        if (mission.type == kThrowsPoint) board.times += mission.value;
        // payChests runs as an argument, so its energy, gems and revivals are in role.status
        // before statusReply builds the push.
        return statusReply(role, payChests(role, from, board.nowPoint));
    });
}

std::optional<Reply> complete(RequestContext& context) {
    pb::PbBooleanArg quick;
    // A command without a payload is accepted and takes the ordinary path, which needs the target
    // reached.
    if (context.command.has_obj() && !protocol::parsePartial(quick, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad completion");
    return withRole(context, [&quick](world::Role& role) -> std::optional<Reply> {
        world::BoardGame& board = role.board;
        if (!missionPending(board)) return Reply::refusal(kCodeBadRequest, "There is no mission to complete");
        // The quick finish skips the progress check altogether; exactly 20 gems are enough.
        if (quick.flag()) {
            if (role.status.chargegem() < kQuickGem) return Reply::refusal(kCodeBadRequest, "Not enough gems");
            role.status.set_chargegem(role.status.chargegem() - kQuickGem);
        } else if (board.finishValue < board.missionValue) {
            return Reply::refusal(kCodeBadRequest, "The mission is not done yet");
        }
        // The coins depend on missionValue, so they are paid before clearMission sets it to zero.
        role.status.set_coin(role.status.coin() + kCoinsPerTarget * board.missionValue);
        world::gainEnergy(role.status, kEnergy);
        clearMission(board);
        return statusReply(role, true);
    });
}

}  // namespace

void countBoardMission(world::Role& role, BoardMission deed) {
    world::BoardGame& board = role.board;
    // The comparison uses the type stored at the throw, so a mission replaced for a low level
    // counts chapter wins and ignores the deed of its original row.
    if (!missionPending(board) || board.missionType != deed || board.finishValue >= board.missionValue) return;
    ++board.finishValue;
    mirror(role);
}

void addBoardThrows(world::Role& role, int throws) {
    role.board.times += throws;
    mirror(role);
}

bool finishBoardMission(world::Role& role) {
    if (!missionPending(role.board)) return false;
    // Only the progress is filled in; the reward still waits for the ordinary completion, which
    // then costs no gems.
    role.board.finishValue = role.board.missionValue;
    mirror(role);
    return true;
}

void addRunningsHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    // The handlers read the role through context.account, hence NeedsSession for each of them.
    router.add(pb::CmdTypeRunningShow, Access::NeedsSession, show);
    router.add(pb::CmdTypeRunningClean, Access::NeedsSession, giveUp);
    router.add(pb::CmdTypeRunningDice, Access::NeedsSession, roll);
    router.add(pb::CmdTypeRunningReward, Access::NeedsSession, complete);
}

}  // namespace standin

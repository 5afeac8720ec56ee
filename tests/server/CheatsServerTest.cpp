#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/CodeProto.pb.h"
#include "protocol/DebugProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "server/ServerTestClient.h"
#include "world/RoleRecord.h"

namespace {

using servertest::Session;
using standin::world::Role;

std::string op(const std::string& code, long long first, long long second) {
    pb::DebugOp debug;
    debug.set_debugcode(code);
    debug.set_debugnum(first);
    debug.set_debugnum2(second);
    debug.set_text("");
    return protocol::serializePartial(debug);
}

// Changes (or reads) the session's role on its server.
void change(Session& session, const std::function<void(Role&)>& with) {
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account);
    ASSERT_TRUE(session.running.server.state().updateRole(*account, with));
}

struct Case {
    const char* code;
    long long first;
    long long second;
    const char* answer;
};

// What the panel sends out of range, or what the role cannot take, is answered with the reason and changes nothing:
// every answer is a success carrying its text, as the panel shows it, and nothing is pushed.
TEST(CheatsServer, AnswersWhatItCannotDoWithTheReasonAndChangesNothing) {
    Session session;
    const std::vector<Case> cases{
        {"addMoney", -5, 0, "addMoney -5: refused: give an amount of 0 or more"},
        {"addGemNum", 2147483647, 0, "addGemNum 2147483647: refused: that would pass the most it holds, 2147483647"},
        {"addSysEnergy", -1, 0, "addSysEnergy -1: refused: give an amount of 0 or more"},
        {"addCharacter", 12, 0, "addCharacter 12: refused: no hero of that job (0 to 11)"},
        {"addCharacter", 0, 0, "addCharacter 0: refused: hero 0 is already in the band"},
        {"addCharacterLevel", 2, 9, "addCharacterLevel 2 9: refused: that hero is not in the band"},
        {"addAllCharacterLevel", 0, -1, "addAllCharacterLevel 0: refused: give the levels to add in the first box"},
        {"unlockEqu", 0, 7, "unlockEqu 0 7: refused: the slot is 1 to 6"},
        {"changeLeader", 9, 0, "changeLeader 9: refused: that hero is not in the band"},
        {"addItem", 7001, 0, "addItem 7001 0: refused: give an item id and a count above 0"},
        {"addSystemBox", 7101, -1, "addSystemBox 7101 -1: refused: give an item id and a count above 0"},
        {"putItemToUnionBag", 7001, 1, "putItemToUnionBag 7001 1: refused: You are in no union"},
        // An id the item table lacks, which the game could not load into its bag or mail.
        {"addItem", 999999, 1, "addItem 999999 1: refused: the item table has no item 999999"},
        {"addSystemBox", 7103, 2, "addSystemBox 7103 2: refused: the item table has no item 7103"},
        {"getMonsterCard", 9999, 0,
         "getMonsterCard 9999: refused: no pet of that monster id; the pets are 1001, 1002, 1003, 1004, 1005, 1010"},
        {"addUndeadStar", 1, 6, "addUndeadStar 1 6: refused: give the stars and a kind 0 to 5"},
        {"settingTeamSkill", 1, 4, "settingTeamSkill 1 4: refused: A team skill has levels 1 to 3"},
        {"settingSupportSkill", 11, 1, "settingSupportSkill 11 1: refused: No support skill calls that hero"},
        {"addCharacterFram", 3, 4,
         "addCharacterFram 3 4: refused: the place is 1 (pub), 2 (grade) or 3 (support skill)"},
        {"missionDebug", 1, 0, "missionDebug 1: refused: the mission is not taken, or already handed in"},
        {"finishMission", 999, 0, "finishMission 999: refused: no mission of that id"},
        {"runningMissionClear", 0, 0, "runningMissionClear: refused: the board game has no mission waiting"},
        // What would pass the largest int, or is beyond the 32-bit numbers the panel reads.
        {"addTeamExp", 4294967296, 0, "addTeamExp 4294967296: refused: give the experience to add"},
        {"addSkillBook", 2147483647, 0, "addSkillBook 2147483647: refused: that would be more than 2147483647"},
        {"addRunningsTime", 2147483647, 0, "addRunningsTime 2147483647: refused: that would be more than 2147483647"},
        {"fragmentAdd", 2147483647, 0, "fragmentAdd 2147483647: refused: that would be more than 2147483647"},
        {"flyAway", 1, 2, "flyAway is not offered by this server"},
    };
    for (const Case& c : cases) {
        session.pushes.clear();
        const pb::Result answer = session.call(pb::CmdTypeDebug, op(c.code, c.first, c.second));
        EXPECT_EQ(answer.code(), pb::CODE_SUCCESS) << c.code;
        EXPECT_EQ(answer.msg(), c.answer);
        EXPECT_TRUE(session.pushes.empty()) << c.code;
    }
    change(session, [](Role& role) {
        EXPECT_TRUE(std::none_of(role.bag.items.begin(), role.bag.items.end(),
                                 [](const auto& slot) { return slot.id() == 999999; }));
        EXPECT_TRUE(
            std::none_of(role.mails.begin(), role.mails.end(), [](const auto& mail) { return mail.itemid() == 7103; }));
    });
}

// A change the game shows from the player status or the heroes' record is pushed as the real server's own message
// before the answer: the status for the currencies, both for the experience that raises the team and its heroes.
TEST(CheatsServer, PushesTheStatusAndTheHeroesThatAChangeTouches) {
    Session session;
    struct Told {
        const char* code;
        long long first;
        long long second;
        std::vector<int> pushes;
    };
    for (const Told& t : {Told{"addMoney", 10, 0, {pb::CmdTypePlayerStatusUpdate}},
                          Told{"addCharacter", 9, 0, {pb::CmdTypePlayerCharacterStatus}},
                          Told{"addTeamExp", 5, 0, {pb::CmdTypePlayerStatusUpdate, pb::CmdTypePlayerCharacterStatus}},
                          Told{"addSkillBook", 5, 0, {}}}) {
        session.pushes.clear();
        session.call(pb::CmdTypeDebug, op(t.code, t.first, t.second));
        std::vector<int> pushed;
        for (const pb::Result& push : session.pushes) pushed.push_back(push.cmd());
        EXPECT_EQ(pushed, t.pushes) << t.code;
    }
}

// A raise by more levels than the curve has stops at its last level (the need of level 57 doubled would pass 64
// bits), at once, and a second raise finds the hero there.
TEST(CheatsServer, AHeroRaisedBeyondTheCurveStopsAtItsLastLevel) {
    Session session;
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(session.call(pb::CmdTypeDebug, op("addCharacterLevel", 2147483647, 0)).msg(),
                  "addCharacterLevel 2147483647 0: hero 0 level 57");
    }
    change(session, [](Role& role) {
        EXPECT_EQ(role.characters.front().nextlevelreqexp(), std::int64_t{100} << 56);
        EXPECT_EQ(role.status.maxcharacterlevel(), 57);
    });
}

// The union's warehouse takes the item onto its stack or into a free slot, up to its eight slots.
TEST(CheatsServer, TheUnionsWarehouseTakesItemsUntilItIsFull) {
    Session session;
    change(session, [](Role& role) {
        role.unionRecord.unionId = 7;
        role.unionRecord.bagItems = {7001};
        role.unionRecord.bagCounts = {2};
    });
    EXPECT_EQ(session.call(pb::CmdTypeDebug, op("putItemToUnionBag", 7001, 3)).msg(),
              "putItemToUnionBag 7001 3: item 7001 is in the union's warehouse");
    for (int item = 7102; item < 7109; ++item) session.call(pb::CmdTypeDebug, op("putItemToUnionBag", item, 1));
    EXPECT_EQ(session.call(pb::CmdTypeDebug, op("putItemToUnionBag", 7200, 1)).msg(),
              "putItemToUnionBag 7200 1: refused: The union's warehouse is full");
    change(session, [](Role& role) {
        EXPECT_EQ(role.unionRecord.bagItems.size(), 8u);
        EXPECT_EQ(role.unionRecord.bagCounts.front(), 5);
    });
}

// A registered role's reset makes it a new registered role again, with its name, ids and nothing won; the undead
// tower's progress is kept by the store with the rest of the role.
TEST(CheatsServer, AResetRoleStartsOverAsRegisteredAndTheTowerIsKept) {
    servertest::NewRole session("02:00:00:00:56:02");
    Role before;
    change(session, [&](Role& role) { before = role; });
    session.call(pb::CmdTypeDebug, op("addMoney", 900, 0));
    session.call(pb::CmdTypeDebug, op("addallCharacter", 0, 0));
    session.call(pb::CmdTypeDebug, op("addPlayerUndeadFloor", 0, 0));
    EXPECT_EQ(session.call(pb::CmdTypeDebug, op("addUndeadStar", 3, 5)).msg(),
              "addUndeadStar 3 5: now 3 undead stars of kind 5");
    change(session, [](Role& role) {
        const Role kept = standin::world::roleFrom(standin::world::recordOf(role));
        EXPECT_EQ(kept.undeadFloor, 2);
        EXPECT_EQ(kept.undeadStars, (std::map<int, int>{{5, 3}}));
    });
    EXPECT_EQ(session.call(pb::CmdTypeDebug, op("resetData", 0, 0)).msg(),
              "resetData: the role starts over as a new one; log in again");
    change(session, [&](Role& role) {
        EXPECT_EQ(role.playerId, before.playerId);
        EXPECT_EQ(role.status.playerid(), before.playerId);
        EXPECT_EQ(role.name, before.name);
        EXPECT_EQ(role.status.coin(), before.status.coin());
        EXPECT_EQ(role.characters.size(), before.characters.size());
        EXPECT_TRUE(role.sectionGrades.empty());
        EXPECT_EQ(role.undeadFloor, 1);
    });
}

}  // namespace

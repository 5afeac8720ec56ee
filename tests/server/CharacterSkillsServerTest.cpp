#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

constexpr int kHero = 0;  // the sample role's own hero, the Wanderer

template <class Message>
Message replyOf(Session& session, int cmd, const std::string& obj = {}) {
    const pb::Result reply = session.call(cmd, obj);
    EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << cmd << ": " << reply.msg();
    Message message;
    EXPECT_TRUE(protocol::parsePartial(message, reply.obj()));
    return message;
}

std::string objData(int id, int index, int characterId = -1) {
    pb::ObjData data;
    data.set_id(id);
    data.set_index(index);
    if (characterId >= 0) data.set_characterid(characterId);
    return protocol::serializePartial(data);
}

std::string set(std::initializer_list<int> ids) {
    pb::PbNumArray array;
    for (int id : ids) array.add_num(id);
    return protocol::serializePartial(array);
}

// The coins of the last status update pushed before a reply; -1 when none came.
int pushedCoins(const Session& session) {
    for (auto push = session.pushes.rbegin(); push != session.pushes.rend(); ++push) {
        pb::PlayerStatus status;
        if (push->cmd() == pb::CmdTypePlayerStatusUpdate && protocol::parsePartial(status, push->obj()))
            return status.coin();
    }
    return -1;
}

template <class Change>
void changeRole(Session& session, Change change) {
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    session.running.server.state().updateRole(*account, change);
}

void setHero(Session& session, int level, int coins) {
    changeRole(session, [&](standin::world::Role& role) {
        role.characters.front().set_level(level);
        role.status.set_coin(coins);
    });
}

// The hero's tree: his active skill and the first skill of his tree, which may be learned; learning it raises his
// power, whose new record comes before the reply, and takes the 100 coins that the skill table asks for level 1.
// The active skill's upgrade row wants a hero of level 10, so a new hero is offered no raise of it. A skill of no
// tree of his is refused.
TEST(CharacterSkillsServer, TheTreeIsLearnedAndTheHerosPowerComesFirst) {
    Session session;
    pb::PbSkillResult tree = replyOf<pb::PbSkillResult>(session, pb::CmdTypeSkillShow, servertest::number(kHero));
    ASSERT_EQ(tree.skillstatus_size(), 2);
    EXPECT_EQ(tree.skillstatus(0).skillid(), 2002);
    EXPECT_EQ(tree.skillstatus(0).status(), 1) << "learned, no raise offered below level 10";
    EXPECT_EQ(tree.skillstatus(1).skillid(), 2001);
    EXPECT_EQ(tree.skillstatus(1).skilllevel(), 0);
    EXPECT_EQ(tree.skillstatus(1).status(), 2);
    EXPECT_NE(session.call(pb::CmdTypeSkillShow, servertest::number(77)).code(), pb::CODE_SUCCESS);

    session.pushes.clear();
    tree = replyOf<pb::PbSkillResult>(session, pb::CmdTypeSkillUpgrade, objData(2001, 0, kHero));
    EXPECT_EQ(tree.skillstatus(1).skilllevel(), 1);
    EXPECT_EQ(tree.skillstatus(1).status(), 1) << "level 2 waits for a hero of level 2";
    ASSERT_FALSE(session.pushes.empty()) << "the hero's new power comes before the reply";
    EXPECT_EQ(session.pushes.front().cmd(), pb::CmdTypePlayerCharacterStatus);
    EXPECT_EQ(pushedCoins(session), 1000 - 100);
    EXPECT_EQ(session.call(pb::CmdTypeSkillUpgrade, objData(2011, 0, kHero)).msg(), "No such skill for that hero");
}

// A raise needs a hero above the skill's level and at the upgrade row's level, and the price of the next level in
// coins (100 n for the first tree skill, 150 n + 50 for the active one); a refused raise takes nothing.
TEST(CharacterSkillsServer, ARaiseNeedsTheHerosLevelAndTheCoinsTheScreenShows) {
    struct Case {
        int skill, heroLevel, coins;
        const char* refusal;  // nullptr: raised
        int coinsAfter;
    };
    const Case cases[] = {
        {2002, 9, 5000, "The hero must first reach level 10", 5000},
        {2002, 10, 349, "Not enough coins", 349},
        {2002, 10, 350, nullptr, 0},
        {2001, 1, 5000, nullptr, 4900},
    };
    for (const Case& c : cases) {
        Session session;
        setHero(session, c.heroLevel, c.coins);
        const pb::PbSkillResult tree =
            replyOf<pb::PbSkillResult>(session, pb::CmdTypeSkillShow, servertest::number(kHero));
        const int row = c.skill == 2002 ? 0 : 1;
        EXPECT_EQ(tree.skillstatus(row).status() >= 2, c.heroLevel >= (row == 0 ? 10 : 1)) << c.skill;
        session.pushes.clear();
        const pb::Result reply = session.call(pb::CmdTypeSkillUpgrade, objData(c.skill, 0, kHero));
        EXPECT_EQ(reply.msg(), c.refusal ? c.refusal : "") << c.skill << " " << c.heroLevel << " " << c.coins;
        const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
        EXPECT_EQ(session.running.server.state().role(*account)->status.coin(), c.coinsAfter);
        if (!c.refusal) {
            EXPECT_EQ(pushedCoins(session), c.coinsAfter);
        }
    }
    // The first tree skill, learned at a hero of level 1, goes to level 2 only with a hero of level 2.
    Session session;
    setHero(session, 1, 5000);
    replyOf<pb::PbSkillResult>(session, pb::CmdTypeSkillUpgrade, objData(2001, 0, kHero));
    EXPECT_EQ(session.call(pb::CmdTypeSkillUpgrade, objData(2001, 0, kHero)).msg(),
              "The hero must first reach level 2");
    setHero(session, 2, 5000);
    EXPECT_EQ(replyOf<pb::PbSkillResult>(session, pb::CmdTypeSkillUpgrade, objData(2001, 0, kHero))
                  .skillstatus(1)
                  .skilllevel(),
              2);
    EXPECT_EQ(pushedCoins(session), 5000 - 200);
}

// Team skills cost 10 skill books a level and are learned from VIP 5, as the team skill table says; the equipped
// pair takes learned skills, each once.
TEST(CharacterSkillsServer, TeamSkillsAreLearnedWithBooksAndOnlyLearnedOnesAreEquipped) {
    Session session;
    pb::PbCharacterTeamSkill team = replyOf<pb::PbCharacterTeamSkill>(session, pb::CmdTypeTeamSkillShow);
    EXPECT_EQ(team.skillbook(), 60);
    ASSERT_EQ(team.teamskill_size(), 1);
    EXPECT_EQ(team.teamskill(0), 2);
    EXPECT_EQ(session.call(pb::CmdTypeTeamSkillLearn, servertest::number(1)).msg(), "Team skills open at VIP 5");
    EXPECT_EQ(replyOf<pb::PbCharacterTeamSkill>(session, pb::CmdTypeTeamSkillShow).skillbook(), 60);
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    session.running.server.state().updateRole(*account,
                                              [](standin::world::Role& role) { role.status.set_viplevel(5); });
    team = replyOf<pb::PbCharacterTeamSkill>(session, pb::CmdTypeTeamSkillLearn, servertest::number(1));
    EXPECT_EQ(team.skillbook(), 50);
    team = replyOf<pb::PbCharacterTeamSkill>(session, pb::CmdTypeTeamSkillLearn, servertest::number(1));
    EXPECT_EQ(team.skillbook(), 30) << "level 2 costs 20";
    EXPECT_EQ(session.call(pb::CmdTypeTeamSkillLearn, servertest::number(9)).msg(), "No such team skill");

    for (const auto& [ids, ok] : std::vector<std::pair<std::string, bool>>{
             {set({3, 1}), true}, {set({3, 3}), false}, {set({4}), false}, {set({1, 2, 3}), false}, {set({}), true}})
        EXPECT_EQ(session.call(pb::CmdTypeTeamSkillSave, ids).code() == pb::CODE_SUCCESS, ok);
    session.call(pb::CmdTypeTeamSkillSave, set({3, 1}));
    team = replyOf<pb::PbCharacterTeamSkill>(session, pb::CmdTypeTeamSkillShow);
    ASSERT_EQ(team.teamskill_size(), 2);
    EXPECT_EQ(team.teamskill(0), 3);
}

// Support skills: a learned one is raised with ten of its hero's fragments up to its last level; a slot and a
// support skill are unlocked one at a time; the equipped set takes learned, unlocked skills in open slots; the next
// fight carries the equipped team and support skills.
TEST(CharacterSkillsServer, SupportSkillsRiseWithFragmentsUnlockAndGoIntoTheFight) {
    Session session;
    pb::PbSupportSkillStatus support = replyOf<pb::PbSupportSkillStatus>(session, pb::CmdTypeSupportSkillShow);
    ASSERT_EQ(support.supportskilllist_size(), 1);
    EXPECT_EQ(support.supportskilllist(0), -1);
    pb::PbSupportSkillUpgrade state =
        replyOf<pb::PbSupportSkillUpgrade>(session, pb::CmdTypeSupportSkillGetUpgrade, servertest::number(1));
    EXPECT_EQ(state.nowlevel(), 1);
    EXPECT_EQ(state.framenum(), 25);
    EXPECT_EQ(state.useitem(), 8001);
    state = replyOf<pb::PbSupportSkillUpgrade>(session, pb::CmdTypeSupportSkillLearn, servertest::number(1));
    EXPECT_EQ(state.nowlevel(), 2);
    EXPECT_EQ(state.framenum(), 15);
    EXPECT_EQ(session.call(pb::CmdTypeSupportSkillLearn, servertest::number(1)).msg(), "The skill is at its top level");
    EXPECT_EQ(session.call(pb::CmdTypeSupportSkillLearn, servertest::number(2)).msg(), "Not enough fragments");
    EXPECT_EQ(session.call(pb::CmdTypeSupportSkillLearn, servertest::number(3)).msg(), "That support skill is locked");

    EXPECT_NE(session.call(pb::CmdTypeSupportSkillSave, set({2})).code(), pb::CODE_SUCCESS) << "not learned";
    EXPECT_NE(session.call(pb::CmdTypeSupportSkillSave, set({1, 1})).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(session.call(pb::CmdTypeSupportSkillSave, set({1})).code(), pb::CODE_SUCCESS);

    changeRole(session, [](standin::world::Role& role) {
        role.status.set_level(3);
        role.status.set_coin(2000);
    });
    EXPECT_NE(session.call(pb::CmdTypeUnlockRes, objData(41, 3)).code(), pb::CODE_SUCCESS) << "slot 2 comes first";
    EXPECT_EQ(session.call(pb::CmdTypeUnlockRes, objData(41, 2)).code(), pb::CODE_SUCCESS);
    EXPECT_NE(session.call(pb::CmdTypeUnlockRes, objData(41, 2)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(session.call(pb::CmdTypeUnlockRes, objData(42, 3)).code(), pb::CODE_SUCCESS);
    EXPECT_NE(session.call(pb::CmdTypeUnlockRes, objData(42, 3)).code(), pb::CODE_SUCCESS);
    support = replyOf<pb::PbSupportSkillStatus>(session, pb::CmdTypeSupportSkillShow);
    ASSERT_EQ(support.supportskilllist_size(), 2);
    EXPECT_EQ(support.supportskilllist(0), 1);
    EXPECT_EQ(support.supportskilllist(1), -1);
    EXPECT_EQ(support.unlocksupportskill_size(), 3);

    const pb::FightInfo fight = replyOf<pb::FightInfo>(session, pb::CmdTypeStartBattle, servertest::number(101));
    ASSERT_EQ(fight.teamskillstatus_size(), 1);
    EXPECT_EQ(fight.teamskillstatus(0).skillid(), 2);
    ASSERT_EQ(fight.supportskillstatus_size(), 1);
    EXPECT_EQ(fight.supportskillstatus(0).id(), 1);
    EXPECT_EQ(fight.supportskillstatus(0).num(), 2);
}

// A support slot and a support skill open only once the unlock rule that the support page reads holds: slot 2 at
// team level 3 for 2000 coins, slot 3 at VIP 2; Dariel's skill at team level 3, Elowen's at VIP 3, Fenn's once the
// rogue himself reaches level 10; a skill the page does not offer cannot be unlocked. A rule not met is refused with
// the page's own hint, and a refusal takes nothing.
TEST(CharacterSkillsServer, SupportUnlocksWaitForTheirRulesAndTakeTheSlotsCoins) {
    constexpr int kSlot = 41, kSkill = 42, kNoRogue = -1;
    struct Case {
        int system, index;
        int teamLevel, vip, rogueLevel, coins, slotsOpen;
        const char* refusal;  // nullptr: unlocked
        int coinsAfter;
    };
    const Case cases[] = {
        {kSlot, 2, 2, 9, kNoRogue, 5000, 1, "This slot is still locked. Opens at team level 3", 5000},
        {kSlot, 2, 3, 0, kNoRogue, 1999, 1, "Not enough coins", 1999},
        {kSlot, 2, 3, 0, kNoRogue, 2000, 1, nullptr, 0},
        {kSlot, 3, 9, 1, kNoRogue, 5000, 2, "This slot is still locked. ", 5000},
        {kSlot, 3, 1, 2, kNoRogue, 0, 2, nullptr, 0},
        {kSkill, 3, 2, 9, kNoRogue, 0, 1, "This support skill is still locked. Opens at team level 3", 0},
        {kSkill, 3, 3, 0, kNoRogue, 0, 1, nullptr, 0},
        {kSkill, 4, 9, 2, kNoRogue, 0, 1, "This support skill is still locked. Opens at VIP 3", 0},
        {kSkill, 4, 1, 3, kNoRogue, 0, 1, nullptr, 0},
        {kSkill, 5, 20, 9, kNoRogue, 0, 1, "This support skill is still locked. Opens when Fenn reaches level 10", 0},
        {kSkill, 5, 20, 9, 9, 0, 1, "This support skill is still locked. Opens when Fenn reaches level 10", 0},
        {kSkill, 5, 1, 0, 10, 0, 1, nullptr, 0},
        {kSkill, 6, 20, 9, 20, 0, 1, "That support skill cannot be unlocked", 0},
    };
    for (const Case& c : cases) {
        Session session;
        changeRole(session, [&](standin::world::Role& role) {
            role.status.set_level(c.teamLevel);
            role.status.set_viplevel(c.vip);
            role.status.set_coin(c.coins);
            role.skills.supportSlots.assign(static_cast<std::size_t>(c.slotsOpen), -1);
            if (c.rogueLevel == kNoRogue) return;
            pb::PlayerCharacterInfo rogue = role.characters.front();
            rogue.set_characherid(5);
            rogue.set_level(c.rogueLevel);
            role.characters.push_back(rogue);
        });
        session.pushes.clear();
        const pb::Result reply = session.call(pb::CmdTypeUnlockRes, objData(c.system, c.index));
        const std::string asked = std::to_string(c.system) + "/" + std::to_string(c.index);
        EXPECT_EQ(reply.msg(), c.refusal ? c.refusal : "") << asked;
        const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
        EXPECT_EQ(session.running.server.state().role(*account)->status.coin(), c.coinsAfter) << asked;
        if (!c.refusal && c.system == kSlot) {
            EXPECT_EQ(pushedCoins(session), c.coinsAfter) << asked << ": the coins come before the reply";
        }
        const pb::PbSupportSkillStatus support =
            replyOf<pb::PbSupportSkillStatus>(session, pb::CmdTypeSupportSkillShow);
        const auto& opened = c.system == kSlot ? support.supportskilllist() : support.unlocksupportskill();
        const int before = c.system == kSlot ? c.slotsOpen : 2;
        EXPECT_EQ(opened.size(), before + (c.refusal ? 0 : 1)) << asked;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

pb::PbPubInfoList pubOf(Session& session) {
    const pb::Result shown = session.call(pb::CmdTypePubViewShow);
    EXPECT_EQ(shown.code(), pb::CODE_SUCCESS);
    pb::PbPubInfoList list;
    EXPECT_TRUE(protocol::parsePartial(list, shown.obj()));
    return list;
}

std::string hire(int kind, int index) {
    pb::ObjData data;
    data.set_id(kind);
    data.set_index(index);
    return protocol::serializePartial(data);
}

// Seven heroes for hire; Cerys, whose fragments are complete, is hired once and then leaves the list, and may
// lead the team. A hero short of fragments, one of another kind or one not in the band is refused.
TEST(ServicesPubServer, SevenHeroesOneHireableWhoThenLeadsAndTheRestRefused) {
    Session session;
    pb::PbPubInfoList list = pubOf(session);
    ASSERT_EQ(list.pbpubinfo_size(), 7);
    // The hero of the pub's tutorial lesson, short of fragments, comes first; Cerys after him.
    EXPECT_EQ(list.pbpubinfo(0).characterid(), 11);
    EXPECT_LT(list.pbpubinfo(0).num(), list.pbpubinfo(0).reqnum());
    EXPECT_EQ(list.pbpubinfo(1).characterid(), 2);
    EXPECT_EQ(list.pbpubinfo(1).num(), list.pbpubinfo(1).reqnum());

    EXPECT_EQ(session.call(pb::CmdTypeChangeTeamLeader, servertest::number(2)).code(), pb::CODE_ERROR_9997)
        << "not in the band yet";
    EXPECT_EQ(session.call(pb::CmdTypeUnlockRes, hire(2, 4)).msg(), "Not enough fragments");
    EXPECT_EQ(session.call(pb::CmdTypeUnlockRes, hire(1, 3)).msg(), "Nothing to unlock of that kind");

    session.pushes.clear();
    const pb::Result hired = session.call(pb::CmdTypeUnlockRes, hire(2, 3));
    ASSERT_EQ(hired.code(), pb::CODE_SUCCESS) << hired.msg();
    pb::ObjData done;
    ASSERT_TRUE(protocol::parsePartial(done, hired.obj()));
    EXPECT_EQ(done.id(), 2);
    EXPECT_EQ(done.index(), 3);
    ASSERT_FALSE(session.pushes.empty()) << "the heroes' record comes before the reply";
    EXPECT_EQ(session.call(pb::CmdTypeUnlockRes, hire(2, 3)).msg(), "This hero is already in your band");
    list = pubOf(session);
    EXPECT_EQ(list.pbpubinfo_size(), 6);

    const pb::Result led = session.call(pb::CmdTypeChangeTeamLeader, servertest::number(2));
    ASSERT_EQ(led.code(), pb::CODE_SUCCESS) << led.msg();
    pb::NumCmdObj leader;
    ASSERT_TRUE(protocol::parsePartial(leader, led.obj()));
    EXPECT_EQ(leader.numvalue(), 2);
}

// The pub entry of a job, or nothing when the pub does not offer that hero.
std::optional<pb::PbPubInfo> entryOf(const pb::PbPubInfoList& list, int job) {
    for (const pb::PbPubInfo& entry : list.pbpubinfo())
        if (entry.characterid() == job) return entry;
    return std::nullopt;
}

// A new guest meets Cerys short of fragments: the tutorial's draw is what brings her. The fragments a draw yields
// count towards a hire, and Lark, whom the everyday box brings whole, leaves the list as Cerys does.
TEST(ServicesPubServer, ANewGuestHiresOnlyWhatHisDrawsGatherAndTheDrawnHeroesLeaveTheList) {
    constexpr int kCerys = 2, kLark = 11, kDrawnFragments = 3, kChest = 3, kEverydayBox = 1;
    servertest::NewRole guest("02:00:00:00:12:37");
    const std::optional<pb::PbPubInfo> cerys = entryOf(pubOf(guest), kCerys);
    ASSERT_TRUE(cerys);
    EXPECT_EQ(cerys->num(), 0);
    EXPECT_EQ(guest.call(pb::CmdTypeUnlockRes, hire(2, kCerys + 1)).msg(), "Not enough fragments");
    const int before = entryOf(pubOf(guest), kDrawnFragments)->num();
    EXPECT_LT(before, entryOf(pubOf(guest), kDrawnFragments)->reqnum());

    // The fragments of him that the draws show.
    const auto fragmentsShown = [](const pb::Result& drawn) {
        pb::PbLuckyBoxList list;
        EXPECT_TRUE(protocol::parsePartial(list, drawn.obj()));
        int shown = 0;
        for (const pb::PbLuckyBoxResult& result : list.luckyboxresult())
            shown += result.datatype() == 3 && result.value(0) == kDrawnFragments ? result.value(1) : 0;
        return shown;
    };
    guest.running.server.state().seedDice(3);
    int shown = 0;
    for (int box : {kChest, kEverydayBox}) {
        const pb::Result drawn = guest.call(pb::CmdTypeLuckyBoxDo, servertest::number(box));
        ASSERT_EQ(drawn.code(), pb::CODE_SUCCESS) << drawn.msg();
        shown += fragmentsShown(drawn);
    }
    const pb::PbPubInfoList list = pubOf(guest);
    EXPECT_FALSE(entryOf(list, kCerys)) << "the chest brought her";
    EXPECT_FALSE(entryOf(list, kLark)) << "the everyday box brought him";
    EXPECT_EQ(entryOf(list, kDrawnFragments)->num(), before + shown);
    // Silver boxes gather the rest of him.
    for (int draws = 0;
         draws < 40 && entryOf(pubOf(guest), kDrawnFragments)->num() < entryOf(pubOf(guest), kDrawnFragments)->reqnum();
         ++draws) {
        guest.running.server.state().updateRole(*guest.running.server.state().accountOfSession(guest.sid),
                                                [](standin::world::Role& role) { role.status.set_coin(1000); });
        const pb::Result drawn = guest.call(pb::CmdTypeLuckyBoxDo, servertest::number(2));
        ASSERT_EQ(drawn.code(), pb::CODE_SUCCESS) << drawn.msg();
        shown += fragmentsShown(drawn);
    }
    const pb::PbPubInfo gathered = *entryOf(pubOf(guest), kDrawnFragments);
    EXPECT_EQ(gathered.num(), before + shown);
    ASSERT_GE(gathered.num(), gathered.reqnum());
    EXPECT_EQ(guest.call(pb::CmdTypeUnlockRes, hire(2, kDrawnFragments + 1)).code(), pb::CODE_SUCCESS);
}

// A hired hero joins with his own record, whatever the leader has become: level one, his job's skill, blade and the
// common pieces of the monster table's row for his job, and the values the game shows for him while locked (hit
// points 100, attack 10, defence 5, skill attack 50 + his job, skill defence 3), each with what his six level-one
// pieces add; his power, which the pub shows for him, is a bare level-one hero's 100 and what the pieces count for.
TEST(ServicesPubServer, AHiredHeroJoinsWithHisOwnBaseValuesAndPieces) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    state.updateRole(*state.accountOfSession(session.sid), [](standin::world::Role& role) {
        pb::PlayerCharacterInfo& leader = role.characters.front();
        leader.set_level(7);
        leader.set_weaponid(3001);
        leader.set_weaponlevel(6);
        leader.set_attack(99);
        leader.set_skillid(2002);
    });
    const int power = entryOf(pubOf(session), 2)->charactervalue();
    ASSERT_EQ(session.call(pb::CmdTypeUnlockRes, hire(2, 3)).code(), pb::CODE_SUCCESS);
    const std::optional<standin::world::Role> role = state.role(*state.accountOfSession(session.sid));
    ASSERT_EQ(role->characters.size(), 2u);
    const pb::PlayerCharacterInfo& cerys = role->characters.back();
    EXPECT_EQ(cerys.characherid(), 2);
    EXPECT_EQ(std::make_tuple(cerys.level(), cerys.skillid(), cerys.status()), std::make_tuple(1, 2022, 0));
    EXPECT_EQ(std::make_tuple(cerys.weaponid(), cerys.weaponlevel()), std::make_tuple(3021, 1));
    EXPECT_EQ(std::make_tuple(cerys.helmentid(), cerys.necklaceid(), cerys.armorid(), cerys.ringid(), cerys.shoeid()),
              std::make_tuple(1001, 2001, 4001, 5001, 6001));
    // The blade: attack 21, critical attack 3, skill attack 7; the chain: attack 10, critical attack 7; each of the
    // other four: defence 10, critical defence 7, skill defence 3, hit points 140.
    EXPECT_EQ(std::make_tuple(cerys.attack(), cerys.csattack(), cerys.attackskill()), std::make_tuple(41, 10, 59));
    EXPECT_EQ(std::make_tuple(cerys.defense(), cerys.csdefense(), cerys.defenseskill(), cerys.hp()),
              std::make_tuple(45, 28, 15, 660));
    EXPECT_EQ(cerys.charactervalue(), power);
    // 100, the blade's 31, the chain's 17 and 34 for each of the other four.
    EXPECT_EQ(power, 284);
}

}  // namespace

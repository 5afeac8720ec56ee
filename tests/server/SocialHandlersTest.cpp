#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "world/TownCrowd.h"

namespace {

using servertest::number;
using servertest::Session;
using standin::world::TownCrowd;

constexpr int kFriends = 2, kRequests = 1, kStrangers = 0, kFriend = 2;

std::string listRequest(int list) {
    pb::ObjData request;
    request.set_id(list);
    return protocol::serializePartial(request);
}

template <class Message>
Message parsed(const pb::Result& reply) {
    EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    Message message;
    EXPECT_TRUE(protocol::parsePartial(message, reply.obj()));
    return message;
}

template <class Heroes>
std::vector<int> jobsOf(const Heroes& heroes) {
    std::vector<int> jobs;
    for (const pb::PlayerCharacterInfo& hero : heroes) jobs.push_back(hero.characherid());
    return jobs;
}

// Another player is one player wherever the game shows him: the level of the friends, requests and strangers lists is
// the level of his information and of each of his heroes there and in the comparison, whose other side is his own
// team, not the role's. The role's level and its heroes' change none of that.
TEST(ServerSocial, AnotherPlayerReadsAlikeInTheListsHisInformationAndTheComparison) {
    Session s("mac-social-levels");
    standin::world::GameState& state = s.running.server.state();
    const std::string account = *state.accountOfSession(s.sid);
    std::vector<pb::PbPlayerInfos> listed;
    for (int list : {kFriends, kRequests, kStrangers}) {
        const auto players = parsed<pb::PbFriendList>(s.call(pb::CmdTypeSocietyList, listRequest(list)));
        listed.insert(listed.end(), players.playerinfos().begin(), players.playerinfos().end());
    }
    state.updateRole(account, [](standin::world::Role& role) {
        role.status.set_level(25);
        for (pb::PlayerCharacterInfo& hero : role.characters) hero.set_level(28);
        role.social.relations[TownCrowd::kTutorialFriendId] = kFriend;
    });
    const auto friends = parsed<pb::PbFriendList>(s.call(pb::CmdTypeSocietyList, listRequest(kFriends)));
    ASSERT_GT(friends.playerinfos_size(), 0);
    EXPECT_EQ(friends.playerinfos(0).playerid(), TownCrowd::kTutorialFriendId);
    listed.push_back(friends.playerinfos(0));
    ASSERT_EQ(listed.size(), 4u) << "Wren a friend, Tamsin asking, Rowan a stranger, then the elder";

    const std::vector<int> mine = jobsOf(state.role(account)->characters);
    for (const pb::PbPlayerInfos& player : listed) {
        const int level = player.playerlevel();
        const std::string who = player.playername();
        EXPECT_GT(level, 0) << who;
        const auto info = parsed<pb::PbOtherPlayerData>(s.call(pb::CmdTypeOtherPlayerInfo, number(player.playerid())));
        EXPECT_EQ(info.otherinfo().playerlevel(), level) << who;
        ASSERT_GT(info.characterinfo_size(), 0) << who;
        for (const pb::PlayerCharacterInfo& hero : info.characterinfo()) EXPECT_EQ(hero.level(), level) << who;

        const auto compare =
            parsed<pb::PbCharacterCompare>(s.call(pb::CmdTypeOtherPlayerBuffer, number(player.playerid())));
        EXPECT_EQ(jobsOf(compare.othercharacter()), jobsOf(info.characterinfo())) << who;
        EXPECT_NE(jobsOf(compare.othercharacter()), mine) << who << " fields the role's own team";
        for (const pb::PlayerCharacterInfo& hero : compare.othercharacter()) EXPECT_EQ(hero.level(), level) << who;
        EXPECT_EQ(jobsOf(compare.mycharacter()), mine) << who;
        for (const pb::PlayerCharacterInfo& hero : compare.mycharacter()) EXPECT_EQ(hero.level(), 28) << who;
    }
}

// The gifts of life left are one count: the player status that the town's reminder reads says what the give-life
// window asks for, and a gift lowers both.
TEST(ServerSocial, TheGiftsLeftAreTheStatussOwnCount) {
    Session s("mac-social-gifts");
    standin::world::GameState& state = s.running.server.state();
    const std::string account = *state.accountOfSession(s.sid);
    const int atLogin = state.role(account)->status.donatetimesleft();
    EXPECT_GT(atLogin, 0);
    EXPECT_EQ(parsed<pb::NumCmdObj>(s.call(pb::CmdTypeDonateLifeCount)).numvalue(), atLogin);

    pb::ObjData gift;
    gift.set_id(1);     // life
    gift.set_index(1);  // the free gift
    gift.set_num(TownCrowd::kFirstWalkerId + 1);
    ASSERT_EQ(s.call(pb::CmdTypeDonateLife, protocol::serializePartial(gift)).code(), pb::CODE_SUCCESS);
    int pushed = -1;
    for (const pb::Result& push : s.pushes)
        if (push.cmd() == pb::CmdTypeDonateLifeCount) pushed = parsed<pb::NumCmdObj>(push).numvalue();
    EXPECT_EQ(pushed, atLogin - 1);
    EXPECT_EQ(state.role(account)->status.donatetimesleft(), atLogin - 1);
    EXPECT_EQ(parsed<pb::NumCmdObj>(s.call(pb::CmdTypeDonateLifeCount)).numvalue(), atLogin - 1);
}

// The system channel speaks the sample's English, as the walkers do: every notice of every page the chat can ask for.
TEST(ServerSocial, SystemNoticesSpeakTheSamplesEnglish) {
    Session s("mac-social-notices");
    int notices = 0;
    for (int page = 0; page < 10; ++page) {
        const auto list = parsed<pb::PbChatMessageList>(s.call(pb::CmdTypeSysMessage, number(page)));
        if (list.chats_size() == 0) break;
        for (const pb::PbChatMessage& chat : list.chats()) {
            ++notices;
            const std::string& text = chat.message();
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; })) << text;
        }
    }
    EXPECT_GT(notices, 0);
}

}  // namespace

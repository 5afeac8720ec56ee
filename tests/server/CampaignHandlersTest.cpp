/*
 * Plays campaign commands against a test server through one logged-in session and checks the
 * replies. Each test mixes two paths to the same role: commands sent through the session, and
 * direct edits of the server's state that set up health, gems or progress which would otherwise
 * take real fights. The steps build on each other, since every command works on the run that the
 * earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"

namespace {

// Character ids, used alike in the role's records, as keys of the run's health and as entries of a
// team, where -1 is an empty place.
constexpr int kHero = 0, kRogue = 5;

// The shared logged-in session, with a rogue on the bench beside the hero.
struct CampaignSession {
    servertest::Session session;
    // Must name the role that the session is logged in as: commands find the role by session,
    // direct edits by this key.
    const std::string account = "device/02:00:00:00:12:19";
    standin::world::GameState& state() { return session.running.server.state(); }

    // The rogue is a copy of the first character with another id and status 0, so he shares the
    // hero's level and stats. The role must already hold a character.
    CampaignSession() {
        state().updateRole(account, [](standin::world::Role& role) {
            pb::PlayerCharacterInfo rogue = role.characters.front();
            rogue.set_characherid(kRogue);
            rogue.set_status(0);
            role.characters.push_back(rogue);
        });
    }
    pb::Result call(int cmd, const std::string& obj = {}) { return session.call(cmd, obj); }
    // A refused command fails the test without stopping it, and the caller goes on with whatever
    // could be parsed.
    pb::PbPlayerCampaignStatus status(int cmd) {
        const pb::Result reply = call(cmd);
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbPlayerCampaignStatus status;
        protocol::parsePartial(status, reply.obj());
        return status;
    }
    // Health and the dead flag are stored apart and nothing here ties them, so a fallen hero needs
    // both 0 and true.
    void setHealth(int job, std::int64_t hp, bool dead) {
        state().updateRole(account, [&](standin::world::Role& role) {
            role.campaign.health[job].hp = hp;
            role.campaign.health[job].dead = dead;
        });
    }
};

std::string team(std::vector<int> slots) {
    pb::PbNumArray array;
    for (int id : slots) array.add_num(id);
    return protocol::serializePartial(array);
}

// A fresh run starts at the first section with the chapter team and everyone at full health; the fight it starts
// carries every character's health, and a fallen hero cannot be put into the team.
TEST(ServerCampaign, ARunKeepsEachHerosHealthForItsFights) {
    CampaignSession s;
    ASSERT_FALSE(s.session.sid.empty());
    const pb::PbPlayerCampaignStatus fresh = s.status(pb::CmdTypeCampaignShow);
    EXPECT_EQ(fresh.nowpoint(), 1);
    EXPECT_EQ(std::vector<int>(fresh.fightarray().begin(), fresh.fightarray().end()),
              (std::vector<int>{kHero, -1, -1}));
    ASSERT_EQ(fresh.characterhp_size(), 2);
    EXPECT_EQ(fresh.characterhp(0).nowhp(), 2000);
    EXPECT_EQ(fresh.characterhp(0).maxhp(), 2000);

    // 700 of 2000 tells the run's stored health from a full bar: the fight must carry 700 as
    // current and 2000 as maximum.
    s.setHealth(kHero, 700, false);
    const pb::Result started = s.call(pb::CmdTypeCampaignStart);
    ASSERT_EQ(started.code(), pb::CODE_SUCCESS) << started.msg();
    pb::FightInfo fight;
    ASSERT_TRUE(protocol::parsePartial(fight, started.obj()));
    EXPECT_EQ(fight.sectionid(), 101);
    EXPECT_EQ(fight.randombox_size(), 0) << "no reward cards in the campaign";
    ASSERT_EQ(fight.characterbuffer_size(), 2) << "the bench can be called in";
    EXPECT_EQ(fight.characterbuffer(0).nowhp(), 700);
    EXPECT_EQ(fight.characterbuffer(0).hp(), 2000);

    // The hero still stands in the stored team, so both naming him again and starting with him are
    // refused until the rogue takes the first place.
    s.setHealth(kHero, 0, true);
    EXPECT_EQ(s.call(pb::CmdTypeCampaignTeam, team({kHero, -1, -1, -1, -1, -1})).code(), standin::kCodeBadRequest);
    EXPECT_EQ(s.call(pb::CmdTypeCampaignStart).code(), standin::kCodeBadRequest) << "nobody in front can fight";
    EXPECT_EQ(s.call(pb::CmdTypeCampaignTeam, team({kRogue, -1, -1, -1, -1, -1})).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(s.status(pb::CmdTypeCampaignShow).fightarray(0), kRogue);
}

// A quick fight needs the point once cleared and spends the free ones before gems; a reset costs its gems and
// brings everyone back at full health, keeping the furthest section reached.
TEST(ServerCampaign, QuickFightsAndResetsHaveTheirPrices) {
    CampaignSession s;
    s.status(pb::CmdTypeCampaignShow);
    EXPECT_EQ(s.call(pb::CmdTypeCampaignFast).code(), standin::kCodeBadRequest) << "the point was never cleared";
    // With 6 as the furthest point, points 1 to 3 can all be fought quickly. The first two fights
    // use up the free ones, and the third takes 20 of the 60 gems and leaves the run at point 4.
    s.state().updateRole(s.account, [](standin::world::Role& role) {
        role.campaign.maxPoint = 6;
        role.status.set_chargegem(60);
    });
    EXPECT_EQ(s.status(pb::CmdTypeCampaignFast).freefasttimes(), 1);
    EXPECT_EQ(s.status(pb::CmdTypeCampaignFast).freefasttimes(), 0);
    const pb::PbPlayerCampaignStatus paid = s.status(pb::CmdTypeCampaignFast);
    EXPECT_EQ(paid.nowpoint(), 4);
    EXPECT_EQ(s.state().role(s.account)->status.chargegem(), 40);

    s.setHealth(kHero, 0, true);
    EXPECT_EQ(s.call(pb::CmdTypeCampaignReset).code(), standin::kCodeBadRequest) << "40 gems do not pay 50";
    // Exactly the price, so the reset must succeed and leave 0 gems.
    s.state().updateRole(s.account, [](standin::world::Role& role) { role.status.set_chargegem(50); });
    const pb::PbPlayerCampaignStatus reset = s.status(pb::CmdTypeCampaignReset);
    EXPECT_EQ(reset.nowpoint(), 1);
    EXPECT_EQ(reset.maxpoint(), 6);
    EXPECT_FALSE(reset.characterhp(0).dead());
    EXPECT_EQ(reset.characterhp(0).nowhp(), 2000);
    EXPECT_EQ(s.state().role(s.account)->status.chargegem(), 0);
}

}  // namespace

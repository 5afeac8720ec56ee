#include <gtest/gtest.h>

#include <tuple>

#include "protocol/BagProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

constexpr int kHero = 0;
constexpr int kHelmetSite = 1, kWeaponSite = 3;
constexpr int kCapSlot = 4, kBladeSlot = 3;  // the sample bag's leather cap and knight blade, both at level one
constexpr int kEquipmentOpens = 10;          // the unlock table's player level of the town's equipment site

std::string change(int site, int slot) {
    pb::ObjData data;
    data.set_index(site);
    data.set_id(slot);
    data.set_characterid(kHero);
    return protocol::serializePartial(data);
}

std::string levelUp(int site, int itemId) {
    pb::UseItemOp op;
    op.set_idx(site);
    op.set_itemid(itemId);
    op.set_characterid(kHero);
    return protocol::serializePartial(op);
}

// Two of the sample bag's refining stones and a fortune gem, with which the refining succeeds.
std::string refine(int site) {
    pb::PbEquQualityUp up;
    up.set_site(site);
    up.set_characterid(kHero);
    up.add_itemidxs(8);
    up.add_itemidxs(9);
    up.set_usetype(7202);
    up.set_usevalue(1);
    return protocol::serializePartial(up);
}

// The hero's record as the last push of the characters before the reply gives it.
pb::PlayerCharacterInfo pushedHero(const Session& session) {
    pb::PlayerCharacterInfo hero;
    for (const pb::Result& push : session.pushes) {
        if (push.cmd() != pb::CmdTypePlayerCharacterStatus) continue;
        pb::PlayerCharacterStatus status;
        EXPECT_TRUE(protocol::parsePartial(status, push.obj()));
        for (const pb::PlayerCharacterInfo& info : status.infos())
            if (info.characherid() == kHero) hero = info;
    }
    return hero;
}

// attack, critical attack, skill attack, defence, critical defence, skill defence, hit points, combat power
using Values = std::tuple<int, int, int, int, int, int, int, int>;
Values valuesOf(const pb::PlayerCharacterInfo& c) {
    return {c.attack(),    c.csattack(),     c.attackskill(), c.defense(),
            c.csdefense(), c.defenseskill(), c.hp(),          c.charactervalue()};
}

// A piece worn, raised, refined or taken off moves its wearer's attributes and power by what the game's item screens
// show for it: the item value table's formula at its level, times seven, cut. The sample hero starts at attack 20,
// defence 10, 200 hit points and power 100, and counts every attack and defence point once and ten hit points as one.
TEST(ServerEquipment, WornPiecesMoveTheWearersAttributesAndPowerByTheirItemValues) {
    Session session;
    struct Step {
        const char* what;
        int cmd;
        std::string request;
        Values after;
    };
    const Step steps[] = {
        // The cap at level one: defence 1.5 x 7 = 10, critical defence 7, skill defence 0.5 x 7 = 3, hit points
        // 20 x 7 = 140: power 10 + 7 + 3 + 14 = 34.
        {"the cap put on", pb::CmdTypeEquChange, change(kHelmetSite, kCapSlot), {20, 0, 0, 20, 7, 3, 340, 134}},
        // The blade at level one: attack 3 x 7 = 21, critical attack 0.5 x 7 = 3, skill attack 7: power 31.
        {"the blade put on", pb::CmdTypeEquChange, change(kWeaponSite, kBladeSlot), {41, 3, 7, 20, 7, 3, 340, 165}},
        // At level two: attack 5 x 7 = 35, critical attack 7, skill attack 14: power 56, 25 more.
        {"the blade raised", pb::CmdTypeUpgradeEqu, levelUp(kWeaponSite, 3011), {55, 7, 14, 20, 7, 3, 340, 190}},
        // Refined into its second grade, at level two: attack 8 x 7 = 56, critical attack 1.6 x 7 = 11, skill attack
        // 4 x 7 = 28: power 95, 39 more.
        {"the blade refined", pb::CmdTypeEquQualityUpgradeDo, refine(kWeaponSite), {76, 11, 28, 20, 7, 3, 340, 229}},
        {"the cap taken off",
         pb::CmdTypeEquChange,
         change(kHelmetSite, 1000 + kHelmetSite),
         {76, 11, 28, 10, 0, 0, 200, 195}},
    };
    session.running.server.state().updateRole(*session.running.server.state().accountOfSession(session.sid),
                                              [](standin::world::Role& role) {
                                                  role.status.set_level(kEquipmentOpens);
                                                  role.characters.front().set_level(5);
                                              });
    for (const Step& step : steps) {
        const pb::Result reply = session.call(step.cmd, step.request);
        ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << step.what << ": " << reply.msg();
        EXPECT_EQ(valuesOf(pushedHero(session)), step.after) << step.what;
    }
}

int coinsOf(const Session& session) {
    int coins = -1;
    for (const pb::Result& push : session.pushes) {
        pb::PlayerStatus status;
        if (push.cmd() == pb::CmdTypePlayerStatusUpdate && protocol::parsePartial(status, push.obj()))
            coins = status.coin();
    }
    return coins;
}

// A level-up takes the price the level-up page shows, the item value table's price formula at the piece's level
// (the cap's 8 a level, the blade's 10), and only once the player has opened the equipment; the last level of the
// piece's row is as far as it goes.
TEST(ServerEquipment, ALevelUpTakesTheItemValuePriceOnceTheEquipmentIsOpen) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    const std::string account = *state.accountOfSession(session.sid);
    const auto setLevels = [&](int player, int hero, int capLevel) {
        state.updateRole(account, [&](standin::world::Role& role) {
            role.status.set_level(player);
            role.status.set_coin(1000);
            role.characters.front().set_level(hero);
            role.characters.front().set_helmentlevel(capLevel);
        });
    };
    ASSERT_EQ(session.call(pb::CmdTypeEquChange, change(kHelmetSite, kCapSlot)).code(), pb::CODE_SUCCESS);
    ASSERT_EQ(session.call(pb::CmdTypeEquChange, change(kWeaponSite, kBladeSlot)).code(), pb::CODE_SUCCESS);
    struct Case {
        const char* what;
        int playerLevel, heroLevel, capLevel, site, itemId;
        int coinsAfter;  // -1: refused
        const char* refusal;
    };
    const Case cases[] = {
        {"the cap at level one", 10, 20, 1, kHelmetSite, 1001, 1000 - 8, ""},
        {"the cap at level two", 10, 20, 2, kHelmetSite, 1001, 1000 - 16, ""},
        {"the cap at level nine", 10, 20, 9, kHelmetSite, 1001, 1000 - 72, ""},
        {"the cap at its first row's last level, into its next row", 10, 20, 10, kHelmetSite, 1001, -1,
         "This piece cannot rise further now"},
        {"the blade at level one", 10, 20, 1, kWeaponSite, 3011, 1000 - 10, ""},
        {"below the equipment's level", 9, 20, 1, kHelmetSite, 1001, -1, "Equipment opens at player level 10"},
        {"at the hero's level", 10, 3, 3, kHelmetSite, 1001, -1, "This piece cannot rise further now"},
    };
    for (const Case& c : cases) {
        setLevels(c.playerLevel, c.heroLevel, c.capLevel);
        session.pushes.clear();
        const pb::Result reply = session.call(pb::CmdTypeUpgradeEqu, levelUp(c.site, c.itemId));
        if (c.coinsAfter < 0) {
            EXPECT_NE(reply.code(), pb::CODE_SUCCESS) << c.what;
            EXPECT_EQ(reply.msg(), c.refusal) << c.what;
        } else {
            ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << c.what << ": " << reply.msg();
            EXPECT_EQ(coinsOf(session), c.coinsAfter) << c.what;
        }
    }
}

}  // namespace

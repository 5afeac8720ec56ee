#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/attack/team/TeamAttObj1.h"
#include "battle/attack/team/TeamAttObj11.h"
#include "battle/attack/team/TeamAttObj12.h"
#include "battle/attack/team/TeamAttObj2.h"
#include "battle/attack/team/TeamAttObj3.h"
#include "battle/attack/team/TeamAttObj4.h"
#include "battle/attack/team/TeamAttObj5.h"
#include "combat/TeamStage.h"
#include "ui/sprite/Sprite.h"

namespace {

using namespace teamstage;

// The sample field: 1344 by 672 points, ground from y 528, a ledge over x 432 to 672 from y 384.
constexpr float kGroundY = 528, kLedgeY = 384;
constexpr float kLedgeLeft = 432, kLedgeRight = 672;

// Where an object dropped from `startY` at x stops: it steps down 24 points at a time until the cell one point below
// its feet is solid.
float landing(float x, float startY) {
    const float top = x >= kLedgeLeft && x < kLedgeRight ? kLedgeY : kGroundY;
    float y = startY;
    while (y + 1 < top) y += 24;
    return y;
}

class CombatTeamObjects : public Stage {
protected:
    // Runs that many frames, noting every object when first seen and the frame it was seen on.
    void runNoting(int count) {
        for (int f = 0; f < count; ++f) {
            frame();
            for (AttObj* obj : objects())
                if (firstSeen.emplace(obj, f).second) seen.emplace_back(obj);
        }
    }
    template <class Kind>
    std::vector<engine::Ref<Kind>> seenOf() const {
        std::vector<engine::Ref<Kind>> kinds;
        for (const auto& obj : seen)
            if (auto* kind = dynamic_cast<Kind*>(obj.get())) kinds.emplace_back(kind);
        return kinds;
    }
    std::vector<engine::Ref<AttObj>> seen;
    std::map<AttObj*, int> firstSeen;
};

TEST_F(CombatTeamObjects, SkillTwoStrikesSixTimesOneAfterTheOtherAHundredPointsApartOnTheGround) {
    team(0);
    own({status(2, 1, 0)});
    TeamSkillMgr::instance()->releaseTeamSkill(2, 1);
    std::vector<engine::Point> landed;
    engine::Ref<AttObj> current;
    for (int f = 0; f < 300 && !objects().empty(); ++f) {
        frame();
        for (AttObj* obj : objects()) {
            if (obj == current.get() || obj->getState() == ATT_STATE_INIT) continue;
            // A new link has started only once the one before has ended.
            if (current) {
                EXPECT_EQ(current->getSprite()->getState(), Sprite::State::kStopped);
            }
            current = obj;
            landed.push_back(obj->getPosition());
        }
    }
    // The first link starts at y 250, the others at 100.
    ASSERT_EQ(landed.size(), 6u);
    for (std::size_t i = 0; i < landed.size(); ++i) {
        const float x = 200.0f + 100.0f * static_cast<float>(i);
        EXPECT_EQ(landed[i].x, x) << i;
        EXPECT_EQ(landed[i].y, landing(x, i == 0 ? 250 : 100)) << i;
    }
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamObjects, SkillFourMakesThreeChainsOfEightStrikesInsideTheScreenMargins) {
    team(0);
    own({status(4, 1, 0)});
    TeamSkillMgr::instance()->releaseTeamSkill(4, 1);
    runNoting(900);
    const auto strikes = seenOf<TeamAttObj2>();
    EXPECT_EQ(strikes.size(), 24u);
    for (const auto& strike : strikes) {
        EXPECT_GE(strike->getPosition().x, 100);
        EXPECT_LT(strike->getPosition().x, 1066 - 100);
    }
    std::map<int, int> byCount;
    for (const auto& strike : strikes) ++byCount[strike->getChainCount()];
    // Every link counts itself off: the chains end with their eighth strike at 0.
    EXPECT_EQ(byCount[0], 3);
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamObjects, SkillOneShootsFiveLinesOfFiveShardsFromOnePointAFifthOfASecondApart) {
    team(0);
    own({status(1, 1, 0)});
    TeamSkillMgr::instance()->releaseTeamSkill(1, 1);
    runNoting(900);
    const auto shards = seenOf<TeamAttObj5>();
    ASSERT_EQ(shards.size(), 25u);
    std::map<float, std::vector<int>> startsByAngle;
    for (const auto& shard : shards) startsByAngle[shard->getAngle()].push_back(firstSeen[shard.get()]);
    ASSERT_EQ(startsByAngle.size(), 5u);
    float angle = 15;
    for (const auto& [a, starts] : startsByAngle) {
        EXPECT_EQ(a, angle);
        angle += 10;
        ASSERT_EQ(starts.size(), 5u);
        // A shard schedules the next 0.2 s (six frames, or seven as the delay's sum rounds) after its first move,
        // which comes two frames after it was made: its first update only starts its animation.
        for (std::size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GE(starts[i] - starts[i - 1], 8) << a;
            EXPECT_LE(starts[i] - starts[i - 1], 9) << a;
        }
    }
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamObjects, ABindOnAMonsterThatDiesLetsGoAtOnce) {
    team(0);
    engine::Ref<Model> monster = unit(20, MODEL_CAMP_MONSTER, 800);
    own({status(12, 1, 0)});
    TeamSkillMgr::instance()->releaseTeamSkill(12, 1);
    frames(3);
    ASSERT_EQ(objects().size(), 1u);
    auto* bind = dynamic_cast<TeamAttObj12*>(objects()[0]);
    ASSERT_TRUE(bind);
    EXPECT_TRUE(monster->hurt().twine);
    EXPECT_EQ(bind->getHoldTime(), TeamAttObj12::kHoldSeconds);
    monster->setHP(0);
    frame();
    EXPECT_FALSE(monster->hurt().twine);
    EXPECT_EQ(bind->getSprite()->getCurrentAnimationID(), TeamAttObj12::kEndAnimation);
    frames(30);
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamObjects, ABindHoldsFourSecondsAfterItsIntroAndFreesItsTargetWhenTakenAwayEarly) {
    team(0);
    engine::Ref<Model> monster = unit(20, MODEL_CAMP_MONSTER, 800, 1000000);
    own({status(12, 1, 0)});
    TeamSkillMgr::instance()->releaseTeamSkill(12, 1);
    // The intro of four frames of a sixteenth reaches its last frame within the first frames; then four seconds.
    frames(8);
    auto* bind = dynamic_cast<TeamAttObj12*>(objects().at(0));
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->getPhase(), TeamAttObj12::kHeld);
    frames(110);
    EXPECT_TRUE(monster->hurt().twine);
    frames(20);
    EXPECT_FALSE(monster->hurt().twine);

    // Cleared with the battle in the middle of a hold: the target is free all the same.
    TeamSkillMgr::instance()->releaseTeamSkill(12, 1);
    frames(3);
    ASSERT_TRUE(monster->hurt().twine);
    AttObjMgr::instance().clean();
    EXPECT_FALSE(monster->hurt().twine);
}

TEST_F(CombatTeamObjects, ARainDropThatLandsLeavesASparkAndGoesOnItsNextUpdate) {
    team(0);
    AttProp prop = *AttDataMgr::instance().getAttProp(311);
    auto params = CustomObj::create();
    params->count = 1;
    params->value1 = 0;
    params->value2 = 0;
    auto drop = TeamAttObj11::create();
    drop->initWithTeamId(11, prop, {300, 400}, params.get());
    TeamSkillMgr::addAttObj(drop.get());
    int landedAt = -1;
    for (int f = 0; f < 120 && landedAt < 0; ++f) {
        frame();
        if (!CollObjMgr::instance().getSparks().empty()) landedAt = f;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_EQ(drop->getPosition().x, 300);
    EXPECT_GE(drop->getPosition().y, kGroundY);
    ASSERT_EQ(objects().size(), 1u);
    frame();
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamObjects, FlightsFallsAndShardsStepTwiceAFrameAfterTheirFirst) {
    // The first update only starts the animation and takes the frame's movement step; every later one steps in the
    // object's own update and again in the movement step. So after n frames, 2n - 1 steps of a thirtieth.
    team(0);
    auto params = CustomObj::create();
    params->count = 700;
    auto flight = TeamAttObj3::create();
    flight->initWithTeamId(5, *AttDataMgr::instance().getAttProp(305), {100, 200}, params.get());
    auto block = TeamAttObj4::create();
    block->initWithTeamId(3, *AttDataMgr::instance().getAttProp(303), {300, 10}, params.get());
    params->count = 1;
    params->minX = 200;
    auto shard = TeamAttObj5::create();
    shard->initWithTeamId(1, *AttDataMgr::instance().getAttProp(303), {200, 50}, params.get());
    for (TeamSuperObj* obj : {static_cast<TeamSuperObj*>(flight.get()), static_cast<TeamSuperObj*>(block.get()),
                              static_cast<TeamSuperObj*>(shard.get())})
        TeamSkillMgr::addAttObj(obj);
    frame();  // filed
    frames(4);
    EXPECT_NEAR(flight->getPosition().x, 100 + 700.0 * 7 / 30, 1e-3);
    EXPECT_EQ(flight->getPosition().y, 200);
    // The fall's clock runs twice as fast too: y = 10 + 300 t² at t = 7 / 30.
    EXPECT_NEAR(block->getPosition().y, 10 + 300.0 * (7.0 / 30) * (7.0 / 30), 1e-3);
    EXPECT_EQ(block->getPosition().x, 300);
    // Angle 0 is straight down.
    EXPECT_NEAR(shard->getPosition().y, 50 + 200.0 * 7 / 30, 1e-3);
    EXPECT_NEAR(shard->getPosition().x, 200, 1e-4);
}

TEST_F(CombatTeamObjects, EveryTeamSkillHurtsOnlyTheMonsterSideAndLeavesNothingBehind) {
    const int skills[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
    for (int id : skills) {
        world->removeAllModel();
        team(0);
        // A monster every 60 points over the screen, on the ground or the ledge, and a friend among them.
        std::vector<engine::Ref<Model>> monsters;
        for (int i = 0; i < 16; ++i)
            monsters.push_back(unit(20 + i, MODEL_CAMP_MONSTER, 100.0f + 60.0f * static_cast<float>(i), 1000000));
        engine::Ref<Model> friendNear = unit(50, MODEL_CAMP_PLAYER, 260, 1000000);
        own({status(id, 1, 0)});
        TeamSkillMgr::instance()->releaseTeamSkill(id, 1);
        frames(600);
        EXPECT_TRUE(objects().empty()) << "skill " << id;
        int64_t lost = 0;
        for (const auto& m : monsters) {
            lost += 1000000 - m->getHP();
            EXPECT_FALSE(m->hurt().twine) << "skill " << id;
        }
        EXPECT_GT(lost, 0) << "skill " << id;
        EXPECT_EQ(friendNear->getHP(), 1000000) << "skill " << id;
        AttObjMgr::instance().clean();
        CollObjMgr::instance().clean();
    }
}

}  // namespace

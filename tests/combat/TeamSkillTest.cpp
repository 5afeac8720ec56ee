/*
 * Follows a team skill from the icon's check through the press to the objects and effects it
 * leaves on the units. A press that is accepted freezes and darkens the field at once and leaves
 * the charge and the strike to a delayed half, so those tests count frames; a direct release skips
 * the press and its charge and spawns immediately. The managers are shared singletons, so tests
 * that release several times clear the attack objects in between. Members share the cost in equal
 * parts, rounded down.
 */
#include <gtest/gtest.h>

#include "battle/attack/team/TeamAttObj12.h"
#include "battle/attack/team/TeamAttObj7.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "combat/TeamStage.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"

namespace {

using namespace teamstage;

// Skill 7 strikes once; its sample attack is 307 at every level.
constexpr int kStrikeSkill = 7, kStrikeAttack = 307;

// TEST_F takes the suite's name from the fixture class, so this empty subclass names the suite
// while the set-up stays that of Stage.
class CombatTeamSkill : public Stage {};

TEST_F(CombatTeamSkill, ReleaseCheckAnswersTheIconStates) {
    struct Case {
        const char* what;
        bool member2;
        bool member3Dead;
        int mp2;
        int mpUse;
        int expected;
    };
    // A share is the cost divided by three, rounded down: 299 / 3 = 99, so 98 MP fails and 99
    // passes, and 2 / 3 = 0 can be paid with no MP. In the first two rows everybody present could
    // pay, so the answer can only come from the missing or dead member.
    const Case cases[] = {
        {"member 2 missing", false, false, 100, 30, TEAM_SKILL_MEMBER_MISSING},
        {"member 3 dead, whatever the others' MP", true, true, 100, 30, TEAM_SKILL_MEMBER_MISSING},
        {"299 costs 99 each and member 2 has 98", true, false, 98, 299, TEAM_SKILL_NOT_ENOUGH_MP},
        {"299 costs 99 each and member 2 has 99", true, false, 99, 299, TEAM_SKILL_READY},
        {"a cost of 2 costs nothing", true, false, 0, 2, TEAM_SKILL_READY},
    };
    for (const Case& c : cases) {
        world->removeAllModel();
        // The member slots are emptied as well as the model list, so that no case meets a member
        // placed by the one before.
        world->units().members = {};
        member(1, 100);
        if (c.member2) member(2, c.mp2);
        member(3, 100)->setHP(c.member3Dead ? 0 : 1000);
        own({status(kStrikeSkill, 1, c.mpUse)});
        EXPECT_EQ(TeamSkillMgr::instance()->canReleaseTeamSkillBySkillId(kStrikeSkill), c.expected) << c.what;
    }
    // The last case left only skill 7 owned, so skill 3 has no status: it answers disabled and
    // logs. A null argument gets the same answer.
    datatest::LogCapture log;
    EXPECT_EQ(TeamSkillMgr::instance()->canReleaseTeamSkillBySkillId(3), TEAM_SKILL_DISABLED);
    EXPECT_TRUE(log.contains("canReleaseTeamSkillBySkillId PbTeamSkillStatus is nil "));
    EXPECT_EQ(TeamSkillMgr::instance()->getTeamSkillDataById(0), nullptr);
    EXPECT_EQ(TeamSkillMgr::instance()->canReleaseTeamSkill(nullptr), TEAM_SKILL_DISABLED);
}

// The frame counts add up to 29, 31, 44, 46, 89 and 91, one just before and one just after each of
// the marks at 1, 1.5 and 3 seconds. Landing on a mark itself would make the result depend on how
// the sum of the frame times rounds.
TEST_F(CombatTeamSkill, ReleaseFreezesAtOnceChargesAndStrikesAtOneSecondFreesAtOneAndAHalfAndLightsAtThree) {
    team(100);
    engine::Ref<Model> monster = unit(20, MODEL_CAMP_MONSTER, 600);
    own({status(kStrikeSkill, 1, 299)});
    int banner = 0;
    int banners = 0;
    engine::NotificationCenter::instance().addObserver(this, "NOTI_TEAM_SKILL_START", [&](engine::Object* value) {
        ++banners;
        banner = static_cast<int>(dynamic_cast<engine::Integer*>(value)->value());
    });
    ASSERT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(kStrikeSkill), 1);
    // The handler writes to two locals by reference, so it must be removed before they go out of
    // scope. No frame has run yet, which shows that the notification is sent within the press
    // itself.
    engine::NotificationCenter::instance().removeAllObservers(this);
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(banner, kStrikeSkill);
    EXPECT_TRUE(world->getBlackBackground());
    EXPECT_TRUE(monster->isPauseAni());
    for (int slot = 1; slot <= 3; ++slot) {
        Model* m = world->getMyModel(slot);
        EXPECT_TRUE(m->isPauseAni() && m->attack().uninterruptible) << slot;
        EXPECT_TRUE(m->effects().teamSkill) << slot;
    }

    frames(29);  // 0.97 s: nothing is charged or spawned yet
    EXPECT_EQ(world->getMyModel(2)->getMP(), 100);
    EXPECT_TRUE(objects().empty());
    frames(2);  // 1.03 s: 299 / 3 = 99 from each, the strike of the level's attack
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(world->getMyModel(slot)->getMP(), 1) << slot;
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_TRUE(dynamic_cast<TeamAttObj7*>(objects()[0]));
    EXPECT_EQ(objects()[0]->getAttPropId(), kStrikeAttack);
    // The strike has no owner, unlike the binds of skill 12, whose owner is the monster they hold.
    EXPECT_FALSE(objects()[0]->getOwner());

    frames(13);  // 1.47 s: still frozen
    EXPECT_TRUE(monster->isPauseAni());
    frames(2);  // 1.53 s: free, the pose may be broken again, still dark
    EXPECT_FALSE(monster->isPauseAni());
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(world->getMyModel(slot)->attack().uninterruptible) << slot;
    EXPECT_TRUE(world->getBlackBackground());
    frames(43);  // 2.97 s
    EXPECT_TRUE(world->getBlackBackground());
    frames(2);  // 3.03 s
    EXPECT_FALSE(world->getBlackBackground());
}

TEST_F(CombatTeamSkill, APressDuringTheFreezeStartsBothTimersAgainAndChargesTwice) {
    team(300);
    own({status(kStrikeSkill, 1, 30)});
    ASSERT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(kStrikeSkill), 1);
    frames(20);
    // Comes 20 frames after the first press. Without a restart the freeze would end 45 frames
    // after the first press, only 25 after this one; the checks at 44 and 46 frames show that it
    // counts from here.
    ASSERT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(kStrikeSkill), 1);
    frames(44);  // 2.13 s after the first press, 1.47 s after the second
    EXPECT_TRUE(world->getMyModel(1)->isPauseAni());
    frames(2);
    EXPECT_FALSE(world->getMyModel(1)->isPauseAni());
    // 88 frames after the second press but 108 after the first, whose own three seconds ended at
    // 90.
    frames(42);  // 2.93 s after the second
    EXPECT_TRUE(world->getBlackBackground());
    frames(3);
    EXPECT_FALSE(world->getBlackBackground());
    // The charges add up where the timers start over: each press takes 30 / 3 = 10, so 300 becomes
    // 280.
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(world->getMyModel(slot)->getMP(), 280) << slot;
}

TEST_F(CombatTeamSkill, RefusedPressesChangeNothing) {
    team(100);
    datatest::LogCapture log;
    EXPECT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(kStrikeSkill), 0);
    EXPECT_TRUE(log.contains("attemptToReleaseTeamSkill PbTeamSkillStatus is nil"));
    // A status without a table row, and one the team cannot pay.
    own({status(13, 1, 3), status(kStrikeSkill, 1, 600)});
    // Skill 13 would cost each member just 3 / 3 = 1 MP, so its refusal comes from the missing
    // row. Skill 7 has its row but would cost 600 / 3 = 200, more than the 100 each member has.
    EXPECT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(13), 0);
    EXPECT_TRUE(log.contains("attemptToReleaseTeamSkill TeamSkillData is nil "));
    EXPECT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(kStrikeSkill), 0);
    EXPECT_FALSE(world->getBlackBackground());
    EXPECT_FALSE(world->getMyModel(1)->isPauseAni());
    // Runs past the one-second mark, where a delayed half left behind by a refused press would
    // charge and strike.
    frames(40);
    EXPECT_EQ(world->getMyModel(1)->getMP(), 100);
    EXPECT_TRUE(objects().empty());
}

// A skill row of two levels with different attacks: level 1 strikes with 100, level 2 with 101.
TableReader::Rows twoLevelRows() {
    // The first cell is the skill, the second the level and the ninth the attack; zeros fill the
    // row up to 18 cells.
    auto row = [](int level, int attack) {
        std::vector<std::string> cells{"7", std::to_string(level), "0", "1", "Strike", "d", "0",
                                       "0", std::to_string(attack)};
        while (cells.size() < 18) cells.push_back("0");
        return cells;
    };
    return {{"heading"}, row(1, 100), row(2, 101)};
}

TEST_F(CombatTeamSkill, ALevelPastTheTableOrBelowZeroStrikesWithTheLevelOneAttack) {
    // The sample's attack for skill 7 is 307, so an object with 100 or 101 also proves that these
    // rows are in use.
    ASSERT_TRUE(TeamSkillDataMgr::instance().loadFromRows(twoLevelRows()));
    team(100);
    own({status(kStrikeSkill, 1, 0)});
    // The level that counts is the one passed to the release, not the status's, which stays at 1:
    // level 2 still strikes with 101.
    const std::pair<int, int> cases[] = {{1, 100}, {2, 101}, {3, 100}, {9, 100}, {-1, 100}};
    for (auto [level, attack] : cases) {
        AttObjMgr::instance().clean();
        // A direct release spawns at once, so no frame is run before the check.
        TeamSkillMgr::instance()->releaseTeamSkill(kStrikeSkill, level);
        ASSERT_EQ(objects().size(), 1u) << level;
        EXPECT_EQ(objects()[0]->getAttPropId(), attack) << level;
    }
    // Level 0 names no attack: nothing is spawned.
    AttObjMgr::instance().clean();
    TeamSkillMgr::instance()->releaseTeamSkill(kStrikeSkill, 0);
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamSkill, SkillSixReleasesWithoutObjects) {
    team(100);
    own({status(6, 1, 30)});
    ASSERT_EQ(TeamSkillMgr::instance()->attemptToReleaseTeamSkill(6), 1);
    // One frame past the second at which the charge falls due: 30 / 3 = 10 is taken even though
    // the skill spawns nothing, and the field stays dark until three seconds.
    frames(31);
    EXPECT_EQ(world->getMyModel(1)->getMP(), 90);
    EXPECT_TRUE(objects().empty());
    EXPECT_TRUE(world->getBlackBackground());
}

TEST_F(CombatTeamSkill, SkillTwelveBindsEveryLivingMonsterOnTheGroundInUnitOrder) {
    team(100);
    engine::Ref<Model> a = unit(31, MODEL_CAMP_MONSTER, 500);
    engine::Ref<Model> dead = unit(32, MODEL_CAMP_MONSTER, 550);
    dead->setHP(0);
    engine::Ref<Model> flying = unit(33, MODEL_CAMP_MONSTER, 600);
    flying->motion().moveType = MODEL_MOVE_RANDOM_FLY;
    engine::Ref<Model> b = unit(30, MODEL_CAMP_MONSTER, 650);
    own({status(12, 1, 0)});
    TeamSkillMgr::instance()->releaseTeamSkill(12, 1);
    const auto binds = objects();
    ASSERT_EQ(binds.size(), 2u);
    // Unit order goes by id: b has 30 and a has 31, so b comes first although it was placed last.
    EXPECT_EQ(binds[0]->getOwner(), b.get());
    EXPECT_EQ(binds[1]->getOwner(), a.get());
    EXPECT_EQ(binds[1]->getPosition(), a->getPosition());
    EXPECT_TRUE(a->hurt().twine && b->hurt().twine);
    EXPECT_FALSE(dead->hurt().twine || flying->hurt().twine);

    // Nobody on the ground: nothing.
    AttObjMgr::instance().clean();
    a->setHP(0);
    b->setHP(0);
    // No frame has run since the binds were made: clearing the attack objects is enough to free
    // their targets.
    EXPECT_FALSE(a->hurt().twine || b->hurt().twine);
    TeamSkillMgr::instance()->releaseTeamSkill(12, 1);
    EXPECT_TRUE(objects().empty());
}

TEST_F(CombatTeamSkill, SkillEightSlowsTheMonstersAndSkillTenRaisesTheTeamOneSecondAfterTheObjects) {
    team(100);
    engine::Ref<Model> monster = unit(20, MODEL_CAMP_MONSTER, 600);
    // The four lists are the types, rates, stays and values of the effects, matched by index:
    // skill 8 has type 2 at rate 100 with stay 3 and value 40.
    own({status(8, 1, 0, {2}, {100}, {3}, {40}), status(10, 1, 0, {4}, {100}, {1}, {25})});
    TeamSkillMgr::instance()->releaseTeamSkill(8, 1);
    TeamSkillMgr::instance()->releaseTeamSkill(10, 1);
    frames(29);
    // The status manager can be null on a unit, so it is tested before it is asked for a status.
    EXPECT_FALSE(monster->getStatusMgr() && monster->getStatusMgr()->getStatus(EXTRA_STATUS_CRIPPLE));
    frames(2);
    ASSERT_TRUE(monster->getStatusMgr());
    const ExtraStatus* slow = monster->getStatusMgr()->getStatus(EXTRA_STATUS_CRIPPLE);
    ASSERT_TRUE(slow);
    for (int slot = 1; slot <= 3; ++slot) {
        Model* m = world->getMyModel(slot);
        EXPECT_FALSE(m->getStatusMgr() && m->getStatusMgr()->getStatus(EXTRA_STATUS_CRIPPLE)) << slot;
        const TempAbility* up = m->getAbilityMgr()->getTempAbility(TEMP_ABILITY_ATTACK_PERCENT);
        ASSERT_TRUE(up) << slot;
    }
    // The two effects must not cross over: the members have no slowing status, and the monster has
    // no attack bonus.
    EXPECT_FALSE(monster->getAbilityMgr()->getTempAbility(TEMP_ABILITY_ATTACK_PERCENT));
}

TEST_F(CombatTeamSkill, EffectsShorterThanTheirTypesAreIgnored) {
    team(100);
    // Two types but one rate: the second effect is incomplete.
    own({status(kStrikeSkill, 1, 0, {1, 6}, {50}, {2, 3}, {4, 5})});
    TeamSkillMgr::instance()->releaseTeamSkill(kStrikeSkill, 1);
    ASSERT_EQ(objects().size(), 1u);
    auto* strike = dynamic_cast<TeamSuperObj*>(objects()[0]);
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->getEffect1().type, 1);
    EXPECT_EQ(strike->getEffect1().rate, 50);
    EXPECT_EQ(strike->getEffect1().stay, 2);
    EXPECT_EQ(strike->getEffect1().value, 4);
    // Type 6 had a stay of 3 and a value of 5 but no rate, so the whole second effect is dropped
    // and its type stays 0, while the complete first one is kept.
    EXPECT_EQ(strike->getEffect2().type, 0);
}

}  // namespace

/*
 * Checks an attack from the choice of its kind to its end: when a skill is due, what starting it
 * costs, what the mount points of an animation frame trigger, and what is reset afterwards. The
 * usual path is setPowerAttack to request a skill, updateAttProp to turn the request into the
 * current attack, initAttack to start it, handleAttackMountPoint for its frames and attackDone to
 * finish. Tests enter this path at the step they need and set the fields of attack() by hand.
 * World, AttObjMgr and SkillDataMgr are shared instances, so the tests that count attack objects
 * clean AttObjMgr first.
 */
#include <gtest/gtest.h>

#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/skill/AbilityMgr.h"
#include "battle/skill/Skill.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/SkillRecords.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/Frame.h"

namespace {

constexpr float kFrame = 1.0f / 30;

class BattleModelAttack : public unitfixture::UnitWorld {
protected:
    // A skill row of cost 30 MP that ignores the range when asked to.
    static constexpr int kSkill = 990001;
    // The tests rely on three things in this row: the cost of 30 MP, the ignored range that allows
    // a cast without a target, and ability type 3, whose value of 500 is added to the HP. The rate
    // of 1 makes that grant certain.
    void SetUp() override {
        UnitWorld::SetUp();
        SkillData row;
        row.mSkillId = kSkill;
        row.mMpUse = 30;
        row.mIgnoreAttRange = 1;
        row.mAbilityDuration = "2.9";
        row.mAbilityRate = "1";
        row.mAbilityValue = "500";
        row.mAbilityType = 3;
        SkillDataMgr::instance().addSkillData(row);
    }
};

// For a monster, skill.mMp is the cycle length rather than a cost. With 3, the counts 1 and 2
// answer no and 3 answers yes.
TEST_F(BattleModelAttack, ASkillWithACycleComesEveryThirdCompletedAttack) {
    auto m = monster(1001, 500);
    m->attack().skill.mMp = 3;
    std::vector<bool> answers;
    for (int completed = 1; completed <= 6; ++completed) {
        // The test raises the count itself, as a completed attack would. isPowerAttackM sets it
        // back to 0 when it answers yes, which is why the sixth attack is due again and the count
        // ends at 0.
        ++m->attack().cycleCount;
        answers.push_back(m->isPowerAttackM());
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(m->attack().cycleCount, 0);
}

// With a cycle of 0 each question takes one number from the fight random, so five calls add 5;
// with a cycle of 2 none is taken. The number of draws matters because an extra one would shift
// the later results of a seeded fight.
TEST_F(BattleModelAttack, ASkillWithoutACycleDrawsTheFightRandomEachTime) {
    auto m = monster(1001, 500);
    m->attack().skill.mMp = 0;
    const int before = World::instance()->getFightRandomCount();
    for (int i = 0; i < 5; ++i) m->isPowerAttackM();
    EXPECT_EQ(World::instance()->getFightRandomCount(), before + 5);
    m->attack().skill.mMp = 2;
    m->isPowerAttackM();
    EXPECT_EQ(World::instance()->getFightRandomCount(), before + 5);
}

TEST_F(BattleModelAttack, JobsTwoAndElevenShootUpwardAtTargetsHighAbove) {
    const struct {
        int job;
        float dx, dy;
        int ani;
    } cases[] = {
        {2, 100, -100, MODEL_ANI_ATTACK_UP},   // -45 degrees
        {2, 100, -50, MODEL_ANI_ATTACK},       // -26.6
        {2, -100, -100, MODEL_ANI_ATTACK_UP},  // -135
        {2, -100, -50, MODEL_ANI_ATTACK},      // -153.4
        {11, 0, -100, MODEL_ANI_ATTACK_UP},    // straight up
        {11, 100, 100, MODEL_ANI_ATTACK},      // below
        {3, 0, -100, MODEL_ANI_ATTACK},        // other jobs never
    };
    for (const auto& c : cases) {
        auto hero = member(1, c.job, 500, 300);
        auto target = monster(1001, 500 + c.dx, 300 + c.dy);
        hero->setNearEnemy(target);
        hero->initAttackNormal();
        EXPECT_EQ(hero->getCurAni(), c.ani) << c.job << " at " << c.dx << "," << c.dy;
    }
}

// Each refused request leaves nextKind at normal: first the MP is 29 against a cost of 30, then
// half a second of cool time remains, then the request is false although the skill is ready.
TEST_F(BattleModelAttack, TheSkillButtonWaitsForMpAndCoolTime) {
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->initializeSkillAbility(kSkill);
    ASSERT_NE(hero->getSkillAbility(), nullptr);
    hero->setMaxMP(100);
    hero->setMP(29);
    const int uses = World::instance()->stats().skillCount;
    hero->setPowerAttack(true);
    EXPECT_EQ(hero->attack().nextKind, CHARACTER_ATTACK_NORMAL);
    hero->setMP(30);
    hero->setSkillCoolTime(0.5f);
    hero->setPowerAttack(true);
    EXPECT_EQ(hero->attack().nextKind, CHARACTER_ATTACK_NORMAL);
    hero->setSkillCoolTime(0);
    // This remaining wait shows the effect of an accepted request: readyTime drops from 0.8 to 0,
    // so the skill does not wait for the normal attack's pause.
    hero->attack().readyTime = 0.8f;
    hero->setPowerAttack(false);
    EXPECT_EQ(hero->attack().nextKind, CHARACTER_ATTACK_NORMAL);
    hero->setPowerAttack(true);
    EXPECT_EQ(hero->attack().nextKind, CHARACTER_ATTACK_SKILL);
    EXPECT_FLOAT_EQ(hero->attack().readyTime, 0);
    EXPECT_EQ(World::instance()->stats().skillCount, uses + 1);
    // A pending skill that ignores the range may be cast without a target.
    EXPECT_TRUE(hero->canAttack());
}

// Requesting the skill only marks it in nextKind. updateAttProp then moves the mark to curKind,
// copies the skill's properties into current and clears the request, so one press gives one skill.
TEST_F(BattleModelAttack, ThePendingSkillIsTakenOnceAndCostsItsMp) {
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->initializeSkillAbility(kSkill);
    hero->attack().skill.mId = 77;
    hero->attack().normal.mId = 11;
    hero->setMaxMP(100);
    hero->setMP(60);
    hero->setPowerAttack(true);
    hero->updateAttProp();
    EXPECT_EQ(hero->attack().curKind, CHARACTER_ATTACK_SKILL);
    EXPECT_EQ(hero->attack().current.mId, 77);
    EXPECT_EQ(hero->attack().nextKind, CHARACTER_ATTACK_NORMAL);
    // The MP is paid here, 60 - 30 = 30, together with the start of the skill animation, the dark
    // background and the cool time.
    hero->initAttack();
    EXPECT_EQ(hero->getMP(), 30);
    EXPECT_EQ(hero->getCurAni(), MODEL_ANI_SKILL);
    EXPECT_TRUE(World::instance()->getBlackBackground());
    EXPECT_FLOAT_EQ(hero->getSkillCoolTime(), Model::kSkillCoolTime);
    // Ending the attack must lift the dark background and also forget the unit it belonged to.
    hero->attackDone();
    EXPECT_FALSE(World::instance()->getBlackBackground());
    EXPECT_EQ(World::instance()->getBlackBackgroundModel(), nullptr);
}

TEST_F(BattleModelAttack, ALoopedAnimationEndsTheAttackBeforeItsFirstFrameIsHandledAgain) {
    auto m = monster(1001, 500);
    // Frame 0 of the attack animation hits directly; there is no target, so nothing is hit.
    m->setSprite(unitfixture::body(3, MODEL_ANI_ATTACK, 0, {{0, 0, 10, -40, 0}}));
    m->attack().current.mAttackType = 6;
    m->attack().current.mAttackFreq = 10;
    // updateAttProp refills current from normal, so both need the same type and wait for the
    // attack to stay as set up.
    m->attack().normal = m->attack().current;
    m->attack().skill.mMp = 100;  // no skill comes in between
    m->changeState(MODEL_STATE_ATTACK);
    m->doAttack(kFrame);
    ASSERT_EQ(m->getCurAni(), MODEL_ANI_ATTACK);
    EXPECT_EQ(m->attack().lastMountFrame, 0);
    // The wait of 10 seconds is far longer than the loop below can last, 60 updates or 2 seconds,
    // so no second attack can start in it and blur the result.
    EXPECT_FLOAT_EQ(m->attack().readyTime, 10);
    int updates = 0;
    while (m->getCurAni() == MODEL_ANI_ATTACK && updates < 60) {
        m->updateSprite(kFrame);
        m->doAttack(kFrame);
        ++updates;
    }
    // The attack ended when the animation wrapped round. Had frame 0 been handled once more,
    // lastMountFrame would be 0 again instead of -1.
    EXPECT_EQ(m->getCurAni(), MODEL_ANI_STAND);
    EXPECT_EQ(m->attack().cycleCount, 1);
    EXPECT_EQ(m->attack().lastMountFrame, -1);
}

TEST_F(BattleModelAttack, MountPointsOfAFrameSpawnShakeAndSwitch) {
    AttObjMgr::instance().clean();
    auto m = monster(1001, 500);
    // Frame 0 of the attack: a strong shake, then three attack points.
    m->setSprite(unitfixture::body(3, MODEL_ANI_ATTACK, 0,
                                   {{6, 1, 0, 0, 0}, {0, 0, 10, -40, 0}, {0, 0, 10, -50, 0}, {0, 0, 10, -60, 0}}));
    m->attack().current.mAttackType = 0;
    m->attack().current.mId = 5;
    m->changeAni(MODEL_ANI_ATTACK);
    std::vector<int64_t> shakes;
    // The callback refers to the local vector, so it has to be removed before the test returns;
    // removeAllObservers finds it by the same key, this.
    engine::NotificationCenter::instance().addObserver(this, "EARTH_QUAKE", [&](engine::Object* payload) {
        if (auto* value = dynamic_cast<engine::Integer*>(payload)) shakes.push_back(value->value());
    });
    m->handleAttackMountPoint();
    EXPECT_EQ(shakes, (std::vector<int64_t>{1}));
    // The four points are handled in one call: the shake goes out as a notification carrying 1,
    // and the three attack points add one object each.
    EXPECT_EQ(AttObjMgr::instance().getAttObjList().size(), 3u);
    // A switch to a second skill attack the unit lacks (id 0) ends the frame's handling.
    AttObjMgr::instance().clean();
    m->setSprite(unitfixture::body(3, MODEL_ANI_ATTACK, 0, {{2, 1, 0, 0, 0}, {0, 0, 10, -40, 0}}));
    m->changeAni(MODEL_ANI_STAND);
    m->changeAni(MODEL_ANI_ATTACK);
    m->handleAttackMountPoint();
    // The id went from 5 to 0 with the switch, and the attack point that follows in the same frame
    // created nothing.
    EXPECT_EQ(m->attack().current.mId, 0);
    EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty());
    // A negative count handles nothing.
    m->attack().current = AttProp();
    m->attack().current.mAttackType = 0;
    m->attack().current.mCount = -1;
    m->handleAttackMountPoint();
    EXPECT_EQ(m->attack().current.mAttackType, 0);
    EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty());
    engine::NotificationCenter::instance().removeAllObservers(this);
    AttObjMgr::instance().clean();
}

// The summoner counts towards the limit, so 19 more monsters reach it. A refused summon leaves
// readyTime at 0 and can be tried again on the next doAttack; once one monster is dead the attack
// starts and readyTime becomes the frequency of 2.
TEST_F(BattleModelAttack, ASummonWaitsWhileTwentyMonstersLive) {
    auto summoner = monster(1001, 500);
    summoner->attack().current.mAttackType = 14;
    summoner->attack().current.mAttackFreq = 2;
    summoner->attack().readyTime = 0;
    for (int i = 0; i < 19; ++i) monster(2000 + i, 600);
    summoner->doAttack(kFrame);  // 20 alive, the summoner among them: nothing starts
    EXPECT_FLOAT_EQ(summoner->attack().readyTime, 0);
    EXPECT_EQ(summoner->getCurAni(), MODEL_ANI_NONE);
    World::instance()->getModel(2000)->setHP(0);
    summoner->doAttack(kFrame);
    EXPECT_FLOAT_EQ(summoner->attack().readyTime, 2);
    EXPECT_EQ(summoner->getCurAni(), MODEL_ANI_ATTACK);
}

TEST_F(BattleModelAttack, ASkillKindObjectGrantsTheSkillsAbility) {
    AttObjMgr::instance().clean();
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->initializeSkillAbility(kSkill);  // an HP gain of 500 for 2 s, for certain
    hero->setSprite(unitfixture::body(3, MODEL_ANI_ATTACK, 0, {{0, 0, 10, -40, 0}}));
    hero->attack().current.mAttackType = 0;
    hero->changeAni(MODEL_ANI_ATTACK);
    hero->attack().curKind = CHARACTER_ATTACK_NORMAL;
    // Called directly, the method handles the same frame each time, so the two calls leave two
    // objects. Only curKind differs between them: as a normal attack it grants nothing, as a skill
    // it also grants the ability.
    hero->handleAttackMountPoint();
    EXPECT_TRUE(hero->getAbilityMgr()->isEmpty());
    hero->attack().curKind = CHARACTER_ATTACK_SKILL;
    hero->handleAttackMountPoint();
    EXPECT_EQ(AttObjMgr::instance().getAttObjList().size(), 2u);
    EXPECT_NE(hero->getAbilityMgr()->getTempAbility(3), nullptr);
    EXPECT_EQ(hero->getHP(), 1500);
    AttObjMgr::instance().clean();
}

// With a count of 0 the skill is not yet due and the normal attack is used; a count of 1 completes
// the cycle of 1.
TEST_F(BattleModelAttack, AMonsterWithoutASkillAttackKeepsItsAttack) {
    auto m = monster(1001, 500);
    m->attack().normal.mId = 11;
    m->attack().normal.mAttackFreq = 1.5f;
    m->attack().skill.mMp = 1;  // its skill is due after every attack, but it has no skill attack
    m->updateAttProp();
    EXPECT_EQ(m->attack().current.mId, 11);
    m->attack().cycleCount = 1;
    m->updateAttProp();
    // Kind and properties part here: curKind says skill, yet current still holds attack 11 with
    // its frequency of 1.5. Code that reads curKind alone cannot conclude that the skill's own
    // properties are in use.
    EXPECT_EQ(m->attack().curKind, CHARACTER_ATTACK_SKILL);
    EXPECT_EQ(m->attack().current.mId, 11);
    EXPECT_FLOAT_EQ(m->getAtkFreq(), 1.5f);
}

// Leaving needs both the assistance flag and the skill kind, and the job can still prevent or
// delay it. A unit that has left is one that World no longer finds under id 7.
TEST_F(BattleModelAttack, AnAssistantLeavesWhenItsSkillAttackEnds) {
    const DirectedPosition point{};
    const struct {
        int job;
        int kind;
        bool assistance;
        bool leaves;
    } cases[] = {
        {PLAYER_JOB_3, CHARACTER_ATTACK_SKILL, true, true},
        {PLAYER_JOB_3, CHARACTER_ATTACK_NORMAL, true, false},
        {PLAYER_JOB_3, CHARACTER_ATTACK_SKILL, false, false},
        {PLAYER_JOB_1, CHARACTER_ATTACK_SKILL, true, false},   // job 1 stays
        {PLAYER_JOB_11, CHARACTER_ATTACK_SKILL, true, false},  // job 11 leaves a second later, in a running scene
    };
    for (const auto& c : cases) {
        auto helper = member(7, c.job, 300);
        helper->identity().assistance = c.assistance;
        helper->attack().curKind = c.kind;
        auto obj = AttObj::create();
        obj->initWithModel(helper, &point);
        helper->attObjDidInActive(obj);
        EXPECT_EQ(World::instance()->getModel(7) == nullptr, c.leaves) << c.job << " " << c.kind;
        // Cuts the link from the object to its helper before both variables go out of scope.
        obj->setOwner(nullptr);
    }
}

// The swap fails for 0 and for -1 alike, with one log line each, hence the count of 2. Attack 11
// surviving the failed equip shows that a missing row does not wipe the current weapon's attack.
TEST_F(BattleModelAttack, MissingWeaponRowsAreLoggedAndChangeNothing) {
    auto m = monster(1001, 500);
    m->attack().normal.mId = 11;
    spritefixtures::LogCapture log;
    m->setMonsterEquipWithWeaponID(424242);
    EXPECT_TRUE(log.contains("MonsterItemSection is nil 424242 0"));
    EXPECT_EQ(m->attack().normal.mId, 11);
    EXPECT_FALSE(m->swapModelWeapon(0));
    EXPECT_FALSE(m->swapModelWeapon(-1));
    EXPECT_EQ(log.count("swapModelWeapon: item || equip is nil"), 2);
    EXPECT_EQ(m->getCurWeaponPassiveSkillId(), 0);  // no weapon item of that id
}

// The critical kind is set by hand after entering the attack state, as if the unit were in the
// middle of such a blow. Moving away breaks it off, and both kinds must return to normal so that
// the critical does not carry over into the next attack.
TEST_F(BattleModelAttack, LeavingTheAttackStateResetsAPlayersKinds) {
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->attack().normal.mId = 11;
    hero->attack().critical.mId = 12;
    hero->changeState(MODEL_STATE_ATTACK);
    hero->attack().curKind = CHARACTER_ATTACK_CRITICAL;
    hero->attack().current = hero->attack().critical;
    hero->changeState(MODEL_STATE_MOVE);
    EXPECT_EQ(hero->attack().curKind, CHARACTER_ATTACK_NORMAL);
    EXPECT_EQ(hero->attack().nextKind, CHARACTER_ATTACK_NORMAL);
}

}  // namespace

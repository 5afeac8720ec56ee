/*
 * Plays recorded player-against-player fights through the replay manager and checks places, hit
 * points, order of deaths, the winner and the flight of the eagle. A fight result is parsed into
 * units and steps, startBattle sets the replay going, and each frame then needs an update followed
 * by a draw, until an action announces the end. Steps are played by group number, starting at
 * group 0. The unit tests skip the playback and call single units directly after loading a fight
 * without steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/action/ActionType.h"
#include "battle/world/Camera.h"
#include "modes/pvp/PVPEagle.h"
#include "modes/pvp/PvpFixture.h"
#include "support/engine/GlTestContext.h"

namespace {

using namespace pvptest;

// The sample fight: a strike and its answer, a heal of the rogue, the rogue's death with the lancer coming in, the
// lancer's death and the priest's.
const std::vector<StepSpec> kScript = {
    {true, kKnight, kRogue, 90, 1, 0, false, 0},
    {false, kRogue, kKnight, 50, 1, 6, false, 1},
    {false, kPriest, kKnight, 0, 7, 0, false, 2, {40, 0, 0}},
    {true, kKnight, kRogue, 120, 2, 0, true, 3},
    {false, kLancer, kKnight, 60, 1, 5, false, 4},
    {true, kKnight, kLancer, 150, 1, 0, true, 5},
    {true, kKnight, kPriest, 200, 3, 0, true, 6},
};

// Deaths play out as they are drawn, so the replay is drawn every frame.
class ModesPvpReplay : public GlTestContext {
protected:
    // Runs frames until the replay posts its end; false when it does not within the limit.
    bool playToEnd(int maxFrames, const std::function<void()>& eachFrame = {}) {
        // The callback runs before the actions are looked at, so it also sees the frame on which
        // the end is posted. Actions are taken in each frame, including those that are not the
        // end.
        for (int frame = 0; frame < maxFrames; ++frame) {
            replay.update(kFrame);
            replay.draw();
            if (eachFrame) eachFrame();
            const std::vector<int> actions = ReplayStage::takeActions();
            if (std::find(actions.begin(), actions.end(), ACTION_FINISH_ARENA_BATTLE) != actions.end()) return true;
        }
        return false;
    }
    // Parsing has to come before the start, which works on the units and steps it made. The result
    // is gone when this returns, so the replay may not keep pointers into it.
    void load(const std::vector<StepSpec>& steps) {
        const pb::PbPvpResult result = fight(steps);
        replay.parseFormData(&result);
        replay.startBattle();
    }

    ReplayStage stage;
    PVPMgr& replay = *PVPMgr::instance();
};

TEST_F(ModesPvpReplay, LoadingPutsBothSidesOnTheirPlaces) {
    load({{true, kKnight, kRogue, 90, 1, 0, false, 0, {5, 5, 5}},
          {false, kPriest, kKnight, 0, 8, 0, false, 1, {0, 30}}});
    struct Place {
        int position, job;
        bool battling;
        float x, y;
    };
    for (const Place& p : {Place{1, kKnight, true, 423, 235}, Place{7, kRogue, true, 643, 235},
                           Place{8, kPriest, true, 643, 370}, Place{10, kLancer, false, 643, 235}}) {
        PVPModel* unit = replay.getModelByPosition(p.position);
        ASSERT_NE(unit, nullptr) << p.position;
        EXPECT_EQ(unit->getJob(), p.job) << p.position;
        EXPECT_EQ(unit->isBattling(), p.battling) << p.position;
        EXPECT_FLOAT_EQ(unit->getHomePoint().x, p.x) << p.position;
        EXPECT_FLOAT_EQ(unit->getHomePoint().y, p.y) << p.position;
    }
    EXPECT_EQ(replay.getModel(kOther, kPriest), replay.getModelByPosition(8));
    EXPECT_EQ(replay.getModel(kSelf, kPriest), nullptr);
    // The rogue fights in row 1 of side B; once it is out, the reserve behind it does.
    EXPECT_EQ(replay.getBattlingModel(7), replay.getModelByPosition(7));
    replay.getModelByPosition(7)->setBattling(false);
    EXPECT_EQ(replay.getBattlingModel(7), nullptr) << "the lancer has not come in";
    replay.getModelByPosition(10)->setBattling(true);
    EXPECT_EQ(replay.getBattlingModel(7), replay.getModelByPosition(10));

    EXPECT_TRUE(replay.getIsWin());
    EXPECT_EQ(replay.getCoin(), 300);
    EXPECT_EQ(replay.getFaith(), 10);
    EXPECT_EQ(replay.getPlayerName(kOther), "Brisa");
    ASSERT_EQ(replay.getSteps().size(), 2u);
    // Only the healing and mana kinds carry their amounts; a short list is filled with 0.
    EXPECT_EQ(replay.getSteps()[0].selfAddsValue, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(replay.getSteps()[1].selfAddsValue, (std::array<int, 3>{0, 30, 0}));
}

TEST_F(ModesPvpReplay, HomePointsOfAllTwelvePlaces) {
    struct Row {
        int position;
        float x, y;
    };
    // Places 1 to 6 belong to the left side at x = 423 and 7 to 12 to the right at 643. The row
    // follows from (position - 1) % 3 in steps of 135: place 9 gives 8 % 3 = 2 and y = 235 + 270 =
    // 505. A reserve shares the home point of the unit it replaces, so place 4 answers like place
    // 1.
    for (const Row& r : {Row{1, 423, 235}, Row{2, 423, 370}, Row{3, 423, 505}, Row{4, 423, 235}, Row{6, 423, 505},
                         Row{7, 643, 235}, Row{9, 643, 505}, Row{11, 643, 370}, Row{12, 643, 505}}) {
        EXPECT_FLOAT_EQ(PVPMgr::getPlayerPosition(r.position).x, r.x) << r.position;
        EXPECT_FLOAT_EQ(PVPMgr::getPlayerPosition(r.position).y, r.y) << r.position;
    }
}

TEST_F(ModesPvpReplay, TheWinnerIsReadFromEitherSideOfTheLog) {
    struct Case {
        int a, b;
        bool win, expected;
    };
    // The win flag of the log speaks for side A. It is taken as it stands when kSelf is A and
    // turned round otherwise, as the last case shows, where kSelf is on neither side.
    for (const Case& c :
         {Case{kSelf, kOther, true, true}, Case{kSelf, kOther, false, false}, Case{kOther, kSelf, false, true},
          Case{kOther, kSelf, true, false}, Case{kOther, 7, true, false}}) {
        pb::PbPvpResult result = fight({});
        result.mutable_pvplog()->set_playera(c.a);
        result.mutable_pvplog()->set_playerb(c.b);
        result.mutable_pvplog()->set_win(c.win);
        replay.parseFormData(&result);
        EXPECT_EQ(replay.getIsWin(), c.expected) << c.a << " " << c.b << " " << c.win;
    }
    pb::PbPvpResult noLog = fight({});
    noLog.clear_pvplog();
    replay.parseFormData(&noLog);
    // Without a log nobody is known to have won, and that counts as not won.
    EXPECT_FALSE(replay.getIsWin());
}

TEST_F(ModesPvpReplay, TheReplayPlaysHealDeathAndReserveAndEndsAsTheServerDecided) {
    load(kScript);
    std::vector<int> deaths;
    engine::NotificationCenter::instance().addObserver(&stage, PVPMgr::kNextCharacter, [&deaths](engine::Object* o) {
        // The notification carries the dying unit itself, so the list holds the places in the
        // order of their deaths.
        if (auto* unit = dynamic_cast<PVPModel*>(o)) deaths.push_back(unit->getPvpPosition());
    });
    PVPModel* rogue = replay.getModelByPosition(7);
    PVPModel* knight = replay.getModelByPosition(1);
    PVPModel* lancer = replay.getModelByPosition(10);
    PVPModel* priest = replay.getModelByPosition(8);
    int64_t lowest = rogue->getHP(), healedTo = 0;
    bool lancerFought = false;
    ASSERT_TRUE(playToEnd(30 * 60, [&] {
        // The lowest value so far is the reference, and anything above it must come from healing.
        // The rogue goes from 150 to 60, is healed to 100 and then falls to 0, since the last
        // strike of 120 is more than it has.
        lowest = std::min(lowest, rogue->getHP());
        if (rogue->getHP() > lowest) healedTo = std::max(healedTo, rogue->getHP());
        lancerFought = lancerFought || lancer->isBattling();
    }));
    EXPECT_EQ(deaths, (std::vector<int>{7, 10, 8}));
    EXPECT_EQ(healedTo, 100) << "150 - 90, healed by 40";
    EXPECT_TRUE(lancerFought);
    // Two blows reach the knight, the rogue's 50 and the lancer's 60, which leaves 290.
    EXPECT_EQ(knight->getHP(), 400 - 50 - 60);
    for (PVPModel* dead : {rogue, lancer, priest}) EXPECT_EQ(dead->getHP(), 0);
    // The index has moved past the last step, so all seven were played.
    EXPECT_EQ(replay.getStepIndex(), static_cast<int>(kScript.size()));
    EXPECT_FALSE(replay.isBattleStarted());
    EXPECT_TRUE(replay.getIsWin());
}

TEST_F(ModesPvpReplay, AGroupWithoutStepsIsAnEmptyTurnAndANegativeGroupCountsAsPlayed) {
    // Group 1 has no step and passes as an empty turn. The step of group -1 has no turn to come up
    // in, so it is counted as played without taking effect: the rogue loses 10 once, from 150 to
    // 140, and the knight 10 from 400. The replay stops at group 3, one past the highest.
    load({{true, kKnight, kRogue, 10, 1, 0, false, 0},
          {true, kKnight, kRogue, 10, 1, 0, false, -1},
          {false, kRogue, kKnight, 10, 1, 0, false, 2}});
    ASSERT_TRUE(playToEnd(30 * 30)) << "a step no group reaches must not hold the replay open";
    EXPECT_EQ(replay.getCurGroupId(), 3);
    EXPECT_EQ(replay.getModelByPosition(7)->getHP(), 140);
    EXPECT_EQ(replay.getModelByPosition(1)->getHP(), 390);
}

TEST_F(ModesPvpReplay, AFightWithoutStepsEndsOnceTheStartEffectHasPlayed) {
    load({});
    ASSERT_TRUE(playToEnd(30 * 10));
    // The screen that shows the result stops any further steps.
    load({{true, kKnight, kRogue, 10, 1, 0, false, 0}});
    replay.setBattleFinished(true);
    // False is the wanted answer here: the frames pass, no end is posted and no step is played.
    EXPECT_FALSE(playToEnd(30 * 5));
    EXPECT_EQ(replay.getStepIndex(), 0);
}

TEST_F(ModesPvpReplay, DrawingWithoutUnitsGivesTheCameraBackToTheMap) {
    replay.clean();
    // The screen mode is set on purpose beforehand, so the map mode found afterwards can only come
    // from the draw call.
    Camera::instance().setCameraMode(Camera::CAMERA_MODE_SCREEN);
    replay.draw();
    EXPECT_EQ(Camera::instance().getCameraMode(), Camera::CAMERA_MODE_MAP);
}

class ModesPvpUnits : public ModesPvpReplay {};

TEST_F(ModesPvpUnits, CloseAttackersStandBesideTheirDefenderByOrder) {
    load({});
    PVPModel* knight = replay.getModelByPosition(1);
    PVPModel* rogue = replay.getModelByPosition(7);
    struct Case {
        PVPModel* attacker;
        PVPModel* defender;
        int order, count;
        float x, y;
    };
    // The knight faces right (x - 50 of the rogue's home), the rogue left (x + 50 of the knight's).
    const Case cases[] = {
        {knight, rogue, 1, 1, 593, 235}, {knight, rogue, 1, 2, 593, 205}, {knight, rogue, 3, 1, 593, 235},
        {knight, rogue, 3, 3, 593, 265}, {knight, rogue, 2, 3, 593, 235}, {knight, rogue, 1, 0, 593, 0},
        {rogue, knight, 1, 3, 473, 205},
    };
    for (const Case& c : cases) {
        c.attacker->setDefenseChar(c.defender);
        c.attacker->setAttackOrder(c.order);
        c.defender->setAttackedCount(c.count);
        const engine::Point at = c.attacker->getNearBattlePosition();
        EXPECT_FLOAT_EQ(at.x, c.x) << c.order << " " << c.count;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.order << " " << c.count;
    }
    knight->setDefenseChar(nullptr);
    EXPECT_FLOAT_EQ(knight->getNearBattlePosition().y, 0) << "without a defender the point is the origin";
}

TEST_F(ModesPvpUnits, ABlowLandsOncePerStepAndNeverTakesHpBelowZero) {
    load({});
    PVPModel* knight = replay.getModelByPosition(1);
    PVPModel* rogue = replay.getModelByPosition(7);
    rogue->setHP(100);
    knight->setAttackerData(rogue, PVP_ATTACK_NORMAL, 250, false);
    rogue->underPvpAttack(knight);
    rogue->underPvpAttack(knight);
    // A loss of 250 from 100 would give -150; hit points are cut off at 0.
    EXPECT_EQ(rogue->getHP(), 0);
    EXPECT_GT(rogue->getHurtTimer(), 0);

    // A healing step strikes nobody; a knock-back reaction pushes the unit 40 back for a second.
    knight->setHP(400);
    // The 90 is given as a loss, yet the attack type decides: with the healing type the knight
    // keeps its 400.
    rogue->setAttackerData(knight, PVP_ATTACK_HEAL, 90, false);
    knight->underPvpAttack(rogue);
    EXPECT_EQ(knight->getHP(), 400);
    knight->setPvpType(PVP_REACTION_KNOCK_BACK);
    rogue->setAttackerData(knight, PVP_ATTACK_NORMAL, 30, false);
    knight->underPvpAttack(rogue);
    EXPECT_EQ(knight->getHP(), 370);
    // The knight stands on the left side and faces right, so backwards is towards smaller x.
    EXPECT_FLOAT_EQ(knight->getPosition().x, knight->getHomePoint().x - 40);
    // A second is 30 frames; one more makes sure that a timer summed up from fractions has run
    // out.
    for (int frame = 0; frame < 31; ++frame) knight->update(kFrame);
    EXPECT_FLOAT_EQ(knight->getPosition().x, knight->getHomePoint().x);
}

TEST_F(ModesPvpUnits, TheRidersEagleSwoopsBesideTheDefenderHiddenThenRestsWhereItStarted) {
    pb::PbPvpResult result = fight({});
    pb::PbPvpBattle& battle = *result.mutable_pvpbattle();
    // The default units are cleared first so that the monk and the rogue are alone on their sides
    // and take places 1 and 7. All changes to the fight have to be made before it is parsed.
    battle.clear_charactervaluea();
    battle.clear_charactervalueb();
    // Armed (quality 1), the monk's extra attack is her weapon's third, the eagle's swoop.
    addUnit(*battle.mutable_charactervaluea(), kMonk, 300, 1, 2061, 1);
    addUnit(*battle.mutable_charactervalueb(), kRogue, 150, 1, 2051, 1);
    pb::PbPvpBattleSeq* step = battle.add_pvpbattleseq();
    step->set_attackplayer(kSelf);
    step->set_defenseplayer(kOther);
    step->set_attackcharacter(kMonk);
    step->set_defensecharacter(kRogue);
    step->set_costhp(70);
    step->set_attacktype(PVP_ATTACK_EXTRA);
    step->set_groupid(0);
    replay.parseFormData(&result);
    replay.startBattle();
    PVPModel* monk = replay.getModelByPosition(1);
    PVPModel* rogue = replay.getModelByPosition(7);
    ASSERT_NE(monk->getEagle(), nullptr);
    PVPEagle& eagle = *monk->getEagle();
    bool swooped = false, rested = false;
    engine::Point start, swoop;
    ASSERT_TRUE(playToEnd(30 * 20, [&] {
        // Each position is taken once, on the first frame that fits. The rest counts only after
        // the swoop, since the eagle may also be resting beforehand.
        if (!swooped && eagle.isHidden()) {
            swooped = true;
            swoop = eagle.getPosition();
        }
        if (swooped && !rested && !eagle.isHidden() && eagle.getRestTimer() > 0) {
            rested = true;
            start = eagle.getPosition();
        }
    }));
    ASSERT_TRUE(swooped);
    // 120 in front of the rogue's home (the eagle faces right, toward it) and 100 above it.
    EXPECT_FLOAT_EQ(swoop.x, 643 - 120);
    // In this mode y grows downwards, so above means a smaller y: 235 - 100 = 135.
    EXPECT_FLOAT_EQ(swoop.y, 235 - 100);
    ASSERT_TRUE(rested);
    // Back behind its rider: 50 behind her home and 100 above.
    EXPECT_FLOAT_EQ(start.x, 423 - 50);
    // The monk's home is in the first row, 370 - 135 = 235, and the eagle rests 100 above that, at
    // 135.
    EXPECT_FLOAT_EQ(start.y, 370 - 135 - 100);
    // Rider and eagle both take part in the attack, but the loss of 70 is charged to the step: 150
    // - 70 = 80, not 10.
    EXPECT_EQ(rogue->getHP(), 80) << "the step's loss, once, whoever strikes";
}

}  // namespace

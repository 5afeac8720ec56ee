/*
 * Drives the spawner that brings a chapter's monsters onto the field, channel by channel and round
 * by round, together with its born points, time limit, followers and reserves. A test puts members
 * into the world, writes one chapter row with useSubChapter(), then calls initSubChapter() to read
 * it and initPreRoundMonster() to bring the first rounds. From there update() does the work: it
 * counts delays and time, notices units marked as removed and brings the next round. World,
 * Camera, ChapterMgr and the spawner are shared instances, so the fixture clears them and puts the
 * sample tables back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/unit/ChapterBuffer.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "data/DataTestSupport.h"
#include "modes/chapter/ChapterMgr.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;

constexpr int kSlime = 1001;   // attack range 60
constexpr int kGoblin = 1003;  // attack range 80
constexpr float kFrame = 1.0f / 30;
// The camera's visible area runs from x 0 to 1066, so dynamic born points keep to 100 .. 966.
constexpr float kLeftLimit = 100, kRightLimit = 966;

// A "chapter.csv" row of chapter 1, sub-chapter 1, with its type, time limit, delays, rounds and keys.
std::vector<std::string> chapterRow(int type, int timeLimit, const std::string& delays, const std::string& rounds,
                                    const std::string& keys) {
    // All 39 columns must exist, as the reader goes by position; those not set below stay "0".
    std::vector<std::string> row(39, "0");
    // The enemy side gets the skill bonus 0.5 with period 4.
    row[31] = "2";
    row[32] = "4";
    row[33] = "0.5";
    row[1] = "Town";
    row[3] = "1";
    row[6] = "1";
    row[17] = std::to_string(type);
    // In delays, rounds and keys, '|' parts the channels, and in the last two '-' parts the rounds
    // of one channel. Delays "0|2" with rounds "504-505|503" make two channels: the first starts
    // at once with 504 and then 505, the second brings 503 after two seconds.
    row[18] = delays;
    row[19] = std::to_string(timeLimit);
    row[25] = rounds;
    row[26] = keys;
    row[27] = "1";
    row[38] = "3";
    return row;
}

// Monsters and counts are lists split by '|' and matched by place: "1001|1003" with "1|1" is one
// slime and one goblin. Both lists must be equally long, or the round brings nobody.
std::vector<std::string> round(const std::string& id, const std::string& monsters, const std::string& counts) {
    return {id, monsters, counts, "0", "0", "0", "0"};
}

class BattleSpawner : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the camera limits, because it sets the battle's own limits, which the
        // two calls below replace.
        world = battletest::worldOnMap("field_1.m2");
        Camera::instance().setLeft(0);
        Camera::instance().setRight(1066);
        // Three calls, since each clears a different part: clean() leaves the drop counters
        // standing, which cleanAfterSectionComplete() zeroes, and cleanExchangeData() drops the
        // reserves.
        spawner.clean();
        spawner.cleanAfterSectionComplete();
        spawner.cleanExchangeData();
        // Round 505 is uneven on purpose, two monsters with one count, for the test of rounds that
        // bring nobody.
        ASSERT_TRUE(ChapterMgr::instance().arrayToRoundData(
            {round("id", "ids", "counts"), round("501", "1001", "2"), round("502", "1003", "1"),
             round("503", "1001", "1"), round("504", "1001|1003", "1|1"), round("505", "1001|1003", "1")}));
    }
    void TearDown() override {
        spawner.clean();
        spawner.cleanAfterSectionComplete();
        world->cleanChapter();
        // The tests replaced the rows in the shared manager. useSampleBattleData() reads the files
        // again only after a change of table folder, so without these loads later tests would meet
        // the rows written here.
        ChapterMgr::instance().loadChapterDataFromFile();
        ChapterMgr::instance().loadRoundDataFromFile();
        ChapterMgr::instance().reset();
    }

    // Replaces the whole chapter table by a heading and one row and makes it current. The spawner
    // sees nothing of it until initSubChapter(), and a second use within a test needs
    // spawner.clean() in between.
    void useSubChapter(int type, int timeLimit, const std::string& delays, const std::string& rounds,
                       const std::string& keys) {
        const std::vector<std::string> heading(39, "heading");
        ASSERT_TRUE(
            ChapterMgr::instance().arrayToChapterData({heading, chapterRow(type, timeLimit, delays, rounds, keys)}));
        ChapterMgr::instance().setCurChapter(1);
    }

    // A living member of the player's team in slot 1 to 3.
    Model* member(int slot, float x, float y) {
        // The world's slot keeps the reference, so the returned pointer is good while the unit
        // stays in its slot; filling the same slot again replaces the unit.
        engine::Ref<Model> unit = world->createModel(60000, {x, y}, MODEL_TYPE_PLAYER, 0);
        EXPECT_TRUE(unit);
        unit->setHP(100);
        world->units().members[static_cast<std::size_t>(slot - 1)] = unit;
        return unit;
    }

    // The units a channel has on the field now.
    std::vector<Model*> onField(int channel) const {
        std::vector<Model*> units;
        const std::vector<RoundChannelData> channels = spawner.getAllChannel();
        for (const auto& obj : channels[static_cast<std::size_t>(channel)].mMonsters)
            units.push_back(engine::cast<Model>(obj.get()));
        return units;
    }

    // Marks the units as gone from the field, which is what lets the next update() end the round.
    // It posts no death, so the channel's death counts do not move.
    static void finish(const std::vector<Model*>& units) {
        for (Model* unit : units) unit->life().removed = true;
    }

    World* world = nullptr;
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
};

TEST_F(BattleSpawner, RoundsFollowEachOtherAtTheirKeysWithDropIndexesZeroTwoFour) {
    // The member must stand before the monsters come, as key "b" is measured from its position.
    member(1, 300, 528);
    spawner.addLocation({700, 400}, 12);
    // Three rounds, two keys: the third round takes the first key again.
    useSubChapter(1, 0, "0", "501-502-503", "b-12");
    spawner.initSubChapter();
    spawner.initPreRoundMonster();

    std::vector<Model*> first = onField(0);
    ASSERT_EQ(first.size(), 2u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i]->getPosition().x, 240);  // "b": 300 - the slime's range 60
        EXPECT_FLOAT_EQ(first[i]->getPosition().y, 528);  // the first member's y
        EXPECT_EQ(first[i]->getCamp(), MODEL_CAMP_MONSTER);
        EXPECT_EQ(first[i]->identity().channelIndex, 0);
        // Item indexes go up by two for each monster and run on across rounds: 0 and 2, then 4,
        // then 6. The money index goes up by one for each round instead.
        EXPECT_EQ(first[i]->vitals().itemDropIndex, static_cast<int>(2 * i));
        EXPECT_EQ(first[i]->vitals().moneyDropIndex, 0);
        // Added to the field with the enemy side's chapter buffer.
        const ChapterBuffer* buffer = first[i]->getChapterBuffer();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->getType(), CHAPTER_BUFFER_SKILL_BONUS);
        EXPECT_FLOAT_EQ(buffer->getValue(), 0.5f);
        EXPECT_FLOAT_EQ(buffer->getInterval(), 4.0f);
    }
    // Set up in the first frame, not spawned again by it while the round stands.
    spawner.update(kFrame);
    EXPECT_EQ(onField(0).size(), 2u);
    EXPECT_EQ(spawner.getRoundCounter(), 1);

    finish(first);
    // One update is enough both to find the round finished and to bring the next one.
    spawner.update(kFrame);
    const std::vector<Model*> second = onField(0);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->getMonsterID(), kGoblin);
    EXPECT_FLOAT_EQ(second[0]->getPosition().x, 700);
    EXPECT_FLOAT_EQ(second[0]->getPosition().y, 400);
    EXPECT_EQ(second[0]->vitals().itemDropIndex, 4);
    EXPECT_EQ(second[0]->vitals().moneyDropIndex, 1);

    finish(second);
    spawner.update(kFrame);
    const std::vector<Model*> third = onField(0);
    ASSERT_EQ(third.size(), 1u);
    // The third round has index 2, and 2 modulo the two keys is 0, so it uses "b" again: 300 - 60.
    EXPECT_FLOAT_EQ(third[0]->getPosition().x, 240);
    EXPECT_EQ(third[0]->vitals().itemDropIndex, 6);
    EXPECT_EQ(third[0]->vitals().moneyDropIndex, 2);
    EXPECT_FALSE(spawner.isNoMoreEnemy());

    datatest::LogCapture log;
    finish(third);
    spawner.update(kFrame);
    EXPECT_EQ(spawner.getAllChannel()[0].mState, RoundChannelData::kFinished);
    EXPECT_TRUE(spawner.isNoMoreEnemy());
    EXPECT_TRUE(log.contains("channel.mCurRoundIndex >= channel.mRoundIds.count!!! mChannelIndex=0"));

    // The counters run on into the next sub-chapter; only the result scene's call zeroes them.
    spawner.clean();
    // Four monsters came in the three rounds, at two a monster.
    EXPECT_EQ(spawner.getMonsterCounter(), 8);
    spawner.cleanAfterSectionComplete();
    EXPECT_EQ(spawner.getMonsterCounter(), 0);
    EXPECT_EQ(spawner.getRoundCounter(), 0);
}

TEST_F(BattleSpawner, DelayedChannelsDeathCountsAndRoundsThatBringNobody) {
    member(1, 300, 528);
    spawner.addLocation({500, 400}, 11);
    // Channel 0: a round of a slime and a goblin, then a round whose lists differ; channel 1 waits 2 s.
    useSubChapter(1, 0, "0|2", "504-505|503", "11|11");
    datatest::LogCapture log;
    spawner.initSubChapter();
    EXPECT_TRUE(log.contains("initSubChapter mCurAllChannel count =2"));
    // initSubChapter() counts each channel's monsters beforehand and already meets the uneven
    // round 505 there. That round is left out whole: the slime's total stays at 1, from round 504.
    EXPECT_TRUE(log.contains("calculateMosntersInChannel 回合数量和回合id的数量不一致！！！ "));
    const std::vector<RoundChannelData> channels = spawner.getAllChannel();
    ASSERT_EQ(channels[0].mMonsterNumStatus.size(), 2u);
    EXPECT_EQ(channels[0].mMonsterNumStatus[0].mMonsterId, kSlime);
    EXPECT_EQ(channels[0].mMonsterNumStatus[0].mTotal, 1);
    EXPECT_EQ(channels[0].mMonsterNumStatus[1].mMonsterId, kGoblin);
    spawner.initPreRoundMonster();
    EXPECT_EQ(onField(0).size(), 2u);
    EXPECT_TRUE(onField(1).empty());

    // A death counts for the channel that brought the unit.
    engine::NotificationCenter::instance().post("NOTIFICATION_NAME_MODEL_DIE", onField(0)[0]);
    EXPECT_EQ(spawner.getAllChannel()[0].mMonsterNumStatus[0].mDead, 1);
    EXPECT_EQ(spawner.getAllChannel()[0].mMonsterNumStatus[1].mDead, 0);

    // Two seconds are 60 frames, so after 59 the channel must still wait. Two more updates follow
    // rather than one, as the summed float frame times may fall just short of 2.
    for (int frame = 0; frame < 59; ++frame) spawner.update(kFrame);
    EXPECT_TRUE(onField(1).empty());
    spawner.update(kFrame);
    spawner.update(kFrame);
    EXPECT_EQ(onField(1).size(), 1u);

    // The mismatched round brings nobody and does not count as a round; the channel then finishes.
    finish(onField(0));
    spawner.update(kFrame);
    EXPECT_TRUE(log.contains("getRoundMonster 数量不一致！！ "));
    EXPECT_TRUE(onField(0).empty());
    // The two are round 504 of channel 0 and round 503 of channel 1.
    EXPECT_EQ(spawner.getRoundCounter(), 2);
    // Finding the uneven round took one update; finding no round after it takes another.
    spawner.update(kFrame);
    EXPECT_EQ(spawner.getAllChannel()[0].mState, RoundChannelData::kFinished);
}

TEST_F(BattleSpawner, AChannelWithoutRoundsFinishesOnItsFirstStep) {
    member(1, 300, 528);
    // Channel 1 has a delay but no group of rounds.
    useSubChapter(1, 0, "0|1", "501", "b");
    spawner.initSubChapter();
    spawner.initPreRoundMonster();
    EXPECT_EQ(spawner.getAllChannel()[0].mState, RoundChannelData::kActive);
    EXPECT_EQ(spawner.getAllChannel()[1].mState, RoundChannelData::kWaiting);
    // One frame more than the delay of a second. A channel with no rounds still waits out its
    // delay before it finishes.
    for (int frame = 0; frame < 31; ++frame) spawner.update(kFrame);
    EXPECT_EQ(spawner.getAllChannel()[1].mState, RoundChannelData::kFinished);
    finish(onField(0));
    spawner.update(kFrame);
    // Needs both channels finished; the empty one alone, done earlier, was not enough while the
    // two slimes stood.
    EXPECT_TRUE(spawner.isNoMoreEnemy());
}

TEST_F(BattleSpawner, DynamicBornPointsKeepInsideTheField) {
    struct Case {
        int kind;
        float memberX;
        float range;
        float x;
    };
    // The point is the member's x less the range, or plus the range for the right. If that leaves
    // 100 .. 966, the other side is tried, and if that leaves it too, the result is held to the
    // limit passed on the second try. For the right at 900 with range 850: 1750 is too far, 50 is
    // too far left, so 100.
    const Case cases[] = {
        {ChapterObjMgr::kLeftOfTeam, 300, 250, 550},  // 50 is left of 100: the other side
        {ChapterObjMgr::kLeftOfTeam, 300, 100, 200},
        {ChapterObjMgr::kLeftOfTeam, 300, 700, kRightLimit},  // 1000 in turn is right of 966
        {ChapterObjMgr::kRightOfTeam, 900, 50, 950},
        {ChapterObjMgr::kRightOfTeam, 900, 100, 800},
        {ChapterObjMgr::kRightOfTeam, 900, 850, kLeftLimit},
        {ChapterObjMgr::kBetweenTeam, 420, 0, 420},
    };
    for (const Case& c : cases) {
        // Takes slot 1 again in each case, so there is one member on the field throughout the
        // loop.
        Model* first = member(1, c.memberX, 480);
        const engine::Point p = spawner.getDynamicBornPoint(c.kind, c.range);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.kind << " " << c.memberX << " " << c.range;
        EXPECT_FLOAT_EQ(p.y, first->getPosition().y);
    }
    // An unknown kind gives x 0, without the limits being applied.
    EXPECT_FLOAT_EQ(spawner.getDynamicBornPoint(7, 10).x, 0);

    // Between two members: a whole x from the leftmost up to the rightmost, the same again with the same seed.
    member(2, 600, 480);
    spawner.seedSystemRandom(7);
    const float x = spawner.getDynamicBornPoint(ChapterObjMgr::kBetweenTeam, 0).x;
    EXPECT_GE(x, 420);
    EXPECT_LT(x, 600);
    EXPECT_FLOAT_EQ(x, static_cast<float>(static_cast<int>(x)));
    spawner.seedSystemRandom(7);
    EXPECT_FLOAT_EQ(spawner.getDynamicBornPoint(ChapterObjMgr::kBetweenTeam, 0).x, x);
}

TEST_F(BattleSpawner, KeysOfEitherSideDrawTheFightRandomOncePerMonster) {
    member(1, 500, 528);
    world->setRandomSeed(11);
    // Sets the count of draws back to zero, so that the check below sees just those made by the
    // spawning.
    world->cleanFightRandResult();
    useSubChapter(1, 0, "0", "504", "d");
    spawner.initSubChapter();
    spawner.initPreRoundMonster();
    // Key "d" picks a side for each monster by the fight's random, so the slime and the goblin
    // cost one draw each and may land on different sides.
    EXPECT_EQ(world->getFightRandomCount(), 2);
    for (Model* unit : onField(0)) {
        const float x = unit->getPosition().x;
        // Left at 500 - range or right at 500 + range.
        const float range = unit->getMonsterID() == kSlime ? 60 : 80;
        EXPECT_TRUE(x == 500 - range || x == 500 + range) << x;
    }
    // Keys of one side draw nothing.
    world->cleanFightRandResult();
    useSubChapter(1, 0, "0", "504", "c");
    // Removes the first setup's channels; the member at 500 stays in the world.
    spawner.clean();
    spawner.initSubChapter();
    spawner.initPreRoundMonster();
    EXPECT_EQ(world->getFightRandomCount(), 0);
}

TEST_F(BattleSpawner, TimeOutWinsASurvivalAndLosesAnyOther) {
    for (const int type : {ChapterObjMgr::kSurviveType, 1}) {
        // The pass before ended its fight, so the world is built anew. That also empties the team
        // and resets the camera's limits, which is why both are set again here.
        world = battletest::worldOnMap("field_1.m2");
        Camera::instance().setLeft(0);
        Camera::instance().setRight(1066);
        world->resetGameFlag();
        member(1, 300, 528);
        useSubChapter(type, 1, "0", "501", "b");
        spawner.clean();
        spawner.initSubChapter();
        EXPECT_TRUE(spawner.isTimeLimitChapter());
        EXPECT_FLOAT_EQ(spawner.getRemainTime(), 1);
        datatest::LogCapture log;
        // The limit is one second, so 29 frames leave the fight open. Of the two updates after the
        // check, the second covers a float sum just short of 1.
        for (int frame = 0; frame < 29; ++frame) spawner.update(kFrame);
        EXPECT_FALSE(world->isGameOver()) << type;
        spawner.update(kFrame);
        spawner.update(kFrame);
        EXPECT_TRUE(world->isGameOver()) << type;
        if (type == ChapterObjMgr::kSurviveType) {
            EXPECT_TRUE(world->flags().won);
        } else {
            EXPECT_TRUE(world->flags().lost);
            EXPECT_EQ(world->flags().failType, GAME_FAIL_TIME_OUT);
            EXPECT_TRUE(log.contains("关卡  超时 ！！！！"));
        }
        // A fight that is over freezes the spawner.
        const float time = spawner.getRoundTime();
        // The round time is compared across one more update: once the game is over, the spawner no
        // longer counts.
        spawner.update(kFrame);
        EXPECT_FLOAT_EQ(spawner.getRoundTime(), time);
    }
}

TEST_F(BattleSpawner, FollowersTakeTheirOwnKeysAndReservesComeFromTheReply) {
    EXPECT_TRUE(spawner.isNoMoreEnemy());  // nothing set up yet
    // Followers are born at keys 4, 5 and 6, here at x 400, 500 and 600.
    for (int key = 4; key <= 6; ++key) spawner.addLocation({100.0f * static_cast<float>(key), 500}, key);
    pb::FightInfo fight;
    const std::pair<int, int> follows[] = {{kSlime, 1}, {-1, 2}, {kGoblin, 3}, {kSlime, 5}};
    for (const auto& [id, type] : follows) {
        pb::PbFollowInfo* follow = fight.add_follow();
        follow->set_id(id);
        follow->set_npctype(type);
    }
    datatest::LogCapture log;
    // prepareNpc() just keeps the list from the reply; the units are made by initNPC().
    spawner.prepareNpc(&fight);
    spawner.initNPC();
    EXPECT_TRUE(log.contains("跟随npc 2 id=-1, npcType=2"));
    // Type 5 makes nothing.
    const std::vector<engine::Ref<Model>>& followers = spawner.getFollowers();
    ASSERT_EQ(followers.size(), 2u);
    // The object id is 100 plus the entry's place in the list, counted from 1. The second entry is
    // passed over for its id of -1 but keeps its place, so the goblin is 103 and not 102.
    EXPECT_EQ(followers[0]->getObjId(), 101);
    EXPECT_EQ(followers[1]->getObjId(), 103);
    EXPECT_FLOAT_EQ(followers[0]->getPosition().x, 400);
    EXPECT_FLOAT_EQ(followers[1]->getPosition().x, 600);  // the third entry keeps its own key
    for (const auto& follower : followers) {
        EXPECT_EQ(follower->getCamp(), MODEL_CAMP_PLAYER);
        EXPECT_TRUE(follower->identity().follower);
        EXPECT_TRUE(follower->motion().movable);
    }
    spawner.initNPC();  // the prepared list was used up
    EXPECT_TRUE(spawner.getFollowers().empty());

    pb::CharacterStatus status;
    status.add_reserve(3);
    status.add_reserve(-1);
    // Reserves are taken in threes or not at all: with two entries the earlier state stands, even
    // for the valid 3.
    spawner.parseReserve(&status);
    EXPECT_EQ(spawner.getReserveJob(1), -1);  // fewer than three: nothing changes
    status.add_reserve(5);
    spawner.parseReserve(&status);
    EXPECT_TRUE(log.contains("parseReserve 候补1 3 候补2 -1 候补3 5"));
    EXPECT_EQ(spawner.getReserveJob(1), 3);
    EXPECT_EQ(spawner.getReserveJob(3), 5);
    // Slots run from 1 to 3, and one outside them reads as -1, the same as an empty slot.
    EXPECT_EQ(spawner.getReserveJob(4), -1);
    spawner.setReserveUsed(1, true);
    EXPECT_TRUE(spawner.isReserveUsed(1));
    // Clears the jobs and the used marks together.
    spawner.cleanExchangeData();
    EXPECT_EQ(spawner.getReserveJob(1), -1);
    EXPECT_FALSE(spawner.isReserveUsed(1));
}

}  // namespace

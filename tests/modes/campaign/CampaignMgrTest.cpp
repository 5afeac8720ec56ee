/*
 * Drives the campaign manager singleton through a small table of ten sections and hand-built
 * status messages. A status is first stored and then applied by a rebuild, which looks up the
 * section and its point and from them sets the selection, page, monster counts and character
 * records. Clearing drops the selection but not the records, and the list of changed characters
 * has its own reset. Because manager and tables are shared by the whole process, the fixture puts
 * both into a known state before a test and reloads the tables after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/world/CampaignDataMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {

using datatest::LogCapture;

// Two points of five sections on pages 1 and 2; section 2 meets its first monster twice.
void installTables() {
    // Cells are the section's number, its point, its id, a zero and the monster list. For n = 2
    // the row is {"2", "1", "102", "0", "1001|1003|1001"}, so number 2 and id 102 name the same
    // section.
    std::vector<std::vector<std::string>> sections;
    for (int n = 1; n <= 10; ++n) {
        const std::string monsters = n == 2 ? "1001|1003|1001" : n <= 5 ? "1001|1003" : "1007";
        sections.push_back({std::to_string(n), n <= 5 ? "1" : "2", std::to_string(100 + n), "0", monsters});
    }
    // A failed ASSERT in this helper returns from the helper alone; SetUp would still run its
    // remaining lines.
    ASSERT_TRUE(CampaignDataMgr::instance().arrayToSectionData(sections));
    ASSERT_TRUE(CampaignDataMgr::instance().arrayToPointData({
        {"1", "1", "Camp 1", "1", "100", "200", "4", "3", "2", "2", "512", "384", "256", "256"},
        {"2", "2", "Camp 2", "2", "200", "200", "4", "3", "2", "2", "512", "384", "256", "256"},
    }));
}

pb::PbPcCampaignHp record(int id, int64_t hp, int64_t maxHp, int mp, bool dead) {
    pb::PbPcCampaignHp r;
    r.set_characterid(id);
    r.set_nowhp(hp);
    r.set_maxhp(maxHp);
    r.set_nowmp(mp);
    r.set_dead(dead);
    return r;
}

// The argument is a section number from 1 to 10, not one of the two points. The maximum MP of 999
// differs on purpose from the 300 the manager reports, and character 11 starts out fallen.
pb::PbPlayerCampaignStatus statusAt(int nowPoint) {
    pb::PbPlayerCampaignStatus status;
    status.set_nowpoint(nowPoint);
    status.set_maxpoint(nowPoint);
    status.set_canreset(true);
    status.set_maxmp(999);
    status.set_resetgem(50);
    status.set_resetvip(0);
    status.set_freefasttimes(1);
    status.set_fastbattlegem(20);
    status.set_totalfreefasttimes(3);
    status.add_fightarray(0);
    status.add_fightarray(11);
    status.add_reservearray(-1);
    *status.add_characterhp() = record(0, 800, 1000, 120, false);
    *status.add_characterhp() = record(11, 0, 900, 0, true);
    return status;
}

class ModesCampaignMgr : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        installTables();
        campaign().clean();
        campaign().readyToFight();
        // clean() leaves the page alone, so a page left by an earlier test has to be set back
        // here.
        campaign().setCurPage(0);
    }
    void TearDown() override {
        // No record or selection of the fixture's tables outlives the test.
        pb::PbPlayerCampaignStatus empty = statusAt(1);
        // Reload swaps the records only when it finds the section. Naming section 1 with an empty
        // record list therefore has to happen while the fixture's tables are in place, before
        // loadFromFile.
        empty.clear_characterhp();
        load(empty);
        campaign().clean();
        campaign().readyToFight();
        CampaignDataMgr::instance().loadFromFile();
    }
    static CampaignMgr& campaign() { return *CampaignMgr::instance(); }
    static void load(const pb::PbPlayerCampaignStatus& status) {
        // Storing is enough for getProgress; selection, page, monsters and records follow only
        // with reload().
        campaign().setCampaignStatus(status);
        campaign().reload();
    }
};

TEST_F(ModesCampaignMgr, ProgressCountsSectionsWithinTheirPoint) {
    // Progress is the zero-based place within a point of five: section 3 gives 2, section 6 opens
    // the second point and gives 0, section 10 gives 4. Section 0 gives 0 instead of a negative
    // number.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {3, 2}, {5, 4}, {6, 0}, {10, 4}};
    for (auto [now, progress] : cases) {
        campaign().setCampaignStatus(statusAt(now));
        EXPECT_EQ(campaign().getProgress(), progress) << now;
    }
}

TEST_F(ModesCampaignMgr, PagesStayBetweenOneAndFour) {
    EXPECT_TRUE(campaign().hasNextPage()) << "page 0 before any rebuild";
    EXPECT_FALSE(campaign().hasPrePage());
    EXPECT_EQ(campaign().prePage(), 1) << "from page 0";
    campaign().setCurPage(0);
    EXPECT_EQ(campaign().nextPage(), 1);
    EXPECT_EQ(campaign().nextPage(), 2);
    // Page 4 is the upper limit although the installed points use pages 1 and 2, so the limit does
    // not come from the tables. Stepping past either end returns the end page itself.
    campaign().setCurPage(4);
    EXPECT_FALSE(campaign().hasNextPage());
    EXPECT_EQ(campaign().nextPage(), 4);
    EXPECT_EQ(campaign().prePage(), 3);
    campaign().setCurPage(1);
    EXPECT_EQ(campaign().prePage(), 1);
}

TEST_F(ModesCampaignMgr, ReloadSelectsTheSectionItsPointAndPage) {
    // The status carries the section's number, 2, while sectionId is the third cell of its row,
    // 102.
    load(statusAt(2));
    ASSERT_NE(campaign().getCurCampaignSection(), nullptr);
    EXPECT_EQ(campaign().getCurCampaignSection()->sectionId, 102);
    ASSERT_NE(campaign().getCurCampaignPoint(), nullptr);
    EXPECT_EQ(campaign().getCurCampaignPoint()->pointName, "Camp 1");
    EXPECT_EQ(campaign().getCurPage(), 1);
    EXPECT_EQ(campaign().getMonsterList(), (std::map<int, int>{{1001, 2}, {1003, 1}})) << "a repeated id counts twice";

    // A reset or quick fight rebuilds while the map stays open: the new section's monsters only.
    load(statusAt(7));
    // Section 7 belongs to point 2 on page 2. Monsters 1001 and 1003 of the former selection must
    // be gone, so the map is rebuilt and not added to.
    EXPECT_EQ(campaign().getCurPage(), 2);
    EXPECT_EQ(campaign().getMonsterList(), (std::map<int, int>{{1007, 1}}));

    // An unknown section leaves the selection, page, monsters and records as they were.
    LogCapture log;
    pb::PbPlayerCampaignStatus unknown = statusAt(40);
    // With no records in the rejected status, a non-null getHpData(0) below proves that the old
    // records were kept.
    unknown.clear_characterhp();
    load(unknown);
    EXPECT_TRUE(log.contains("section is nil 40 reload"));
    EXPECT_EQ(campaign().getCurCampaignSection()->numId, 7);
    EXPECT_EQ(campaign().getCurPage(), 2);
    EXPECT_EQ(campaign().getMonsterList().size(), 1u);
    EXPECT_NE(campaign().getHpData(0), nullptr);

    campaign().clean();
    EXPECT_EQ(campaign().getCurCampaignPoint(), nullptr);
    EXPECT_EQ(campaign().getCurCampaignSection(), nullptr);
    EXPECT_TRUE(campaign().getMonsterList().empty());
    EXPECT_NE(campaign().getHpData(0), nullptr) << "the records survive clean";
}

TEST_F(ModesCampaignMgr, ASectionWithoutItsPointChangesNothing) {
    load(statusAt(3));
    // Section 12 exists but refers to point 9, which was not installed. The lookup gets past the
    // section and stops at the point, before the page changes from the 1 that section 3 set.
    ASSERT_TRUE(CampaignDataMgr::instance().arrayToSectionData({{"12", "9", "112", "0", "1001"}}));
    LogCapture log;
    load(statusAt(12));
    EXPECT_TRUE(log.contains("point is nil 12 reload"));
    EXPECT_EQ(campaign().getCurPage(), 1);
    campaign().clean();  // the old section record went with the table
}

TEST_F(ModesCampaignMgr, RecordsAnswerHpMpAndDeath) {
    load(statusAt(1));
    int hp = -1, maxHp = -1, mp = -1, maxMp = -1;
    ASSERT_TRUE(campaign().getHp(hp, maxHp, 0));
    EXPECT_EQ(hp, 800);
    EXPECT_EQ(maxHp, 1000);
    ASSERT_TRUE(campaign().getMp(mp, maxMp, 0));
    EXPECT_EQ(mp, 120);
    EXPECT_EQ(maxMp, 300) << "whatever the status carries";
    EXPECT_FALSE(campaign().isDead(0));
    EXPECT_TRUE(campaign().isDead(11));

    // The marker value -7 shows that a failed lookup leaves the caller's hp and mp untouched, so
    // callers must check the result before using them.
    hp = maxHp = mp = maxMp = -7;
    EXPECT_FALSE(campaign().getHp(hp, maxHp, 5));
    EXPECT_FALSE(campaign().getMp(mp, maxMp, 5));
    EXPECT_EQ(hp, -7);
    EXPECT_EQ(mp, -7);
    EXPECT_TRUE(campaign().isDead(5)) << "no record counts as fallen";
}

TEST_F(ModesCampaignMgr, ChangeHpStoresTheFightAndListsTheCharacter) {
    load(statusAt(1));
    EXPECT_TRUE(campaign().hasChanceToCampaign());
    // Arguments are HP, MP, the dead flag and the character id. Maximum HP is not passed and stays
    // at 1000.
    EXPECT_TRUE(campaign().changeHp(350, 40, false, 0));
    const pb::PbPcCampaignHp* knight = campaign().getHpData(0);
    EXPECT_EQ(knight->nowhp(), 350);
    EXPECT_EQ(knight->nowmp(), 40);
    EXPECT_EQ(knight->maxhp(), 1000);

    LogCapture log;
    EXPECT_FALSE(campaign().changeHp(10, 10, false, 5));
    EXPECT_TRUE(log.contains("hpData is nil 5 changeHp"));
    // The list maps an id to itself. Id 5 has no record, so it is refused, logged and not listed.
    EXPECT_EQ(campaign().getChangeList(), (std::map<int, int>{{0, 0}}));

    EXPECT_TRUE(campaign().changeHp(0, 0, true, 0));
    EXPECT_TRUE(campaign().isDead(0));
    EXPECT_FALSE(campaign().hasChanceToCampaign()) << "everyone fallen";
    // Clearing the dead flag is not sufficient: a character needs HP above zero to give the team a
    // chance.
    EXPECT_TRUE(campaign().changeHp(0, 5, false, 11));
    EXPECT_FALSE(campaign().hasChanceToCampaign()) << "alive at 0 HP cannot fight";

    // A new status replaces the records but the upload list stays until emptied.
    load(statusAt(2));
    EXPECT_EQ(campaign().getHpData(0)->nowhp(), 800);
    // Character 0 was changed twice but appears once, as the id is the key.
    EXPECT_EQ(campaign().getChangeList(), (std::map<int, int>{{0, 0}, {11, 11}}));
    campaign().readyToFight();
    EXPECT_TRUE(campaign().getChangeList().empty());

    pb::PbPlayerCampaignStatus none = statusAt(2);
    none.clear_characterhp();
    load(none);
    EXPECT_FALSE(campaign().hasChanceToCampaign()) << "no records";
}

TEST_F(ModesCampaignMgr, TeamListsAreReplacedAsGiven) {
    load(statusAt(1));
    EXPECT_TRUE(campaign().isInQueue(0));
    EXPECT_TRUE(campaign().isInQueue(11));
    EXPECT_FALSE(campaign().isInQueue(-1)) << "-1 stands in the reserve list";
    EXPECT_FALSE(campaign().isInQueue(2));

    // The duplicate 2 and the -1 placeholder are stored without filtering, in the given order.
    campaign().changeTeamData({2, 2, -1}, {0});
    const pb::PbPlayerCampaignStatus* status = campaign().getCampaignStatus();
    EXPECT_EQ(std::vector<int>(status->fightarray().begin(), status->fightarray().end()), (std::vector<int>{2, 2, -1}));
    EXPECT_EQ(std::vector<int>(status->reservearray().begin(), status->reservearray().end()), (std::vector<int>{0}));
    EXPECT_FALSE(campaign().isInQueue(11));

    campaign().cleanTeamData();
    // The status pointer fetched earlier sees the emptied lists, so cleaning works in place. The
    // reset price and right are unaffected.
    EXPECT_EQ(status->fightarray_size(), 0);
    EXPECT_EQ(status->reservearray_size(), 0);
    EXPECT_EQ(campaign().getResetUsedGem(), 50);
    EXPECT_TRUE(campaign().hasRightToReset());
}

}  // namespace

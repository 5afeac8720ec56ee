/*
 * Checks how the dodge, cs and block chances of pairs of ids are stored and looked up. The tests
 * build protobuf messages with addPair, load them into the one shared DodgeMgr and then ask for
 * chances by two ids. Loading a fight replaces the stored records, while a chapter comparison adds
 * to them.
 */
#include <gtest/gtest.h>

#include "battle/unit/DodgeMgr.h"
#include "protocol/FightProto.pb.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;

// Six offsets on one base make a mixed-up field or side visible: base 0.1 gives side 1 the values
// 0.11, 0.13 and 0.15, and side 2 the values 0.12, 0.14 and 0.16.
void addPair(pb::FightInfo& info, int64_t a, int64_t b, float base) {
    pb::PbMonsterData* m = info.add_monsterdatas();
    m->set_monsterid1(a);
    m->set_monsterid2(b);
    m->set_monster1dodge(base + 0.01f);
    m->set_monster2dodge(base + 0.02f);
    m->set_monster1cs(base + 0.03f);
    m->set_monster2cs(base + 0.04f);
    m->set_monster1block(base + 0.05f);
    m->set_monster2block(base + 0.06f);
}

class BattleDodgeMgr : public testing::Test {
protected:
    // mgr refers to the process-wide instance, so records left behind would still answer in the
    // next test.
    void TearDown() override { mgr.clean(); }
    DodgeMgr& mgr = DodgeMgr::instance();
};

// A pair is sent once, whichever side comes first: a question about (a, b) finds (a, b) with side 1's chances, else
// (b, a) with side 2's, else none.
TEST_F(BattleDodgeMgr, APairAnswersForBothOrdersOfItsSides) {
    pb::FightInfo info;
    addPair(info, 60001, 1001, 0.1f);
    mgr.parseFromArray(&info);
    struct Case {
        int64_t a, b;
        float dodge, cs, block;
    };
    const Case cases[] = {
        {60001, 1001, 0.11f, 0.13f, 0.15f},
        {1001, 60001, 0.12f, 0.14f, 0.16f},
        {60001, 1002, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mgr.getDodge(c.a, c.b), c.dodge) << c.a << "," << c.b;
        EXPECT_FLOAT_EQ(mgr.getCS(c.a, c.b), c.cs) << c.a << "," << c.b;
        EXPECT_FLOAT_EQ(mgr.getBlock(c.a, c.b), c.block) << c.a << "," << c.b;
    }
}

TEST_F(BattleDodgeMgr, TheFirstRecordOfAPairWinsAndANewFightReplacesThem) {
    pb::FightInfo info;
    addPair(info, 1, 2, 0.1f);
    addPair(info, 1, 2, 0.5f);
    addPair(info, 2, 1, 0.7f);
    mgr.parseFromArray(&info);
    // Repeated and reversed pairs are all kept and counted; the choice between them is made at
    // lookup.
    EXPECT_EQ(mgr.getDodgeDataCount(), 3);
    EXPECT_FLOAT_EQ(mgr.getDodge(1, 2), 0.11f);
    EXPECT_FLOAT_EQ(mgr.getDodge(2, 1), 0.71f);  // an exact record beats the reversed one
    const auto all = mgr.getDodgeAllData();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.begin()->first, 0);
    EXPECT_EQ(all.rbegin()->first, 2);

    pb::FightInfo next;
    addPair(next, 3, 4, 0.2f);
    mgr.parseFromArray(&next);
    EXPECT_EQ(mgr.getDodgeDataCount(), 1);
    EXPECT_FLOAT_EQ(mgr.getDodge(1, 2), 0);
    EXPECT_EQ(mgr.getDodgeAllData().begin()->first, 0);  // numbering starts again
    // A null fight still drops the earlier records, so the count falls from 1 to 0.
    mgr.parseFromArray(nullptr);
    EXPECT_EQ(mgr.getDodgeDataCount(), 0);
}

TEST_F(BattleDodgeMgr, AChapterComparisonAddsToTheFightsPairs) {
    pb::FightInfo info;
    addPair(info, 1, 2, 0.1f);
    mgr.parseFromArray(&info);
    pb::PbChapterMonsterCompare compare;
    *compare.add_monsterdatas() = info.monsterdatas(0);
    // Only the first id changes. The copy keeps id 2 and its chances, so the question (2, 5)
    // matches it reversed and gets side 2's block, 0.1 + 0.06 = 0.16.
    compare.mutable_monsterdatas(0)->set_monsterid1(5);
    mgr.addDodgeDatasFromChapterMonsterCompare(&compare);
    EXPECT_EQ(mgr.getDodgeDataCount(), 2);
    EXPECT_FLOAT_EQ(mgr.getBlock(2, 5), 0.16f);
    // Loading the bare list replaces instead of adding: of two records one remains.
    mgr.parseFromWithArray(compare.monsterdatas());
    EXPECT_EQ(mgr.getDodgeDataCount(), 1);
}

}  // namespace

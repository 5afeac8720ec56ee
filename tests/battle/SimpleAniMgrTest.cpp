/*
 * Checks the keyframes SimpleAniMgr builds for drops, cut-ins, pick-ups and unit texts: position,
 * duration, opacity, angle and texture index. Most tests read the finished keyframes without
 * playing them, so no time has to pass. The last one also goes through ModelAniMgr, which keeps
 * its own list of running effects.
 */
#include <gtest/gtest.h>

#include "battle/effect/SimpleAniMgr.h"
#include "battle/unit/ModelAniMgr.h"
#include "support/ui/SpriteFixtures.h"

namespace {

constexpr float k24th = 0.04167f;

class BattleSimpleAniMgr : public ::testing::Test {
protected:
    // The pictures are missing here; their absence is logged and the keyframes stand all the same.
    spritefixtures::LogCapture log;
    SimpleAniMgr& anis = SimpleAniMgr::instance();
};

// Gathers the x of each keyframe in order, so that a whole motion compares with one list.
std::vector<float> xs(const SimpleAnimation& ani) {
    std::vector<float> out;
    for (int i = 0; i < ani.getFrameCount(); ++i) out.push_back(ani.getFrameAt(i)->position.x);
    return out;
}

TEST_F(BattleSimpleAniMgr, ADropFallsInOneSegmentThatGrowsEveryFifteenPoints) {
    struct Case {
        float fall;
        float firstSegment;
    };
    // The fall is divided by 15 and truncated, then multiplied by a 24th of a second: 164 / 15
    // gives 10, the same as 150, and anything under 15 gives no time at all.
    const Case cases[] = {{10, 0}, {14.9f, 0}, {15, k24th}, {150, 10 * k24th}, {164, 10 * k24th}};
    for (const Case& c : cases) {
        auto ani = anis.createItemDropAni({40, 100}, {40, 100 + c.fall}, "drop.png");
        ASSERT_EQ(ani->getFrameCount(), 2);
        EXPECT_FLOAT_EQ(ani->getFrameAt(0)->duration, c.firstSegment) << c.fall;
        EXPECT_EQ(ani->getFrameAt(0)->position, engine::Point(0, 0));
        // Positions are relative to the start point, so the last keyframe holds the distance
        // fallen and not the 100 + fall of the target.
        EXPECT_FLOAT_EQ(ani->getFrameAt(1)->position.y, c.fall);
        EXPECT_FLOAT_EQ(ani->getFrameAt(1)->duration, k24th);
        EXPECT_TRUE(ani->isStop());
    }
}

TEST_F(BattleSimpleAniMgr, TheCutInMirrorsItsMotionForAnyOtherDirection) {
    EXPECT_EQ(xs(*anis.createSkillEffect2("p.png", {}, 1, 0)), (std::vector<float>{-400, -200, -150, -150}));
    // Scale 0.5 halves each x and direction 1 flips it: -400 becomes 200.
    EXPECT_EQ(xs(*anis.createSkillEffect2("p.png", {}, 0.5f, 1)), (std::vector<float>{200, 100, 75, 75}));
    EXPECT_EQ(xs(*anis.createSkillEffect2("p.png", {}, 1, -3)), (std::vector<float>{400, 200, 150, 150}));
    // The offset dx keeps its sign; only the constant parts turn.
    EXPECT_EQ(xs(*anis.createSkillEffect3("n.png", {}, 1, 0, false, 120)), (std::vector<float>{320, -180, -200, -200}));
    // The scale covers the offset as well: (120 - 200) x 2 = -160 and (120 + 300) x 2 = 840.
    EXPECT_EQ(xs(*anis.createSkillEffect3("n.png", {}, 2, 1, false, 120)), (std::vector<float>{-160, 840, 880, 880}));
    EXPECT_EQ(xs(*anis.createSkillEffect4("s.png", {}, 1, 1)), (std::vector<float>{200, 0, -20, -20}));
    auto cut = anis.createSkillEffect2("p.png", {}, 1, 0);
    EXPECT_EQ(cut->getFrameAt(0)->scale, engine::Point(1.11f, 1));
    EXPECT_FLOAT_EQ(cut->getFrameAt(3)->opacity, 0.5f);
}

TEST_F(BattleSimpleAniMgr, PickUpLightSpinsAndFadesWhileTheLabelRises) {
    auto light = anis.createGetItemAni1();
    ASSERT_EQ(light->getFrameCount(), 8);
    // Twelve steps of 0.04167 make 0.50004, and the final angle of 18.849556 is 6 pi, three full
    // turns.
    EXPECT_FLOAT_EQ(light->getFrameAt(0)->duration, 0.50004f);
    EXPECT_FLOAT_EQ(light->getFrameAt(5)->opacity, 0.48f);
    EXPECT_FLOAT_EQ(light->getFrameAt(7)->angle, 18.849556f);
    EXPECT_FLOAT_EQ(light->getFrameAt(7)->opacity, 0);
    auto label = anis.createGetItemAni2("exp.png");
    ASSERT_EQ(label->getFrameCount(), 8);
    EXPECT_FLOAT_EQ(label->getFrameAt(5)->opacity, 0.59f);
    EXPECT_FLOAT_EQ(label->getFrameAt(7)->position.y, -122);
    EXPECT_FLOAT_EQ(label->getFrameAt(7)->angle, 0);

    auto coin = anis.createMoneyAni();
    ASSERT_EQ(coin->getFrameCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(coin->getFrameAt(i)->textureIndex, i);
    EXPECT_FLOAT_EQ(coin->getFrameAt(1)->duration, 0.20835f);

    auto banner = anis.createTeamSkillTeam({});
    ASSERT_EQ(banner->getFrameCount(), 9);
    EXPECT_EQ(banner->getFrameAt(5)->textureIndex, 5);
    // The picture index does not simply follow the frame number as it does for the coin: frame 8
    // shows picture 6 while fully faded.
    EXPECT_EQ(banner->getFrameAt(8)->textureIndex, 6);
    EXPECT_FLOAT_EQ(banner->getFrameAt(8)->opacity, 0);
}

}  // namespace

namespace {

// Reopening the unnamed namespace in the same source file continues the first one, so the fixture
// above is still visible.
TEST_F(BattleSimpleAniMgr, UnitTextsRiseFromTheirPointAndArePlayedByTheUnitEffects) {
    auto text = anis.createAttTypeAni(ModelAniMgr::kMissText);
    ASSERT_EQ(text->getFrameCount(), 4);
    EXPECT_FLOAT_EQ(text->getFrameAt(0)->opacity, 0);
    EXPECT_FLOAT_EQ(text->getFrameAt(3)->position.y, -130);
    EXPECT_FLOAT_EQ(text->getFrameAt(3)->opacity, 0.13f);

    ModelAniMgr& effects = ModelAniMgr::instance();
    // ModelAniMgr is shared, so effects left by other tests would spoil the count of one.
    effects.clean();
    effects.createBlockAni({300, 200});
    ASSERT_EQ(effects.getCount(), 1);
    EXPECT_TRUE(effects.getAnimations()[0]->isPlaying());
    effects.clean();
}

}  // namespace

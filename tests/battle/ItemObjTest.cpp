#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "battle/drop/ItemObjMgr.h"
#include "battle/map/TileMap.h"
#include "render/Image.h"
#include "support/battle/AttackFixtures.h"
#include "support/paths/SamplePaths.h"

namespace {

using attackfixtures::TestUnit;
using engine::Point;

constexpr float kFrame = 1.0f / 30.0f;

class BattleItemObj : public ::testing::Test {
protected:
    void SetUp() override {
        TileMap::instance().clearMap();
        items.clean();
        members().fill(nullptr);
    }
    void TearDown() override {
        items.clean();
        members().fill(nullptr);
    }
    static std::array<engine::Ref<Model>, 3>& members() { return World::instance()->units().members; }
    // Frames until the state changes, at most the limit.
    static int framesUntilLeaving(ItemObj& obj, int state, int limit = 400) {
        int frames = 0;
        while (obj.getState() == state && frames < limit) {
            obj.update(kFrame);
            ++frames;
        }
        return frames;
    }

    spritefixtures::LogCapture log;
    ItemObjMgr& items = ItemObjMgr::instance();
};

TEST_F(BattleItemObj, ADropWithNoGroundBelowLiesWhereItWasMade) {
    ItemObj* gem = items.addGemObj(3, {200, 300}, 55);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getKind(), ItemObj::kGem);
    EXPECT_EQ(gem->getValue(), 55);
    EXPECT_EQ(gem->getState(), DROP_STATE_ON_GROUND);
    EXPECT_EQ(gem->getPosition(), Point(200, 276));
    EXPECT_EQ(gem->getLandingPoint(), Point(200, 276));
    EXPECT_EQ(gem->getRect2(), engine::Rect(175, 251, 50, 48));
    EXPECT_FLOAT_EQ(gem->getGroundTimer(), 3.0f);
}

TEST_F(BattleItemObj, AnUntouchedDropFliesToTheNearestLivingMemberAndIsNotCounted) {
    auto farMember = TestUnit::make(1, MODEL_CAMP_PLAYER, {500, 276});
    auto deadMember = TestUnit::make(2, MODEL_CAMP_PLAYER, {210, 276});
    deadMember->setHP(0);
    auto nearMember = TestUnit::make(3, MODEL_CAMP_PLAYER, {100, 276});
    members() = {farMember, deadMember, nearMember};
    const int moneyBefore = World::instance()->stats().statMoney;

    ItemObj* coin = items.addMoneyObj(40, {200, 300}, 9);
    ASSERT_NE(coin, nullptr);
    const int onGround = framesUntilLeaving(*coin, DROP_STATE_ON_GROUND);
    EXPECT_NEAR(onGround, 90, 1);
    EXPECT_EQ(coin->getState(), DROP_STATE_FLYING);
    EXPECT_EQ(coin->getFlightTarget(), nearMember.get());
    // Towards (100, 266): steps of 50, 25, 10 and 10 points (each coordinate truncated), then within 10 it arrives.
    const int flying = framesUntilLeaving(*coin, DROP_STATE_FLYING);
    EXPECT_EQ(flying, 5);
    EXPECT_EQ(coin->getState(), DROP_STATE_PICKED);
    EXPECT_EQ(World::instance()->stats().statMoney, moneyBefore);
    // The pick-up animations end the drop, and the manager lets it go.
    for (int i = 0; i < 120 && items.getItemObjCount() > 0; ++i) items.update(kFrame);
    EXPECT_EQ(items.getItemObjCount(), 0);
}

TEST_F(BattleItemObj, WithNoLivingMemberTheDropStaysAndSearchesOnce) {
    ItemObj* life = items.addLifeObj(10, {200, 300}, 1);
    for (int i = 0; i < 150; ++i) items.update(kFrame);
    EXPECT_EQ(life->getState(), DROP_STATE_ON_GROUND);
    EXPECT_EQ(log.count("near model is nil update"), 1);
}

TEST_F(BattleItemObj, PickingAllLeavesPickedDropsAloneAndBadIndexesGiveNothing) {
    ItemObj* first = items.addGemObj(1, {100, 300}, 0);
    ItemObj* second = items.addLifeObj(2, {150, 300}, 0);
    first->picked();
    for (int i = 0; i < 20; ++i) first->update(kFrame);
    const int shownFrame = first->getGetAni1()->getFrameIndex();
    ASSERT_GT(shownFrame, 0);
    items.pickedAllItem();
    EXPECT_EQ(first->getGetAni1()->getFrameIndex(), shownFrame);
    EXPECT_TRUE(second->hasPicked());

    EXPECT_EQ(items.getItemObj(-1), nullptr);
    EXPECT_EQ(items.getItemObj(2), nullptr);
    EXPECT_EQ(items.getItemObj(1), second);
    // An unknown item drops nothing.
    EXPECT_EQ(items.addItemObj(987654, {0, 0}, 0), nullptr);
    EXPECT_EQ(items.getItemObjCount(), 2);
}

// The pick-up numbers cut each digit from their strip as a cell at x = digit x cell width: a drop's and an
// experience number's 22 by 25, a heal's and an MP gain's 20 by 28. So the sample's strips hold their ten digits in
// cells of those sizes; a narrower cell would show parts of two digits.
TEST(BattleItemObjDigits, TheSamplesDigitStripsHoldTenCellsOfTheSizeTheNumbersCut) {
    struct Strip {
        const char* file;
        int cellWidth, cellHeight;
    };
    for (const Strip& expected :
         {Strip{"numadd.png", 22, 25}, Strip{"h_num.png", 20, 28}, Strip{"m_num.png", 20, 28}}) {
        const std::string path = std::string(VELTRANE_SAMPLE_ASSETS) + "/ccb/ccbResources/pickitem/" + expected.file;
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        engine::Ref<engine::Image> strip = engine::Image::createWithBytes(bytes, path);
        ASSERT_NE(strip, nullptr) << expected.file;
        EXPECT_EQ(strip->width(), 10 * expected.cellWidth) << expected.file;
        EXPECT_EQ(strip->height(), expected.cellHeight) << expected.file;
    }
}

}  // namespace

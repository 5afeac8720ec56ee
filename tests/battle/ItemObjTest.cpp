#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "battle/drop/ItemObjMgr.h"
#include "battle/map/TileMap.h"
#include "battle/world/BattleManagers.h"
#include "data/item/ItemDataMgr.h"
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

TEST_F(BattleItemObj, AnUntouchedDropFliesToTheNearestLivingMemberAndIsCountedOnArrival) {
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
    int flying = 0;
    for (; coin->getState() == DROP_STATE_FLYING && flying < 400; ++flying) items.update(kFrame);
    EXPECT_EQ(flying, 5);
    EXPECT_EQ(coin->getState(), DROP_STATE_PICKED);
    EXPECT_EQ(World::instance()->stats().statMoney, moneyBefore + 40);
    // The pick-up animations end the drop, and the manager lets it go.
    for (int i = 0; i < 120 && items.getItemObjCount() > 0; ++i) items.update(kFrame);
    EXPECT_EQ(items.getItemObjCount(), 0);
    EXPECT_EQ(World::instance()->stats().statMoney, moneyBefore + 40);
}

// However a drop reaches the team (a member walks into it, it flies to one, victory picks it, or a member walks into
// the place it left while it flies), what it holds is collected once: what a boss fight reports as picked up is what
// the player saw picked up.
TEST_F(BattleItemObj, EveryWayADropIsPickedUpCountsItOnce) {
    constexpr int kPotion = 990002;
    ItemData potion;
    potion.itemId = kPotion;
    potion.itemName = "Test potion";
    ItemDataMgr::instance().addItemData(potion);
    enum class Way { walkedInto, flownTo, pickedAtVictory, walkedIntoWhileFlying };
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        {"walked into", Way::walkedInto},
        {"flown to", Way::flownTo},
        {"picked at victory", Way::pickedAtVictory},
        {"walked into while flying", Way::walkedIntoWhileFlying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        items.clean();
        World::instance()->cleanStatData();
        // The member stands off the drops, so that only the way of the case brings them together.
        auto member = TestUnit::make(1, MODEL_CAMP_PLAYER, {400, 276});
        member->setRect2({372, 176, 56, 100});
        members() = {member, nullptr, nullptr};
        ItemObj* drop = items.addItemObj(kPotion, {200, 300}, 3);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->getAmount(), 1) << "its pick-up shows the one item it holds";
        items.addGemObj(2, {205, 300}, 3);
        items.addLifeObj(7, {210, 300}, 3);
        items.addMoneyObj(40, {215, 300}, 3);
        const auto walkOnto = [&] {
            member->setRect2({180, 230, 56, 100});
            battle_managers::pickDrops(*World::instance(), member.get());
        };
        switch (c.way) {
            case Way::walkedInto:
                walkOnto();
                break;
            case Way::flownTo:
                for (int i = 0; i < 200 && items.getItemObjCount() > 0; ++i) items.update(kFrame);
                break;
            case Way::pickedAtVictory:
                items.pickedAllItem();
                break;
            case Way::walkedIntoWhileFlying:
                for (int i = 0; i < 200 && drop->getState() != DROP_STATE_FLYING; ++i) items.update(kFrame);
                ASSERT_EQ(drop->getState(), DROP_STATE_FLYING);
                walkOnto();
                break;
        }
        for (int i = 0; i < 200 && items.getItemObjCount() > 0; ++i) items.update(kFrame);
        items.pickedAllItem();
        const BattleStatistics& stats = World::instance()->stats();
        EXPECT_EQ(stats.pickedItemIds, std::vector<int>{kPotion});
        EXPECT_EQ(stats.collectedItems, (std::map<int, int>{{kPotion, 1}}));
        EXPECT_EQ(stats.statGems, 2);
        EXPECT_EQ(stats.statLife, 7);
        EXPECT_EQ(stats.statMoney, 40);
    }
    World::instance()->cleanStatData();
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

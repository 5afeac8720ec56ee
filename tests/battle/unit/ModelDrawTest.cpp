#include "UnitTestSupport.h"
#include "battle/world/Camera.h"
#include "core/NotificationCenter.h"
#include "support/engine/GlTestContext.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/Sprite.h"

namespace {

using namespace unittest;

const engine::Color4F kWhite{1, 1, 1, 1}, kPale{0.9f, 1, 1, 1}, kRed{0.8f, 0.3f, 0.3f, 1};

bool same(const engine::Color4F& a, const engine::Color4F& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// "body.spr": one red piece; animation 0 has a box 40 wide and 90 high above the feet, animation 3 two frames
// without boxes.
ArtArchive::Files files() {
    builder::SprFrame standing{{{0, 1}}, {{0, -20, -90, 40, 90}}, {}};
    builder::SprFrame lying{{{0, 1}}, {}, {}};
    return {{"body.spr", builder::writeSpriteFile(
                             {{{0, 1}}, {standing, lying, lying}, {{0, 0, {{0, 2}}}, {3, 0, {{1, 2}, {2, 2}}}}})},
            {"att_6400.spr", builder::writeSpriteFile({{{0, 1}}, {standing, lying}, {{0, 0, {{0, 1}, {1, 1}}}}})},
            {"1.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8))},
            {"1.png", spritefixtures::solidPng(8, 8, {255, 0, 0, 255})}};
}

class BattleUnitDraw : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        archive.pack(files());
        unit = monster(1001, 1, 0, 0, 1000);
        body = Sprite::createWithFile("body.spr");
        ASSERT_TRUE(body);
        unit->setSprite(body.get());
        unit->setPosition(30, 50);
        body->setPosition(30, 50);
    }
    void TearDown() override {
        unit = nullptr;
        body = nullptr;
        GlTestContext::TearDown();
    }
    ArtArchive archive;
    engine::Ref<Model> unit;
    engine::Ref<Sprite> body;
};

// A boss close to death glows pale for 10 frames and red for 10; a transformation about to end shows red one frame
// in ten, the tint in between left as it was.
TEST_F(BattleUnitDraw, FlashTintsFollowTheirFrameCounters) {
    std::vector<int> red;
    for (int frame = 1; frame <= 21; ++frame) {
        unit->drawBossFlashEffect();
        if (same(body->getColor4F(), kRed))
            red.push_back(frame);
        else
            EXPECT_TRUE(same(body->getColor4F(), kPale)) << frame;
    }
    EXPECT_EQ(red, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));

    unit->life().flashCount = 0;
    body->resetColor();
    red.clear();
    for (int frame = 1; frame <= 20; ++frame) {
        unit->drawTimeRuningOutEffect();
        if (same(body->getColor4F(), kRed)) red.push_back(frame);
    }
    EXPECT_EQ(red, (std::vector<int>{10, 20}));
}

// Hurt and unhurt tints last one drawing: after it the body is untinted again; the blink counts 10 frames round.
TEST_F(BattleUnitDraw, HitAndBlinkTintsAreResetAfterDrawing) {
    unit->hurt().hitPause = 0.1f;
    unit->hurt().noHurtTime = 1;
    for (int frame = 1; frame <= 10; ++frame) {
        unit->draw();
        EXPECT_TRUE(same(body->getColor4F(), kWhite)) << frame;
    }
    EXPECT_EQ(unit->life().blinkCount, 0);
    unit->draw();
    EXPECT_EQ(unit->life().blinkCount, 1);
}

TEST_F(BattleUnitDraw, TheDeathAnimationHoldsItsLastFrameAndBlinksAway) {
    int posted = 0;
    engine::NotificationCenter::instance().addObserver(this, "NOTI_PLAYER_DIE", [&](engine::Object*) { ++posted; });
    unit->setState(MODEL_STATE_DIE);
    body->setCurrentAnimation(3, false, Sprite::kNoFollowUp);
    body->setState(Sprite::State::kStopped);
    unit->draw();
    EXPECT_EQ(body->getState(), Sprite::State::kHolding);
    EXPECT_EQ(body->getCurrentFrameIndex(), 1);
    EXPECT_FLOAT_EQ(unit->life().dieTimer, 1.5f);
    EXPECT_EQ(posted, 0);  // only for the player's units

    // A member's body the same way tells the battle.
    unit->setType(MODEL_TYPE_PLAYER);
    body->setState(Sprite::State::kStopped);
    unit->draw();
    EXPECT_EQ(posted, 1);
    engine::NotificationCenter::instance().removeAllObservers(this);
}

TEST_F(BattleUnitDraw, TheBodyBoxIsMeasuredOnceFromAnimationZero) {
    const engine::Rect box = unit->getModelCollisonBox();
    EXPECT_FLOAT_EQ(box.origin.x, 10);
    EXPECT_FLOAT_EQ(box.origin.y, -40);
    EXPECT_FLOAT_EQ(box.size.width, 40);
    EXPECT_FLOAT_EQ(box.size.height, 90);
    body->setPosition(300, 300);
    EXPECT_FLOAT_EQ(unit->getModelCollisonBox().origin.x, 10);
    EXPECT_FLOAT_EQ(unit->getModelAbsoluteCollisionBox().origin.x, 280);
    // Marks over the unit start at its x, raised by the box's height.
    const engine::Point mark = unit->getModelEffAniPosition(box);
    EXPECT_FLOAT_EQ(mark.x, 30);
    EXPECT_FLOAT_EQ(mark.y, -40);
    EXPECT_TRUE(unit->isAnimationExist(3));
    EXPECT_FALSE(unit->isAnimationExist(4));
    // The current frame's first box, at the unit.
    const engine::Rect hit = unit->getCollisionBoxInMap();
    EXPECT_FLOAT_EQ(hit.origin.x, 10);
    EXPECT_FLOAT_EQ(hit.origin.y, -40);
}

// The bar's ratio follows the HP: a changed maximum alone leaves it as it was.
TEST_F(BattleUnitDraw, TheHpBarRatioChangesWithTheHpOnly) {
    unit->setHP(500);
    unit->drawHPBar();
    EXPECT_FLOAT_EQ(unit->vitals().hpBarRatio, 0.5f);
    unit->property().maxHp = 2000;
    unit->drawHPBar();
    EXPECT_FLOAT_EQ(unit->vitals().hpBarRatio, 0.5f);
    unit->setHP(400);
    unit->drawHPBar();
    EXPECT_FLOAT_EQ(unit->vitals().hpBarRatio, 0.2f);
}

TEST_F(BattleUnitDraw, NpcBodiesComeFromTheirAnimationId) {
    archive.pack([] {
        auto out = files();
        out["npc_7.spr"] = out["body.spr"];
        return out;
    }());
    EXPECT_TRUE(unit->setModelAniID(7));
    EXPECT_NE(unit->getSprite(), body.get());
    EXPECT_FALSE(unit->setModelAniID(8));
}

// An attack flash that is still playing is not started again.
TEST_F(BattleUnitDraw, AFlashStillPlayingIsNotRestarted) {
    auto fresh = monster(1001, 1, 0, 0);
    Sprite* power = fresh->effects().power.get();
    ASSERT_NE(power, nullptr);
    fresh->playPowerSprite();
    EXPECT_EQ(power->getState(), Sprite::State::kPlaying);
    EXPECT_TRUE(power->getVisible());
    fresh->updateExtraSprite(1.0f / 16);
    EXPECT_EQ(power->getCurrentFrameIndex(), 1);
    fresh->playPowerSprite();
    EXPECT_EQ(power->getCurrentFrameIndex(), 1);
}

// A friendly NPC measures the height of its arrow at its first drawing and keeps it.
TEST_F(BattleUnitDraw, AnNpcMeasuresItsSignOnce) {
    unit->identity().npc = true;
    unit->drawNPCSign();
    const float height = unit->life().signHeight;
    EXPECT_NE(height, -1.0f);
    archive.pack([] {
        auto out = files();
        out["npc_7.spr"] = out["att_6400.spr"];
        return out;
    }());
    ASSERT_TRUE(unit->setModelAniID(7));
    unit->drawNPCSign();
    EXPECT_EQ(unit->life().signHeight, height);
}

// A bar's colours tell the sides apart by camp, so an enemy keeps its colours after the first member has fallen:
// yellow over red for the player's side, green for the monsters', magenta over blue for the second style.
TEST_F(BattleUnitDraw, BarColoursFollowTheUnitsSide) {
    Camera& camera = Camera::instance();
    camera.setMaxSize({64, 64});
    camera.setScreenSize({64, 64});
    camera.setX(0);
    camera.setY(0);
    camera.setZ(1);
    camera.setCameraMode(Camera::CAMERA_MODE_MAP);
    ASSERT_EQ(World::instance()->getMyModel(1), nullptr);
    World::instance()->setStoryMode(false);
    // Not the reward box, whose bar is never drawn.
    unit->setMonsterID(4242);
    ASSERT_NE(World::instance()->getBoxMonsterId(), 4242);
    unit->setPosition(30, 20);
    struct Case {
        int camp, style;
        char strongest;  // the channel that leads in the middle of the bar
    };
    for (const Case& c :
         {Case{MODEL_CAMP_PLAYER, 0, 'r'}, Case{MODEL_CAMP_MONSTER, 0, 'g'}, Case{MODEL_CAMP_MONSTER, 1, 'b'}}) {
        clear();
        unit->setCamp(c.camp);
        unit->identity().hpBarStyle = c.style;
        unit->drawHPBar();
        // The bar's corner is the map point (30 - 28, 20 + 15), drawn at (2, 29); it is 8 high.
        const engine::Color4B p = pixel(30, 33);
        const char strongest = p.r > p.g && p.r > p.b ? 'r' : p.g > p.r && p.g > p.b ? 'g' : p.b > p.r ? 'b' : '-';
        EXPECT_EQ(strongest, c.strongest)
            << c.camp << "/" << c.style << " " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    camera.reset();
}

// A boss close to death flashes only while the battle runs.
TEST_F(BattleUnitDraw, TheBossFlashWaitsWhileTheWorldIsPaused) {
    unit->life().bossLowHp = true;
    World::instance()->flags().paused = true;
    unit->draw();
    EXPECT_FLOAT_EQ(unit->life().flashCount, 0);
    World::instance()->flags().paused = false;
    unit->draw();
    EXPECT_FLOAT_EQ(unit->life().flashCount, 1);
}

}  // namespace

/*
 * Checks the boss fight's screens against boss managers filled by hand: the HP bar with its
 * floating damage numbers, the short ranking and the full ranking. The town type set in Village
 * decides which boss the screens show, so a test picks the town before it builds a view. Data then
 * goes into the managers, the view is created or refreshed, and its labels, cells and rectangles
 * are read back. Damage reaches the bar as a notification, not as a direct call.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ccb/game/CCBGameView.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "ccb/village/CCBWorldBossTops.h"
#include "ccb/village/CCBWorldBossTopsExt.h"
#include "chapter/HudFixture.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "widget/TableView.h"

namespace {

using arenatest::cachePlayer;

// A negative HP gives 0 and an HP above the maximum gives 1. A maximum of 0 gives 0 instead of
// dividing by it, and the last case uses values beyond 32 bits, where a narrowed number would
// spoil the half.
TEST(ModesBossHpBar, TheBarsShareIsClampedToItsLength) {
    struct Case {
        std::int64_t hp, max;
        float share;
    };
    for (const Case& c : {Case{0, 1'000'000, 0}, Case{250'000, 1'000'000, 0.25f}, Case{-40, 100, 0}, Case{150, 100, 1},
                          Case{50, 0, 0}, Case{6'000'000'000, 12'000'000'000, 0.5f}})
        EXPECT_FLOAT_EQ(CCBWorldBossHpBar::hpShare(c.hp, c.max), c.share) << c.hp << "/" << c.max;
}

// The sample's screens over a battle world, in a boss town whose state is set by hand.
class ModesBossHud : public hudtest::HudStage {
protected:
    void SetUp() override {
        HudStage::SetUp();
        Village::instance()->setVillageType(Village::kSingleBossVillage);
        PlayerInfoBuffer::instance()->clean();
        WorldBossMgr::instance()->clean();
    }
    void TearDown() override {
        // The town and the managers outlive the stage, so they are put back here for later tests;
        // the full ranking has its own cleaning call beside clean.
        Village::instance()->setVillageType(Village::kNormalVillage);
        PlayerInfoBuffer::instance()->clean();
        WorldBossMgr::instance()->clean();
        WorldBossMgr::instance()->cleanTopDesc();
        HudStage::TearDown();
    }
};

TEST_F(ModesBossHud, TheResultScreensBarShowsTheNumbersAloneAndFloatsOnlyIntegerDamage) {
    pb::PbSBossInfo enter;
    enter.set_bosshp(1'000'000);
    enter.set_nowhp(0);
    enter.set_monsterid(1101);
    SingleBossMgr::instance()->handleBossEnter(&enter);
    engine::Ref<CCBWorldBossHpBar> bar = CCBWorldBossHpBar::createView();
    ASSERT_TRUE(bar);
    // A marker text, so that the empty label further down proves the result state wiped it and was
    // not just empty from the start.
    bar->getInfoLabel(2)->setString("old");
    bar->setState(CCBWorldBossHpBar::kStateResult);
    bar->update(0);
    EXPECT_EQ(bar->getInfoLabel(1)->getString(), "0/1000000");
    EXPECT_EQ(bar->getInfoLabel(2)->getString(), "");
    EXPECT_FALSE(bar->getInfoLabel(3)->isVisible());
    // 0 of 1000000 is a share of 0, and the bar shows its share through the width of the texture
    // part it draws.
    EXPECT_FLOAT_EQ(bar->getHpBar()->getTextureRect().size.width, 0);

    const std::size_t children = bar->getChildren().size();
    // The payload is an engine String, although its text is a number. The bar goes by the
    // payload's type, so no child may be added.
    engine::NotificationCenter::instance().post(WorldBossMgr::kDamageNotification, engine::String::create("350").get());
    EXPECT_EQ(bar->getChildren().size(), children) << "a text is not a number of damage";
    WorldBossMgr::instance()->createBossDamageEffect(-350);
    ASSERT_EQ(bar->getChildren().size(), children + 1);
    // The new number is the last child, as it has just been appended.
    auto* number = dynamic_cast<engine::Label*>(bar->getChildren().back().get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "-350");
    bar.reset();
    // The autorelease pool may still hold references to the bar after the Ref is dropped. Draining
    // it lets the bar be destroyed, and by then it must have left the notification, or a later
    // post would reach a dead object.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::NotificationCenter::instance().observerCount(WorldBossMgr::kDamageNotification), 0);
}

// In a boss fight another player's damage rises from the bar past the timer's side: its whole path stays clear of
// the revival counter beside the timer.
TEST_F(ModesBossHud, TheFloatingDamageRisesClearOfTheRevivalCounter) {
    Village::instance()->setVillageType(Village::kWorldBossVillage);
    engine::Ref<CCBGameView> hud = CCBGameView::createView();
    ASSERT_NE(hud, nullptr);
    CCBWorldBossHpBar* bar = hud->getBossHpBar();
    ASSERT_NE(bar, nullptr);
    const engine::Size box = CCBWorldBossHpBar::kDamageSize;
    const engine::Point start = bar->convertToWorldSpace(CCBWorldBossHpBar::kDamageStart);
    // The start point is the middle of the number's box, so half a box is taken off on both axes
    // to reach the corner. Adding the rise to the height covers the box from its first position to
    // its last.
    const engine::Rect path(start.x - box.width / 2, start.y - box.height / 2, box.width,
                            box.height + CCBWorldBossHpBar::kDamageRise);
    // The heart is recognised by its texture pointer, which relies on the cache returning the same
    // texture for the same path.
    engine::Texture* life = engine::TextureCache::instance().addImage("ccb/ccbResources/game/life.png");
    int counted = 0;
    for (const engine::Ref<engine::Node>& child : hud->getChildren()) {
        auto* icon = dynamic_cast<engine::Sprite*>(child.get());
        const bool counter = child.get() == hud->getLifeText() || (icon && icon->getTexture() == life);
        if (!counter) continue;
        ++counted;
        EXPECT_FALSE(path.intersects(child->boundingBox())) << child->getName();
    }
    // Without this count the loop would pass even if it recognised neither node and so compared
    // nothing.
    EXPECT_EQ(counted, 2) << "the heart and its count";
}

// The boss's name and level stand over the fight's pale sky as well as over the town's dark band: the gold label is
// outlined in the dark ink, so that it reads on both.
TEST_F(ModesBossHud, TheBossesNameIsOutlinedToReadOverTheFightsSky) {
    Village::instance()->setVillageType(Village::kWorldBossVillage);
    engine::Ref<CCBGameView> hud = CCBGameView::createView();
    ASSERT_NE(hud, nullptr);
    CCBWorldBossHpBar* bar = hud->getBossHpBar();
    ASSERT_NE(bar, nullptr);
    const engine::TextStyle& name = bar->getInfoLabel(2)->getStyle();
    EXPECT_TRUE(name.stroke);
    EXPECT_GE(name.strokeWidth, 2.0f);
    EXPECT_EQ(name.strokeColor, (engine::Color3B{0x2b, 0x2d, 0x42}));
}

TEST_F(ModesBossHud, TheShortRankingNamesCachedPlayersAndReloadsOnNewInfo) {
    Village::instance()->setVillageType(Village::kWorldBossVillage);
    cachePlayer(41, "Ana");
    cachePlayer(43, "Cy");
    pb::PbBossInfo info;
    info.set_monsterid(-1);
    info.set_playercount(9);
    // Player 42 is left out of the cache on purpose: the row keeps its place but shows dashes, and
    // 43 stays third.
    for (int id : {41, 42, 43}) info.add_tops(id);
    WorldBossMgr::instance()->refreshBossInfoWith(&info);

    engine::Ref<CCBWorldBossTops> tops = CCBWorldBossTops::createView();
    ASSERT_TRUE(tops);
    EXPECT_EQ(CCBWorldBossTops::cellText(0), "1.Ana");
    EXPECT_EQ(CCBWorldBossTops::cellText(1), "--");
    EXPECT_EQ(CCBWorldBossTops::cellText(2), "3.Cy");
    tops->refresh();
    // refresh uses up the mark that refreshBossInfoWith sets, so the same info does not reload the
    // table twice.
    EXPECT_FALSE(WorldBossMgr::instance()->isInfoRefreshed());
    ASSERT_NE(tops->getTable(), nullptr);
    EXPECT_EQ(tops->getTable()->numberOfCellsInUse(), 3u);

    // A new order: after the reload each cell shows its new entry.
    info.clear_tops();
    for (int id : {43, 41}) info.add_tops(id);
    WorldBossMgr::instance()->refreshBossInfoWith(&info);
    tops->refresh();
    EXPECT_EQ(tops->getTable()->numberOfCellsInUse(), 2u);
    // The ranking text of a cell is the child with tag 1. Cell 0 showed Ana before, so reading Cy
    // proves that its content was written again.
    auto* first = dynamic_cast<engine::Label*>(tops->getTable()->cellAtIndex(0)->getChildByTag(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "1.Cy");
}

TEST_F(ModesBossHud, TheFullRankingHasAHeaderAndThePlayersOwnRowInWhite) {
    UserData::instance()->setPlayerId(500);
    // The maximum has to be known before refreshTopDesc, which works out the shares as it stores
    // the rows: 250 of 1000 becomes 25.00%.
    WorldBossMgr::instance()->setBossMaxHp(1000);
    pb::PbAttackDesc desc;
    for (auto [id, value] : {std::pair{41, 600}, std::pair{500, 250}}) {
        pb::PbAttackCount* row = desc.add_attackcount();
        row->set_playerid(id);
        row->set_name(id == 500 ? "Me" : "Ana");
        row->set_attackvalue(value);
    }
    WorldBossMgr::instance()->refreshTopDesc(&desc);
    engine::Ref<CCBWorldBossTopsExt> ranking = CCBWorldBossTopsExt::createView();
    ASSERT_TRUE(ranking);
    ASSERT_NE(ranking->getTable(), nullptr);
    // Two players and the header make three cells. The header is cell 0, so cell 2 is the second
    // player, here the player's own row.
    EXPECT_EQ(ranking->numberOfCellsInTableView(ranking->getTable()), 3u);
    engine::TableViewCell* own = ranking->getTable()->cellAtIndex(2);
    ASSERT_NE(own, nullptr);
    const char* expected[] = {"2", "Me", "250", "25.00%"};
    // Tags 1 to 4 are the columns in order: place, name, damage and share.
    for (int k = 0; k < 4; ++k) {
        auto* label = dynamic_cast<engine::Label*>(own->getChildByTag(1 + k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_EQ(label->getString(), expected[k]);
        EXPECT_EQ(label->getColor(), engine::colors::white);
    }
    auto* other = dynamic_cast<engine::Label*>(ranking->getTable()->cellAtIndex(1)->getChildByTag(2));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getColor(), (engine::Color3B{255, 239, 129}));
}

}  // namespace

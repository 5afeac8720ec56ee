/*
 * Checks the texts and states of the character pages: the attribute table, the grade page, the
 * equipment level-up page and the equipment upgrade page. The static formatters are called
 * directly, while the pages are built on a roster of one knight and read through their getters
 * without being added to a scene. The upgrade page is also judged by the requests it leaves in the
 * queue, which takeQueued empties, so each count covers only the calls since the previous one.
 */
#include <gtest/gtest.h>

#include "ccb/CharacterScreens.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/player/CCBCharacterGrade.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/player/CCBPropertyView.h"
#include "data/character/CharacterGradeMgr.h"
#include "modes/arena/ArenaFixture.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "support/ui/Contrast.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using arenatest::takeQueued;
using characterscreens::Roster;

constexpr int kKnight = 1;
constexpr int kBlade = 3011;  // the sample's knight blade: levels 1 to 10, attack #value*2+1

TEST(CharacterValueText, FlatLevelAndRateAttributesShowAsTheTablesDo) {
    struct Case {
        int id;
        float value;
        const char* shown;
    };
    // Id 3 is shown seven-fold, 1234 x 7 = 8638, and id 13 as it stands. Ids 9 and 35 are
    // percentages, with two decimals only when the value is not whole. Ids 0 and 37 give an empty
    // text.
    const Case cases[] = {
        {3, 1234, "8638"},     {1, 0, "0"},     {13, 37, "37"}, {35, 15.0f, "15%"},
        {35, 12.5f, "12.50%"}, {9, 0.0f, "0%"}, {0, 5, ""},     {37, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCBPropertyView::formatBufferValue(c.id, c.value), c.shown) << "id " << c.id << " value " << c.value;
}

TEST(CharacterChangeText, ChangedValuesAreListedAndCoefficientsTellPercent) {
    // Fields left unset are equal in both messages, so only three changes are listed. Hit falls by
    // 1 and is not multiplied. The float difference of the coefficients is not exactly 0.05, so it
    // has to be rounded to read as 5%.
    pb::PbUpgradeValue before, after;
    before.set_attackbasic(10);
    after.set_attackbasic(12);
    before.set_hit(5);
    after.set_hit(4);
    before.set_cscoefficient(0.10f);
    after.set_cscoefficient(0.15f);
    const std::string text = CCBPopupPlayerView::getPropertyChangeDesc(&before, &after);
    EXPECT_NE(text.find("+14"), std::string::npos) << "attack +2 is shown seven-fold: " << text;
    EXPECT_NE(text.find("-1"), std::string::npos) << text;
    EXPECT_NE(text.find("+5%"), std::string::npos) << "a coefficient's change in percent: " << text;
    EXPECT_EQ(CCBPopupPlayerView::getPropertyChangeDesc(&before, &before), "");
}

class CharacterPages : public Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        // The knight's level 3 is the bound that the level-up page holds a piece against.
        roster({{kKnight, 3, 3, 100}});
        CharacterGradeMgr::instance().loadFromFile();
        takeQueued();
    }
    void TearDown() override {
        takeQueued();
        Roster::TearDown();
    }
    arenatest::ArenaState net;
};

TEST_F(CharacterPages, TheAttributeTableHasSeventeenRowsWithTallerGroupEnds) {
    // This is the live record the table reads, so the test changes the knight in place and then
    // has the table refreshed: 10 becomes 10 x 7 = 70.
    PlayerInfo* knight = PlayerInfoMgr::instance()->getPlayerInfo(kKnight);
    knight->hp = 1234;
    knight->csCoe = 0.125f;
    engine::Ref<CCBPropertyView> table = CCBPropertyView::create(0, kKnight);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getNames().size(), 17u);
    EXPECT_EQ(table->getValues()[0], "8638");
    EXPECT_EQ(table->getValues()[6], "12.50%") << "the crit coefficient is passed as a percent";
    // Rows count from 0; the last rows of the three groups, 2, 9 and 16, are 10 taller than the
    // row before them.
    for (unsigned row : {2u, 9u, 16u}) EXPECT_FLOAT_EQ(table->rowHeight(row), table->rowHeight(row - 1) + 10);
    knight->hp = 10;
    table->refreshPropertyTable();
    EXPECT_EQ(table->getValues()[0], "70");
    // A job without a record still gets a page rather than null, so a caller cannot detect the
    // missing record from the pointer.
    EXPECT_TRUE(CCBPropertyView::create(0, 99)->getNames().empty()) << "no record, no rows";
}

// The sample's grades give a bonus of 1, 2 and 3 percent; the knight stands at grade 3, the last row.
TEST_F(CharacterPages, GradeBonusesAreTruncatedBeforeTheSevenFoldAndTheTopGradeSaysSo) {
    pb::PbCharacterFragmentStatus state;
    state.set_characterid(kKnight);
    state.set_nowgrade(3);
    state.set_reqnum(20);
    state.set_nownum(20);
    state.mutable_upgradevalue()->set_hpbasic(700);
    state.mutable_upgradevalue()->set_attackbasic(350);
    engine::Ref<CCBCharacterGrade> page = CCBCharacterGrade::create(character::share(state), nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getNowTexts().size(), 9u);
    EXPECT_EQ(page->getNowTexts()[1], "1.03");
    EXPECT_EQ(page->getNowTexts()[2], "+147") << "700 x 3% = 21, seven-fold";
    // The order of the steps shows here: multiplying first would give 10.5 x 7 = 73.5, while
    // truncating first gives 10 x 7 = 70.
    EXPECT_EQ(page->getNowTexts()[3], "+70") << "350 x 3% = 10.5, truncated to 10, seven-fold";
    for (const std::string& next : page->getNextTexts()) EXPECT_EQ(next, "Top grade");
    EXPECT_TRUE(page->getGradeButton()->isEnabled()) << "fragments held equal those needed";
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(page->getStar(k, false)->isVisible(), k <= 3);
    state.set_nownum(19);
    // 20 of 20 fragments opened the button and 19 shut it, so the bound is inclusive.
    page->refresh(character::share(state));
    EXPECT_FALSE(page->getGradeButton()->isEnabled()) << "one fragment short";
}

TEST_F(CharacterPages, TheLevelUpPageClearsForNothingAndNamesWhyAPieceCannotRise) {
    engine::Ref<CCBUpdateEquip> page = CCBUpdateEquip::createView();
    ASSERT_NE(page, nullptr);
    page->setJobID(kKnight);
    page->refreshItemView(nullptr);
    EXPECT_FALSE(page->getUpdateButton()->isEnabled());
    EXPECT_FALSE(page->getUseMoneyLabel()->isVisible());
    EXPECT_EQ(page->getMaxLevelLabel()->getString(), "Choose a worn piece on the left.");

    engine::Ref<Item> atLevel = Item::createItem(kBlade, 3);
    atLevel->slot = 1003;
    // The piece's level 3 equals the knight's, so there is no next level to show: the third column
    // and the price are hidden and the message takes their place.
    page->refreshItemView(atLevel.get());
    EXPECT_FALSE(page->getUpdateButton()->isEnabled()) << "the piece stands at the character's level";
    EXPECT_FALSE(page->getLabel(1, 3)->isVisible());
    EXPECT_TRUE(page->getMaxLevelLabel()->isVisible());
    EXPECT_FALSE(page->getUseMoneyLabel()->isVisible());

    engine::Ref<Item> below = Item::createItem(kBlade, 1);
    below->slot = 1003;
    page->refreshItemView(below.get());
    EXPECT_TRUE(page->getUpdateButton()->isEnabled());
    EXPECT_EQ(page->getLabel(1, 2)->getString(), "1");
    // Row 1 holds the levels, now and next. From row 2 on the third column holds the gain: attack
    // goes from 1 x 2 + 1 = 3 to 2 x 2 + 1 = 5, and 2 x 7 = 14.
    EXPECT_EQ(page->getLabel(1, 3)->getString(), "2");
    EXPECT_EQ(page->getUseMoneyLabel()->getString(), "10");
    EXPECT_TRUE(page->getLabel(2, 1)->isVisible());
    EXPECT_EQ(page->getLabel(2, 3)->getString(), "+14") << "attack 2 x level + 1, seven-fold";
    // Whether the blade has a second attribute depends on the sample data, so it is noted here and
    // the checks below follow it.
    const bool secondShown = page->getLabel(3, 1)->isVisible();

    // A blade whose attack already stands at the next level's: its second attribute takes row 2, and row 3, unused
    // now, is hidden rather than left with the numbers of the piece before.
    engine::Ref<Item> next = Item::createItem(kBlade, 2);
    engine::Ref<Item> even = Item::createItem(kBlade, 1);
    even->slot = 1003;
    // Raising the attack to the level 2 value makes its gain 0, which drops the attack row and
    // moves the next attribute up.
    even->value->attack = next->value->attack;
    page->refreshItemView(even.get());
    EXPECT_EQ(page->getLabel(2, 1)->isVisible(), secondShown);
    if (secondShown) {
        EXPECT_EQ(page->getLabel(2, 1)->getString(), even->getItemType(2));
    }
    EXPECT_FALSE(page->getLabel(3, 1)->isVisible());
    EXPECT_FALSE(page->getLabel(3, 2)->isVisible());
}

// The upgrade page's hint (no piece chosen, or one that cannot rise) stands on the page's dark upper panel and reads
// there: 4.5 to 1 at least against the panel's middle. Before a piece is chosen the button is shut but says what it
// is for.
TEST_F(CharacterPages, TheUpgradePagesHintReadsOnItsDarkPanel) {
    engine::Ref<CCBUpgradeEquip> page = CCBUpgradeEquip::createView();
    ASSERT_NE(page, nullptr);
    page->initItemView(nullptr, kKnight);
    EXPECT_FALSE(page->getUpgradeButton()->isEnabled());
    EXPECT_EQ(page->getUpgradeButton()->getCurrentTitle(), "Upgrade");
    engine::Label* hint = page->getTextLabel();
    ASSERT_TRUE(hint->isVisible());
    const engine::Color3B& ink = hint->getColor();
    const engine::Color4B panel = uitest::middleOf("ui/panel_dark.png");
    // Asserted before the contrast is calculated, so that the ratio cannot come from a colour that
    // was not read from the picture.
    ASSERT_EQ(panel.a, 255) << "the panel's picture is read";
    EXPECT_GE(uitest::contrast(uitest::luminance(ink.r, ink.g, ink.b), uitest::luminance(panel.r, panel.g, panel.b)),
              4.5);
}

TEST_F(CharacterPages, TheUpgradePageAsksOncePerPieceAndCharacter) {
    engine::Ref<CCBUpgradeEquip> page = CCBUpgradeEquip::createView();
    ASSERT_NE(page, nullptr);
    page->initItemView(nullptr, kKnight);
    EXPECT_EQ(page->getTextLabel()->getString(), "Choose a worn piece on the left.");
    EXPECT_TRUE(takeQueued().empty());

    engine::Ref<Item> blade = Item::createItem(kBlade, 1);
    blade->slot = 1003;
    page->initItemView(blade.get(), kKnight);
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeShowUpdateItem);

    pb::UpdateItemInfo info;
    info.set_itemid(kBlade);
    info.set_nextequlevel(1);
    // The first material is exactly covered, 2 of 2, and the second is short, 4 of 5; one shortage
    // is enough to shut the button.
    for (auto [id, held, needed] : {std::tuple{7101, 2, 2}, std::tuple{7001, 4, 5}}) {
        pb::PbItemStatus* material = info.add_updateuse();
        material->set_itemid(id);
        material->set_num(held);
        material->set_total(needed);
    }
    auto data = engine::make<UpgradeEquipData>();
    data->initWith(&info);
    // Storing and drawing are separate steps: the first call fills the cache that later
    // initItemView calls consult, the second shows the data.
    page->addUpgradeEquipData(data.get());
    page->refreshUpgradeEquipView(data.get());
    EXPECT_FALSE(page->getUpgradeButton()->isEnabled()) << "one material short";
    page->initItemView(blade.get(), kKnight);
    EXPECT_TRUE(takeQueued().empty()) << "drawn from the cache";
    // The cached entry belongs to a piece and a character together, so the same blade for job 2 is
    // not found and is asked for again.
    page->initItemView(blade.get(), 2);
    EXPECT_EQ(takeQueued().size(), 1u) << "another character asks again";
    // With the cache emptied, even the pair that was answered before has to be requested anew.
    page->removeAllUpgradeEquipData();
    page->initItemView(blade.get(), kKnight);
    EXPECT_EQ(takeQueued().size(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <set>

#include "data/DataTestSupport.h"
#include "data/character/CharacterHitsDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "player/UserData.h"
#include "player/item/Item.h"

namespace {

class DataSampleItems : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
    }
    ItemDataMgr& items = ItemDataMgr::instance();
};

TEST_F(DataSampleItems, ValuesAtALevelCarryTheFactorSevenButThePriceDoesNot) {
    // The archer's blade 3021 at level 4: price #value*10 = 40; attack 7 * (#value*2+1) = 63; critical attack
    // 7 * (#value*0.5) = 14; skill attack 7 * #value = 28.
    engine::Ref<ItemValue> blade = ItemValue::initWithItemValueExpr(items.getItemValueExpr(3021, 4), 4);
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->price, 40);
    EXPECT_EQ(blade->attack, 63);
    EXPECT_EQ(blade->attackCs, 14);
    EXPECT_EQ(blade->attackSkill, 28);
    EXPECT_EQ(blade->defense, 0);
    EXPECT_EQ(blade->mLevelEnd, 10);
    // The cap 1001 has two rows: levels 1 to 10 and 11 to 20. At level 10 the first (defence 7 * 15, hit points
    // 7 * 200), at level 15 the second (price 180, defence 7 * 30, hit points 7 * 375).
    engine::Ref<ItemValue> cap10 = ItemValue::initWithItemValueExpr(items.getItemValueExpr(1001, 10), 10);
    engine::Ref<ItemValue> cap15 = ItemValue::initWithItemValueExpr(items.getItemValueExpr(1001, 15), 15);
    ASSERT_TRUE(cap10 && cap15);
    EXPECT_EQ(cap10->price, 80);
    EXPECT_EQ(cap10->defense, 105);
    EXPECT_EQ(cap10->hp, 1400);
    EXPECT_EQ(cap15->price, 180);
    EXPECT_EQ(cap15->defense, 210);
    EXPECT_EQ(cap15->hp, 2625);
    EXPECT_EQ(cap15->currencyType, 2);
    EXPECT_EQ(items.getItemValueExpr(1001, 21), nullptr);
    // A row asked for a level outside its range gives nothing.
    datatest::LogCapture log;
    EXPECT_FALSE(ItemValue::initWithItemValueExpr(items.getItemValueExpr(1001, 10), 11));
    EXPECT_TRUE(
        log.contains("error!ItemValue initWithItemValueExpr itemId=1001 mLevelStart=1, mLevelEnd=10, level=11"));
}

// An item without a value row shows no price and, for equipment, no attributes (the steel helm that the cap upgrades
// to wore as bare), and each one made logs an error (a monster's claw at every spawn and every drop): every item of
// the sample that has a value has its row at level 1. The monsters' own items carry nothing but their place.
TEST_F(DataSampleItems, EveryItemWithAValueHasItsRowAtLevelOne) {
    for (const auto& [id, row] : items.allItems()) {
        engine::Ref<Item> item = Item::createItem(id, 1);
        ASSERT_TRUE(item) << id;
        if (item->hasItemValue()) {
            EXPECT_TRUE(item->value) << id << " " << row.itemName << " has no value row";
        }
    }
    engine::Ref<Item> helm = Item::createItem(1002, 5);
    ASSERT_TRUE(helm && helm->value);
    EXPECT_GT(helm->value->defense, 0);
    EXPECT_EQ(Item::createItem(7001, 1)->value->price, 100);  // the smith's price
}

// Refining takes a first-grade piece of the equipment quality map to its second grade. The product is a piece of the
// same kind for the same job and, at every level the piece has values for, gives no attribute less and more in all:
// a refined piece without its rows would wear as bare and leave its wearer weaker.
// The equipment screen wears a piece dropped on its slot, and shows it at full strength, only when the piece has its
// row in the equipment quality map: without one a drop does nothing and the piece stays dimmed, in the bag and worn.
// Every piece of the sample with values has its row (the monsters' own items have none and are never worn).
TEST_F(DataSampleItems, EveryPieceWithValuesHasItsRowInTheQualityMap) {
    constexpr int kMonstersItems = 9000;  // the monsters' claws and blows are numbered from here
    int pieces = 0;
    for (const auto& [id, row] : items.allItems()) {
        if (!ItemDataMgr::isEquipItem(row.itemType) || id >= kMonstersItems) continue;
        if (items.getItemValueExpr(id, row.level) == nullptr) continue;
        ++pieces;
        EXPECT_NE(items.getEquipQualityData(id), nullptr) << id << " " << row.itemName;
    }
    // 12 blades, sabres and brands and each of them refined; the cap, chain, coat, ring, boots and helm, the
    // chain, coat, ring and boots they lead to, and each of them refined.
    EXPECT_EQ(pieces, 6 * 12 + 2 * 10);
}

TEST_F(DataSampleItems, EveryRefiningOfTheQualityMapLeadsToAStrongerPiece) {
    const auto attributes = [](const ItemValue& v) {
        return std::array{v.attack, v.defense, v.attackCs, v.defenseCs, v.attackSkill, v.defenseSkill, v.hp};
    };
    int refinings = 0;
    for (const auto& [id, row] : items.allItems()) {
        const EquipQualityData* grade = items.getEquipQualityData(id);
        if (grade == nullptr || grade->quality != 1) continue;
        ++refinings;
        const int refined = items.getEquipQualityItemID(grade->baseItemId, 2);
        const ItemData* product = items.getItemData(refined);
        ASSERT_NE(product, nullptr) << id << " refines into " << refined << ", which has no item row";
        EXPECT_EQ(product->itemType, row.itemType) << refined;
        EXPECT_EQ(product->weaponType, row.weaponType) << refined;
        EXPECT_EQ(product->quality, 2) << refined;
        for (int level = 1; level <= 20; ++level) {
            const ItemValueExpr* from = items.getItemValueExpr(id, level);
            if (from == nullptr) continue;
            const engine::Ref<ItemValue> before = ItemValue::initWithItemValueExpr(from, level);
            const engine::Ref<ItemValue> after =
                ItemValue::initWithItemValueExpr(items.getItemValueExpr(refined, level), level);
            ASSERT_TRUE(before && after) << refined << " has no value row at level " << level;
            const auto less = attributes(*before), more = attributes(*after);
            for (std::size_t k = 0; k < less.size(); ++k)
                EXPECT_GE(more[k], less[k]) << refined << " at level " << level << ", attribute " << k;
            EXPECT_GT(std::accumulate(more.begin(), more.end(), 0), std::accumulate(less.begin(), less.end(), 0))
                << refined << " at level " << level;
        }
    }
    // Every row of the map: twelve blades, sabres and brands, the cap, the steel helm, and the chain, the coat,
    // the ring and the boots and the pieces they lead to.
    EXPECT_EQ(refinings, 46);
}

TEST(DataItemValue, TruncationIsTowardZero) {
    // 7 * 10.9 = 76.3 gives 76; a price of 10.9 gives 10; 7 * -1.5 = -10.5 gives -10.
    ItemValueExpr row;
    row.itemId = 1;
    row.mLevelStart = 1;
    row.mLevelEnd = 1;
    row.formulas = {"10.9", "10.9", "-1.5", "0", "0", "0", "0", "0"};
    engine::Ref<ItemValue> value = ItemValue::initWithItemValueExpr(&row, 1);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->price, 10);
    EXPECT_EQ(value->attack, 76);
    EXPECT_EQ(value->defense, -10);
}

// The level-up page shows a piece by the two attributes of its kind (a necklace: attack and critical attack), so
// every plain piece of the sample has a value in the first of them: a chain without attack showed nothing to raise
// but its level. The values at level 1, worked out from the value rows (sevenfold, cut).
TEST_F(DataSampleItems, EveryPlainPieceHasAValueInTheFirstAttributeOfItsKind) {
    datatest::SampleStrings strings;
    struct Case {
        int itemId;
        const char* attribute;
        int value;
    };
    const Case cases[] = {
        {1001, "HP", 140},              // leather cap: 7 * 20
        {2001, "Attack", 10},           // copper chain: 7 * 1.5
        {3011, "Attack", 21},           // knight blade: 7 * (2 + 1)
        {4001, "HP", 140},              // padded coat: 7 * 20
        {5001, "Critical defense", 7},  // iron ring: 7 * 1
        {6001, "Defense", 10},          // road boots: 7 * 1.5
    };
    for (const Case& c : cases) {
        engine::Ref<Item> piece = Item::createItem(c.itemId, 1);
        ASSERT_TRUE(piece && piece->value) << c.itemId;
        EXPECT_EQ(piece->getItemType(1), c.attribute) << c.itemId;
        EXPECT_EQ(piece->getItemTypeValue(1), c.value) << c.itemId;
    }
}

// A piece's set is named twice on its information popup: by its set number ("Set: ..." and the comparison's "Item
// set" row) and by the set table's rows ("Road set(1/3)", "3 pieces of the Road set:"). Every set that a piece of
// the sample belongs to has its name, and the set table calls it by that same name for every job.
TEST_F(DataSampleItems, EverySetIsCalledByOneNameInTheTextsAndTheSetTable) {
    datatest::SampleStrings strings;
    ASSERT_TRUE(ItemSetMgr::instance().loadFromFile());
    std::set<int> sets;
    for (const auto& [id, row] : items.allItems())
        if (ItemDataMgr::isEquipItem(row.itemType)) sets.insert(row.quality);
    ASSERT_FALSE(sets.empty());
    int rows = 0;
    for (const int set : sets) {
        const std::string key = "ITEM_SET_0" + std::to_string(set);
        const std::string name = Language::instance()->getText(key.c_str(), "");
        EXPECT_FALSE(name.empty()) << key;
        for (int job = 0; job < 12; ++job) {
            for (const ItemSetData& bonus : ItemSetMgr::instance().getListBy(job, set)) {
                EXPECT_EQ(bonus.name, name) << "job " << job << ", set " << set;
                ++rows;
            }
        }
    }
    // The road set: for each of the twelve jobs a row for three pieces and one for six.
    EXPECT_EQ(rows, 24);
}

TEST_F(DataSampleItems, LookupsByJobKindAndQuality) {
    ASSERT_NE(items.getItemData(3021), nullptr);
    EXPECT_EQ(items.getItemData(3021)->itemName, "Archer blade");  // the quotes around the name go
    EXPECT_EQ(items.getItemData(1001)->itemName, "Leather cap");
    // A weapon must fit the job (weaponType = job + 1); a helmet ignores it. The first match in id order wins.
    EXPECT_EQ(items.getItemData(2, ITEM_TYPE_WEAPON, 1)->itemId, 3021);
    EXPECT_EQ(items.getItemData(5, ITEM_TYPE_HELMET, 1)->itemId, 1001);
    EXPECT_EQ(items.getItemData(2, ITEM_TYPE_WEAPON, 2)->itemId, 3022);
    EXPECT_EQ(items.getItemData(2, ITEM_TYPE_WEAPON, 3), nullptr);
    EXPECT_EQ(items.getItemUpgrade(1001)->targetItemId, 1002);
    EXPECT_EQ(items.getItemUpgrade(3021, 1)->materialId[1], 7001);
    EXPECT_EQ(items.getItemUpgrade(3021, 1)->materialCount[1], 5);
    EXPECT_EQ(items.getItemUpgrade(3021, 2), nullptr);
    EXPECT_EQ(items.getEquipQualityItemID(3021, 3), 3023);
    EXPECT_EQ(items.getEquipQualityItemID(9999, 2), 9999);
    EXPECT_EQ(items.getEquipQualityData(1031)->quality, 4);
    EXPECT_EQ(items.getEquipQualityData(1031)->job, -1);
    const std::map<int, ItemData> fragments = items.getItemDatasByParentId(80);
    ASSERT_EQ(fragments.size(), 11u);
    EXPECT_EQ(fragments.begin()->first, 8001);
    EXPECT_EQ(fragments.rbegin()->first, 8011);
}

TEST_F(DataSampleItems, IconsAndQualityFrames) {
    EXPECT_EQ(items.getItemIconFile(3021), "i_3021@2x.png");
    EXPECT_EQ(items.getItemName(3), "");
    struct Case {
        int itemId;
        bool thirdStyle;
        std::string frame;
    };
    const Case cases[] = {
        {7101, false, "ccb/ccbResources/item/b_icon_lv3.png"},  // a gem of quality 3
        {7101, true, "ccb/ccbResources/item/3rd_icon_lv3.png"},
        {7001, false, ""},                                      // quality 1: no frame
        {3021, false, "ccb/ccbResources/item/b_icon_lv0.png"},  // equipment quality 1
        {9001, false, ""},                                      // equipment without a quality entry (a claw)
        {4242, false, ""},                                      // no such item
    };
    for (const Case& c : cases) EXPECT_EQ(items.getBagIconBgFile(c.itemId, c.thirdStyle), c.frame) << c.itemId;
}

TEST_F(DataSampleItems, AServerItemReplacesTheTableRowUntilTheNextLoad) {
    ItemData boss;
    boss.itemId = 3021;
    boss.itemName = "Boss blade";
    boss.extraFlag = 1;
    items.addItemData(boss);
    EXPECT_EQ(items.getItemName(3021), "Boss blade");
    ASSERT_TRUE(items.loadFromFile());
    EXPECT_EQ(items.getItemName(3021), "Archer blade");
}

TEST(DataItemNames, QuotesGoOnlyAroundANameOfThreeOrMore) {
    datatest::FixtureTables tables;
    tables
        .add("item.csv",
             "id\tparent\tname\tdesc\tweaponType\tlevel\ttype\ticon\textra\tsell\tquality\textraValue\n"
             "1\t0\t\"Sword\"\td\t0\t1\t7\t1\t0\t1\t1\t0\n"
             "2\t0\t\"\"\td\t0\t1\t7\t1\t0\t1\t1\t0\n")
        .install();
    ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
    EXPECT_EQ(ItemDataMgr::instance().getItemName(1), "Sword");
    EXPECT_EQ(ItemDataMgr::instance().getItemName(2), "\"\"");
}

class DataSampleCharacters : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(CharacterInfoDataMgr::instance().loadDataFromFile());
        ASSERT_TRUE(CharacterHitsDataMgr::instance().loadFromFile());
    }
    CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
};

TEST_F(DataSampleCharacters, RowsByJobAndGender) {
    // The own character has two rows: the gender picks one. Job 3 has one row, found whatever the gender asked.
    EXPECT_EQ(characters.getCharacterInfo(0, 0)->mSpriteFile, "hero_0.spr");   // ".spr" added
    EXPECT_EQ(characters.getCharacterInfo(0, 1)->mSpriteFile, "hero_0f.spr");  // already there
    EXPECT_EQ(characters.getCharacterInfo(0, 2), nullptr);
    EXPECT_EQ(characters.getCharacterInfo(3, 1)->mCharacterName, "Dariel");
    EXPECT_EQ(characters.getCharacterInfo(40, 0), nullptr);
    EXPECT_EQ(characters.getAllCharacterInfo().size(), 13u);
    // The pub's first hero, whom a new player meets second, stands right after the own character, and the drawn
    // hero, met third, after him: the team lesson's cards lie there whatever other heroes the player has.
    const std::vector<int> jobs{0, 11, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(characters.jobsInTableOrder(), jobs);
}

// The title empties the player status at the end of a session and the next town loading reads the table again: the
// jobs come back, so that a second login still has characters to fight with.
TEST_F(DataSampleCharacters, ASecondReadingAfterASessionEndedRegistersTheJobsAgain) {
    UserData* status = UserData::instance();
    ASSERT_TRUE(status->isLegal(11));
    status->clean();
    EXPECT_FALSE(status->isLegal(1));
    ASSERT_TRUE(characters.loadDataFromFile());
    const std::vector<int> jobs{0, 11, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(status->getJobArray(), jobs);
    ASSERT_TRUE(characters.loadDataFromFile());
    EXPECT_EQ(status->getJobArray(), jobs);
    EXPECT_EQ(characters.jobsInTableOrder(), jobs);
}

TEST_F(DataSampleCharacters, PictureNames) {
    EXPECT_EQ(characters.getJobImage(5, 2), "role_5_2@2x.png");
    EXPECT_EQ(characters.getCharacterImage(4, 0), "head_104_1@2x.png");
    EXPECT_EQ(characters.getCharacterImage(0, 1), "head_0_2@2x.png");
    EXPECT_EQ(characters.getCharacterIcon1(0, 1), "player_head0_1@2x.png");
    EXPECT_EQ(characters.getCharacterIcon2(7, 0), "tplayer_head7@2x.png");
    EXPECT_EQ(characters.getCharacterIcon3(3, 0), "role_head3@2x.png");
    datatest::LogCapture log;
    EXPECT_EQ(characters.getCharacterIcon1(40, 1), "");
    EXPECT_TRUE(log.contains("getCharacterIcon1: info is nil jobId = 40, gender = 1"));
}

TEST_F(DataSampleCharacters, HitCountsByKind) {
    // Job 4: normal 1 + 4 % 3 = 2, critical 2 + 4 % 2 = 2, skill 3; any other kind 0.
    CharacterHitsDataMgr& hits = CharacterHitsDataMgr::instance();
    EXPECT_EQ(hits.getCharacterHitBy(4, 0), 2);
    EXPECT_EQ(hits.getCharacterHitBy(4, 1), 2);
    EXPECT_EQ(hits.getCharacterHitBy(4, 2), 3);
    EXPECT_EQ(hits.getCharacterHitBy(4, 3), 0);
    EXPECT_EQ(hits.getCharacterHitBy(40, 0), 0);
}

}  // namespace

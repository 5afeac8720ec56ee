/*
 * Checks the texts, prices, wear rules and set bonuses that items and equipment produce from the
 * sample tables and strings. Small helpers build an item and, where a test needs one, attach a
 * value object to it; many cases turn on whether that value exists. The fixture loads the item and
 * character tables before each test and empties the own roster afterwards, because the wear rules
 * and Equip read characters from the shared PlayerInfoMgr. Expected strings are compared whole,
 * including colour markup and line breaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"

namespace {

// Lets a test name just the attributes it cares about through designated initializers; the rest
// stay 0 and the level 1. The initializers must follow the order of declaration here, so moving a
// field can break the callers.
struct ValueOf {
    int level = 1;
    int attack = 0, defense = 0, hp = 0, attackSkill = 0, defenseSkill = 0, attackCs = 0, defenseCs = 0;
};

// Leaves the value object unset, which the tests use as the case of an item without a value. The
// quality goes into both setNumber and frameQuality; a test that needs them to differ changes
// setNumber afterwards.
engine::Ref<Item> item(int id, int kind, int quality) {
    auto made = engine::make<Item>();
    made->itemId = id;
    made->kind = kind;
    made->setNumber = quality;
    made->frameQuality = quality;
    return made;
}

// Attaches a new value object to the item it was given and returns that same item, so it can also
// be called for its effect alone, with the result ignored.
engine::Ref<Item> withValue(engine::Ref<Item> made, const ValueOf& v) {
    made->value = engine::make<ItemValue>();
    made->value->level = v.level;
    made->value->attack = v.attack;
    made->value->defense = v.defense;
    made->value->hp = v.hp;
    made->value->attackSkill = v.attackSkill;
    made->value->defenseSkill = v.defenseSkill;
    made->value->attackCs = v.attackCs;
    made->value->defenseCs = v.defenseCs;
    return made;
}

// Item texts with the sample's strings and tables.
class DataItemTexts : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
        ASSERT_TRUE(CharacterInfoDataMgr::instance().loadDataFromFile());
    }
    void TearDown() override { PlayerInfoMgr::instance()->cleanPlayerInfo(); }

    // A character of the own roster.
    static void character(int job, int level, bool unlocked, int helmet = 0) {
        // A helmet id of 0 stands for a character who wears none.
        auto info = engine::make<PlayerInfo>();
        info->job = job;
        info->level = level;
        info->unlocked = unlocked;
        info->helmet.id = helmet;
        PlayerInfoMgr::instance()->addPlayInfo(info);
    }

    // A member rather than a local of SetUp, so it lives through the test body and TearDown.
    datatest::SampleStrings strings;
};

TEST_F(DataItemTexts, QualityFramesByKindAndStyle) {
    struct Case {
        int kind, quality;
        bool third;
        const char* file;
    };
    // The number in the file name is not simply the quality: helmet and shoe qualities 1, 3 and 4
    // map to 0, 4 and 5, while the ring's 2 and the gem's 3 stay as they are. The third flag swaps
    // the b_ prefix for 3rd_, and an empty name means no frame.
    const Case cases[] = {
        {Item::kHelmet, 4, false, "ccb/ccbResources/item/b_icon_lv5.png"},
        {Item::kHelmet, 1, true, "ccb/ccbResources/item/3rd_icon_lv0.png"},
        {Item::kRing, 2, false, "ccb/ccbResources/item/b_icon_lv2.png"},
        {Item::kShoe, 3, false, "ccb/ccbResources/item/b_icon_lv4.png"},
        {Item::kWeapon, 7, false, ""},
        {Item::kMedicine, 1, false, ""},
        {Item::kGem, 3, true, "ccb/ccbResources/item/3rd_icon_lv3.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item(1, c.kind, c.quality)->getBagIconBgFile(c.third), c.file) << c.kind << "/" << c.quality;
}

TEST_F(DataItemTexts, AttributesByKindAndAccessoryLines) {
    // The attribute index counts from 1 within the item's kind. Kind 1029 shows critical attack
    // first and critical defense second.
    const auto accessory = withValue(item(1, 1029, 1), {.attackCs = 5, .defenseCs = 6});
    EXPECT_EQ(accessory->getItemType(1), "Critical attack");
    EXPECT_EQ(accessory->getItemTypeValue(2), 6);
    EXPECT_EQ(accessory->getAccessoriesInfo(), "Critical attack:5\nCritical defense:6\n");
    // Kind 1026 has a single attribute, so the defense of 4 is stored but never listed, and index
    // 2 gives an empty name and 0.
    const auto attackCharm = withValue(item(1, 1026, 1), {.attack = 9, .defense = 4});
    EXPECT_EQ(attackCharm->getItemType(2), "");
    EXPECT_EQ(attackCharm->getItemTypeValue(2), 0);
    EXPECT_EQ(attackCharm->getAccessoriesInfo(), "Attack:9\n");
    const auto ring = withValue(item(1, Item::kRing, 1), {.defenseSkill = 8, .defenseCs = 2});
    EXPECT_EQ(ring->getItemType(1), "Critical defense");
    EXPECT_EQ(ring->getItemTypeValue(2), 8);
    EXPECT_EQ(ring->getItemType(3), "");
    EXPECT_EQ(item(1, Item::kRing, 1)->getItemTypeValue(1), 0);  // no value
    EXPECT_EQ(item(1, 7, 1)->getItemType(1), "");
}

TEST_F(DataItemTexts, EquipmentInformationComparedWithTheWornItem) {
    const auto blade = withValue(item(3011, Item::kWeapon, 2), {.level = 5, .attack = 70, .defense = 3});
    blade->requiredLevel = 5;
    EXPECT_EQ(blade->getEquipItemInfo(nullptr), "Attack: 70\nDefense: 3\n");
    const auto worn = withValue(item(3012, Item::kWeapon, 1), {.level = 3, .attack = 80, .defense = 3, .hp = 9});
    // Now setNumber is 2 while frameQuality is still 1, so the set name and the refinement name
    // can be seen to come from different fields.
    worn->setNumber = 2;
    // Red marks a value below the worn one (70 against 80), white an equal one (3 against 3). The
    // worn item's 9 HP is not listed, because the blade itself has none.
    EXPECT_EQ(blade->getEquipItemInfo(worn), "Attack: {s|70|0xff0000}(80)\nDefense: {s|3|0xffffff}(3)\n");
    // The item described must have a value; without one a fixed message replaces the whole text,
    // even when a worn item is given.
    EXPECT_EQ(item(1, Item::kWeapon, 1)->getEquipItemInfo(worn), "找不到物品value");
    // Without a value the worn item is not compared.
    EXPECT_EQ(blade->getEquipItemInfo(item(2, Item::kWeapon, 1)), "Attack: 70\nDefense: 3\n");

    EXPECT_EQ(blade->getDesc(nullptr),
              "Requires level 5\nSet: Guard set\nRefinement: Fine \nItem level: 5\nAttack: 70\nDefense: 3\n");
    // Set 1 against the worn set 2 turns the set name red. The blade's frameQuality is still 2
    // against 1 and its level 5 against 3, so those two turn green. The required level is not
    // compared.
    blade->setNumber = 1;
    EXPECT_EQ(blade->getDesc(worn),
              "Requires level 5\nSet: {s|Road set|0xff0000}(Guard set)\n"
              "Refinement: {s|Fine |0x00ff00}(Plain )\nItem level: {s|5|0x00ff00}(3)\n"
              "Attack: {s|70|0xff0000}(80)\nDefense: {s|3|0xffffff}(3)\n");

    const auto potion = item(7001, 7, 1);
    potion->count = 3;
    EXPECT_EQ(potion->getDesc(nullptr), "Count: 3");
    // The count is not set here, so the 1 in the text is the item's default.
    const auto charm = withValue(item(1, 1030, 1), {.level = 2, .attackSkill = 4});
    EXPECT_EQ(charm->getDesc(nullptr), "Count: 1Item level: 2\nSkill attack:4\n");
}

TEST_F(DataItemTexts, PricesJobNamesAndBaseItems) {
    const auto blade = item(3013, Item::kWeapon, 3);
    blade->sellPrice = 40;
    EXPECT_EQ(blade->getSellPriceDesc(), "Coins:40");
    blade->setPrice(120);  // no value: nothing happens
    blade->initDefaultItemValue();
    EXPECT_EQ(blade->getBuyPriceDesc(), "Price: 0");
    // From here on the price has a place to be stored, so the same setPrice call takes effect.
    withValue(blade, {});
    blade->setPrice(120);
    EXPECT_EQ(blade->getBuyPriceDesc(), "Price: 120");
    blade->initDefaultItemValue();
    EXPECT_EQ(blade->value->price, 0);

    // The restriction holds the job number plus one, so 2 means job 1.
    blade->jobRestriction = 2;  // job 1, Brannoc the knight
    EXPECT_EQ(blade->getExclusiveEquipStr(), "Only for Brannoc");
    blade->jobRestriction = 99;  // no such character
    EXPECT_EQ(blade->getExclusiveEquipStr(), "");
    // The same restriction that names Brannoc on a weapon gives no text on a ring.
    const auto ring = item(5001, Item::kRing, 1);
    ring->jobRestriction = 2;
    EXPECT_EQ(ring->getExclusiveEquipStr(), "");

    // 3013 leads back to 3011, the first blade of its line; the two ids after it come back
    // unchanged.
    EXPECT_EQ(blade->getBaseItemID(), 3011);
    EXPECT_EQ(item(3999, Item::kWeapon, 1)->getBaseItemID(), 3999);
    EXPECT_EQ(item(7001, 7, 1)->getBaseItemID(), 7001);
    // Quality 3 can still be refined and quality 4 cannot.
    EXPECT_TRUE(item(1, Item::kWeapon, 3)->canRefining());
    EXPECT_FALSE(item(1, Item::kWeapon, 4)->canRefining());
}

TEST_F(DataItemTexts, WhoMayWearAnItem) {
    character(0, 10, true);
    character(1, 10, true, 1001);
    character(2, 3, true);
    character(3, 10, true);
    character(4, 10, true);
    character(5, 10, true);
    character(6, 10, false);

    // The Knight's blade (its quality entry names job 1), item level 5.
    const auto blade = withValue(item(3011, Item::kWeapon, 1), {.level = 5});
    struct Case {
        int job;
        int answer;
    };
    const Case cases[] = {{1, Item::kCanEquip}, {0, Item::kOtherJob}, {42, Item::kNoCharacter}};
    for (const Case& c : cases) EXPECT_EQ(blade->canEquipItem(c.job), c.answer) << c.job;
    EXPECT_EQ(withValue(item(3021, Item::kWeapon, 1), {.level = 5})->canEquipItem(2), Item::kLevelTooHigh);
    EXPECT_EQ(item(3021, Item::kWeapon, 1)->canEquipItem(2), Item::kCanEquip);  // no value: no level test
    EXPECT_EQ(item(5555, Item::kWeapon, 1)->canEquipItem(0), Item::kNoQualityEntry);

    // A helmet for every job: job 1 wears one, job 2 is below its level, job 6 is locked; three at most.
    const auto helmet = withValue(item(1001, Item::kHelmet, 1), {.level = 5});
    // Job 5 would qualify too, but 0, 3 and 4 already fill the three places.
    EXPECT_EQ(helmet->getCanEquipPlayerList(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(blade->getCanEquipPlayerList(), (std::vector<int>{1}));
    EXPECT_TRUE(item(7001, 7, 1)->getCanEquipPlayerList().empty());
}

TEST_F(DataItemTexts, EquipmentOfTheOwnAndTheViewedRoster) {
    // Each equipment slot is a pair of item id and level.
    auto own = engine::make<PlayerInfo>();
    own->job = 1;
    own->unlocked = true;
    own->weapon = {3011, 1};
    own->helmet = {1001, 1};
    own->ring = {424242, 1};  // no such item: the slot stays empty
    PlayerInfoMgr::instance()->addPlayInfo(own);
    auto viewed = engine::make<PlayerInfo>();
    viewed->job = 1;
    viewed->weapon = {3001, 1};
    // The same job exists in both rosters with different weapons, so the weapon id tells which
    // roster a refresh has read.
    PlayerInfoMgr::instance()->addOtherPlayerInfo(viewed);

    auto equip = Equip::create();
    equip->refreshEquipBy(1);
    EXPECT_EQ(equip->getJob(), 1);
    ASSERT_NE(equip->getItemBySlot(Equip::kWeaponSlot), nullptr);
    EXPECT_EQ(equip->getItemBySlot(Equip::kWeaponSlot)->itemId, 3011);
    EXPECT_EQ(equip->getItemBySlot(Equip::kHelmetSlot)->slot, Equip::kHelmetSlot);
    EXPECT_EQ(equip->getItemBySlot(Equip::kRingSlot), nullptr);
    equip->refreshOtherPlayerEquipBy(1);
    EXPECT_EQ(equip->getItemBySlot(Equip::kWeaponSlot)->itemId, 3001);
    // A refresh replaces the whole outfit: the viewed character has no helmet, so the one from the
    // own roster must be gone.
    EXPECT_EQ(equip->getItemBySlot(Equip::kHelmetSlot), nullptr);
    equip->refreshEquipBy(9);  // no character: nothing changes but the job
    EXPECT_EQ(equip->getJob(), 9);
    EXPECT_EQ(equip->getItemBySlot(Equip::kWeaponSlot)->itemId, 3001);
    // TearDown empties only the own roster, so the viewed one is cleaned here.
    PlayerInfoMgr::instance()->cleanOtherPlayerInfo();
}

// The sample's "Road set" of the Wanderer: three main pieces of set 1 give attack 10 (shown sevenfold) and 5 HP per
// hit.
TEST_F(DataItemTexts, SetListCountsThePiecesWorn) {
    // The fixture does not load the set table, so this test does it itself.
    ASSERT_TRUE(ItemSetMgr::instance().loadFromFile());
    auto equip = Equip::create();
    equip->setJob(0);
    equip->setEquipItem(item(3001, Item::kWeapon, 1), Equip::kWeaponSlot);
    equip->setEquipItem(item(2001, Item::kNecklace, 1), Equip::kNecklaceSlot);  // not a main piece
    // The weapon is the single main piece, hence 1/3, while the necklace counts only toward the
    // full set, hence 2/6. The title stays grey until the count reaches the number needed; the
    // bonus lines are listed either way.
    EXPECT_EQ(equip->getItemSetDesc(1),
              "{s|Road set(1/3)|0x6f6f6f}\nAttack+70\nHP per hit+5\n{s|Road set(2/6)|0x6f6f6f}\nCritical rate+2.50%\n");
    equip->setEquipItem(item(1001, Item::kHelmet, 1), Equip::kHelmetSlot);
    equip->setEquipItem(item(4001, Item::kArmor, 1), Equip::kArmorSlot);
    // Helmet and armor are main pieces: 1 + 2 completes 3/3 and turns that title green, and the
    // full set rises from 2 to 4 of 6.
    EXPECT_EQ(equip->getItemSetDesc(1),
              "{s|Road set(3/3)|0x26ff43}\nAttack+70\nHP per hit+5\n{s|Road set(4/6)|0x6f6f6f}\nCritical rate+2.50%\n");
    EXPECT_EQ(equip->getItemSetDesc(5), "") << "a quality without a set";
    // An attack of 1 is shown as 7, and the trailing zeros add no second bonus line.
    ItemSetData odd{"Odd set", 60000, 4, 1, 1, 1.0f, 0, 0.0f};
    EXPECT_EQ(ItemSetMgr::getSetRowDesc(odd, 4), "{s|Odd set(4/4)|0x26ff43}\nAttack+7\n");
}

}  // namespace

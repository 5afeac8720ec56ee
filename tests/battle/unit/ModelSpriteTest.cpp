#include <gtest/gtest.h>

#include "battle/unit/ModelSprite.h"
#include "data/DataTestSupport.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "support/engine/GlTestContext.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/ResourceManager.h"

namespace {

using spritefixtures::solidPng;

constexpr engine::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// "hero_0.spr", the body of job 0: slots 0 helmet 1100, 1 armour 4100, 2 weapon 3100, 3 second weapon part 3200,
// one frame with a piece of each and one animation. Only the worn parts have a cut; 1101 and 3105 are pictures
// cut like the parts they replace.
ArtArchive::Files files() {
    ArtArchive::Files out;
    out["hero_0.spr"] = builder::writeSpriteFile({{{0, 1100}, {1, 4100}, {2, 3100}, {3, 3200}},
                                                  {{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {}, {}}},
                                                  {{0, 0, {{0, 1}}}}});
    // The body of job 0 and gender 1 shows the other helmet and armour but the first weapon.
    out["hero_0f.spr"] = builder::writeSpriteFile({{{0, 1300}, {1, 4300}, {2, 3100}, {3, 3400}},
                                                   {{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {}, {}}},
                                                   {{0, 0, {{0, 1}}}}});
    for (int id : {1100, 4100, 3100, 3200, 1300, 4300, 3400}) {
        out[std::to_string(id) + ".fr"] = builder::writeFragmentFile(spritefixtures::wholePicture(8, 8));
        out[std::to_string(id) + ".png"] = solidPng(8, 8, kRed);
    }
    out["1101.png"] = solidPng(8, 8, kBlue);
    out["3105.png"] = solidPng(8, 8, kBlue);
    return out;
}

class BattleModelSprite : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        archive.pack(files());
        datatest::useSampleTables();
        ASSERT_TRUE(MonsterDataMgr::instance().loadMonsterDataFromFile());
        ASSERT_TRUE(MonsterItemDataMgr::instance().loadFromFile());
        ASSERT_TRUE(CharacterInfoDataMgr::instance().loadDataFromFile());
    }
    static engine::Ref<ModelSprite> body() {
        auto sprite = ModelSprite::create();
        sprite->initDefaultSpr(0, 0);
        return sprite;
    }
    ArtArchive archive;
};

// The sample's player models: job 0 wears weapon 3001, helmet 1001 and armour 4001; job 1 weapon 3011. Job 0 of
// gender 1 takes the third and fourth pictures of its rows; every other job or gender the first and second.
TEST_F(BattleModelSprite, DefaultPartsComeFromThePlayerModelsItemRows) {
    struct Case {
        int job, gender;
        Icon icon;
    };
    const Case cases[] = {
        {0, 0, {1100, 4100, 3100, 3200}}, {0, 1, {1300, 4300, 3300, 3400}}, {1, 0, {1100, 4100, 3101, 3201}},
        {1, 1, {1100, 4100, 3101, 3201}}, {99, 0, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        const Icon icon = ModelSprite::getDefaultIconByJob(c.job, c.gender);
        EXPECT_EQ(icon.helmet, c.icon.helmet) << c.job << "/" << c.gender;
        EXPECT_EQ(icon.armor, c.icon.armor) << c.job << "/" << c.gender;
        EXPECT_EQ(icon.weapon1, c.icon.weapon1) << c.job << "/" << c.gender;
        EXPECT_EQ(icon.weapon2, c.icon.weapon2) << c.job << "/" << c.gender;
    }
    EXPECT_EQ(ModelSprite::getSpriteID(0, 1), "hero_0f.spr");
    EXPECT_EQ(ModelSprite::getSpriteID(99, 0), "");
}

TEST_F(BattleModelSprite, TwoBodiesOfOneJobWearDifferentPartsAtOnce) {
    auto dressed = body(), plain = body();
    ASSERT_TRUE(dressed->getSpriteData() && plain->getSpriteData());
    EXPECT_EQ(dressed->getHelmet(), 1100);
    EXPECT_TRUE(dressed->updateHelmet(1101));
    EXPECT_EQ(dressed->getHelmet(), 1101);
    EXPECT_EQ(dressed->getSpriteData()->getFragmentID(0), 1101);
    // The new picture took the cut of the one it replaced.
    EXPECT_TRUE(ResourceManager::instance().fragmentFiles().isCopy(1101));
    EXPECT_EQ(plain->getHelmet(), 1100);
    EXPECT_EQ(plain->getSpriteData()->getFragmentID(0), 1100);
}

TEST_F(BattleModelSprite, APartIsOnlySwappedForAnotherPictureOfAPartTheBodyShows) {
    auto sprite = body();
    int part = 1100;
    // The same picture again changes nothing.
    EXPECT_FALSE(sprite->updateIconValue(part, 1100));
    // A current id the body does not show is kept.
    int unknown = 7777;
    EXPECT_FALSE(sprite->updateIconValue(unknown, 1101));
    EXPECT_EQ(unknown, 7777);
    EXPECT_EQ(sprite->getSpriteData()->getFragmentID(0), 1100);
}

TEST_F(BattleModelSprite, DressingInAnIconRecordsItEvenWhereASwapFailed) {
    auto sprite = ModelSprite::create();
    // Gender 1 starts from the parts 1300, 4300, 3300 and 3400. The helmet swaps; the weapon's default 3300 is not
    // one the body shows, so its slot keeps 3100, yet the body records the icon's 3105.
    sprite->initWithJob(0, Icon{1101, 4300, 3105, 3400}, 1);
    EXPECT_EQ(sprite->getSpriteData()->getFragmentID(0), 1101);
    EXPECT_EQ(sprite->getSpriteData()->getFragmentID(2), 3100);
    EXPECT_EQ(sprite->getHelmet(), 1101);
    EXPECT_EQ(sprite->getWeapon(), 3105);
}

TEST_F(BattleModelSprite, NoCharacterRecordLeavesTheBodyEmpty) {
    auto sprite = ModelSprite::create();
    sprite->initDefaultSpr(99, 0);
    EXPECT_EQ(sprite->getSpriteData(), nullptr);
    EXPECT_EQ(sprite->getHelmet(), ModelSprite::kNoPart);
}

}  // namespace

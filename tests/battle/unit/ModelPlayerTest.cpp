/*
 * Checks how a player's unit is set up and changes its body. initNewPlayer takes speed, name and
 * body from the model row of the job, updateMyPlayer then fills in the battle values of a protocol
 * message, and handleTransfiguration swaps the body until update has counted its time down. The
 * tests share a fixture that loads the sample map and the character info first and cleans the
 * world afterwards.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "player/item/Equip.h"
#include "protocol/FightProto.pb.h"
#include "support/ui/SpriteFixtures.h"

namespace {

constexpr int kCampaignMode = 8;

class BattleModelPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        world = battletest::worldOnMap("field_1.m2");
        CharacterInfoDataMgr::instance().loadDataFromFile();
    }
    // The mode goes back to 0 so that campaign mode, set by one of the tests, does not carry over
    // into later ones.
    void TearDown() override {
        world->setBattleMode(0);
        world->cleanChapter();
    }

    // No two fields share a value, so a field read in place of another shows up as a wrong number.
    // Full and current HP (5000 and 1200) and start and current MP (15 and 40) differ for the same
    // reason: they tell which of the two was used.
    static pb::PbCharacterBuffer buffer() {
        pb::PbCharacterBuffer b;
        b.set_level(7);
        b.set_hp(5000);
        b.set_nowhp(1200);
        b.set_attackbasic(300);
        b.set_attackskill(410);
        b.set_attackskill2(420);
        b.set_defensebasic(120);
        b.set_defenseskill(130);
        b.set_mpresume(4);
        b.set_mpattack(2);
        b.set_mpdefense(3);
        b.set_mpaddonstart(15);
        b.set_nowmp(40);
        b.set_mpmax(100);
        b.set_attackcs(55);
        b.set_defensecs(66);
        b.set_cscoe(1.5f);
        b.set_csvalue(9);
        b.set_blockcoefficient(0.25f);
        b.set_blockvalue(11);
        b.set_mirrorrate(12);
        b.set_mirroratt(13);
        b.set_eququality(1);
        return b;
    }

    World* world = nullptr;
};

TEST_F(BattleModelPlayer, ANewPlayerTakesItsModelRow) {
    // Player models sit among the monster rows, at a base id plus the job.
    const MonsterData* row = MonsterDataMgr::instance().getMonster(kPlayerModelBase + PLAYER_JOB_3);
    ASSERT_NE(row, nullptr);
    engine::Ref<Model> hero = Model::create();
    hero->initNewPlayer(2, PLAYER_JOB_3, 1);
    EXPECT_EQ(hero->getObjId(), 2);
    EXPECT_EQ(hero->getType(), MODEL_TYPE_PLAYER);
    EXPECT_EQ(hero->getCamp(), MODEL_CAMP_PLAYER);
    EXPECT_EQ(hero->getSex(), 0);  // only job 0 takes a sex
    EXPECT_EQ(hero->getObjName(), row->mName);
    EXPECT_FLOAT_EQ(hero->motion().speed.x, static_cast<float>(row->mVelocityX));
    EXPECT_FLOAT_EQ(hero->motion().speed.y, 400);
    EXPECT_NE(dynamic_cast<ModelSprite*>(hero->getSprite()), nullptr);
    EXPECT_EQ(hero->getState(), MODEL_STATE_STAND);
    EXPECT_NE(hero->getEquip(), nullptr);
}

TEST_F(BattleModelPlayer, BattleValuesGiveTheAttributesAndTheCampaignKeepsHpAndMp) {
    const struct {
        int mode;
        int64_t hp;
        int mp;
    } cases[] = {{0, 5000, 15}, {kCampaignMode, 1200, 40}};
    for (const auto& c : cases) {
        world->setBattleMode(c.mode);
        engine::Ref<Model> hero = Model::create();
        hero->setMonsterID(kPlayerModelBase + PLAYER_JOB_3);
        hero->initNewPlayer(2, PLAYER_JOB_3, 0);
        const pb::PbCharacterBuffer b = buffer();
        // Comes after initNewPlayer, which makes the equipment that this call puts the weapon
        // into.
        hero->updateMyPlayer(&b);
        // Stops the test here if the weapon is missing, since the normal attack checked at the end
        // comes from it.
        ASSERT_NE(hero->getEquip()->getItemBySlot(Equip::kWeaponSlot), nullptr) << "the sample's weapon of quality 1";
        EXPECT_EQ(hero->getHP(), c.hp) << c.mode;
        EXPECT_EQ(hero->getMP(), c.mp) << c.mode;
        EXPECT_EQ(hero->getMaxMP(), 100);
        EXPECT_EQ(hero->getLevel(), 7);
        EXPECT_EQ(hero->getMaxHp(), 5000);
        const ModelProperty& p = hero->property();
        EXPECT_EQ(p.attack, 300);
        EXPECT_EQ(p.skillAttack2, 420);
        EXPECT_EQ(p.csDefense, 66);
        EXPECT_FLOAT_EQ(p.blockCoeff, 0.25f);
        EXPECT_FLOAT_EQ(hero->vitals().mirrorAttack, 13);
        EXPECT_EQ(hero->getDir(), OBJ_DIR_RIGHT);
        EXPECT_NE(hero->attack().current.mId, 0);  // the weapon's normal attack
    }
}

TEST_F(BattleModelPlayer, TransfigurationBackWithoutATimeOnlyLogs) {
    engine::Ref<Model> hero = Model::create();
    hero->initNewPlayer(2, PLAYER_JOB_3, 0);
    Sprite* body = hero->getSprite();
    spritefixtures::LogCapture log;
    // The job is the id less the player base: -1 - 60000 = -60001, for which there is no character
    // info. The call then leaves the body and the flag alone, even with a duration of 2 seconds.
    hero->handleTransfiguration(-1, 2.0f);
    EXPECT_TRUE(log.contains("CharacterInfo* info is NULL, jobiD=-60001"));
    EXPECT_EQ(hero->getSprite(), body);
    EXPECT_FALSE(hero->getIsTransfiguration());
}

TEST_F(BattleModelPlayer, TransfigurationTakesTheJobsBodyAndTurnsBackWithTime) {
    engine::Ref<Model> hero = Model::create();
    hero->initNewPlayer(2, PLAYER_JOB_3, 0);
    Sprite* body = hero->getSprite();
    // Turned left before the change, so that the flip checked below can only have been handed on
    // to the new body.
    hero->setDir(OBJ_DIR_LEFT);
    hero->handleTransfiguration(kPlayerModelBase + PLAYER_JOB_1, 0.5f);
    ASSERT_TRUE(hero->getIsTransfiguration());
    EXPECT_NE(hero->getSprite(), body);
    EXPECT_TRUE(hero->getSprite()->getFlipX());
    EXPECT_FLOAT_EQ(hero->getTransfigureDuration(), 0.5f);
    // 0.5 - 0.3 leaves 0.2 seconds, so the borrowed body stays; the second 0.3 uses them up and
    // turns the unit back.
    hero->update(0.3f);
    EXPECT_TRUE(hero->getIsTransfiguration());
    hero->update(0.3f);
    EXPECT_FALSE(hero->getIsTransfiguration());
    // Looks for the class of a player's own body, not for the earlier pointer, so the body may be
    // a new object.
    EXPECT_NE(dynamic_cast<ModelSprite*>(hero->getSprite()), nullptr);
}

}  // namespace

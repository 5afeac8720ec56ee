/*
 * Loads one model sprite and lets its animation and equipment be stepped by hand. testLoadSprite
 * has to come first, as the other entries and draw do nothing without sprite_. The equipment
 * entries share the counters helmet_, armor_ and weapon_, so each choice continues from where the
 * last one stopped.
 */
#include "devtools/draw/ModelSpriteTest.h"

#include <array>

#include "battle/unit/ModelSprite.h"

namespace {

constexpr std::array<TestEntry<ModelSpriteTest>, 7> kEntries{{
    {"testLoadSprite", &ModelSpriteTest::testLoadSprite},
    {"testSpriteNextAniIndex", &ModelSpriteTest::testSpriteNextAniIndex},
    {"testUpdataIcon", &ModelSpriteTest::testUpdataIcon},
    {"testUpdateWeapon", &ModelSpriteTest::testUpdateWeapon},
    {"testUpdateHelmet", &ModelSpriteTest::testUpdateHelmet},
    {"testUpdateArmor", &ModelSpriteTest::testUpdateArmor},
    {"testUpdateShield", &ModelSpriteTest::testUpdateShield},
}};

}  // namespace

ModelSpriteTest::ModelSpriteTest() = default;
ModelSpriteTest::~ModelSpriteTest() = default;

void ModelSpriteTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<ModelSpriteTest>(kEntries, names);
}

void ModelSpriteTest::subTestSelected(const char* name) { runEntry<ModelSpriteTest>(*this, kEntries, name); }

void ModelSpriteTest::testLoadSprite() {
    if (sprite_) return;
    engine::Ref<ModelSprite> sprite = ModelSprite::create();
    if (!sprite->initWithFile(kSpriteFile, true)) return;
    sprite->setIcon({kHelmet, kArmor, kWeapon, kShield});
    sprite->setPosition(kPosition);
    sprite->setCurrentAnimationID(0);
    // Stored last, so a file that fails to load leaves sprite_ empty and the entry can be tried
    // again.
    sprite_ = sprite;
}

void ModelSpriteTest::testSpriteNextAniIndex() {
    if (sprite_) sprite_->setNextAnimation();
}

void ModelSpriteTest::testUpdataIcon() {
    if (!sprite_) return;
    // The shield has no counter here and stays at kShield.
    sprite_->updateSprite({kHelmet + helmet_, kArmor + armor_, kWeapon + weapon_, kShield});
    ++helmet_;
    ++armor_;
    ++weapon_;
}

void ModelSpriteTest::testUpdateWeapon() {
    // The old count is used and then raised: at 2 this shows kWeapon + 2, and the next choice
    // kWeapon + 3.
    if (sprite_) sprite_->updateWeapon(kWeapon + weapon_++);
}

void ModelSpriteTest::testUpdateHelmet() {
    if (sprite_) sprite_->updateHelmet(kHelmet + helmet_++);
}

void ModelSpriteTest::testUpdateArmor() {
    if (sprite_) sprite_->updateArmor(kArmor + armor_++);
}

void ModelSpriteTest::draw() {
    if (!sprite_) return;
    sprite_->update();
    sprite_->drawSprite();
}

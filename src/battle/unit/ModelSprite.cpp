/*
 * Builds the body of a character and swaps the pictures of its helmet, armour and two weapon
 * parts. The default look is read from the job's monster row and item rows, the sprite file is
 * loaded, and the wanted icon is then put on part by part. A swap finds its slot by searching the
 * sprite data for the fragment file the part shows now, so the stored ids are search keys as well
 * as a record of the look. The new fragment file is prepared from the old one before the slot is
 * pointed at it.
 */
#include "battle/unit/ModelSprite.h"

#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "ui/sprite/ResourceManager.h"

namespace {

// Job 0 of gender 1 wears the alternative pictures of its item rows.
bool alternativeLook(int job, int gender) { return gender == 1 && job == 0; }

}  // namespace

engine::Ref<ModelSprite> ModelSprite::createWithFile(const std::string& file, bool privateData) {
    auto sprite = create();
    if (!sprite->initWithFile(file, privateData)) return nullptr;
    return sprite;
}

std::string ModelSprite::getSpriteID(int job, int gender) {
    const CharacterInfo* info = CharacterInfoDataMgr::instance().getCharacterInfo(job, gender);
    return info ? info->mSpriteFile : std::string();
}

Icon ModelSprite::getDefaultIconByJob(int job, int gender) {
    Icon icon{kNoPart, kNoPart, kNoPart, kNoPart};
    const int modelId = MonsterDataMgr::getMonsterIdByJobId(job);
    const MonsterData* model = MonsterDataMgr::instance().getMonster(modelId);
    if (model == nullptr) return icon;
    // Job 0 with gender 1 takes animation ids 3 and 4 of the weapon row where the others take 1
    // and 2; helmet and armour take id 3 in place of 1.
    const bool alternative = alternativeLook(job, gender);
    const MonsterItemDataMgr& items = MonsterItemDataMgr::instance();
    // Each part is looked up separately, so one missing row is logged and leaves its own entry at
    // -1 while the others are still filled in.
    if (const MonsterItemSection* weapon = items.getMonsterItemBy(model->mWeapon, modelId)) {
        icon.weapon1 = alternative ? weapon->getAniID3() : weapon->getAniID1();
        icon.weapon2 = alternative ? weapon->getAniID4() : weapon->getAniID2();
    } else {
        engine::log("333333data is nil %d %d", model->mWeapon, modelId);
    }
    if (const MonsterItemSection* helmet = items.getMonsterItemBy(model->mHelmet, modelId))
        icon.helmet = alternative ? helmet->getAniID3() : helmet->getAniID1();
    else
        engine::log("444444 data is nil %d %d", model->mHelmet, modelId);
    if (const MonsterItemSection* armor = items.getMonsterItemBy(model->mArmor, modelId))
        icon.armor = alternative ? armor->getAniID3() : armor->getAniID1();
    else
        engine::log("555555 data is nil %d %d", model->mArmor, modelId);
    return icon;
}

void ModelSprite::initDefaultSpr(int job, int gender) {
    const CharacterInfo* info = CharacterInfoDataMgr::instance().getCharacterInfo(job, gender);
    if (info == nullptr) return;
    const Icon icon = getDefaultIconByJob(job, gender);
    // These ids have to name the parts drawn in the sprite file, because the first swap looks for
    // its slots by them.
    helmet_ = icon.helmet;
    armor_ = icon.armor;
    weapon1_ = icon.weapon1;
    weapon2_ = icon.weapon2;
    // The private copy of the sprite data keeps later slot changes from showing on other bodies
    // made from the same file.
    initWithFile(info->mSpriteFile, true);
}

void ModelSprite::initWithJob(int job, const Icon& icon, int gender) {
    initDefaultSpr(job, gender);
    // Needs the default ids that initDefaultSpr has just stored: each part is compared with them
    // and its slot found through them. The fields may be overwritten only afterwards.
    updateSprite(icon);
    helmet_ = icon.helmet;
    armor_ = icon.armor;
    weapon1_ = icon.weapon1;
    weapon2_ = icon.weapon2;
}

// Turns a quality into an icon for all parts and hands over to the other overload. A failed lookup
// is logged and does not stop the body from being built.
void ModelSprite::initWithJob(int job, int gender, int quality) {
    engine::logDebug("======quality = %d", quality);
    Icon icon{kNoPart, kNoPart, kNoPart, kNoPart};
    const int parts =
        MonsterItemDataMgr::PART_WEAPON | MonsterItemDataMgr::PART_HELMET | MonsterItemDataMgr::PART_ARMOR;
    if (MonsterItemDataMgr::instance().getIconBy(job, gender, parts, quality, icon) != MonsterItemDataMgr::RESULT_OK)
        engine::log("initWithJob: error");
    initWithJob(job, icon, gender);
}

void ModelSprite::updateSprite(const Icon& icon) {
    updateWeapon(icon.weapon1);
    updateHelmet(icon.helmet);
    updateArmor(icon.armor);
    updateShield(icon.weapon2);
}

// False means either that the part is already worn or that the swap failed. Going from 12 to 15,
// the slot holding 12 is switched to 15 and current becomes 15, which is the key the next swap
// searches for; after a failure current stays 12.
bool ModelSprite::updateIconValue(int& current, int wanted) {
    if (wanted == current) return false;
    if (!updateFragmentPart(current, wanted)) return false;
    current = wanted;
    return true;
}

bool ModelSprite::updateFragmentPart(int oldId, int newId) {
    SpriteData* data = getSpriteData();
    if (data == nullptr) return false;
    const int slot = data->getFragmentIndexByFragmentFileID(oldId);
    // A negative index means the body has no slot showing the old picture, so there is nothing to
    // replace and no fragment file is copied.
    if (slot < 0) return false;
    // Must come before the slot is changed, so that the new id has its cut-out table by the time
    // the sprite refers to it.
    ResourceManager::instance().fragmentFiles().copyFragment(oldId, newId);
    updateFragmentFileID(slot, newId);
    return true;
}

void ModelSprite::updateFragmentFileID(int slot, int id) {
    if (SpriteData* data = getSpriteData()) data->setFragmentFile(slot, id);
}

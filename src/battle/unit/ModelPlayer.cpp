// Preparing player units for a fight: own team members from the fight's battle values, enemy players from another
// player's character record.
#include "battle/unit/Model.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/PlayerInfo.h"
#include "player/UserData.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "protocol/FightProto.pb.h"

namespace {

// The campaign keeps HP and MP across its fights.
constexpr int kCampaignMode = 7 + 1;
// The icon parts of helmet, weapon and armour together.
constexpr int kAllIconParts =
    MonsterItemDataMgr::PART_WEAPON | MonsterItemDataMgr::PART_HELMET | MonsterItemDataMgr::PART_ARMOR;

}  // namespace

// Dresses the body, equips the weapon, loads the skills, then copies the stats and sets the
// starting pose and MP. A null buffer leaves the unit as it was.
void Model::updateMyPlayer(const PbCharacterBuffer* buffer) {
    if (!buffer) return;
    const int quality = buffer->eququality();
    Icon icon;
    const int code =
        MonsterItemDataMgr::instance().getIconBy(identity_.job, identity_.sex, kAllIconParts, quality, icon);
    engine::logDebug("code=%d", code);
    // Only a ModelSprite has exchangeable parts; a unit drawn by another kind of sprite, or by
    // none, skips the dressing and still gets its weapon and stats.
    if (auto* body = dynamic_cast<ModelSprite*>(sprite_.get())) body->updateSprite(icon);
    // The weapon is chosen by job and equipment quality, not by a recorded item id. Without a row
    // the method ends here: the body is already dressed, but skills, level, HP and MP keep their
    // earlier values.
    const ItemData* weaponRow = ItemDataMgr::instance().getItemData(identity_.job, Item::kWeapon, quality);
    if (!weaponRow) return;
    takeWeapon(Item::initWithItemData(weaponRow, 1));
    setAttackProp(attack_.skillAttackFlag ? attack_.normal2 : attack_.normal);
    // With pveMark set, the active skill comes from the buffer and the extra attack from the
    // weapon's own row. Otherwise both come from the player managers, which are asked by job.
    if (identity_.pveMark) {
        initializeSkillAbility(buffer->activeskillability().skillid());
        // The passive skill is read from the item in the weapon slot, so this has to come after
        // takeWeapon.
        newSkillExtraAtt(getCurWeaponPassiveSkillId());
    } else {
        initializeSkillAbilityPlayer();
        newSkillExtraAttPlayer();
    }
    initBattlePlayerProperty(buffer);
    setDir(OBJ_DIR_RIGHT);
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    // Has to follow initBattlePlayerProperty, which fills in mpAtStart. The cast drops a fraction,
    // so 12.7 would start the unit with 12 MP.
    vitals_.mp = static_cast<int>(getValue(MODEL_ATTR_MP_AT_START));
    initPlayerEffect();
}

// Copies the fight's values into identity_, vitals_ and property_ without touching equipment,
// skills or state. The current MP is left to the caller, which derives it from the start
// attribute.
void Model::initBattlePlayerProperty(const PbCharacterBuffer* buffer) {
    if (!buffer) return;
    const bool campaign = World::instance()->getBattleMode() == kCampaignMode;
    identity_.level = buffer->level();
    vitals_.maxMp = buffer->mpmax();
    // The maximum below is taken from hp() in both cases. With hp 1000 and nowhp 400, a campaign
    // fight starts at 400 of 1000 and any other fight at 1000 of 1000.
    vitals_.hp = campaign ? buffer->nowhp() : buffer->hp();
    vitals_.mirrorRate = buffer->mirrorrate();
    vitals_.mirrorAttack = buffer->mirroratt();
    property_.maxHp = buffer->hp();
    property_.attack = buffer->attackbasic();
    property_.skillAttack = buffer->attackskill();
    property_.defense = buffer->defensebasic();
    property_.skillDefense = buffer->defenseskill();
    property_.csCoeff = buffer->cscoe();
    property_.csValue = buffer->csvalue();
    property_.mpPerSecond = buffer->mpresume();
    property_.mpPerAttack = buffer->mpattack();
    property_.mpWhenHit = buffer->mpdefense();
    // In the campaign the MP left over from before takes the place of the usual starting bonus, so
    // updateMyPlayer needs no case of its own for it.
    property_.mpAtStart = campaign ? buffer->nowmp() : buffer->mpaddonstart();
    property_.blockCoeff = buffer->blockcoefficient();
    property_.blockValue = buffer->blockvalue();
    property_.skillAttack2 = buffer->attackskill2();
    property_.csAttack = buffer->attackcs();
    property_.csDefense = buffer->defensecs();
    engine::logDebug("==========1====%s %d nowHp=%lld hp=%lld max", getObjName().c_str(), identity_.job,
                     static_cast<long long>(buffer->nowhp()), static_cast<long long>(buffer->hp()));
}

// The short form of the preparation: default equipment, pose, level and HP, with no skill setup
// and no starting MP. A null record is logged and changes nothing.
void Model::updateNewPlayer(PlayerInfo* info) {
    if (!info) {
        engine::log("--- wrong ,job =111111 %d", identity_.job);
        return;
    }
    addDefaultEquip(info);
    refreshEquipSprite(info->getModelIcon());
    setDir(OBJ_DIR_RIGHT);
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    identity_.level = info->level;
    // Current and maximum HP come from the same field, so the unit starts at full health.
    vitals_.hp = info->hp;
    property_.maxHp = info->hp;
}

// Prepares a unit from a character record in the same order as updateMyPlayer: weapon, body,
// attack, skills, stats, pose and MP. byQuality decides whether weapon and look follow the
// record's equipment quality or its individual item ids.
void Model::updateBetrayPlayer(PlayerInfo* info, bool byQuality) {
    if (!info) {
        engine::log("--- wrong ,job 33333 =%d", identity_.job);
        return;
    }
    addDefaultEquip(info);
    const ItemData* weaponRow =
        byQuality ? ItemDataMgr::instance().getItemData(identity_.job, Item::kWeapon, info->getEquipQuality())
                  : ItemDataMgr::instance().getItemData(info->weapon.id);
    // The default equipment has been added by now, but a missing row ends the setup before body,
    // skills and stats. The logged number is the quality or the weapon id, whichever was used for
    // the search.
    if (!weaponRow) {
        engine::log("error !! itemData is nil %d", byQuality ? info->getEquipQuality() : info->weapon.id);
        return;
    }
    takeWeapon(Item::initWithItemData(weaponRow, 1));
    dressBetrayBody(*info, byQuality);
    setAttackProp(attack_.skillAttackFlag ? attack_.normal2 : attack_.normal);
    if (identity_.pveMark) {
        // A fighter's record is made from its monster row, whose skill is the record's skill.
        const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
        // A missing monster row is passed on as skill id 0.
        initializeSkillAbility(row ? row->mSkill : 0);
        newSkillExtraAtt(getCurWeaponPassiveSkillId());
    } else {
        initializeSkillAbilityPlayer();
        newSkillExtraAttPlayer();
    }
    initPlayerProperty(info);
    setDir(OBJ_DIR_RIGHT);
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    // Read only after initPlayerProperty has set up the stats, since the start value is one of the
    // unit's attributes.
    vitals_.mp = static_cast<int>(getValue(MODEL_ATTR_MP_AT_START));
}

// Gives the body either one complete look for a quality or a separate picture for each recorded
// item. A sprite that is not a ModelSprite is left alone.
void Model::dressBetrayBody(const PlayerInfo& info, bool byQuality) {
    auto* body = dynamic_cast<ModelSprite*>(sprite_.get());
    if (!body) return;
    const MonsterItemDataMgr& items = MonsterItemDataMgr::instance();
    if (byQuality) {
        Icon icon;
        const int gender = UserData::instance()->getPlayerGender(identity_.job);
        // The icon is used only after a successful lookup; otherwise the body keeps the parts it
        // already wears.
        if (items.getIconBy(identity_.job, gender, kAllIconParts, info.getEquipQuality(), icon) ==
            MonsterItemDataMgr::RESULT_OK) {
            body->updateSprite(icon);
        }
        return;
    }
    // Each of the three items is looked up on its own for this monster id, so a missing row leaves
    // just that part unchanged. The weapon row supplies two pictures, the second of which goes to
    // the shield part.
    if (const auto* weapon = items.getMonsterItemBy(info.weapon.id, identity_.monsterId)) {
        body->updateWeapon(weapon->getAniID1());
        body->updateShield(weapon->getAniID2());
    }
    if (const auto* armor = items.getMonsterItemBy(info.armor.id, identity_.monsterId)) {
        body->updateArmor(armor->getAniID1());
    }
    if (const auto* helmet = items.getMonsterItemBy(info.helmet.id, identity_.monsterId)) {
        body->updateHelmet(helmet->getAniID1());
    }
}

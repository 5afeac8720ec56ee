/*
 * Fills one character record from three sources and answers small questions about it. A character
 * starts from setLockedDefaults, and a copyFrom call later overwrites those values with the
 * server's and marks it unlocked. Each source writes its own subset of the fields, and the rest
 * keep what an earlier source left. The maximum level test and the icon lookup also read UserData,
 * so they depend on the player as well as on this record.
 */
#include "player/PlayerInfo.h"

#include "core/Log.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

// The mp values, attackSkill2, moveSpeed and gravity are not in this copy and stay as they were,
// for example as setLockedDefaults stored them.
void PlayerInfo::copyFrom(const pb::PlayerCharacterInfo& info) {
    job = info.characherid();
    exp = info.exp();
    nextLevelReqExp = info.nextlevelreqexp();
    level = info.level();
    teamStatus = info.status();
    teamIndex = info.idx();
    // Each pair is item id, then item level, the member order of Equipped. Both are ints, so a
    // swapped pair would still compile.
    helmet = {info.helmentid(), info.helmentlevel()};
    necklace = {info.necklaceid(), info.necklacelevel()};
    weapon = {info.weaponid(), info.weaponlevel()};
    armor = {info.armorid(), info.armorlevel()};
    ring = {info.ringid(), info.ringlevel()};
    shoe = {info.shoeid(), info.shoelevel()};
    hp = info.hp();
    attack = info.attack();
    defense = info.defense();
    attackSkill = info.attackskill();
    defenseSkill = info.defenseskill();
    leftUpgradePoint = info.leftugradepoint();
    physique = info.physique();
    perception = info.perception();
    technique = info.technique();
    csLevel = info.cslevel();
    csAttack = info.csattack();
    csDefense = info.csdefense();
    tenacityLevel = info.tenacitylevel();
    dodgeLevel = info.dodgelevel();
    hitLevel = info.hitlevel();
    blockLevel = info.blocklevel();
    breakLevel = info.breaklevel();
    blockCoe = info.blockcoe();
    csCoe = info.cscoe();
    csValue = info.csvalue();
    blockValue = info.blockvalue();
    maxLevelFlag = info.maxlevelflag();
    grade = info.grade();
    combatPower = info.charactervalue();
    // Roster queries such as getUnlockedJobs and the lookup by team place pass over a record
    // without this mark.
    unlocked = true;
}

// Takes level and battle values alone. Experience, equipment and team place are untouched, so a
// newly made record filled from here still has team status and index -1.
void PlayerInfo::copyFrom(const pb::PbCharacterBuffer& buffer) {
    job = buffer.id();
    level = buffer.level();
    hp = buffer.hp();
    attack = buffer.attackbasic();
    attackSkill = buffer.attackskill();
    defense = buffer.defensebasic();
    defenseSkill = buffer.defenseskill();
    mpResume = buffer.mpresume();
    mpAttack = buffer.mpattack();
    mpDefense = buffer.mpdefense();
    mpAddOnStart = buffer.mpaddonstart();
    attackSkill2 = buffer.attackskill2();
    csAttack = buffer.attackcs();
    blockValue = buffer.blockvalue();
    blockCoe = buffer.blockcoefficient();
    unlocked = true;
}

void PlayerInfo::setLockedDefaults(const LockedDefaults& model) {
    defaultStats = true;
    level = model.level;
    hp = model.hp;
    exp = 0;
    // With exp at 0 and 200 asked for, isMaxLevel stays false, because it needs exactly exp + 1,
    // here 1.
    nextLevelReqExp = kNextLevelExpOfLocked;
    moveSpeed = static_cast<float>(model.velocityX);
    gravity = model.gravity;
    weapon = {model.weapon, 1};
    armor = {model.armor, 1};
    helmet = {model.helmet, 1};
    ring = {model.ring, 1};
    shoe = {model.shoe, 1};
    necklace = {model.necklace, 1};
    unlocked = false;
    // The lookup by team place tests unlocked first, so this 0, 0 does not make a locked character
    // answer for a real place.
    teamStatus = 0;
    teamIndex = 0;
    attack = model.attack;
    defense = model.defenseBasic;
    if (model.hasSkillAttack) attackSkill = model.skillAttack;
    attackSkill2 = 0;
    defenseSkill = model.defensePower;
    csAttack = 0;
    blockCoe = model.blockCoeff;
    blockValue = model.blockValue;
    mpResume = kMpResumeOfLocked;
    mpAttack = kMpAttackOfLocked;
    mpDefense = kMpDefenseOfLocked;
    mpAddOnStart = kMpAddOnStartOfLocked;
}

// An unknown kind gives -1, while a known kind whose item was never set gives 0, the default id of
// Equipped.
int PlayerInfo::getEquipItemIdByType(int kind) const {
    switch (kind) {
        case kHelmet:
            return helmet.id;
        case kNecklace:
            return necklace.id;
        case kWeapon:
            return weapon.id;
        case kArmor:
            return armor.id;
        case kRing:
            return ring.id;
        case kShoe:
            return shoe.id;
        default:
            return -1;
    }
}

// The server marks the last level by asking one more point than the character has.
bool PlayerInfo::isMaxLevel() const { return level >= UserData::instance()->getLevel() && nextLevelReqExp == exp + 1; }

Icon PlayerInfo::getModelIcon() const {
    constexpr int kAllParts =
        MonsterItemDataMgr::PART_WEAPON | MonsterItemDataMgr::PART_HELMET | MonsterItemDataMgr::PART_ARMOR;
    Icon icon;
    // The icon is an output argument. The returned code is just logged, so the caller gets the
    // icon whatever the code says.
    const int code =
        MonsterItemDataMgr::instance().getIconBy(job, UserData::instance()->getGender(), kAllParts, equipQuality, icon);
    engine::logDebug("getModelIcon job=%d default icon %d,%d,%d, code=%d, quality = %d", job, icon.helmet, icon.armor,
                     icon.weapon1, code, equipQuality);
    return icon;
}

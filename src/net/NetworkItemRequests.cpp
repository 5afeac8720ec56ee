// The request functions of the shop, bag, equipment, skills, characters and pets.
#include "core/Log.h"
#include "net/Network.h"

namespace {

// The item and bag index of every item command, with the character only when one is named (>= 0) and the use type
// only when it is one (>= 1).
pb::UseItemOp itemOp(int itemId, int playerId, int index, int type) {
    pb::UseItemOp op;
    op.set_idx(index);
    op.set_itemid(itemId);
    // Example: item 7 at index 3 with playerId -1 and type 0 gives idx 3 and itemid 7 and nothing
    // else. With playerId 0 the character is written too, as 0 counts as an id, whereas a type of
    // 0 counts as none.
    if (playerId >= 0) op.set_characterid(playerId);
    if (type >= 1) op.set_type(type);
    return op;
}

}  // namespace

void Network::loadShopData(int shopId) { sendNum(pb::CmdTypeShopShow, shopId); }

void Network::buyItem(int shopId, int index) {
    pb::ObjData data;
    data.set_id(shopId);
    data.set_index(index);
    engine::logDebug("CmdTypeBuyItem");
    sendCmd(pb::CmdTypeBuyItem, data);
}

void Network::sellItemByArray(const pb::PbNumArray& indexes) { sendCmd(pb::CmdTypeSellItem, indexes); }

// Wraps the single index in a one-element array and goes through sellItemByArray, so selling one
// item and selling several use the same command and message. Index 4 is sent as the list {4}.
void Network::sellItem(int index) {
    pb::PbNumArray indexes;
    indexes.add_num(index);
    engine::logDebug("sell item index = %d", index);
    sellItemByArray(indexes);
}

void Network::loadPlayerBagData(int value) { sendNum(pb::CmdTypePlayerBagShow, value); }

void Network::moveBagItem(int itemId, int srcIdx, int destIdx) {
    pb::MoveOp op;
    op.set_srcid(itemId);
    op.set_srcidx(srcIdx);
    op.set_destidx(destIdx);
    engine::logDebug("CmdTypeMoveItemInPlayerbag");
    sendCmd(pb::CmdTypeMoveItemInPlayerbag, op);
}

void Network::restoreBag(int value) { sendNum(pb::CmdTypeRestoreBag, value); }

// Adds two flags to the fields from itemOp and writes both on every call, false included. useGem
// travels in the field additem, so look for it under that name in the message.
void Network::useItem(int itemId, int playerId, int index, bool useAll, int type, bool useGem) {
    pb::UseItemOp op = itemOp(itemId, playerId, index, type);
    op.set_useall(useAll);
    op.set_additem(useGem);
    engine::logDebug("CmdTypeOpenItem");
    sendCmd(pb::CmdTypeOpenItem, op);
}

// Uses itemOp without the flags of useItem, so useall and additem stay unset here.
void Network::requestUpgradeItemInfo(int itemId, int playerId, int index, int type) {
    engine::logDebug("CmdTypeShowUpdateItem");
    sendCmd(pb::CmdTypeShowUpdateItem, itemOp(itemId, playerId, index, type));
}

// Builds the message by hand instead of through itemOp, because the character is written whatever
// its value: a playerId of -1 is sent as -1 here, where itemOp would leave the field out. Swapping
// in itemOp would change the request for negative ids.
void Network::levelUpItem(int itemId, int playerId, int index) {
    pb::UseItemOp op;
    op.set_idx(index);
    op.set_itemid(itemId);
    op.set_characterid(playerId);
    engine::logDebug("levelUpItem:itemID = %d, playerID = %d, index = %d", itemId, playerId, index);
    sendCmd(pb::CmdTypeUpgradeEqu, op);
}

void Network::requestExpandBagUse() { sendCmd(pb::CmdTypeExpandBagShow); }

// The index comes before the id in the parameter list, the reverse of buyItem. Both are ints, so
// the compiler does not catch a mix-up.
void Network::requestExpandBagDo(int index, int id) {
    pb::ObjData data;
    data.set_index(index);
    data.set_id(id);
    sendCmd(pb::CmdTypeExpandBagDo, data);
}

// jobId is sent as the character id and bagSlot as the id. A negative bagSlot names no slot and
// leaves the id unset: (12, 3, -1) sends characterid 12 and index 3 only, while slot 0 is a real
// slot and is sent.
void Network::requestEquipChange(int jobId, int index, int bagSlot) {
    pb::ObjData data;
    data.set_index(index);
    data.set_characterid(jobId);
    if (bagSlot >= 0) data.set_id(bagSlot);
    engine::logDebug("CmdTypeEquChange");
    sendCmd(pb::CmdTypeEquChange, data);
}

void Network::requestEquipQualityUpgradeShow(int jobId) {
    engine::logDebug("CmdTypeEquQualityUpgradeShow");
    sendNum(pb::CmdTypeEquQualityUpgradeShow, jobId);
}

void Network::requestEquipQualityUpgradeDo(const pb::PbEquQualityUp& up) {
    sendCmd(pb::CmdTypeEquQualityUpgradeDo, up);
}

void Network::loadPlayerEquBagData() { sendCmd(pb::CmdTypeEquBagShow); }

void Network::requestUpgradeSkill(int characterId, int skillId) {
    pb::ObjData data;
    data.set_characterid(characterId);
    data.set_id(skillId);
    engine::logDebug("requestUpgradeSkill:characterID = %d, skillID = %d", characterId, skillId);
    sendCmd(pb::CmdTypeSkillUpgrade, data);
}

void Network::requestSkillStuta(int characterId) {
    engine::logDebug("requestSkillStuta:characterID = %d", characterId);
    sendNum(pb::CmdTypeSkillShow, characterId);
}

void Network::requestSupportSkillStatus(int characterId) {
    engine::logDebug("CmdTypeSupportSkillGetUpgrade");
    sendNum(pb::CmdTypeSupportSkillGetUpgrade, characterId);
}

void Network::requestTeamSkillLearn(int skillId) {
    engine::logDebug("CmdTypeTeamSkillLearn");
    sendNum(pb::CmdTypeTeamSkillLearn, skillId);
}

void Network::requestTeamSkillShow() { sendCmd(pb::CmdTypeTeamSkillShow); }
void Network::requestTeamSkillReset() { sendCmd(pb::CmdTypeTeamSkillReset); }
void Network::requestSupportSkillShow() { sendCmd(pb::CmdTypeSupportSkillShow); }

void Network::requestSupportSkillLearn(int characterId) {
    engine::logDebug("CmdTypeSupportSkillLearn");
    sendNum(pb::CmdTypeSupportSkillLearn, characterId);
}

// Support and team skill sets share one message type and differ only in the command, so a set
// passed to the wrong one of these two functions compiles and is sent.
void Network::requestSupportSkillSave(const pb::PbNumArray& set) { sendCmd(pb::CmdTypeSupportSkillSave, set); }
void Network::requestTeamSkillSave(const pb::PbNumArray& set) { sendCmd(pb::CmdTypeTeamSkillSave, set); }

// The slots count from 1: entries 1 to 3 become the fighters and 4 to 6 the reserve, and entry 0
// is not read. For {0, 11, 12, 13, 21, 22, 23} the message has fights 11, 12, 13 and reserve 21,
// 22, 23.
void Network::characterTeamChang(const std::array<int, 7>& slots) {
    pb::CharacterStatus status;
    // Values are added without a filter, so both lists always have three entries and a slot keeps
    // its position. Skipping a value that stands for an empty slot would shift the ones after it.
    for (int i = 1; i <= 3; ++i) status.add_fights(slots[i]);
    for (int i = 4; i <= 6; ++i) status.add_reserve(slots[i]);
    // The array has no support slots, so the two support values in this log line are fixed at -1.
    engine::logDebug(
        "====player1=%d, player2=%d, player3=%d, reserve1=%d, reserve2=%d, reserve3=%d, support1=%d, support2=%d",
        slots[1], slots[2], slots[3], slots[4], slots[5], slots[6], -1, -1);
    sendCmd(pb::CmdTypeTeamChange, status);
}

void Network::requestCharacterFramentStatus(int characterId, bool flag) {
    engine::logDebug("CmdTypeCharacterFragmentStatus flag = %d", flag ? 1 : 0);
    sendNum(pb::CmdTypeCharacterFragmentStatus, characterId);
}

void Network::requestCharacterGradeAdd(int jobId) {
    engine::logDebug("CmdTypeCharacterGradeAdd");
    sendNum(pb::CmdTypeCharacterGradeAdd, jobId);
}

void Network::requestCharacterUgradeShow(int jobId) {
    engine::logDebug("CHARACTER_UPGRADE_SHOW");
    sendNum(pb::CmdTypeCharacterUpgradeShow, jobId);
}

// type goes into num, as in requestCharacterUgradeSave. This request adds a flag and the save adds
// an index, so the two messages are alike but not the same.
void Network::requestCharacterUgradeRandom(int characterId, int type, bool flag) {
    pb::ObjData data;
    data.set_flag(flag);
    data.set_id(characterId);
    data.set_num(type);
    engine::logDebug("CmdTypeCharacterUpgradeRandom");
    sendCmd(pb::CmdTypeCharacterUpgradeRandom, data);
}

void Network::requestCharacterUgradeSave(int characterId, int type, int index) {
    pb::ObjData data;
    data.set_id(characterId);
    data.set_index(index);
    data.set_num(type);
    engine::logDebug("CmdTypeCharacterUpgradeSave");
    sendCmd(pb::CmdTypeCharacterUpgradeSave, data);
}

void Network::requestChangeTeamLeader(int leader) { sendNum(pb::CmdTypeChangeTeamLeader, leader); }

void Network::requestPetBag() { sendCmd(pb::CmdTypePetBag); }

// Exactly -1 means that no ruby or sapphire is used and leaves the field unset; any other value, 0
// included, is sent as an id. The damage cards are a list in the message, and this function puts a
// single one into it.
void Network::requestMergePet(int mainCard, int damageCard, int rubyId, int sapphireId) {
    pb::PbPetCardUse use;
    if (sapphireId != -1) use.set_sapphireid(sapphireId);
    if (rubyId != -1) use.set_rubyid(rubyId);
    use.set_maincard(mainCard);
    use.add_damagecard(damageCard);
    sendCmd(pb::CmdTypeMergePet, use);
}

// Takes the same message type as requestMergePet, but the caller fills it in, so leaving out
// unused fields is up to the caller.
void Network::requestSacrificePet(const pb::PbPetCardUse& use) { sendCmd(pb::CmdTypeSacrificePet, use); }

// site comes before seqId in the parameters; both are ints, so a swapped call would go unnoticed
// by the compiler.
void Network::requestEquipPetCard(int characterId, int site, int seqId) {
    pb::PbPetCardPut put;
    put.set_characterid(characterId);
    put.set_seqid(seqId);
    put.set_site(site);
    sendCmd(pb::CmdTypeEquipPetCard, put);
}

void Network::requestEquipedPetCard(int characterId) { sendNum(pb::CmdTypeEquipedPetCard, characterId); }

void Network::requestEquipedPetCardMove(int characterId, int srcSite, int distSite) {
    pb::PbPetMove move;
    move.set_characterid(characterId);
    move.set_srcsite(srcSite);
    move.set_distsite(distSite);
    sendCmd(pb::CmdTypeEquipedPetCardMove, move);
}

void Network::requestPetProperty(int characterId) { sendNum(pb::CmdTypePetProperty, characterId); }

void Network::requestPetChanceShow() {
    engine::logDebug("CmdTypePetChanceShow");
    sendCmd(pb::CmdTypePetChanceShow);
}

void Network::requestPetChanceDo(int index) {
    engine::logDebug("CmdTypePetChanceDo");
    sendNum(pb::CmdTypePetChanceDo, index);
}

// Has its own command and takes no index, unlike requestPetChanceDo, which names one entry per
// call.
void Network::requestPetDoOneKey() {
    engine::logDebug("CmdTypePetChanceDoOnKey");
    sendCmd(pb::CmdTypePetChanceDoOnKey);
}

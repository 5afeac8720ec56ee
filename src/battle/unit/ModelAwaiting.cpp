// Operations of the damage, status and drawing rules that are not written yet.
#include "app/Pending.h"
#include "battle/unit/Model.h"

// Each operation in this group passes its own qualified name to pending, reads and writes no
// member of the unit, and ignores its arguments. Those with a result then return a neutral value:
// 0, false or a value-initialised rectangle. A caller therefore gets the same answer for every
// unit and attribute, and the order of calls makes no difference to the unit.
double Model::getValue(int) {
    pending("Model::getValue");
    return 0;
}

double Model::getValuePlayer(int) {
    pending("Model::getValuePlayer");
    return 0;
}

// The parameter has no name because the attribute id is not looked at; an id out of range gives 0
// just like a valid one.
double Model::getValueMonster(int) {
    pending("Model::getValueMonster");
    return 0;
}

double Model::getOriginalValue(int) {
    pending("Model::getOriginalValue");
    return 0;
}

double Model::getValuePlayerOriginal(int) {
    pending("Model::getValuePlayerOriginal");
    return 0;
}

double Model::getValueMonsterOriginal(int) {
    pending("Model::getValueMonsterOriginal");
    return 0;
}

// Neither the attacker nor the ids are read, so a null attacker does no harm inside this body and
// the unit's HP stays as it was.
void Model::underAttack(Model* attacker, int attackId, int attackKind) { pending("Model::underAttack"); }

void Model::underAttack(AttObj* obj) { pending("Model::underAttack"); }

void Model::underAttackByTeamObj(TeamSuperObj* obj) { pending("Model::underAttackByTeamObj"); }

void Model::didUnderAttack() { pending("Model::didUnderAttack"); }

// The kind pointer is not written through. A caller that reads its variable afterwards sees what
// it held before the call, so it has to be initialised first.
int Model::getHurtHP(Model* attacker, int attackId, int* kind, int attackKind) {
    pending("Model::getHurtHP");
    return 0;
}

float Model::getAttMinCoeff() {
    pending("Model::getAttMinCoeff");
    return 0;
}

// False means not dodged: code that asks before applying a hit goes on as if the hit had landed.
bool Model::isDodge(Model* attacker) {
    pending("Model::isDodge");
    return false;
}

bool Model::isBlock() {
    pending("Model::isBlock");
    return false;
}

bool Model::isBlock(Model* attacker) {
    pending("Model::isBlock");
    return false;
}

float Model::getMirrorRate() {
    pending("Model::getMirrorRate");
    return 0;
}

float Model::getMirrorAtt() {
    pending("Model::getMirrorAtt");
    return 0;
}

bool Model::isExtraAttack(Model* target) {
    pending("Model::isExtraAttack");
    return false;
}

int Model::getInterruptRate() {
    pending("Model::getInterruptRate");
    return 0;
}

void Model::addNumObj(int value, bool critical, int attackKind, int numType) { pending("Model::addNumObj"); }

// The count is 0 here, so a loop that runs once per counted hit would not run at all.
int Model::getAttCollNum(Model* attacker, int attackId, int attackKind) {
    pending("Model::getAttCollNum");
    return 0;
}

void Model::addAuraHP(Model* priest, int hp) { pending("Model::addAuraHP"); }

// The two overloads are told apart by their arguments: this one takes the attacker and its attack
// object, the other a plain kind, value and duration.
void Model::addExtStatus(Model* attacker, AttObj* obj, int attackKind) { pending("Model::addExtStatus"); }

void Model::addExtStatus(int kind, float value, float duration) { pending("Model::addExtStatus"); }

void Model::addExtraStatusNew(Model* attacker, AttObj* obj, int attackKind, ExtraAttSkill* skill) {
    pending("Model::addExtraStatusNew");
}

void Model::handleSpecialExtraStatus(Model* attacker, int kind, float value, float duration) {
    pending("Model::handleSpecialExtraStatus");
}

void Model::clearAllStatus() { pending("Model::clearAllStatus"); }

void Model::setWeakPercent(float percent) { pending("Model::setWeakPercent"); }

void Model::cleanWeak() { pending("Model::cleanWeak"); }

void Model::setFreezingTime(float time) { pending("Model::setFreezingTime"); }

// Value and duration are dropped, so no timed effect is left on the unit that would need to be
// ended later.
void Model::addChapterBuffer(int type, float value, float duration) { pending("Model::addChapterBuffer"); }

void Model::handleTeamSkillEffectWithType(int type, float value, float duration, int camp) {
    pending("Model::handleTeamSkillEffectWithType");
}

void Model::initPlayerEffect() { pending("Model::initPlayerEffect"); }

void Model::playLevelUpSpr() { pending("Model::playLevelUpSpr"); }

void Model::playReviveSpr() { pending("Model::playReviveSpr"); }

void Model::playRecoverSpr() { pending("Model::playRecoverSpr"); }

void Model::drawPlayerEffect(const engine::Point& p) { pending("Model::drawPlayerEffect"); }

void Model::updatePlayerEffect(float dt) { pending("Model::updatePlayerEffect"); }

void Model::updateExtraSprite(float dt) { pending("Model::updateExtraSprite"); }

void Model::drawMonsterDie() { pending("Model::drawMonsterDie"); }

void Model::drawNPCSign() { pending("Model::drawNPCSign"); }

void Model::drawPlayerSign(const engine::Point& p) { pending("Model::drawPlayerSign"); }

void Model::drawBossFlashEffect() { pending("Model::drawBossFlashEffect"); }

void Model::drawHPBar() { pending("Model::drawHPBar"); }

// Empty braces value-initialise the rectangle, so the caller gets a defined result and not
// leftover memory. It says nothing about where the unit stands.
engine::Rect Model::getCollisionBoxInMap() {
    pending("Model::getCollisionBoxInMap");
    return {};
}

engine::Rect Model::getModelCollisonBox() {
    pending("Model::getModelCollisonBox");
    return {};
}

engine::Rect Model::getModelAbsoluteCollisionBox() {
    pending("Model::getModelAbsoluteCollisionBox");
    return {};
}

// Every animation id is answered as absent, so a caller that checks first takes its branch for a
// missing animation.
bool Model::isAnimationExist(int ani) {
    pending("Model::isAnimationExist");
    return false;
}

// With false, a caller that asks this before initAppearSprite skips the setup.
bool Model::shouldInitAppearSprite() {
    pending("Model::shouldInitAppearSprite");
    return false;
}

void Model::initAppearSprite() { pending("Model::initAppearSprite"); }

void Model::playAppearSpr() { pending("Model::playAppearSpr"); }

void Model::setScale(const engine::Point& scale) { pending("Model::setScale"); }

void Model::playExtraSprite() { pending("Model::playExtraSprite"); }

void Model::playPowerSprite() { pending("Model::playPowerSprite"); }

void Model::playExtraSpriteM() { pending("Model::playExtraSpriteM"); }

void Model::playPowerSpriteM() { pending("Model::playPowerSpriteM"); }

void Model::playTeamSkillEffect() { pending("Model::playTeamSkillEffect"); }

engine::Rect Model::getModelEffAniPosition() {
    pending("Model::getModelEffAniPosition");
    return {};
}

void Model::addDefaultEquip(PlayerInfo* info) { pending("Model::addDefaultEquip"); }

// Every item is refused, and the pointer is not dereferenced, so null gives false as well.
bool Model::canEquip(Item* item) {
    pending("Model::canEquip");
    return false;
}

void Model::refreshEquipSprite(const Icon& icon) { pending("Model::refreshEquipSprite"); }

void Model::setModelAniID(int aniId) { pending("Model::setModelAniID"); }

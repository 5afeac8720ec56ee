/*
 * Fires mount points once per new animation frame while attacking and again on each death step,
 * and in the vanishing mode turns the end of an attack object into the unit's own death.
 */
#include "battle/monster/SuicideMonster.h"

bool SuicideMonster::canAttack() {
    if (!nearEnemy_) return false;
    return getModelAbsoluteCollisionBox().intersects(nearEnemy_->getModelAbsoluteCollisionBox());
}

void SuicideMonster::doAttack(float) {
    if (!sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    if (blastMode_ == BLAST_VANISHES && frame == sprite_->getCurrentFrameCount() - 1) {
        sprite_->setState(Sprite::State::kStopped);
    }
    // A lower index than the last one handled means the animation has wrapped, which closes the
    // attack cycle.
    if (frame < attack_.lastMountFrame) {
        attackDone();
        updateAttProp();
    } else if (frame != attack_.lastMountFrame) {
        handleAttackMountPoint();
        attack_.lastMountFrame = frame;
    }
}

void SuicideMonster::doDie(float dt) {
    handleAttackMountPoint();
    Model::doDie(dt);
}

void SuicideMonster::attObjDidInActive(AttObj*) {
    if (blastMode_ != BLAST_VANISHES) return;
    doDisappear();
    hurt_.invulnerable = true;
    // HP is zeroed before checkDie() so that the check sees it.
    vitals_.hp = 0;
    checkDie();
}

void SuicideMonster::drawHPBar() {
    if (blastMode_ != BLAST_VANISHES) Model::drawHPBar();
}

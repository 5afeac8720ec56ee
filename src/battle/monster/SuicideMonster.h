#pragma once

#include "battle/unit/Model.h"

// A monster that strikes on contact, with the mount points of whatever animation it shows while attacking, and
// even while it dies. In blast mode 1 it keeps striking while in contact; in blast mode 2 its animation holds on
// its last frame and it disappears and dies as soon as one of its attack objects has ended, and it shows no HP bar.
// It never uses a skill attack and cannot be interrupted.
class SuicideMonster : public Model {
public:
    enum BLAST_MODE : int { BLAST_KEEPS_STRIKING = 1, BLAST_VANISHES = 2 };

    static engine::Ref<SuicideMonster> create(int blastMode) {
        return engine::Ref<SuicideMonster>(new SuicideMonster(blastMode));
    }

    bool canAttack() override;
    void doAttack(float dt) override;
    void doDie(float dt) override;
    void attObjDidInActive(AttObj* obj) override;
    float getInterruptRate() override { return 0; }
    bool haveSkillAttack() override { return false; }
    void drawHPBar() override;

    int getBlastMode() const { return blastMode_; }

protected:
    explicit SuicideMonster(int blastMode) : blastMode_(blastMode) {}

private:
    int blastMode_;
};

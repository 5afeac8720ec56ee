/*
 * Lets the base class run the death, then on the death animation's last frame asks the world for a
 * replacement unit that inherits this one's camp and experience reward.
 */
#include "battle/monster/SecondStateMonster.h"

#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"

bool SecondStateMonster::isDie() const { return vitals_.hp <= 0; }

void SecondStateMonster::doDie(float dt) {
    Model::doDie(dt);
    if (!sprite_ || sprite_->getCurrentAnimationID() != MODEL_ANI_DIE) return;
    if (sprite_->getCurrentFrameIndex() == sprite_->getCurrentFrameCount() - 1) callHelper();
}

void SecondStateMonster::callHelper() {
    const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
    if (!row || secondState_) return;
    // Set before the creation attempt: the last frame can be seen on several updates, and a failed
    // attempt must neither repeat nor keep holdsBattleOpen() true.
    secondState_ = true;
    World* world = World::instance();
    engine::Ref<Model> successor = world->createModel(row->mMonsterValue, position_, MODEL_TYPE_MONSTER, 0);
    if (!successor) {
        engine::log("SecondStateMonster %d: no successor monster %d", identity_.monsterId, row->mMonsterValue);
        return;
    }
    successor->setCamp(identity_.camp);
    successor->vitals().expReward = vitals_.expReward;
    world->addModel(successor);
}

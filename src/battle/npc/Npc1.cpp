/*
 * Makes targets sticky: each findNearEnemy() returns the held target while it has one and searches
 * only otherwise. The die notification, observed from construction to destruction, empties the
 * slot when the dying unit is the held one.
 */
#include "battle/npc/Npc1.h"

#include "core/NotificationCenter.h"

namespace {

constexpr const char* kModelDie = "NOTIFICATION_NAME_MODEL_DIE";

}  // namespace

Npc1::Npc1() {
    engine::NotificationCenter::instance().addObserver(this, kModelDie,
                                                       [this](engine::Object* dying) { peopleDie(dying); });
}

// The callback captures this, so it has to be unregistered before the object goes.
Npc1::~Npc1() { engine::NotificationCenter::instance().removeObserver(this, kModelDie); }

Model* Npc1::findNearEnemy() { return nearEnemy_ ? nearEnemy_.get() : Model::findNearEnemy(); }

void Npc1::peopleDie(engine::Object* dying) {
    if (dying && dying == static_cast<engine::Object*>(nearEnemy_.get())) nearEnemy_ = nullptr;
}

Model* Npc2::findNearEnemy() { return nearEnemy_ ? nearEnemy_.get() : findMaxHpNearEnemy(); }

Model* Npc2::findMaxHpNearEnemy() {
    // Equal HP also counts as better here; the two integers the search passes in play no part.
    return findEnemyBy([](const Model& c, int, const Model& best, int) { return c.getHP() >= best.getHP(); });
}

Model* Npc3::findNearEnemy() { return nearEnemy_ && !nearEnemy_->isDie() ? nearEnemy_.get() : findNearMinHpEnemy(); }

Model* Npc3::findNearMinHpEnemy() {
    return findEnemyBy([](const Model& c, int, const Model& best, int) { return c.getHP() <= best.getHP(); });
}

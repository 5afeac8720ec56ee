/*
 * Forwards to the UserData singleton, and asks it to add a job only when isLegal does not find it
 * yet.
 */
#include "player/PlayerCharacterOwner.h"

#include "player/UserData.h"

std::string PlayerCharacterOwner::name() const { return UserData::instance()->getName(); }

int PlayerCharacterOwner::gender() const { return UserData::instance()->getGender(); }

void PlayerCharacterOwner::admitJob(int job) {
    if (!UserData::instance()->isLegal(job)) UserData::instance()->addJob(job);
}

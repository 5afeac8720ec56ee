#pragma once

#include "data/character/CharacterOwner.h"

// The character table's view of the player: the player's data.
class PlayerCharacterOwner : public CharacterOwner {
public:
    std::string name() const override;
    int gender() const override;
    void admitJob(int job) override;
};

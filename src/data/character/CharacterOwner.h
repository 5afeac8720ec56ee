#pragma once

#include <memory>
#include <string>

// The player as the character table sees it: the own character's name and look, and the jobs the player may field,
// which every job the table lists joins. The player state installs it when the game starts; without one the own
// character has no name and the first look, and the jobs go nowhere.
class CharacterOwner {
public:
    virtual ~CharacterOwner() = default;

    static void install(std::unique_ptr<CharacterOwner> owner);
    // The installed owner, or null.
    static CharacterOwner* installed();

    virtual std::string name() const = 0;
    virtual int gender() const = 0;
    // Adds the job to the player's jobs unless they hold it already.
    virtual void admitJob(int job) = 0;
};

/*
 * Holds the single installed owner in a function-local static, made on first use; installing
 * another destroys the one before.
 */
#include "data/character/CharacterOwner.h"

namespace {

std::unique_ptr<CharacterOwner>& theOwner() {
    static std::unique_ptr<CharacterOwner> owner;
    return owner;
}

}  // namespace

void CharacterOwner::install(std::unique_ptr<CharacterOwner> owner) { theOwner() = std::move(owner); }

CharacterOwner* CharacterOwner::installed() { return theOwner().get(); }

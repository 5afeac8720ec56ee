/*
 * Keeps the single installed town in a function-local static; installing another destroys the
 * previous one.
 */
#include "modes/boss/BossTown.h"

namespace {

std::unique_ptr<BossTown>& theTown() {
    static std::unique_ptr<BossTown> town;
    return town;
}

}  // namespace

void BossTown::install(std::unique_ptr<BossTown> town) { theTown() = std::move(town); }

BossTown* BossTown::installed() { return theTown().get(); }

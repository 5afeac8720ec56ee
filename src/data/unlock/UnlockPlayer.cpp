/*
 * Owns the one installed player; installing another destroys the previous one, so earlier pointers
 * from installed() then dangle.
 */
#include "data/unlock/UnlockPlayer.h"

namespace {

std::unique_ptr<UnlockPlayer>& thePlayer() {
    static std::unique_ptr<UnlockPlayer> player;
    return player;
}

}  // namespace

void UnlockPlayer::install(std::unique_ptr<UnlockPlayer> player) { thePlayer() = std::move(player); }

UnlockPlayer* UnlockPlayer::installed() { return thePlayer().get(); }

/*
 * Creates the shared flags on first use and never deletes them.
 */
#include "app/startup/GameFlag.h"

GameFlag* GameFlag::instance() {
    static GameFlag* flags = new GameFlag();
    return flags;
}

void GameFlag::clean() {
    for (bool& flag : flags_) flag = false;
}

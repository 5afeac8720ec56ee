/*
 * Runs doLogic until the flag clears, skipping the pause once it has.
 */
#include "net/update/ResUpdateRunnable.h"

#include <thread>

#include "net/update/ResUpdater.h"

void ResUpdateRunnable::run() {
    while (running_) {
        ResUpdater::instance().doLogic();
        if (running_) std::this_thread::sleep_for(kTurnPause);
    }
}

#include "net/update/UpdateNewOtherRunable.h"

#include <thread>

#include "net/update/ResUpdater.h"

void UpdateNewOtherRunable::run() {
    while (running_) {
        ResUpdater::instance().doUpdateNewOtherLogic();
        if (running_) std::this_thread::sleep_for(kTurnPause);
    }
}

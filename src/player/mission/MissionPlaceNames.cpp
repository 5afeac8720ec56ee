/*
 * Holds the installed provider in one static pointer; installing another destroys the first, so
 * pointers from installed() must not outlive that.
 */
#include "player/mission/MissionPlaceNames.h"

namespace {

std::unique_ptr<MissionPlaceNames>& theNames() {
    static std::unique_ptr<MissionPlaceNames> names;
    return names;
}

}  // namespace

void MissionPlaceNames::install(std::unique_ptr<MissionPlaceNames> names) { theNames() = std::move(names); }

const MissionPlaceNames* MissionPlaceNames::installed() { return theNames().get(); }

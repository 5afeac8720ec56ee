#pragma once

#include "support/journey/JourneyDriver.h"

namespace journey {

// The options of a test that runs the game over a bare resource root holding only the files the test writes: the
// pictures, sprites and screens it leaves out are absent on purpose, so only an unbound member fails it.
inline DriverOptions bareResources() {
    DriverOptions options;
    options.problemPrefixes = {"[Unbound]"};
    return options;
}

}  // namespace journey

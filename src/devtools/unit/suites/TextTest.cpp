/*
 * Logs one greeting line and does nothing more.
 */
#include <UnitTest++/UnitTest++.h>

#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int textSuite() { return 0; }

SUITE(Text) {
    TEST(Hello) { engine::log("Hello Text Test"); }
}

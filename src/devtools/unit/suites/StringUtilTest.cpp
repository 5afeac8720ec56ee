/*
 * Logs one line, which shows that the suite was run.
 */
#include <UnitTest++/UnitTest++.h>

#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int stringUtilSuite() { return 0; }

SUITE(StringUtil) {
    TEST(Hello) { engine::log("Hello StringUtilTest"); }
}

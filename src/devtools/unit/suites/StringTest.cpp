/*
 * Logs a greeting and two endsWith answers for a subject that ends in wait; wait2 also occurs in
 * it, within wait235, but not at the end.
 */
#include <UnitTest++/UnitTest++.h>

#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int stringSuite() { return 0; }

SUITE(String) {
    TEST(Hello) { engine::log("Hello String Test"); }

    TEST(endsWith) {
        const std::string subject = "23wait42wait34wait235wait";
        engine::log("test1 == %d", StringUtil::endsWith(subject, "wait") ? 1 : 0);
        engine::log("test2 == %d", StringUtil::endsWith(subject, "wait2") ? 1 : 0);
    }
}

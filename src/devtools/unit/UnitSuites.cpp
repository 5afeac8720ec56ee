/*
 * Adds up the suites' return values in a local static, so later calls skip the work.
 */
#include "devtools/unit/UnitSuites.h"

void linkUnitSuites() {
    static const int linked = attTypeMonsterSuite() + desSuite() + fileSuite() + jniHelperSuite() + pocoRegExSuite() +
                              readCsvSuite() + stringSuite() + stringUtilSuite() + textSuite() + userProfileSuite();
    (void)linked;
}

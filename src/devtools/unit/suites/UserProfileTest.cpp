#include <UnitTest++/UnitTest++.h>

#include <string>

#include "app/profile/UserProfile.h"
#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int userProfileSuite() { return 0; }

SUITE(UserProfile) {
    TEST(testSave) {
        UserProfile* profile = UserProfile::instance();
        profile->saveKeyValue("testKey1", "abc");
        profile->saveKeyValue("testKey2", "123");
        profile->writeToFile();
    }

    // A key that is missing leaves the text as it was, so the second line repeats the first value then.
    TEST(testLoad) {
        UserProfile* profile = UserProfile::instance();
        profile->readFromFile();
        std::string value;
        profile->getValueForKey("testKey1", value);
        engine::log("testLoad testKey1 = %s", value.c_str());
        profile->getValueForKey("testKey2", value);
        engine::log("testLoad testKey2 = %s", value.c_str());
    }
}

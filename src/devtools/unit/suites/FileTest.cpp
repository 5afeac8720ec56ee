/*
 * Renames and copies under the writable root and logs what the calls answer; CopyDir reads test1/,
 * the name that RenameFile gives to test.
 */
#include <UnitTest++/UnitTest++.h>

#include <cstdio>

#include "app/file/FileUtil.h"
#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int fileSuite() { return 0; }

SUITE(File) {
    TEST(RenameFile) {
        const std::string root = FileUtil::getWritableRoot();
        // The root is joined without a separator, so it must end in one; rename answers 0 on
        // success and nonzero otherwise, as when test is absent.
        const int result = std::rename((root + "test").c_str(), (root + "test1").c_str());
        engine::log("RenameFile = %d", result);
    }

    TEST(CopyDir) {
        const std::string root = FileUtil::getWritableRoot();
        engine::log("CopyDir = %d", FileUtil::copyDirectory(root + "test1/", root + "test2/"));
    }
}

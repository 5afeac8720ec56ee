#include <gtest/gtest.h>

#include "battle/world/World.h"
#include "modes/chapter/ChapterFightRules.h"
#include "ui/sprite/ResourceManager.h"

namespace {

// Every test starts with the world holding the rules of a chapter fight, which the game hands to each side-view
// fight, so that rules one test handed (a replay's, the classic battle's) never reach the next.
class ChapterRulesEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        World::instance()->setRules(ChapterFightRules::make());
        // A sprite file is reported missing once until its cache is emptied: a test that looks for the report of one
        // (a stand-in body, a pointer) sees it whatever test before looked for the same file.
        ResourceManager::instance().spriteData().releaseAllObject();
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ChapterRulesEachTest());
    return true;
}();

}  // namespace

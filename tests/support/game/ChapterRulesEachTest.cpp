#include <gtest/gtest.h>

#include "battle/world/World.h"
#include "modes/chapter/ChapterFightRules.h"

namespace {

// Every test starts with the world holding the rules of a chapter fight, which the game hands to each side-view
// fight, so that rules one test handed (a replay's, the classic battle's) never reach the next.
class ChapterRulesEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        World::instance()->setRules(ChapterFightRules::make());
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ChapterRulesEachTest());
    return true;
}();

}  // namespace

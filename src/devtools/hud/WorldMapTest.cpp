/*
 * Shows one of three world-map views on the test display, picked by name from a table that pairs
 * each entry name with its method.
 */
#include "devtools/hud/WorldMapTest.h"

#include <array>

#include "ccb/game/CCBFightTip.h"
#include "ccb/village/CCBPopupWorldBossNotiView.h"
#include "ccb/village/CCBWorldMapFrame.h"

namespace {

constexpr std::array<TestEntry<WorldMapTest>, 3> kEntries{{
    {"addWorldMapFrame", &WorldMapTest::addWorldMapFrame},
    {"addWorldBossNoti", &WorldMapTest::addWorldBossNoti},
    {"addFightTip", &WorldMapTest::addFightTip},
}};

}  // namespace

void WorldMapTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<WorldMapTest>(kEntries, names); }

void WorldMapTest::subTestSelected(const char* name) { runEntry<WorldMapTest>(*this, kEntries, name); }

// The reference returned by createView lives until the end of the statement, so the raw pointer
// holds during the call; the test keeps no reference of its own.
void WorldMapTest::addWorldMapFrame() { addChildToDisplay(CCBWorldMapFrame::createView().get()); }

void WorldMapTest::addWorldBossNoti() { addChildToDisplay(CCBPopupWorldBossNotiView::createView().get()); }

void WorldMapTest::addFightTip() { addChildToDisplay(CCBFightTip::createView().get()); }

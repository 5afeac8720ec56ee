/*
 * Shows the board game's view at chosen progress values, plus the bare layer. The three view
 * entries share showRunningsView and differ only in the points they pass. RunningsDataMgr is
 * loaded in the constructor, before an entry can create a view that may read it.
 */
#include "devtools/town/RunningsTest.h"

#include <array>

#include "ccb/runnings/CCBRunnings.h"
#include "minigame/RunningsDataMgr.h"
#include "minigame/RunningsGLLayer.h"

namespace {

// The three numbered views are separate entries because a menu entry passes no arguments; the
// points are fixed in the methods.
constexpr std::array<TestEntry<RunningsTest>, 4> kEntries{{
    {"testRunningsView", &RunningsTest::testRunningsView},
    {"testRunningsView2", &RunningsTest::testRunningsView2},
    {"testRunningsView3", &RunningsTest::testRunningsView3},
    {"testRunningsGLLayer", &RunningsTest::testRunningsGLLayer},
}};

}  // namespace

RunningsTest::RunningsTest() { RunningsDataMgr::instance()->loadFromFile(); }

void RunningsTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<RunningsTest>(kEntries, names); }

void RunningsTest::subTestSelected(const char* name) { runEntry<RunningsTest>(*this, kEntries, name); }

void RunningsTest::showRunningsView(int points) {
    // A new view is made per call, so touching another entry does not move the progress of the
    // view already there. The refresh is skipped if no view was placed.
    if (CCBRunnings* view = placeInDisplay(*this, CCBRunnings::createView())) view->refreshProgress(points);
}

void RunningsTest::testRunningsView() { showRunningsView(50); }

void RunningsTest::testRunningsView2() { showRunningsView(110); }

void RunningsTest::testRunningsView3() { showRunningsView(140); }

// The layer is made by its constructor alone; the scene holds the only reference once it is placed.
void RunningsTest::testRunningsGLLayer() { addChild(engine::make<RunningsGLLayer>().get()); }

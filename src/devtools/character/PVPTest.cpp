/*
 * Shows the arena widgets with made-up fighters and results. The constructor loads the character
 * table before any entry can run, and the menu table then leads each name to its function. The
 * panels are filled from units that sampleUnit builds, and both result entries share showResult.
 */
#include "devtools/character/PVPTest.h"

#include <array>

#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "modes/pvp/PVPModel.h"

namespace {

// One sample fighter of each side: place, job, name, level and HP left.
struct SampleFighter {
    int position;
    int job;
    const char* name;
    int level;
    int hp;
};
// The two samples differ in every field: the left one has no HP left, the right one has 30 and a
// one-digit level.
constexpr SampleFighter kLeftFighter{1, 2, "圣骑士", 40, 0};
constexpr SampleFighter kRightFighter{5, 0, "战士", 1, 30};

constexpr const char* kResultFaith = "获得信仰1234";
constexpr const char* kResultCoins = "获得金币4321";

constexpr std::array<TestEntry<PVPTest>, 5> kEntries{{
    {"testCCBPVPPlayerView", &PVPTest::testCCBPVPPlayerView},
    {"testCCBPVPView", &PVPTest::testCCBPVPView},
    {"testCCBPopupPVPMain", &PVPTest::testCCBPopupPVPMain},
    {"testCCBPVPResultWin", &PVPTest::testCCBPVPResultWin},
    {"testCCBPVPResultLose", &PVPTest::testCCBPVPResultLose},
}};

// The caller gets the only reference held here, so the unit lives as long as the returned Ref or
// whatever else retains it.
engine::Ref<PVPModel> sampleUnit(const SampleFighter& fighter) {
    engine::Ref<PVPModel> unit = PVPModel::createForPanel(fighter.position);
    unit->setJob(fighter.job);
    unit->setObjName(fighter.name);
    unit->setLevel(fighter.level);
    unit->setHP(fighter.hp);
    return unit;
}

}  // namespace

PVPTest::PVPTest() { CharacterInfoDataMgr::instance().loadDataFromFile(); }

void PVPTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<PVPTest>(kEntries, names); }

void PVPTest::subTestSelected(const char* name) { runEntry<PVPTest>(*this, kEntries, name); }

void PVPTest::testCCBPVPPlayerView() {
    engine::Ref<CCBPVPPlayer> left = CCBPVPPlayer::createView();
    if (!left) return;
    // The temporary unit lives to the end of this statement, which covers the whole call that
    // reads it.
    left->setViewByPVPModel(sampleUnit(kLeftFighter).get());
    placeInDisplay(*this, left);

    engine::Ref<CCBPVPPlayer> right = CCBPVPPlayer::createView();
    // If the second panel cannot be made, the first one stays up alone.
    if (!right) return;
    right->setPosition(kSecondPanelAt);
    // The mirrored side is chosen before the unit is given, so the panel is already reversed when
    // it is filled. Keep this order.
    right->setReverse(true);
    right->setViewByPVPModel(sampleUnit(kRightFighter).get());
    placeInDisplay(*this, right);
}

void PVPTest::testCCBPVPView() { placeInDisplay(*this, CCBPVPView::createView()); }

void PVPTest::testCCBPopupPVPMain() { placeInDisplay(*this, CCBPopupPVPMain::createView()); }

void PVPTest::showResult(bool won) {
    // The banner is started only once it has been placed. Faith and coin texts are the same for a
    // win and a loss; just the flag differs.
    if (CCBPVPResult* result = placeInDisplay(*this, CCBPVPResult::createView())) {
        result->start(won, kResultFaith, kResultCoins);
    }
}

void PVPTest::testCCBPVPResultWin() { showResult(true); }

void PVPTest::testCCBPVPResultLose() { showResult(false); }

/*
 * Places two mission views in the display area, the list cell as it is created and the input view
 * centred first.
 */
#include "devtools/town/MissionTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/village/CCBMissionCell.h"
#include "ccb/village/CCBMissionDialogInputView.h"

namespace {

constexpr std::array<TestEntry<MissionTest>, 2> kEntries{{
    {"missionListCell", &MissionTest::missionListCell},
    {"addMissionDialogInputView", &MissionTest::addMissionDialogInputView},
}};

}  // namespace

void MissionTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<MissionTest>(kEntries, names); }

void MissionTest::subTestSelected(const char* name) { runEntry<MissionTest>(*this, kEntries, name); }

void MissionTest::missionListCell() { placeInDisplay(*this, CCBMissionCell::createView()); }

void MissionTest::addMissionDialogInputView() {
    engine::Ref<CCBMissionDialogInputView> view = CCBMissionDialogInputView::createView();
    // The view is used before it is placed, so a failed creation has to end here.
    if (!view) return;
    // With the anchor heeded and set to the middle, the position below means the view's middle.
    // Without these two calls the centre point would be given to whatever reference point the view
    // came with.
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(GameCommon::getCenter());
    placeInDisplay(*this, view);
}

/*
 * Puts battle screens on the display, one for each menu entry chosen. One table supplies both the
 * names given to the menu and the methods run for them, so the two cannot drift apart. A chosen
 * method makes its screen through createView, places it where needed and adds it; if the screen
 * cannot be made, the display stays as it was.
 */
#include "devtools/battle/BattleTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/battle/CCBBattleGuest.h"
#include "ccb/battle/CCBBattleInfoView.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "ccb/battle/CCBPopupBattleRewardView.h"
#include "ccb/battle/CCBPopupBattleRoomView.h"
#include "ccb/battle/CCBPopupPasswordInputView.h"
#include "ccb/battle/CCBPopupRoomEnterView.h"

namespace {

// The count is part of the type, so a tenth row does not compile until the 9 is raised to 10.
constexpr std::array<TestEntry<BattleTest>, 9> kEntries{{
    {"battleMapView", &BattleTest::battleMapView},
    {"battleMapPoint", &BattleTest::battleMapPoint},
    {"roomEnterView", &BattleTest::roomEnterView},
    {"passwordInputView", &BattleTest::passwordInputView},
    {"battleroom", &BattleTest::battleroom},
    {"battleGuest", &BattleTest::battleGuest},
    {"battleReward", &BattleTest::battleReward},
    {"battleSelectButton", &BattleTest::battleSelectButton},
    {"battleInfoView", &BattleTest::battleInfoView},
}};

constexpr engine::Point kMiddle{0.5f, 0.5f};

// The screen made by its own factory, at the screen centre.
template <class View>
void addAtCentre(BattleTest& test) {
    engine::Ref<View> view = View::createView();
    if (!view) return;
    view->setPosition(GameCommon::getCenter());
    test.addChildToDisplay(view.get());
}

}  // namespace

void BattleTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<BattleTest>(kEntries, names); }

void BattleTest::subTestSelected(const char* name) { runEntry<BattleTest>(*this, kEntries, name); }

// This view keeps the position its factory gives it; the other entries place theirs at the screen
// centre.
void BattleTest::battleMapView() {
    if (engine::Ref<CCBBattleMapView> view = CCBBattleMapView::createView()) addChildToDisplay(view.get());
}

void BattleTest::battleMapPoint() {
    engine::Ref<CCBBattleMapPoint> view = CCBBattleMapPoint::createView();
    if (!view) return;
    // The anchor decides which spot of the view the position refers to, so this puts the point's
    // own middle on the screen centre. Screens added through addAtCentre keep the anchor they are
    // created with.
    view->setAnchorPoint(kMiddle);
    view->setPosition(GameCommon::getCenter());
    addChildToDisplay(view.get());
}

void BattleTest::roomEnterView() { addAtCentre<CCBPopupRoomEnterView>(*this); }

void BattleTest::passwordInputView() { addAtCentre<CCBPopupPasswordInputView>(*this); }

void BattleTest::battleroom() { addAtCentre<CCBPopupBattleRoomView>(*this); }

void BattleTest::battleGuest() { addAtCentre<CCBBattleGuest>(*this); }

void BattleTest::battleReward() { addAtCentre<CCBPopupBattleRewardView>(*this); }

void BattleTest::battleSelectButton() { addAtCentre<CCBBattleSelectButton>(*this); }

void BattleTest::battleInfoView() { addAtCentre<CCBBattleInfoView>(*this); }

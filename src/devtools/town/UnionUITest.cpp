/*
 * Opens union views one at a time, straight on the scene. Most entries create a view and place it,
 * with no further setup. The choice menu, the worship tower and the warehouse need more: they are
 * placed first and then initialised through the pointer placeOnScene returns, which is null when
 * there is nothing to work with. The class keeps no pointer to what it opened.
 */
#include "devtools/town/UnionUITest.h"

#include <array>

#include "app/text/Language.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupInfoView.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/union/CCBTower.h"
#include "player/union/UnionMgr.h"

namespace {

// Spellings such as "trainingHose" and "worshTower" are the same in the string and the method. The
// string is the key that subTestSelected receives, so both the menu and the dispatch follow a
// change made here.
constexpr std::array<TestEntry<UnionUITest>, 14> kEntries{{
    {"unionList", &UnionUITest::unionList},
    {"inputView", &UnionUITest::inputView},
    {"unionView", &UnionUITest::unionView},
    {"multipleChoice", &UnionUITest::multipleChoice},
    {"checkInView", &UnionUITest::checkInView},
    {"trainingHose", &UnionUITest::trainingHose},
    {"worshTower", &UnionUITest::worshTower},
    {"tower", &UnionUITest::tower},
    {"infoView", &UnionUITest::infoView},
    {"warehouse", &UnionUITest::warehouse},
    {"itemButton", &UnionUITest::itemButton},
    {"inputNumber", &UnionUITest::inputNumber},
    {"unionMember", &UnionUITest::unionMember},
    {"memberHead", &UnionUITest::memberHead},
}};

}  // namespace

void UnionUITest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<UnionUITest>(kEntries, names); }

void UnionUITest::subTestSelected(const char* name) { runEntry<UnionUITest>(*this, kEntries, name); }

void UnionUITest::unionList() { placeOnScene(*this, CCBPopupUnionList::createView()); }

void UnionUITest::inputView() { placeOnScene(*this, CCBPopupInput::createView()); }

void UnionUITest::unionView() { placeOnScene(*this, CCBPopupUnionView::createView()); }

void UnionUITest::multipleChoice() {
    CCBPopupMultipleChoice* menu = placeOnScene(*this, CCBPopupMultipleChoice::createView());
    // The title and the choices are set after placing, so without a placed menu there is nothing
    // left to do.
    if (!menu) return;
    // The text is looked up by key and has no arguments to fill in, hence the null. The list after
    // it decides which four choices this menu is opened with.
    menu->initWithTitle(Language::instance()->getText("UNION_INFO_56", nullptr),
                        {CCBPopupMultipleChoice::CHOICE_MEMBER_FRIEND, CCBPopupMultipleChoice::CHOICE_REMOVE_DEPUTY,
                         CCBPopupMultipleChoice::CHOICE_EXPEL, CCBPopupMultipleChoice::CHOICE_WITH_TEXT});
}

void UnionUITest::checkInView() { placeOnScene(*this, CCBPopupUnionCheckIn::createView()); }

void UnionUITest::trainingHose() { placeOnScene(*this, CCBPopupUnionTrainingHouse::createView()); }

void UnionUITest::worshTower() {
    // Loaded before the view is created, so that the union tables are there for its construction
    // and setup. This entry does it itself, as the class has no constructor that loads them, and
    // it loads again on each touch.
    UnionMgr::instance()->loadFromFile();
    CCBPopupUnionWorshipTower* tower = placeOnScene(*this, CCBPopupUnionWorshipTower::createView());
    if (!tower) return;
    // There is no union window behind this popup, so it is given no parent.
    tower->initWithParent(nullptr);
    // Comes after the initialisation, so the test data fills a popup that is already set up.
    tower->setDataForTest();
}

// The single tower piece, without the popup or the data load that the entry above uses.
void UnionUITest::tower() { placeOnScene(*this, CCBTower::createView()); }

void UnionUITest::infoView() { placeOnScene(*this, CCBPopupInfoView::createView()); }

void UnionUITest::warehouse() {
    // The warehouse is opened without a parent as well, but here no test data follows.
    if (CCBPopupUnionWarehouse* warehouse = placeOnScene(*this, CCBPopupUnionWarehouse::createView())) {
        warehouse->initWithParent(nullptr);
    }
}

void UnionUITest::itemButton() { placeOnScene(*this, CCBItemButton::createView()); }

void UnionUITest::inputNumber() { placeOnScene(*this, CCBPopupInputNumber::createView()); }

void UnionUITest::unionMember() { placeOnScene(*this, CCBPopupUnionMember::createView()); }

void UnionUITest::memberHead() { placeOnScene(*this, CCBMemberHead::createView()); }

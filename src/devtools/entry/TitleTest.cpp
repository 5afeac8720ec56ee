/*
 * The three entries follow one pattern: build a view, then hand it to the display only if it was
 * made. The local reference ends with the entry, so from then on the display's hold keeps the view
 * alive, and no pointer is kept here to reach or remove it later.
 */
#include "devtools/entry/TitleTest.h"

#include <array>

#include "ccb/login/CCBLoginView.h"
#include "ccb/title/CCBRegisterUser.h"
#include "ccb/title/CCBServerList.h"

namespace {

constexpr std::array<TestEntry<TitleTest>, 3> kEntries{{
    {"testServerListBg", &TitleTest::testServerListBg},
    {"testRegisterUserView", &TitleTest::testRegisterUserView},
    {"testLoginView", &TitleTest::testLoginView},
}};

}  // namespace

void TitleTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<TitleTest>(kEntries, names); }

void TitleTest::subTestSelected(const char* name) { runEntry<TitleTest>(*this, kEntries, name); }

void TitleTest::testServerListBg() {
    if (engine::Ref<CCBServerList> view = CCBServerList::create(kServerListTag)) addChildToDisplay(view.get());
}

void TitleTest::testRegisterUserView() {
    if (engine::Ref<CCBRegisterUser> view = CCBRegisterUser::createView()) addChildToDisplay(view.get());
}

void TitleTest::testLoginView() {
    if (engine::Ref<CCBLoginView> view = CCBLoginView::createView()) addChildToDisplay(view.get());
}

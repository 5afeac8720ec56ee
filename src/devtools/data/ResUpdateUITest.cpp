/*
 * Puts the loading view and the resource-update view into the display area and sets the loading
 * bar to fixed values. The progress entries first make sure the loading view exists, so they can
 * be chosen in any order. That view is remembered and reused, while addResUpdateView makes a new
 * view each time.
 */
#include "devtools/data/ResUpdateUITest.h"

#include <array>

#include "ccb/loading/CCBLoading.h"
#include "ccb/resUpdate/CCBResUpdate.h"

namespace {

constexpr std::array<TestEntry<ResUpdateUITest>, 5> kEntries{{
    {"addLoadingView", &ResUpdateUITest::addLoadingView},
    {"setLoadingProgress0", &ResUpdateUITest::setLoadingProgress0},
    {"setLoadingProgress50", &ResUpdateUITest::setLoadingProgress50},
    {"setLoadingProgress90", &ResUpdateUITest::setLoadingProgress90},
    {"addResUpdateView", &ResUpdateUITest::addResUpdateView},
}};

}  // namespace

void ResUpdateUITest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<ResUpdateUITest>(kEntries, names);
}

void ResUpdateUITest::subTestSelected(const char* name) { runEntry<ResUpdateUITest>(*this, kEntries, name); }

void ResUpdateUITest::addLoadingView() {
    if (loadingView_) return;
    engine::Ref<CCBLoading> view = CCBLoading::createView();
    if (!view) return;
    addChildToDisplay(view.get());
    // Remembered only once it has a parent: the local reference ends here, and a view nobody else
    // holds would leave a dangling pointer.
    if (view->getParent()) loadingView_ = view.get();
}

void ResUpdateUITest::setLoadingProgress(int percent) {
    addLoadingView();
    if (loadingView_) loadingView_->setBarProgress(percent);
}

void ResUpdateUITest::setLoadingProgress0() { setLoadingProgress(0); }

void ResUpdateUITest::setLoadingProgress50() { setLoadingProgress(50); }

void ResUpdateUITest::setLoadingProgress90() { setLoadingProgress(90); }

void ResUpdateUITest::addResUpdateView() {
    engine::Ref<CCBResUpdate> view = CCBResUpdate::createView();
    if (view) addChildToDisplay(view.get());
}

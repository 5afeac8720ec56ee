/*
 * Puts up the title view or the bulletin popup, and builds the bulletin page's address from the
 * developer settings. The popup is shown first and given its page afterwards, so without a
 * configured host it still appears, with no page requested.
 */
#include "devtools/entry/TitleViewTest.h"

#include <array>

#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/title/CCBTitle.h"
#include "devtools/DevSettings.h"

namespace {

constexpr std::array<TestEntry<TitleViewTest>, 2> kEntries{{
    {"addTitieView", &TitleViewTest::addTitieView},
    {"addGameBulletinView", &TitleViewTest::addGameBulletinView},
}};

}  // namespace

void TitleViewTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<TitleViewTest>(kEntries, names);
}

void TitleViewTest::subTestSelected(const char* name) { runEntry<TitleViewTest>(*this, kEntries, name); }

std::string TitleViewTest::bulletinUrl() {
    const std::string base = DevSettings::instance().serverBase(DevSettings::kBulletinPort);
    // An empty base stays empty and is not joined with the path, because addGameBulletinView takes
    // an empty address as no page to load.
    return base.empty() ? base : base + kBulletinPath;
}

void TitleViewTest::addTitieView() {
    if (engine::Ref<CCBTitle> view = CCBTitle::createView()) addChildToDisplay(view.get());
}

void TitleViewTest::addGameBulletinView() {
    engine::Ref<CCBPopupGameBulletinView> view = CCBPopupGameBulletinView::createView();
    if (!view) return;
    addChildToDisplay(view.get());
    const std::string url = bulletinUrl();
    if (!url.empty()) view->initBulletinView(url);
}

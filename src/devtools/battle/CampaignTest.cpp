/*
 * Shows campaign screens filled with sample values and logs the campaign tables. The tables are
 * loaded in init, before an entry can be chosen. Each entry then makes its view and adds it to the
 * display, and some set further values on it. The map entry also writes to the shared CampaignMgr.
 */
#include "devtools/battle/CampaignTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBCampaignMonsterIcon.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "data/world/CampaignDataMgr.h"
#include "modes/campaign/CampaignMgr.h"

namespace {

constexpr std::array<TestEntry<CampaignTest>, 5> kEntries{{
    {"campaignMapView", &CampaignTest::campaignMapView},
    {"csv", &CampaignTest::csv},
    {"campaignMapPoint", &CampaignTest::campaignMapPoint},
    {"campaignInfoView", &CampaignTest::campaignInfoView},
    {"campaignMonsterIcon", &CampaignTest::campaignMonsterIcon},
}};

// A sample point: where it stands and what it shows. Selection and lock are set only where the row asks.
struct SamplePoint {
    int id;
    engine::Point at;
    int progress;
    // False here and in locked means that the setter is not called and the view keeps the setting
    // it was created with.
    bool selected;
    bool locked;
    CampaignPointState state;
};

// Four rows share id 1, so the id does not tell the samples apart; the position does, and no two
// rows have the same one.
constexpr std::array<SamplePoint, 5> kSamplePoints{{
    {1, {200, 100}, 0, false, false, kCampaignPointCompleted},
    {1, {200, 300}, 0, false, false, kCampaignPointInProgress},
    {1, {400, 100}, 3, true, false, kCampaignPointReachedBefore},
    {1, {400, 300}, 4, false, true, kCampaignPointAhead},
    {2, {400, 500}, 5, false, true, kCampaignPointAhead},
}};

}  // namespace

bool CampaignTest::init() {
    if (!BaseTest::init()) return false;
    CampaignDataMgr::instance().loadFromFile();
    return true;
}

void CampaignTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<CampaignTest>(kEntries, names); }

void CampaignTest::subTestSelected(const char* name) { runEntry<CampaignTest>(*this, kEntries, name); }

void CampaignTest::campaignMapView() {
    // createView takes no page argument, so the page goes into the manager before the view is
    // made.
    CampaignMgr::instance()->setCurPage(kMapPage);
    if (engine::Ref<CCBCampaignMapView> view = CCBCampaignMapView::createView()) addChildToDisplay(view.get());
}

void CampaignTest::csv() {
    CampaignDataMgr& tables = CampaignDataMgr::instance();
    tables.loadFromFile();
    tables.printSection();
    tables.printPoint();
}

void CampaignTest::campaignMapPoint() {
    for (const SamplePoint& sample : kSamplePoints) {
        engine::Ref<CCBCampaignMapPoint> point = CCBCampaignMapPoint::createView();
        // This ends the whole entry, not just one sample: points already added stay on the display
        // and the remaining rows are not tried.
        if (!point) return;
        point->setId(sample.id);
        point->setPosition(sample.at);
        addChildToDisplay(point.get());
        point->setName(kSampleName);
        point->setProgress(sample.progress);
        // The third row, for example, gets id 1, position (400, 100) and progress 3, is selected,
        // skips the lock call and ends in kCampaignPointReachedBefore.
        if (sample.selected) point->beSelected(true);
        // The row stores the lock while the view takes its opposite, hence the false.
        if (sample.locked) point->setUnlocked(false);
        point->setState(sample.state);
    }
}

void CampaignTest::campaignInfoView() {
    engine::Ref<CCBPopupCampaignInfoView> view = CCBPopupCampaignInfoView::createView();
    if (!view) return;
    view->setPosition(GameCommon::getCenter());
    addChildToDisplay(view.get());
}

void CampaignTest::campaignMonsterIcon() {
    engine::Ref<CCBCampaignMonsterIcon> icon = CCBCampaignMonsterIcon::createView();
    if (!icon) return;
    icon->setPosition(GameCommon::getCenter());
    addChildToDisplay(icon.get());
    // createView takes no monster, so the icon learns which one to show only here.
    icon->initWith(kSampleMonster);
}

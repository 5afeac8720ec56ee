/*
 * Shows the test screen when the scene is entered, fills its menu with the names from
 * setupTestArray, and passes a touched entry's text to subTestSelected.
 */
#include "devtools/BaseTest.h"

#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBCellMenu.h"
#include "core/Log.h"
#include "ui/screen/TouchPriorityMgr.h"

namespace {
constexpr int kViewTouchPriority = -99999;
}

void BaseTest::onEnter() {
    BaseScene::onEnter();
    engine::Ref<CCBBaseTest> view = CCBBaseTest::createView();
    // Without a view, view_ stays null, and the later calls check for that.
    if (!view) return;
    view_ = view.get();
    view_->setListener(this);
    addChild(view_);
    TouchPriorityMgr::setChildrenTouchPriority(view_, kViewTouchPriority);
    setupTestArray(testNames_);
    // The menu gets its own copy, so getTestNames still has the full list afterwards.
    view_->refreshMenu(std::vector<std::string>(testNames_));
}

void BaseTest::setupTestArray(std::vector<std::string>&) {}

void BaseTest::subTestSelected(const char* name) { engine::logDebug("testTag=%s", name ? name : ""); }

void BaseTest::cellSelected(CCBCellMenuSmallData* data) {
    if (!data || !view_ || !view_->getIsTableTouchable()) return;
    subTestSelected(data->getText().c_str());
}

void BaseTest::addChildToDisplay(engine::Node* node) {
    if (view_) view_->addChildToDisplay(node);
}

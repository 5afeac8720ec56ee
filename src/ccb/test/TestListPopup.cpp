/*
 * Shows a small table of fixed texts in a popup, replaces them at the press of one button and
 * closes at the press of another. onLoadCompleted makes the table in the size of the list layer
 * and fills it; without the layer or the table tableMenu_ stays null, and refreshing does nothing.
 */
#include "ccb/test/TestListPopup.h"

#include "ccb/test/CCBTableMenu.h"
#include "core/Log.h"
#include "scene/LayerColor.h"
#include "widget/Button.h"

const std::vector<std::string>& TestListPopup::firstRows() {
    static const std::vector<std::string> rows = {"test 1", "test 2", "test 3", "test 4", "test 5", "test 6"};
    return rows;
}

const std::vector<std::string>& TestListPopup::refreshedRows() {
    static const std::vector<std::string> rows = {"new test 1", "new test 2", "new test 3", "new test 4", "new test 5",
                                                  "new test 6", "new test 7", "new test 8", "new test 9", "new test 0"};
    return rows;
}

void TestListPopup::bind(engine::ScreenBindings& b) {
    b.optional("listLayer", listLayer);
    b.handler("onButtonPressed", &TestListPopup::onButtonPressed);
    b.handler("onRefreshPressed", &TestListPopup::onRefreshPressed);
}

void TestListPopup::onLoadCompleted() {
    if (!listLayer) return;
    engine::Ref<CCBTableMenuSmall> menu = CCBTableMenuSmall::createTableMenuSmall(listLayer->getContentSize());
    if (!menu) return;
    listLayer->addChild(menu.get());
    tableMenu_ = menu.get();
    tableMenu_->refershViewByList(firstRows());
}

void TestListPopup::onRefreshPressed(engine::Button*, unsigned) {
    if (tableMenu_) tableMenu_->refershViewByList(refreshedRows());
}

void TestListPopup::onButtonPressed(engine::Button*, unsigned) {
    // The log line comes before the removal, which may release the last reference to this popup.
    engine::logDebug("%s", (getName() + " onBGPressed").c_str());
    removeFromParent();
}

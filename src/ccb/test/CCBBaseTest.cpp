/*
 * Builds the entry table once the layout has loaded and passes listener, entries and visibility on
 * to it, so a test has to set its listener and names after onLoadCompleted.
 */
#include "ccb/test/CCBBaseTest.h"

#include "app/scene/SceneMgr.h"
#include "ccb/test/CCBTableMenu.h"
#include "devtools/TestScene.h"
#include "scene/LayerColor.h"
#include "widget/Button.h"

void CCBBaseTest::bind(engine::ScreenBindings& b) {
    // Both layers may be missing from the layout; the members then stay null, and the methods test
    // them before use.
    b.optional("listLayer", listLayer);
    b.optional("displayLayer", displayLayer);
    b.handler("onBackPressed", &CCBBaseTest::onBackPressed);
    b.handler("onTogglePressed", &CCBBaseTest::onTogglePressed);
}

void CCBBaseTest::onLoadCompleted() {
    if (!listLayer) return;
    engine::Ref<CCBTableMenuSmall> menu = CCBTableMenuSmall::create();
    if (!menu) return;
    listLayer->addChild(menu.get());
    // A plain pointer that does not own the table, set only after the layer has received it.
    tableMenu_ = menu.get();
}

void CCBBaseTest::setListener(CCBTableMenuSmallListener* listener) {
    if (tableMenu_) tableMenu_->listener = listener;
}

void CCBBaseTest::refreshMenu(const std::vector<std::string>& names) {
    if (tableMenu_) tableMenu_->refershViewByList(names);
}

void CCBBaseTest::addChildToDisplay(engine::Node* node) {
    if (displayLayer && node) displayLayer->addChild(node);
}

bool CCBBaseTest::getIsTableTouchable() const { return tableMenu_ && tableMenu_->isVisible(); }

// Only the visibility changes; the listener stays set, and getIsTableTouchable follows the new
// state.
void CCBBaseTest::onTogglePressed(engine::Button*, unsigned) {
    if (tableMenu_) tableMenu_->setVisible(!tableMenu_->isVisible());
}

void CCBBaseTest::onBackPressed(engine::Button*, unsigned) {
    engine::Ref<TestScene> menu = TestScene::create();
    SceneMgr::instance()->gotoScene(menu.get(), SceneMgr::TRANSITION_FADE);
}

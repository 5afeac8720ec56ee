/*
 * Connects the search box, the name table and the test registry. A search asks TestMgr for the
 * matching names and shows them through refreshMenu. A touched row comes back through
 * cellSelected, where its text is the key for finding the scene's creator, so the shown names must
 * be the registered ones.
 */
#include "ccb/test/CCBMainTest.h"

#include "app/scene/SceneMgr.h"
#include "app/util/StringUtil.h"
#include "ccb/test/CCBCellMenu.h"
#include "ccb/test/CCBTableMenu.h"
#include "core/Log.h"
#include "devtools/TestMgr.h"
#include "entry/TitleScene.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

void CCBMainTest::bind(engine::ScreenBindings& b) {
    b.optional("editLayer", editLayer);
    b.optional("listLayer", listLayer);
    b.handler("onSearchPressed", &CCBMainTest::onSearchPressed);
    b.handler("onBackPressed", &CCBMainTest::onBackPressed);
}

void CCBMainTest::onLoadCompleted() {
    // Box and table are built independently, so a layout lacking one layer still gets the other
    // part.
    if (editLayer) {
        engine::Ref<engine::EditBox> box = ViewHelper::createEditBox("", kSearchTextSize, editLayer->getContentSize());
        if (box) {
            box->setName(kSearchBoxName);
            box->setFontColor(kBoxTextColor);
            editLayer->addChild(box.get());
            searchBox_ = box.get();
        }
    }
    if (listLayer) {
        engine::Ref<CCBTableMenu> menu = CCBTableMenu::create();
        if (menu) {
            // Set before the table joins the layer, so its touches have a receiver from the start.
            menu->listener = this;
            listLayer->addChild(menu.get());
            tableMenu_ = menu.get();
        }
    }
}

void CCBMainTest::refreshMenu(const std::vector<std::string>& names) {
    if (tableMenu_) tableMenu_->refershViewByList(names);
}

void CCBMainTest::onSearchPressed(engine::Button*, unsigned) {
    if (!searchBox_) return;
    std::vector<std::string> list;
    // Spaces around the typed text are ignored: " boss " searches for "boss".
    TestMgr::instance().getTestMenuList(list, StringUtil::trim(searchBox_->getText()));
    refreshMenu(list);
}

void CCBMainTest::cellSelected(CCBCellMenuData* data) {
    if (!data) return;
    engine::logDebug("cellSelected text=%s", data->getText().c_str());
    const TestMgr::Creator create = TestMgr::instance().getFunctorByName(data->getText());
    // A name without a registered creator is ignored, and the menu stays open.
    if (!create) return;
    engine::Ref<engine::Scene> scene = create();
    SceneMgr::instance()->gotoScene(scene.get(), SceneMgr::TRANSITION_FADE_TR);
}

void CCBMainTest::onBackPressed(engine::Button*, unsigned) {
    engine::Ref<TitleScene> title = TitleScene::create();
    SceneMgr::instance()->gotoScene(title.get());
}

#pragma once

#include <string>
#include <vector>

#include "ccb/test/CCBTableMenuListener.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class EditBox;
class LayerColor;
}  // namespace engine

class CCBTableMenu;

// The developer test menu: a search box over the list of registered test names. A touched name replaces the
// running scene with that test's scene; back returns to the title.
class CCBMainTest : public CCBBase, public CCBTableMenuListener {
public:
    static constexpr ScreenFile kScreenFile{"test", "mainTestView"};
    static constexpr int kSearchTextSize = 2;
    static constexpr const char* kSearchBoxName = "searchBox";
    // The typed text, dark on the box's pale ground.
    static constexpr engine::Color3B kBoxTextColor{43, 45, 66};

    static engine::Ref<CCBMainTest> createView() { return ::createView<CCBMainTest>(); }

    void onLoadCompleted() override;
    // Shows the names in the given order; nothing before the table exists.
    void refreshMenu(const std::vector<std::string>& names);
    void cellSelected(CCBCellMenuData* data) override;

    void onSearchPressed(engine::Button*, unsigned);
    void onBackPressed(engine::Button*, unsigned);

    engine::EditBox* getSearchBox() const { return searchBox_; }
    CCBTableMenu* getTableMenu() const { return tableMenu_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::LayerColor* editLayer = nullptr;
    engine::LayerColor* listLayer = nullptr;
    engine::EditBox* searchBox_ = nullptr;  // a child of the edit layer
    CCBTableMenu* tableMenu_ = nullptr;     // a child of the list layer
};

using CCBMainTestLoader = CCBLoader<CCBMainTest>;

#pragma once

#include <string>
#include <vector>

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class LayerColor;
class Node;
}  // namespace engine

class CCBTableMenuSmall;
class CCBTableMenuSmallListener;

// The screen of every developer test scene: a narrow table of the test's entries, a display area for what the test
// shows, a toggle that hides or shows the table, and back to the test menu.
class CCBBaseTest : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"test", "baseTestView"};

    static engine::Ref<CCBBaseTest> createView() { return ::createView<CCBBaseTest>(); }

    void onLoadCompleted() override;
    // Each does nothing without its table or display layer.
    void setListener(CCBTableMenuSmallListener* listener);
    void refreshMenu(const std::vector<std::string>& names);
    void addChildToDisplay(engine::Node* node);
    // True while the table is shown; false without a table.
    bool getIsTableTouchable() const;

    void onBackPressed(engine::Button*, unsigned);
    void onTogglePressed(engine::Button*, unsigned);

    CCBTableMenuSmall* getTableMenu() const { return tableMenu_; }
    engine::LayerColor* getDisplayLayer() const { return displayLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::LayerColor* listLayer = nullptr;
    engine::LayerColor* displayLayer = nullptr;
    CCBTableMenuSmall* tableMenu_ = nullptr;  // a child of the list layer
};

using CCBBaseTestLoader = CCBLoader<CCBBaseTest>;

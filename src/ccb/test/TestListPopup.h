#pragma once

#include <string>
#include <vector>

#include "ui/screen/CCBBasePopup.h"

namespace engine {
class Button;
class LayerColor;
}  // namespace engine

class CCBTableMenuSmall;

// The small developer popup that tries a narrow table inside a popup: six rows that no listener takes (a touched
// row only logs), a button that puts ten other rows in their place, and a button that closes the popup and names it
// in the log (by the popup's name, setName). Its two screen classes differ only in their loaders.
class TestListPopup : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"test", "testView1"};

    // The rows a new popup shows, and the rows that refreshing puts in their place.
    static const std::vector<std::string>& firstRows();
    static const std::vector<std::string>& refreshedRows();

    void onLoadCompleted() override;
    // Nothing without the table.
    void onRefreshPressed(engine::Button*, unsigned);
    void onButtonPressed(engine::Button*, unsigned);

    CCBTableMenuSmall* getTableMenu() const { return tableMenu_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::LayerColor* listLayer = nullptr;
    CCBTableMenuSmall* tableMenu_ = nullptr;  // a child of the list layer
};

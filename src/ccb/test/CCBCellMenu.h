#pragma once

#include <string>

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/CCBCellBaseData.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// A wide row of the developer menus: one text label.
class CCBCellMenu : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"test", "cellMenu"};

    static engine::Ref<CCBCellMenu> createView() { return ::createView<CCBCellMenu>(); }
    // Nothing without the label.
    void refreshNodeByObject(const std::string& text);
    engine::Label* getMenuText() const { return menuText; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* menuText = nullptr;
};

using CCBCellMenuLoader = CCBLoader<CCBCellMenu>;

// A narrow row of the developer menus: one button titled with the row's text in every state.
class CCBCellMenuSmall : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"test", "cellMenuSmall"};
    // The control states whose titles the row sets, 0 to 8.
    static constexpr unsigned kTitledStates = 9;

    static engine::Ref<CCBCellMenuSmall> createView() { return ::createView<CCBCellMenuSmall>(); }
    // Nothing without the button.
    void refreshNodeByObject(const std::string& text);
    engine::Button* getMenuButton() const { return menuButton; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* menuButton = nullptr;
};

using CCBCellMenuSmallLoader = CCBLoader<CCBCellMenuSmall>;

// The data of one wide row: its text.
class CCBCellMenuData : public CCBCellBaseData {
public:
    static constexpr float kRowWidth = 700;
    static constexpr float kRowHeight = 50;

    explicit CCBCellMenuData(std::string text) : text_(std::move(text)) {}
    engine::Size getCellSize() override { return {kRowWidth, kRowHeight}; }
    void fillTableViewCell(engine::TableViewCell* cell) override;
    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

// The data of one narrow row: its text.
class CCBCellMenuSmallData : public CCBCellBaseData {
public:
    static constexpr float kRowWidth = 200;
    static constexpr float kRowHeight = 40;

    explicit CCBCellMenuSmallData(std::string text) : text_(std::move(text)) {}
    engine::Size getCellSize() override { return {kRowWidth, kRowHeight}; }
    void fillTableViewCell(engine::TableViewCell* cell) override;
    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

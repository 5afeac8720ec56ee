/*
 * Gives each kind of menu row its text and lets the row data fill a table cell with a newly
 * created row view through the shared fillWith.
 */
#include "ccb/test/CCBCellMenu.h"

#include "text/Label.h"
#include "widget/Button.h"
#include "widget/TableView.h"

void CCBCellMenu::bind(engine::ScreenBindings& b) { b.optional("menuText", menuText); }

void CCBCellMenu::refreshNodeByObject(const std::string& text) {
    if (menuText) menuText->setString(text);
}

void CCBCellMenuSmall::bind(engine::ScreenBindings& b) { b.optional("menuButton", menuButton); }

void CCBCellMenuSmall::refreshNodeByObject(const std::string& text) {
    if (!menuButton) return;
    // The loop casts 0 to 8 straight to control states, so kTitledStates has to match that
    // enumeration.
    for (unsigned state = 0; state < kTitledStates; ++state) {
        menuButton->setTitleForState(text, static_cast<engine::ControlState>(state));
    }
}

namespace {

// Row needs a static createView and a refreshNodeByObject taking a string. Nothing is removed from
// the cell beforehand.
template <class Row>
void fillWith(engine::TableViewCell* cell, const std::string& text) {
    engine::Ref<Row> row = Row::createView();
    if (!row || !cell) return;
    row->refreshNodeByObject(text);
    cell->addChild(row.get());
}

}  // namespace

void CCBCellMenuData::fillTableViewCell(engine::TableViewCell* cell) { fillWith<CCBCellMenu>(cell, text_); }

void CCBCellMenuSmallData::fillTableViewCell(engine::TableViewCell* cell) { fillWith<CCBCellMenuSmall>(cell, text_); }

/*
 * Fills the attribute comparison table and colours each row by which side is greater. A list
 * handed to the table becomes one data object per entry in the group, and the reload makes the
 * table view draw from them. Each data object builds its row view only when asked to fill a cell.
 * Touches come back through the table, which passes them on to its listener.
 */
#include "ccb/friend/CCBTableCompareBut.h"

#include "app/text/TextFormat.h"
#include "ccb/friend/VerticalTable.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr engine::Color3B kNameColor{255, 239, 129};
constexpr engine::Color3B kGreater{12, 254, 0};
constexpr engine::Color3B kLess{255, 1, 1};
constexpr engine::Color3B kEqual{255, 255, 255};

}  // namespace

void CCBCellCompareBut::bind(engine::ScreenBindings& b) {
    b.member("bg", bg);
    b.member("left", left);
    b.member("name", name);
    b.member("right", right);
}

void CCBCellCompareBut::refreshNodeByObject(const CompareData& row) {
    left->setString(row.left);
    right->setString(row.right);
    name->setString(row.name);
    // The group number completes the image path, so bgId 2 loads contrast_bar2.png.
    ViewHelper::setSpriteTexture(bg, TextFormat::format(kBackground, {static_cast<long long>(row.bgId)}));
    name->setColor(kNameColor);
    // The flag decides the colours; the two texts are never compared here. With flag 1, left "120"
    // turns green and right "90" red. Any other value than 0, 1 or 2 leaves the colours the view
    // was created with.
    switch (row.flag) {
        case 1:
            left->setColor(kGreater);
            right->setColor(kLess);
            break;
        case 2:
            left->setColor(kLess);
            right->setColor(kGreater);
            break;
        case 0:
            left->setColor(kEqual);
            right->setColor(kEqual);
            break;
        default:
            break;
    }
}

void CCBCellCompareButData::fillTableViewCell(engine::TableViewCell* cell) {
    engine::Ref<CCBCellCompareBut> view = CCBCellCompareBut::createView();
    if (!view || !cell) return;
    view->refreshNodeByObject(row_);
    cell->addChild(view.get());
}

engine::Ref<CCBTableCompareBut> CCBTableCompareBut::createTableCompareBut(const engine::Size& size) {
    auto table = engine::make<CCBTableCompareBut>();
    if (!table->init()) return nullptr;
    table->setContentSize(size);
    table->table_ = addVerticalTable(*table, table->group_, table.get());
    // Null means no usable table, so the other methods can use table_ unchecked on an instance
    // made here.
    return table->table_ ? table : nullptr;
}

void CCBTableCompareBut::refershViewByList(const std::vector<CompareData>& rows) {
    // Clearing first makes a call replace the rows instead of appending to them.
    group_.clearAllData();
    for (const CompareData& row : rows) group_.addData(engine::make<CCBCellCompareButData>(row).get());
    table_->reloadData();
}

CCBCellCompareButData* CCBTableCompareBut::getRow(int index) const {
    return dynamic_cast<CCBCellCompareButData*>(group_.getDataByIndex(index));
}

void CCBTableCompareBut::cellSelected(CCBCellBaseData* data) {
    auto* row = dynamic_cast<CCBCellCompareButData*>(data);
    if (!row) return;
    engine::logDebug("CCBTableCompareBut::cellSelected");
    if (listener_) listener_->cellSelected(row);
}

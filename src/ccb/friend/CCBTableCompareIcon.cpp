/*
 * Shows character heads in a table and reports which one is chosen, by touch or by index. The
 * chosen state is kept in each entry as well as on the drawn head, so a head built later still
 * comes up marked. The table itself marks nothing on a choice: it only tells the listener, and
 * setCellStatus changes the mark.
 */
#include "ccb/friend/CCBTableCompareIcon.h"

#include "ccb/bag/CCBBagHead.h"
#include "ccb/friend/VerticalTable.h"
#include "core/Log.h"
#include "player/PlayerInfoMgr.h"

void CCBCellCompareIconData::fillTableViewCell(engine::TableViewCell* cell) {
    engine::Ref<CCBBagHead> head = CCBBagHead::createView();
    if (!head || !cell) return;
    head->initWith(entry_.job, entry_.gender, nullptr);
    // Another player's head shows that player's grade and level, not the viewer's.
    if (!entry_.mine) head->refreshFrom(PlayerInfoMgr::instance()->getOtherPlayerInfo(entry_.job));
    if (entry_.selected) head->setBeTap(true);
    // Remembering the head lets setCellStatus change it in place, without a reload.
    setCellNode(head.get());
    cell->addChild(head.get());
}

void CCBCellCompareIconData::setCellNode(CCBBagHead* node) { node_ = node; }

void CCBCellCompareIconData::setCellStatus(bool selected) {
    // The entry is updated even when no head has been built yet; fillTableViewCell then applies
    // the mark.
    entry_.selected = selected;
    if (node_) node_->setBeTap(selected);
}

engine::Ref<CCBTableCompareIcon> CCBTableCompareIcon::createTableCompareIcon(const engine::Size& size) {
    auto table = engine::make<CCBTableCompareIcon>();
    if (!table->init()) return nullptr;
    table->setContentSize(size);
    table->table_ = addVerticalTable(*table, table->group_, table.get());
    return table->table_ ? table : nullptr;
}

void CCBTableCompareIcon::refershViewByList(const std::vector<CompareIconData>& entries) {
    group_.clearAllData();
    for (const CompareIconData& entry : entries) group_.addData(engine::make<CCBCellCompareIconData>(entry).get());
    table_->reloadData();
}

CCBCellCompareIconData* CCBTableCompareIcon::getRow(int index) const {
    return dynamic_cast<CCBCellCompareIconData*>(group_.getDataByIndex(index));
}

void CCBTableCompareIcon::setSelectIndex(int index) {
    // Unlike the touch path below, this passes on a null row when the index yields none, so the
    // listener must check for it.
    if (listener_) listener_->cellSelected(getRow(index));
}

void CCBTableCompareIcon::cellSelected(CCBCellBaseData* data) {
    auto* row = dynamic_cast<CCBCellCompareIconData*>(data);
    if (!row) return;
    engine::logDebug("CCBTableCompareIcon::cellSelected");
    if (listener_) listener_->cellSelected(row);
}

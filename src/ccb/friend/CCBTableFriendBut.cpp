/*
 * Lists friend records as rows with a head image, name and level, and reports the chosen row to a
 * listener. Each record in the list is wrapped in a data object, which creates its row view when
 * the table fills a cell. A touch records the clicked index and then notifies the listener, while
 * a choice by index only notifies.
 */
#include "ccb/friend/CCBTableFriendBut.h"

#include "app/text/TextFormat.h"
#include "ccb/friend/VerticalTable.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

// A record with this friendStatus gets a fixed head image; the others get the icon for their
// character and gender.
constexpr int kSpecialAccount = 5;

}  // namespace

void CCBCellFriendBut::bind(engine::ScreenBindings& b) {
    b.member("but", but);
    b.member("icon", icon);
    b.member("level", level);
    b.member("name", name);
    b.handler("onFriendClick", &CCBCellFriendBut::onFriendClick);
}

void CCBCellFriendBut::refreshNodeByObject(const FriendData& record) {
    const std::string head =
        record.friendStatus == kSpecialAccount
            ? std::string(kSpecialHead)
            : CharacterInfoDataMgr::instance().getCharacterIcon1(record.characterId, record.gender);
    name->setString(record.name);
    level->setString(TextFormat::format(kLevelFormat, {static_cast<long long>(record.level)}));
    ViewHelper::setSpriteTextureUsingRandomReader(icon, head);
}

void CCBCellFriendBut::setButtonHighlight(bool highlighted) { but->setHighlighted(highlighted); }

void CCBCellFriendBut::onFriendClick(engine::Object*, unsigned) {
    // A row that is not selected keeps whatever highlight state its button has.
    if (selected_) setButtonHighlight(true);
}

// The row holds the record returned by copyFriendData, and the combat power is then set on it
// explicitly from the source.
CCBCellFriendButData::CCBCellFriendButData(const FriendData& record) : record_(FriendData::copyFriendData(record)) {
    record_->setCombatPower(record.getCombatPower());
}

void CCBCellFriendButData::fillTableViewCell(engine::TableViewCell* cell) {
    engine::Ref<CCBCellFriendBut> row = CCBCellFriendBut::createView();
    if (!row || !cell) return;
    // The data object is given its view before the view is filled and added to the cell.
    setNode(row.get());
    row->refreshNodeByObject(*record_);
    cell->addChild(row.get());
}

engine::Ref<CCBTableFriendBut> CCBTableFriendBut::createTableFriendBut(const engine::Size& size) {
    auto table = engine::make<CCBTableFriendBut>();
    if (!table->init()) return nullptr;
    table->setContentSize(size);
    table->initTable();
    return table->table_ ? table : nullptr;
}

void CCBTableFriendBut::initTable() { table_ = addVerticalTable(*this, group_, this); }

void CCBTableFriendBut::refershViewByList(const std::vector<engine::Ref<FriendData>>& records) {
    group_.clearAllData();
    // Each entry is dereferenced, so the list must hold no null records. An empty list leaves an
    // empty table.
    for (const auto& record : records) group_.addData(engine::make<CCBCellFriendButData>(*record).get());
    table_->reloadData();
}

CCBCellFriendButData* CCBTableFriendBut::getRow(int index) const {
    return dynamic_cast<CCBCellFriendButData*>(group_.getDataByIndex(index));
}

void CCBTableFriendBut::setSelectIndex(int index) {
    // The row may be null here, and selectIndex_ is not changed by this call.
    if (listener_) listener_->cellSelected(getRow(index));
}

void CCBTableFriendBut::cellSelected(CCBCellBaseData* data) {
    engine::logDebug("on Click cell index = %d", group_.getClickCellIndex());
    // Stored before the row is checked and the listener told, so the listener already finds the
    // new index in place.
    selectIndex_ = group_.getClickCellIndex();
    auto* row = dynamic_cast<CCBCellFriendButData*>(data);
    if (!row) return;
    engine::logDebug("CCBTableFriendBut::cellSelected");
    if (listener_) listener_->cellSelected(row);
}

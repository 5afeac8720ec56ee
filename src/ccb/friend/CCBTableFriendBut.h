#pragma once

#include <vector>

#include "core/Ref.h"
#include "player/chat/FriendData.h"
#include "scene/Layer.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/CCBCellBaseData.h"
#include "ui/scroll/TableDataGroup.h"
#include "ui/scroll/TableDataGroupListener.h"

namespace engine {
class Button;
class Label;
class Sprite;
class TableView;
}  // namespace engine

// One row of the friends window: another player's head, name and level, and a button that keeps its highlight
// while the row is the selected one.
class CCBCellFriendBut : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"friend", "friendBut"};
    static constexpr const char* kSpecialHead = "bokabo_head.png";
    static constexpr const char* kLevelFormat = "LV：%d";

    static engine::Ref<CCBCellFriendBut> createView() { return ::createView<CCBCellFriendBut>(); }

    void refreshNodeByObject(const FriendData& record);
    void setButtonHighlight(bool highlighted);
    bool getSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    engine::Button* getButton() const { return but; }

    void onFriendClick(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    bool selected_ = false;
    engine::Button* but = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* level = nullptr;
    engine::Label* name = nullptr;
};

using CCBCellFriendButLoader = CCBLoader<CCBCellFriendBut>;

// The data of one row: a copy of the player's record and the row view last built for it, which is null while the
// row has not been drawn.
class CCBCellFriendButData : public CCBCellBaseData {
public:
    static constexpr float kRowWidth = 578;
    static constexpr float kRowHeight = 122;

    explicit CCBCellFriendButData(const FriendData& record);

    engine::Size getCellSize() override { return {kRowWidth, kRowHeight}; }
    void fillTableViewCell(engine::TableViewCell* cell) override;
    CCBCellFriendBut* getNode() const { return node_.get(); }
    void setNode(CCBCellFriendBut* node) { node_ = node; }
    const FriendData& getRecord() const { return *record_; }

private:
    engine::Ref<CCBCellFriendBut> node_;
    engine::Ref<FriendData> record_;
};

// Told which row of the friend table was chosen; null when the row asked for does not exist.
class CCBTableFriendButListener {
public:
    virtual ~CCBTableFriendButListener() = default;
    virtual void cellSelected(CCBCellFriendButData* data) = 0;
};

// The friends window's list of players: a vertical table, filled from the top, of one row per record.
class CCBTableFriendBut : public engine::Layer, public TableDataGroupListener {
public:
    static constexpr engine::Size kDefaultSize{580, 456};

    static engine::Ref<CCBTableFriendBut> create() { return createTableFriendBut(kDefaultSize); }
    static engine::Ref<CCBTableFriendBut> createTableFriendBut(const engine::Size& size);

    void refershViewByList(const std::vector<engine::Ref<FriendData>>& records);
    int getSelectIndex() const { return selectIndex_; }
    // Reports the row at the index to the listener as if it had been chosen; the select index stays.
    void setSelectIndex(int index);
    void setListener(CCBTableFriendButListener* listener) { listener_ = listener; }
    void cellSelected(CCBCellBaseData* data) override;

    engine::TableView* getTable() const { return table_; }
    int getRowCount() const { return group_.getDataCount(); }
    CCBCellFriendButData* getRow(int index) const;

private:
    void initTable();

    TableDataGroup group_;
    engine::TableView* table_ = nullptr;  // a child
    CCBTableFriendButListener* listener_ = nullptr;
    int selectIndex_ = 0;
};

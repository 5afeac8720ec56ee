#pragma once

#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class MissionData;

// The town popup of the leader's missions on two tabs: those received (tab 0) and those that can be received
// (tab 1), one row each with the mission text, its rewards and a go button that auto-walks the leader towards it.
// The town scene opens and closes it; the lists live in the leader, which the scene fills from the replies before
// it hands them on here.
class CCBMissionList : public CCBBasePopup, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "missionList"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagMissionList;
    static constexpr const char* kAlternateClass = "bgView_0";
    static constexpr float kRowWidth = 900, kRowHeight = 135;
    static constexpr float kCellX = 25;
    static constexpr int kCellTag = 111;
    enum Tab : int { kReceived = 0, kReceivable = 1 };

    static engine::Ref<CCBMissionList> createView();
    CCBMissionList();
    ~CCBMissionList() override;
    void onLoadCompleted() override;

    // Selects the tab and asks for its list; other values do nothing.
    void swapPage(int tab);
    // Replies 1045 and 1054; others are ignored.
    void handleNetworkData(pb::Result* result);
    // The town scene hands it the replies of the commands its rows route here.
    static constexpr auto kTownReceiver = &CCBMissionList::handleNetworkData;
    // Asks the town scene to close the list.
    void close();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    int getCurrentTab() const { return currentTab_; }
    bool isLoaded(int tab) const { return tab == kReceived ? receivedLoaded_ : receivableLoaded_; }
    engine::TableView* getTable() const { return table_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onClose(engine::Button* sender, unsigned event);
    void onSwapMission(engine::Button* sender, unsigned event);
    void initTableView();
    void selectPage(int tab);
    void request(int tab);
    void loadReceivedMissionList();
    void loadAllcanReceiveMissionList();
    const std::vector<engine::Ref<MissionData>>* rowsOfTab() const;

    engine::Button* bt_close = nullptr;
    engine::Button* bt_mission1 = nullptr;
    engine::Button* bt_mission2 = nullptr;
    engine::Node* table_view_layer = nullptr;
    engine::Label* lb_title = nullptr;
    int currentTab_ = kReceived;
    bool receivedLoaded_ = false;
    bool receivableLoaded_ = false;
    engine::Ref<engine::TableView> table_;
};

using CCBMissionListLoader = CCBLoader<CCBMissionList>;

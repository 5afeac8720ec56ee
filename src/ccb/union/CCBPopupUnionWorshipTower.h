#pragma once

#include <map>
#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "player/union/UnionMgr.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Layer;
class ScrollView;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBTower;
class CCBVillage;

// The union's worship tower: a column of storeys, one a level, over three background layers that scroll slower the
// further back they lie. The storey above the reached level can be built for honour unless the worship building's
// level or the player's level locks it; a storey's button shows its bonuses or asks to build it. The reached level
// and the limit are the server's; costs and bonuses come from the union tables.
class CCBPopupUnionWorshipTower : public CCBBasePopup,
                                  public engine::TableViewDataSource,
                                  public engine::TableViewDelegate,
                                  public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionWorshipTowerView"};
    using Rooms = std::map<int, engine::Ref<UnionSacrificeData>>;

    enum RoomStatus : int {
        ROOM_BASE = -1,
        ROOM_BUILT = 1,
        ROOM_CURRENT = 2,
        ROOM_NEXT = 3,
        ROOM_ABOVE = 4,
        ROOM_PLAYER_LOCKED = 5,
        ROOM_BUILDING_LOCKED = 6,
    };
    static constexpr int kWorshipBuilding = 4;
    static constexpr int kMaxLevelSystem = 5;
    static constexpr int kTowerTag = 111;
    static constexpr float kTopRowHeight = 150;
    static constexpr float kRowHeight = 302;
    static constexpr float kScrollLimit = -220;
    static constexpr float kFarLimit = -90;
    static constexpr int kHonorCurrency = 11;
    static constexpr int kBuildSoundKey = 2013;
    static constexpr int kHelpImage = 15;

    static engine::Ref<CCBPopupUnionWorshipTower> createView() { return ::createView<CCBPopupUnionWorshipTower>(); }
    void onLoadCompleted() override;

    const Rooms& getRooms() const { return rooms_; }
    void setRooms(const Rooms& rooms) { rooms_ = rooms; }

    void initWithParent(CCBVillage* village);
    void handleNetworkData(pb::Result* result);
    int getRoomStatus(int level) const;
    void upgradeWorshipTower(CCBTower* storey);
    void confirmTouched(int result, CCBPopupConfirmView* view) override;
    std::string getCombatPowerChangeDesc();
    void close();
    void setDataForTest();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    void openHelperView(engine::Button* sender, unsigned event);
    void onBackPressed(engine::Button* sender, unsigned event);

    int getCurrentLevel() const { return currentLevel_; }
    int getLevelLimit() const { return levelLimit_; }
    engine::TableView* getTable() const { return table_.get(); }
    engine::Label* getHonorLabel() const { return honorLabel; }
    // The row that shows a level: the top row is the highest level, the last the base.
    int rowOfLevel(int level) const { return static_cast<int>(rooms_.size()) - level; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initBackground(engine::ScrollView* view, const char* picture, bool mirrored);
    void refreshHonor();
    void reloadAndScroll();

    engine::Layer* towerLayer = nullptr;
    engine::Label* honorLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::ScrollView* scrollowView1 = nullptr;
    engine::ScrollView* scrollowView2 = nullptr;
    engine::ScrollView* scrollowView3 = nullptr;
    engine::Button* helperBut = nullptr;

    CCBVillage* parent_ = nullptr;
    engine::Ref<engine::TableView> table_;
    int currentLevel_ = 0;
    int levelLimit_ = 0;
    int combatPower_ = 0;
    Rooms rooms_;
};

using CCBPopupUnionWorshipTowerLoader = CCBLoader<CCBPopupUnionWorshipTower>;

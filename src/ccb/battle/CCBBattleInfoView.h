#pragma once

#include "ccb/battle/CCBBattleMapView.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class BattleStatus;

// The information popup of a map chosen on the map of battles: for a single-player map its title, level text and
// plays used with start and quick battle, or resume and reset for an unfinished battle; for a multi-player map its
// level range and plays used. Its buttons report to the map view that opened it.
class CCBBattleInfoView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleInfoView"};
    static constexpr float kTextSize = 24;
    static constexpr float kStrokeWidth = 2;
    // The multi-player page shows the level range from the map's level to ten above.
    static constexpr int kLevelRange = 10;

    static engine::Ref<CCBBattleInfoView> createView() { return ::createView<CCBBattleInfoView>(); }
    CCBBattleInfoView();
    ~CCBBattleInfoView() override;

    void initWith(BattleStatus* status, CCBBattleMapView* mapView);
    int getMapId() const;
    BattleStatus* getBattleStatus() const { return battleStatus_.get(); }

    engine::Label* label(const char* name) const;
    engine::Button* button(const char* name) const;
    engine::Node* page(bool single) const { return single ? singleLayer : multiLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initBattleSingle();
    void initBattleMulti();
    using Report = void (CCBBattleMapView::*)(CCBBattleInfoView*);
    template <Report kReport>
    void forward(engine::Button*, unsigned);

    engine::Node* multiLayer = nullptr;
    engine::Label* multiLevel = nullptr;
    engine::Label* multiTimes = nullptr;
    engine::Button* quickBattleBtn = nullptr;
    engine::Button* resetBattleBtn = nullptr;
    engine::Button* resumeBattleBtn = nullptr;
    engine::Node* singleLayer = nullptr;
    engine::Label* singleLevel = nullptr;
    engine::Label* singleTimes = nullptr;
    engine::Button* startBattleBtn = nullptr;
    engine::Label* singleTitle = nullptr;
    engine::Label* multiTitle = nullptr;
    engine::Weak<CCBBattleMapView> mapView_;
    engine::Ref<BattleStatus> battleStatus_;
};

using CCBBattleInfoViewLoader = CCBLoader<CCBBattleInfoView>;

#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBBattleMapView;

// The map of classic battles. It asks for the list of maps with their status on entry and redraws its view from
// each successful reply; it leaves for the town (action 10) or into a battle (action 10001) through its loading.
class BattleMapScene : public BaseScene {
public:
    static engine::Ref<BattleMapScene> create();

    bool init() override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;
    void handleAction(Action* action);

    CCBBattleMapView* getMapView() const { return mapView_.get(); }

private:
    engine::Ref<CCBBattleMapView> mapView_;
};

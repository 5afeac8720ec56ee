#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBCampaignMapView;

// The scene of the campaign map: it shows the map view and handles the replies to what the map and its popups ask
// for: the campaign team (which may go on to the start), the start (which hands the fight to the battle loading
// scene), the reset and the quick fight. Leaving by the back button is the map view's own business.
class CampaignMapScene : public BaseScene {
public:
    static engine::Ref<CampaignMapScene> create();
    CampaignMapScene();

    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    CCBCampaignMapView* getMapView() const { return mapView_; }

private:
    void onCampaignTeam();
    void onCampaignStart(const pb::Result& result);
    // A reset or a quick fight: the new status is stored and the map redrawn, with the information popup when it is
    // open, so that neither shows the old progress or free quick fights.
    void onCampaignStatus(const pb::Result& result);
    static void refuse(const pb::Result& result);

    // Owned by the node tree.
    CCBCampaignMapView* mapView_ = nullptr;
};

#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class CCBCampaignMapView;

// Where the run stands at a map point.
enum CampaignPointState : int {
    kCampaignPointCompleted = 1,
    kCampaignPointInProgress = 2,
    // Reached in an earlier run, ahead of the current point.
    kCampaignPointReachedBefore = 3,
    kCampaignPointAhead = 4,
};

// One point of the campaign map: its icon button, its name on a backing, its progress bar of five sections and
// the lock. Only the point in progress can be tapped; the tap goes to the map view.
class CCBCampaignMapPoint : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"campaign", "campaignMapPoint"};
    static constexpr int kNoId = 0;

    static engine::Ref<CCBCampaignMapPoint> createView() { return ::createView<CCBCampaignMapPoint>(); }

    CCBCampaignMapView* getDelegate() const { return delegate_; }
    void setDelegate(CCBCampaignMapView* delegate) { delegate_ = delegate; }

    void setName(const std::string& name);
    // Fills the bar by fifths plus 3 points, never beyond its width; 0 hides it.
    void setProgress(int progress);
    // Any state outside the four is stored and shows nothing new.
    void setState(CampaignPointState state);
    CampaignPointState getState() const { return state_; }
    // The icon number: the lock and the button's three images follow it.
    void setId(int id);
    void setUnlocked(bool unlocked);
    void beSelected(bool) {}

    const std::string& getName() const { return name_; }
    int getProgress() const { return progress_; }
    int getId() const { return id_; }
    engine::Button* getButton() const { return Btn; }
    engine::Sprite* getLock() const { return locked; }
    engine::Node* getBar() const { return bar; }
    engine::Scale9Sprite* getFill() const { return hp; }
    engine::Node* getNameBackground() const { return nameBg; }
    engine::Label* getNameLabel() const { return name; }

    // The bar's fill width for a progress of 1 to 5 sections and the bar's full width.
    static float fillWidth(int progress, float fullWidth);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onClick(engine::Button* sender, unsigned event);
    static std::string iconPath(const char* pattern, int id);

    engine::Button* Btn = nullptr;
    engine::Node* bar = nullptr;
    engine::Scale9Sprite* hp = nullptr;
    engine::Sprite* locked = nullptr;
    engine::Label* name = nullptr;
    engine::Node* nameBg = nullptr;
    std::string name_;
    int progress_ = 0;
    CampaignPointState state_ = kCampaignPointAhead;
    int id_ = kNoId;
    CCBCampaignMapView* delegate_ = nullptr;
};

using CCBCampaignMapPointLoader = CCBLoader<CCBCampaignMapPoint>;

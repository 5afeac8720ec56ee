#pragma once

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/ScrollView.h"

namespace engine {
class Button;
class Label;
class Layer;
class Node;
}  // namespace engine

class CampaignMapScrollView;
class CCBCampaignMapPoint;
class CCBPopupCampaignInfoView;
class CCBPopupSelectPlayer;

// The campaign map: one page at a time, a tiled background that scrolls at half speed behind the tiled map with
// its points, the page buttons, the player's coins and gems, the reset with its gem price and the way back to the
// town. The point in progress opens its information popup, whose start opens the campaign team choice. Every
// drawing is rebuilt from the campaign state and the campaign tables; nothing of the previous page survives.
class CCBCampaignMapView : public CCBBase, public engine::ScrollViewDelegate, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"campaign", "campaignMapView"};
    static constexpr int kResetConfirmTag = 1;
    static constexpr float kTileSize = 128;
    // What a coin or gem label holds before the first frame.
    static constexpr const char* kCoinPlaceholder = "-9999";
    static constexpr const char* kGemPlaceholder = "-99999";

    static engine::Ref<CCBCampaignMapView> createView() { return ::createView<CCBCampaignMapView>(); }
    void onLoadCompleted() override;

    // Draws the page of the campaign state; a page without points leaves the previous drawing.
    void initWith();
    void refresh() { initWith(); }
    // Sets the coin and gem labels again where they no longer show the player's counts.
    void update(float dt) override;

    void pointBeClicked(CCBCampaignMapPoint* point);
    void removeInfoView();
    void openSelectPlayerView();
    // The team choice removes itself; the map forgets it.
    void selectPlayerViewClosed() { selectPlayer_ = nullptr; }
    // Takes the open team choice off the screen.
    void closeSelectPlayerView();

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void confirmTouched(int button, CCBPopupConfirmView* view) override;

    // Half the map's offset, held inside the map's bounds: where the background goes for a map offset x.
    static float parallaxX(float offsetX, float viewWidth, float contentWidth);

    CCBPopupSelectPlayer* getSelectPlayerView() const { return selectPlayer_; }
    CCBPopupCampaignInfoView* getInfoView() const { return infoView_; }
    CampaignMapScrollView* getMapScroll() const { return mapScroll_; }
    engine::ScrollView* getBackgroundScroll() const { return scrollView1; }
    engine::Node* getMapLayer() const { return mapLayer_.get(); }
    engine::Button* getResetButton() const { return reset; }
    engine::Button* getPrePageButton() const { return prePageBtn; }
    engine::Button* getNextPageButton() const { return nextPageBtn; }
    engine::Label* getCoinLabel() const { return LB_COIN; }
    engine::Label* getGemLabel() const { return LB_GEM; }
    int getPage() const { return page_; }
    // The point view of a point id on the page drawn; null when it is not there.
    CCBCampaignMapPoint* getPointView(int pointId) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initBg();
    void initPoint();
    void layTiles(engine::Node* layer, const char* pattern, int columns, int rows);
    void refreshLabels();
    void actionBack(engine::Button* sender, unsigned event);
    void seeRule(engine::Button* sender, unsigned event) {}
    void resetProgress(engine::Button* sender, unsigned event);
    void onClickShowPrePage(engine::Button* sender, unsigned event);
    void onClickshowNextPage(engine::Button* sender, unsigned event);

    engine::Label* LB_COIN = nullptr;
    engine::Label* LB_GEM = nullptr;
    engine::ScrollView* scrollView1 = nullptr;
    engine::Button* nextPageBtn = nullptr;
    engine::Button* prePageBtn = nullptr;
    engine::Button* reset = nullptr;
    engine::Node* bg2 = nullptr;

    // Both popups are held by the node tree as children of this view; these only borrow them.
    CCBPopupSelectPlayer* selectPlayer_ = nullptr;
    CCBPopupCampaignInfoView* infoView_ = nullptr;
    CampaignMapScrollView* mapScroll_ = nullptr;
    engine::Ref<engine::Layer> backgroundLayer_;
    engine::Ref<engine::Layer> mapLayer_;
    int page_ = 0;
    int bg1Columns_ = 0, bg1Rows_ = 0, bg2Columns_ = 0, bg2Rows_ = 0;
    int bg1Width_ = 0, bg1Height_ = 0, bg2Width_ = 0, bg2Height_ = 0;
};

using CCBCampaignMapViewLoader = CCBLoader<CCBCampaignMapView>;

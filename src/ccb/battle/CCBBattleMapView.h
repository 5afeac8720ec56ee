#pragma once

#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "scene/LayerColor.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/ScrollView.h"

namespace engine {
class Button;
class Label;
class Layer;
}  // namespace engine

class BattleStatus;
class CCBBattleInfoView;
class CCBBattleMapPoint;
class CCBBattleSelectButton;
class ZNTextView;
struct BattleClassicInfo;

// The map of classic battles: a wide picture that scrolls sideways with one point for each single-player map the
// player may play, dotted lines from each point to the one of the map it follows, the name and description of the
// map last tapped and the plays left. A tapped point offers single and multi; a choice opens the map's information
// popup, whose start (after a price question where the map has a price) and resume buttons enter the battle through
// action 10001. The back button returns to the town (action 10). Points, lines and counters come from the status
// list of each successful list reply.
class CCBBattleMapView : public CCBBase, public engine::ScrollViewDelegate, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleMapView"};
    // The points' y counts downwards from the top of a map this high.
    static constexpr float kMapHeight = 640;
    static constexpr float kSelectButtonRise = 40;
    static constexpr float kLineHeight = 20;
    static constexpr float kDotGap = 5;
    static constexpr float kCounterFontSize = 24;
    static constexpr int kScrollViewZ = -999;
    static constexpr int kStartConfirmTag = 2;

    static engine::Ref<CCBBattleMapView> createView();
    ~CCBBattleMapView() override;

    void onLoadCompleted() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void refresh();
    void refreshLabel();
    void initBattleMapWithArray(const std::vector<BattleClassicInfo>& rows);
    void drawLineFrom(engine::Point a, engine::Point b);
    CCBBattleMapPoint* getMapPoint(int mapId) const;
    void buttonBeClicked(engine::Object* sender);
    void showBattleDesc(int mapId);
    void battleSingleSelect(CCBBattleSelectButton* button);
    void battleMultiSelect(CCBBattleSelectButton* button);
    void openBattleInfoWith(BattleStatus* status);
    void removeAllTopView();

    // The information popup's buttons.
    void battleStart(CCBBattleInfoView* view);
    void battleResume(CCBBattleInfoView* view);
    void battleInfoViewClose(CCBBattleInfoView* view);
    void lookReward(CCBBattleInfoView*) {}
    void battleQuick(CCBBattleInfoView*) {}
    void battleReset(CCBBattleInfoView*) {}
    void roomQuick(CCBBattleInfoView*) {}
    void roomCreate(CCBBattleInfoView*) {}
    void roomSearch(CCBBattleInfoView*) {}

    void addConfirmView(int tag, const char* text, int mapId);
    void confirmTouched(int button, CCBPopupConfirmView* view) override;
    void battleStartExtent(int mapId);
    void jumpToBattleStage();
    void close(engine::Button* sender, unsigned event);
    void showFullScreenTip();

    const std::vector<engine::Ref<CCBBattleMapPoint>>& getPoints() const { return points_; }
    engine::Node* getContainer() const { return container_; }
    CCBBattleSelectButton* getSelectButton() const { return selectButton_.get(); }
    CCBBattleInfoView* getInfoView() const { return infoView_.get(); }
    ZNTextView* getSingleTimesText() const { return singleTimesText_.get(); }
    ZNTextView* getMultiTimesText() const { return multiTimesText_.get(); }
    engine::Label* getNameLabel() const { return lbBattleName; }
    engine::Label* getDescLabel() const { return lbBattleDesc; }
    // The dotted lines on the map, in drawing order.
    const std::vector<engine::Node*>& getLines() const { return lines_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void buildMapPictures();
    engine::Ref<ZNTextView> addCounterText(engine::Label* holder, const char* placeholder);
    void clearMap();

    engine::Label* lbBattleDesc = nullptr;
    engine::Label* lbBattleName = nullptr;
    engine::Label* lbMultiTime = nullptr;
    engine::Label* lbSingleTime = nullptr;
    engine::ScrollView* scrollView = nullptr;
    std::vector<engine::Ref<CCBBattleMapPoint>> points_;
    engine::LayerColor* container_ = nullptr;
    std::vector<engine::Node*> lines_;
    engine::Ref<ZNTextView> singleTimesText_;
    engine::Ref<ZNTextView> multiTimesText_;
    engine::Ref<CCBBattleSelectButton> selectButton_;
    engine::Ref<CCBBattleInfoView> infoView_;
    int confirmMapId_ = 0;
};

using CCBBattleMapViewLoader = CCBLoader<CCBBattleMapView>;

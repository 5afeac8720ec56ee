#pragma once

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class ScrollView;
}  // namespace engine

class CCBCampaignMapView;

// The information of the campaign point in progress: its name and progress, the free quick fights left, the
// monsters of the current section, the start (which opens the campaign team choice) and the quick fight, free while
// free ones are left and for gems after a confirmation. It stays open after a quick fight.
class CCBPopupCampaignInfoView : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"campaign", "campaignInfoView"};
    static constexpr int kQuickConfirmTag = 1;
    static constexpr int kMinCards = 5;
    static constexpr float kCardWidth = 100, kCardGap = 5, kCardStep = 105, kFirstCardX = 50, kCardY = 50;

    static engine::Ref<CCBPopupCampaignInfoView> createView() { return ::createView<CCBPopupCampaignInfoView>(); }

    // Fills the popup from the campaign state's current point; without one it stays empty.
    void iniWith(CCBCampaignMapView* mapView);
    void startFast();
    void confirmTouched(int button, CCBPopupConfirmView* view) override;

    // The width of the monster strip for the distinct monsters shown, room for five at least.
    static float monsterStripWidth(int monsters);

    engine::Label* getTitle() const { return title; }
    engine::Label* getProgress() const { return progress; }
    engine::Label* getTimes() const { return times; }
    engine::Button* getQuickButton() const { return quick; }
    engine::ScrollView* getMonsterList() const { return monsterList; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addMonsters();
    void close(engine::Button* sender, unsigned event);
    void startFight(engine::Button* sender, unsigned event);
    void quickFight(engine::Button* sender, unsigned event);

    engine::LayerColor* Bg = nullptr;
    engine::ScrollView* monsterList = nullptr;
    engine::Label* progress = nullptr;
    engine::Label* times = nullptr;
    engine::Label* title = nullptr;
    engine::Button* quick = nullptr;
    CCBCampaignMapView* mapView_ = nullptr;
};

using CCBPopupCampaignInfoViewLoader = CCBLoader<CCBPopupCampaignInfoView>;

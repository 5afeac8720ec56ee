#pragma once

#include <optional>
#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/RunningMissionProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine

class RunningsGLLayer;
class ZNTextView;

// The board game's screen: the board, the player's coins and gems, the throws left, the progress strip with its
// seven chest markers, and the mission panel with go, complete, complete at once for gems, and give up. The server
// owns the game: every action is a request, and each reply brings the whole status, which the screen shows.
// A refused request brings the panels back as the held status has them, so the player is never left without a
// way on. The tutorial's go hands its next step on only to the equipment, whose level-up page looks for it, and only
// when the equipment is open; anywhere else the lesson ends at the board, as no other screen would end that step.
class CCBRunnings : public CCBBase, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"runnings", "runningsView"};
    enum ConfirmTag : int { kDeleteConfirm = 1, kQuickConfirm = 2 };
    // The mission types without a mission to show, and the one that pays throws.
    static constexpr int kNoMission = 0;
    static constexpr int kDiceReward = 8;
    static constexpr int kNamedMissionTypes = 9;
    // Mission type n without a table row reads the text RUNNINGS_VIEW_<n + this>.
    static constexpr int kMissionTextKeyOffset = 25;
    // The unlock row of the quick completion.
    static constexpr int kQuickSite = 2;
    // The progress strip: points up to 140 fill the point bar, seven chests fill the chest bars.
    static constexpr int kMaxPoints = 140;
    static constexpr float kPointBarWidth = 1226;
    static constexpr float kChestBarWidth = 1278;
    static constexpr int kChestMarkers = 7;
    static constexpr int kScrollAtChest = 5;
    static constexpr float kScrolledStripX = -548;
    static constexpr float kPanelSlideSeconds = 0.8f;
    static constexpr float kPanelTop = 661;
    static constexpr float kPanelFontSize = 24;

    static engine::Ref<CCBRunnings> createView() { return ::createView<CCBRunnings>(); }
    CCBRunnings();
    ~CCBRunnings() override;
    void onLoadCompleted() override;
    void update(float dt) override;

    void refreshByStatus(const pb::PbRunningsMissionStatus& status);
    void refreshDiceByStatus(const pb::PbRunningsMissionStatus& status);
    void refreshGLLayerByStatus(const pb::PbRunningsMissionStatus& status);
    void setStatus(const pb::PbRunningsMissionStatus& status);
    // Shows the panels as the held status has them, after a refused request.
    void restorePanels();
    void refreshInfo(bool flag, bool slideIn, bool canComplete);
    void showMissionInfoAni();
    void refreshProgress(int points);
    void refreshProgressBar(int points);
    void refreshProgressBox(int points);
    static int getOpennedCount(int points);
    void refreshRemainCount(int count);
    std::string getInfoText() const;
    std::string getRequstDesc() const;
    // Forgets a quick completion that will not be bought.
    void clearQuickComplete() { quickCompleteCost_ = 0; }

    void confirmTouched(int result, CCBPopupConfirmView* view) override;

    const pb::PbRunningsMissionStatus& getStatus() const { return status_; }
    RunningsGLLayer* getGLLayer() const { return glLayer_.get(); }
    int getQuickCompleteCost() const { return quickCompleteCost_; }
    bool getPendingShowAction() const { return pendingShowAction_; }
    ZNTextView* getMissionInfoText() const { return missionInfoText_; }
    engine::Layer* getActionLayer() const { return actionLayer; }
    engine::Layer* getInfoLayer() const { return infoLayer; }
    engine::Layer* getMissionInfoLayer() const { return missionInfoLayer; }
    engine::Sprite* getDoingMissionLayer() const { return doingMissionLayer; }
    engine::Layer* getProgressLayer() const { return progressLayer; }
    engine::Sprite* getBar(int n) const { return n == 1 ? bar1 : n == 2 ? bar2 : bar3; }
    engine::Sprite* getBox(int n) const;
    engine::Label* getCountLabel() const { return countLabel; }
    engine::Label* getInfoLabel() const { return infoLabel; }
    engine::Button* getCompleteButton() const { return completeMissionBut; }
    engine::Button* getDoButton() const { return doMissionBut; }
    engine::Button* getQuickButton() const { return quickMission; }
    engine::Button* getCancelButton() const { return cancelMissionBut; }

    void onLeave(engine::Button* sender, unsigned event);
    void delMissionPressed(engine::Button* sender, unsigned event);
    void doMissionPressed(engine::Button* sender, unsigned event);
    void quickCompletePressed(engine::Button* sender, unsigned event);
    void completeMissionPressed(engine::Button* sender, unsigned event);
    void onAction(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void sendClean();
    void sendReward(bool quick);
    void askConfirm(const std::string& message, int tag);
    // Where the mission panel stands once it has slid in.
    float panelRestingY() const;

    engine::Layer* bgLayer = nullptr;
    engine::Layer* actionLayer = nullptr;
    engine::Sprite* doingMissionLayer = nullptr;
    engine::Layer* progressLayer = nullptr;
    engine::Sprite* bar1 = nullptr;
    engine::Sprite* bar2 = nullptr;
    engine::Sprite* bar3 = nullptr;
    engine::Sprite* box1 = nullptr;
    engine::Sprite* box2 = nullptr;
    engine::Sprite* box3 = nullptr;
    engine::Sprite* box4 = nullptr;
    engine::Sprite* box5 = nullptr;
    engine::Sprite* box6 = nullptr;
    engine::Sprite* box7 = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* countLabel2 = nullptr;
    engine::Label* money = nullptr;
    engine::Label* diamond = nullptr;
    engine::Layer* infoLayer = nullptr;
    engine::Label* infoLabel = nullptr;
    engine::Label* infoTitle = nullptr;
    engine::Layer* missionInfoLayer = nullptr;
    engine::Label* missionInfoLabel = nullptr;
    engine::Label* mission_name = nullptr;
    engine::Layer* tipsLayer = nullptr;
    engine::Label* tipsLabel = nullptr;
    engine::Button* completeMissionBut = nullptr;
    engine::Button* doMissionBut = nullptr;
    engine::Button* quickMission = nullptr;
    engine::Button* cancelMissionBut = nullptr;

    pb::PbRunningsMissionStatus status_;
    engine::Ref<RunningsGLLayer> glLayer_;
    // Held by the mission panel.
    ZNTextView* missionInfoText_ = nullptr;
    std::optional<int> remainCount_;
    int curPoint_ = 0;
    std::optional<int> shownMoney_, shownGem_;
    bool pendingShowAction_ = false;
    int quickCompleteCost_ = 0;
    std::string quickCompleteItemName_;
};

using CCBRunningsLoader = CCBLoader<CCBRunnings>;

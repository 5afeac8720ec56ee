#pragma once

#include <array>
#include <string>
#include <vector>

#include "ccb/village/CCBWorldBossHpBar.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "data/text/LoadingDataMgr.h"
#include "story/StoryStage.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class CCBAssistantView;
class CCBFightTip;
class CCBGameStatView;
class TeamSkillView;
class CCBMonsterLoc;
class CCBPlayerLoc;
class ComboNumView;
class Model;

// The timer's blink: below a third of the time limit the colour flips every half second, red first. A limit of 0 or
// less never blinks.
struct ClockBlink {
    static constexpr float kSeconds = 0.5f;
    static constexpr float kShare = 0.33f;

    // One frame; true when the colour changed, which red then tells.
    bool tick(float remain, int limit, float dt);

    float time = 0;
    bool red = false;
};

// The heads-up display of the side-view battle: timer, combo counter, revival count, the three team panels, the
// team-skill row, the support bar, the off-screen markers, the boss HP bar and the fight tips; in a story map the
// skip button instead of the skill pieces. The battle scene refreshes it once per frame while the world runs.
//
// The combo counter remembers the last count it showed and shows a new combo only from a count that differs from it;
// the remembered count is cleared when a combo ends, so that a new combo that reaches the same count shows again.
// The campaign's team-selection popup is opened at most once at a time: it is forgotten when it closes.
class CCBGameView : public StoryStage {
public:
    static constexpr ScreenFile kScreenFile{"game", "gameView"};
    static constexpr float kFightTipDelay = 2.0f;
    static constexpr int kFirstShownCombo = 3;
    static constexpr int kBigCombo = 10;
    static constexpr int kPositions = 3;
    static constexpr float kMonsterMarkerInset = 52;
    static constexpr float kMonsterMarkerY = 452;
    static constexpr float kPlayerMarkerInset = 40;
    static constexpr float kPlayerMarkerScale = 0.6f;
    static constexpr std::array<float, 3> kPlayerMarkerY{402, 316, 498};
    // The tutorial fight of this chapter shows no member markers.
    static constexpr int kTutorialChapter = 1;
    static constexpr int kFightTipType1 = 3;
    static constexpr int kFightTipType2 = 4;

    // Where a team member stands against the camera's view.
    enum Zone : int { kZoneNone = 0, kZoneInView = 1, kZoneLeft = 2, kZoneRight = 3 };

    // Loads the screen and builds the HUD for the world as it stands; null when the file cannot be read.
    static engine::Ref<CCBGameView> createView() { return ::createView<CCBGameView>(); }

    CCBGameView();
    ~CCBGameView() override;

    void onLoadCompleted() override;
    void refreshView(float dt);
    void disableBlackScreen() override;
    void resetCombo();
    void showFightTip();
    void fightTipDone();
    // Forgets the team-selection popup; it calls this when it closes.
    void selectPlayerViewClosed();

    virtual engine::LayerColor* getStoryBg() const { return storyBg_; }
    virtual void setStoryBg(engine::LayerColor* layer) { storyBg_ = layer; }
    engine::Layer* getSkipStoryView() const override { return skipStoryView_; }
    virtual void setSkipStoryView(engine::Layer* layer) { skipStoryView_ = layer; }
    virtual engine::Label* getCameraCenter() const { return cameraCenter_; }
    virtual void setCameraCenter(engine::Label* label) { cameraCenter_ = label; }

    // The story's views on the story layer (CCBGameViewStory.cpp).
    engine::Ref<engine::Node> showBlackBars() override;
    void stopBlackBars(engine::Node* bars) override;
    void flashScreen(int times, int stopFrame) override;
    engine::Ref<engine::Node> showSystemInfo(const std::string& text, bool noLeaving, CallBackData* done) override;
    engine::Ref<engine::Node> showSpeech(engine::Node* box, const std::string& text, const std::string& portrait,
                                         bool left, const std::string& speaker, CallBackData* done) override;

    // The member buttons and auto-move toggles of team positions 1 to 3.
    void pressPlayer(int position);
    void pressMove(int position);

    // Where a member stands against the visible map rectangle.
    static Zone zoneOf(const Model* member, const engine::Rect& view);
    // Monsters left and right of the visible map rectangle: living units not on the player's side.
    static std::array<int, 2> countMonstersOutside(const engine::Rect& view);

    int getLastComboCount() const { return lastComboCount_; }
    bool isClockRed() const { return clock_.red; }
    const std::vector<LoadingMessage>& getFightTips() const { return fightTips_; }
    int getFightTipIndex() const { return fightTipIndex_; }
    engine::Node* getSelectPlayerView() const { return selectPlayerView_; }
    engine::Label* getRemainStrText() const { return remainStrText; }
    engine::Label* getRemainTimeText() const { return remainTimeText; }
    engine::Label* getLifeText() const { return lifeText; }
    CCBWorldBossHpBar* getBossHpBar() const { return bossHpBar_.get(); }
    engine::Layer* getComboLayer() const { return comboLayer; }
    engine::Sprite* getComboText() const { return comboText; }
    engine::LayerColor* getBlackScreen() const { return blackScreen_; }
    ComboNumView* getComboNumView() const { return comboNumView_; }
    CCBPlayerLoc* getPlayerMarker(int number) const { return playerMarkers_[static_cast<std::size_t>(number - 1)]; }
    CCBMonsterLoc* getMonsterMarker(bool left) const { return left ? monsterMarkerLeft_ : monsterMarkerRight_; }
    CCBFightTip* getFightTipView() const { return fightTipView_; }
    CCBGameStatView* getStatView(int position) const { return statViews_[static_cast<std::size_t>(position - 1)]; }
    TeamSkillView* getTeamSkillView() const { return teamSkillView_; }
    CCBAssistantView* getAssistantView() const { return assistantView_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initLabels();
    void initCombo();
    void initTeamSkillRow();
    void initBossHpBar();
    void initAssistantBar();
    void initStoryUI();
    void initStatViews();
    void refreshTimer(float dt);
    void refreshCombo();
    void refreshLife();
    void refreshCampaign();
    void refreshMarkers();
    void refreshMonsterMarkers(const engine::Rect& view);
    void refreshPlayerMarkers(const engine::Rect& view);
    void placeMonsterMarker(engine::Ref<CCBMonsterLoc>& marker, int count, bool left);
    void placePlayerMarker(int number, int job, engine::Point at, bool left);
    void fireFightTip(const LoadingMessage& message);
    void skip(engine::Object* sender, unsigned event);
    engine::LayerColor* blackScreen();
    void onPlayer1Pressed(engine::Object*, unsigned) { pressPlayer(1); }
    void onPlayer2Pressed(engine::Object*, unsigned) { pressPlayer(2); }
    void onPlayer3Pressed(engine::Object*, unsigned) { pressPlayer(3); }
    void onPlayer1MovePress(engine::Object*, unsigned) { pressMove(1); }
    void onPlayer2MovePress(engine::Object*, unsigned) { pressMove(2); }
    void onPlayer3MovePress(engine::Object*, unsigned) { pressMove(3); }
    engine::Button* moveButton(int position) const;
    static bool isStoryMapShown();

    // Bound from the screen file.
    engine::Button* player1MoveButton = nullptr;
    engine::Button* player2MoveButton = nullptr;
    engine::Button* player3MoveButton = nullptr;
    engine::Label* lifeText = nullptr;
    engine::Label* remainStrText = nullptr;
    engine::Label* remainTimeText = nullptr;
    engine::Layer* comboLayer = nullptr;
    engine::Sprite* comboText = nullptr;
    engine::Node* loc1 = nullptr;
    engine::Node* loc2 = nullptr;
    engine::Node* loc3 = nullptr;

    engine::Ref<ComboNumView> comboNumView_;
    engine::Ref<engine::Node> selectPlayerView_;
    std::array<engine::Ref<CCBPlayerLoc>, 3> playerMarkers_;
    engine::Ref<CCBMonsterLoc> monsterMarkerLeft_;
    engine::Ref<CCBMonsterLoc> monsterMarkerRight_;
    engine::Ref<CCBFightTip> fightTipView_;
    engine::Ref<TeamSkillView> teamSkillView_;
    engine::Ref<CCBAssistantView> assistantView_;
    std::array<engine::Ref<CCBGameStatView>, 3> statViews_;
    int lastComboCount_ = 0;
    ClockBlink clock_;
    engine::LayerColor* storyBg_ = nullptr;
    engine::Layer* skipStoryView_ = nullptr;
    engine::Label* cameraCenter_ = nullptr;
    engine::LayerColor* blackScreen_ = nullptr;
    std::vector<LoadingMessage> fightTips_;
    int fightTipIndex_ = 0;
    engine::Point comboHomePosition_;
    // The boss HP bar would stand here; its widget comes with the boss towns.
    engine::Ref<CCBWorldBossHpBar> bossHpBar_;
};

using CCBGameViewLoader = CCBLoader<CCBGameView>;

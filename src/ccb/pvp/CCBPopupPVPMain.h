#pragma once

#include <array>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/text/ZCRichTextLabelTTF.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

struct PvpLog;

// The arena popup of the town: the player's rank and challenges left, up to seven opponents to challenge, the three
// top-ranked players, the last four fight records, the countdown to the next ranking reward with what the rank
// earns, and, while an arena cool-down runs, a waiting layer over the opponents with a button that clears it for
// gems. Everything shown comes from the arena state; the replies refresh the popup through the town scene.
class CCBPopupPVPMain : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"pvp", "pvpMainView"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagArena;
    static constexpr const char* kAlternateClass = "bgView_0";
    static constexpr int kTag = kTownTag;
    static constexpr int kRows = 7;
    static constexpr int kTopPlayers = 3;
    static constexpr int kRecords = 4;
    static constexpr float kRowDrop = 20, kRowDelay = 0.1f, kRowFade = 0.2f;

    static engine::Ref<CCBPopupPVPMain> createView();
    CCBPopupPVPMain();
    ~CCBPopupPVPMain() override;
    void onLoadCompleted() override;
    void update(float dt) override;
    void doEnterActionEnd(engine::Node* node) override;

    void refreshView();
    void refreshInfo();
    void refreshAllTopPlayer();
    void refreshTopPlayer(int index, engine::Sprite* sprite, engine::Label* label);
    void refreshRecordList();
    void hideRecordList();
    void addPvpLog(const PvpLog* log, int index);
    void refreshChallengeList();
    void startChallengeListAni();
    std::string getRewardDes() const;
    void addChallengeCount();
    void refreshRewardTime();
    void refreshWaitTime();

    // The markup of one fight record; other players' names are escaped.
    static std::string recordMarkup(const PvpLog& log);
    int shownRows() const { return shownRows_; }
    engine::Button* getChallengeButton(int row) const { return rows_[static_cast<std::size_t>(row - 1)].button; }
    engine::Label* getRowName(int row) const { return rows_[static_cast<std::size_t>(row - 1)].name; }
    engine::Node* getRecordLayer(int i) const { return records_[static_cast<std::size_t>(i - 1)].layer; }
    ZCRichTextLabelTTF* getRecordLabel(int i) const { return records_[static_cast<std::size_t>(i - 1)].text.get(); }
    ZCRichTextLabelTTF* getRewardLabel() const { return rewardText_.get(); }
    engine::Node* getWaitLayer() const;
    engine::Button* getGuideButton() const { return guideButton_; }
    // What the tutorial points at and alone lets challenge: the flagged opponent's row, else the first row (which
    // the tutorial points at then, so that its tap is taken too).
    engine::Button* guideTarget() const { return guideButton_ ? guideButton_ : rows_[0].button; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    struct Row {
        engine::Button* button = nullptr;
        engine::Label* level = nullptr;
        engine::Label* name = nullptr;
        engine::Label* rank = nullptr;
        // Where each of the four widgets rests, taken before the first animation.
        std::array<engine::Point, 4> home{};
        bool homeTaken = false;
    };
    struct Record {
        engine::Node* layer = nullptr;
        engine::Sprite* background = nullptr;
        engine::Ref<ZCRichTextLabelTTF> text;
    };

    void onBackPressed(engine::Button* sender, unsigned event);
    void onChallengePressed(engine::Button* sender, unsigned event);
    void onAddPressed(engine::Button* sender, unsigned event);
    void onNoWaitPressed(engine::Button* sender, unsigned event);
    void showPlayerInfo(engine::Button* sender, unsigned event);
    void fillRow(Row& row, int playerId);
    void animateRow(Row& row, float delay);
    // The opponent of a row button that shows an opponent now; -1 for others.
    int opponentOf(const engine::Button* sender) const;

    engine::Label* titleLabel = nullptr;
    engine::Label* challengerLabel = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* challengeLabel = nullptr;
    engine::Label* rewardTimeLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* rank = nullptr;
    engine::Label* challenge = nullptr;
    std::array<Row, kRows> rows_{};
    std::array<engine::Sprite*, kTopPlayers> topSprites_{};
    std::array<engine::Label*, kTopPlayers> topNames_{};
    std::array<Record, kRecords> records_{};
    engine::Node* rewardInfo = nullptr;
    engine::Label* rewardTime = nullptr;
    engine::LayerColor* waitLayer = nullptr;
    engine::Label* waitTime = nullptr;
    engine::Ref<ZCRichTextLabelTTF> rewardText_;
    engine::Button* guideButton_ = nullptr;
    int lastRewardTime_ = 0;
    int shownRows_ = 0;
};

using CCBPopupPVPMainLoader = CCBLoader<CCBPopupPVPMain>;

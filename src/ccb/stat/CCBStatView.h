#pragma once

#include <vector>

#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class CCBStatItem;
class Item;
class CCBStatNum;
class CCBStatPlayer;

// The result screen of a fight: result and rating pictures, the time, one exp panel per character, the coin,
// bonus-coin and team-exp numbers and a row of reward icons; a lost or escaped fight shows three hints instead.
// Everything comes in by a step counter advanced every 1/240 s; the close button grows in at the end and posts the
// leaving action. Holding a reward icon shows its information.
//
// A reward step comes every 6 counts until no icon is left, however many there are, and the row wraps after the
// sixth icon of any kind.
class CCBStatView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"stat", "statView"};
    static constexpr int kTag = 10001;
    static constexpr engine::Point kBossHpBarPosition{500, 535};
    static constexpr float kBossHpBarScale = 0.72f;
    static constexpr float kStepSeconds = 0.004167f;
    static constexpr int kFirstStep = 10;
    static constexpr int kCloseStep = 1000;
    static constexpr int kResultStep = 22;
    static constexpr int kRatingStep = 31;
    static constexpr int kPanelStep = 37;
    static constexpr int kCoinStep = 43;
    static constexpr int kBonusStep = 49;
    static constexpr int kTeamExpStep = 55;
    static constexpr int kFirstRewardStep = 61;
    static constexpr int kRewardStepEvery = 6;
    static constexpr int kIconsPerRow = 6;
    static constexpr float kPanelStepX = 303;
    static constexpr float kPanelStepY = 113;
    static constexpr float kIconStepX = 105;
    static constexpr float kIconStepY = 100;
    static constexpr float kRowMoveUp = 90;
    static constexpr float kTitleCentreX = 533;
    static constexpr float kPopupShift = 228;

    static engine::Ref<CCBStatView> createView();
    CCBStatView();
    ~CCBStatView() override;

    void onLoadCompleted() override;
    // Fills the view and starts its sequence; null only starts the sequence.
    void refreshViewBy(const pb::FightItem* item);
    void showCloseButton();
    void update(float dt) override;
    void onBackPressed(engine::Object* sender, unsigned event);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    int getStep() const { return step_; }
    bool isDataReady() const { return dataReady_; }
    bool isCloseShown() const { return closeShown_; }
    engine::Button* getCloseButton() const { return butClose; }
    engine::Sprite* getRatingSprite() const { return imgRating; }
    engine::Sprite* getResultSprite() const { return imgWin; }
    engine::Node* getMainLayer() const { return mainLayer; }
    const std::vector<engine::Ref<CCBStatPlayer>>& getPanels() const { return panels_; }
    const std::vector<engine::Ref<engine::Node>>& getShowing() const { return showing_; }
    const std::vector<engine::Ref<engine::Sprite>>& getHints() const { return hints_; }
    CCBStatNum* getCoinNum() const { return coinNum_; }
    CCBStatNum* getBonusNum() const { return bonusNum_; }
    CCBStatNum* getTeamExpNum() const { return teamExpNum_; }
    CCBStatNum* getTimeNum() const { return timeNumber_; }
    engine::Node* getInfoPopup() const { return infoPopup_; }

    // The rating, result and bonus pictures of a fight; empty where none is shown.
    static const char* ratingPicture(int grade);
    static const char* resultPicture(int status);
    static const char* bonusPicture(int grade);
    // "m;s<": the minutes (hours dropped) and seconds of a time.
    static std::string timeText(int seconds);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setTitle();
    void addBossHpBar();
    void buildPanels(const pb::FightItem& item);
    void buildNumbers(const pb::FightItem& item, float dy);
    void buildRewards(const pb::FightItem& item, float dy);
    void buildHints();
    void buildTime();
    // False, with the sprite hidden, when the picture does not load.
    bool setPicture(engine::Sprite* sprite, const char* file);
    CCBStatItem* addIcon(const std::string& file, int count, bool fromArchive, engine::Point& at);
    void addItemIcon(const pb::ObjData& data, bool checkNewMark, engine::Point& at, engine::Point rowStart);
    void runStep(int step);
    void rewardStep();
    void moveRow();
    static int nextQualityOf(const Item& item);
    void openPopupFor(CCBStatItem* icon, const engine::Point& touch);
    static void dropIn(engine::Sprite* hint, const engine::Point& to);

    engine::Button* butClose = nullptr;
    engine::Sprite* imgRating = nullptr;
    engine::Sprite* imgTime = nullptr;
    engine::Sprite* imgWin = nullptr;
    engine::Sprite* plusReward = nullptr;
    engine::Node* statNum1 = nullptr;
    engine::Node* statNum2 = nullptr;
    engine::Node* statNum3 = nullptr;
    engine::Node* statPlayer[6] = {};
    engine::Node* timeNum = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* titleSprite1 = nullptr;
    engine::Scale9Sprite* titleSprite2 = nullptr;
    engine::Sprite* titleSprite3 = nullptr;
    engine::Sprite* teamExp = nullptr;
    engine::Node* itemSartPoint = nullptr;
    engine::Sprite* lineImage = nullptr;
    engine::Sprite* fristVictory = nullptr;
    engine::Node* mainLayer = nullptr;
    engine::Sprite* statLine = nullptr;

    std::vector<engine::Ref<CCBStatPlayer>> panels_;
    std::vector<engine::Ref<engine::Node>> showing_;
    std::vector<engine::Ref<CCBStatItem>> tappable_;
    engine::Ref<CCBStatNum> coinNum_;
    engine::Ref<CCBStatNum> bonusNum_;
    engine::Ref<CCBStatNum> teamExpNum_;
    engine::Ref<CCBStatNum> timeNumber_;
    std::vector<engine::Ref<engine::Sprite>> hints_;
    engine::Ref<CCBStatItem> honorIcon_;
    engine::Ref<engine::Node> infoPopup_;
    engine::Ref<engine::Node> bossHpBar_;
    int step_ = kFirstStep;
    float stepTimer_ = 0;
    std::size_t rewardIndex_ = 0;
    bool dataReady_ = false;
    bool firstVictory_ = false;
    bool closeShown_ = false;
    bool moveOnce_ = true;
    bool ratingSet_ = false;
    bool bonusSet_ = false;
};

using CCBStatViewLoader = CCBLoader<CCBStatView>;

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ccb/chapter/HeldDropInfo.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Object;
class ScrollView;
class Sprite;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

// The town's sweep popup. The player sweeps instead of fighting: either the current section a number of rounds
// (1, or 10 with the many-rounds button) or a list of instance sections, one round each and at most 10 a start.
// The server runs the rounds and reports them; the popup keeps the fast-card stock, lets the player sell the
// drops at once and replays the reported rounds into a scrolling log, one each half second, with running totals.
// While results still play, start, sell-all and back are refused.
class CCBPopupFastBattle : public CCBBasePopup, public ConfirmViewDelegate, public ItemInfoDelegate {
public:
    static constexpr ScreenFile kScreenFile{"chapter", "fastBattleView"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagFastBattle;
    enum Mode : int { kSingleSection = 1, kSectionList = 2 };
    static constexpr int kManyRoundsTag = 1;
    static constexpr int kMaxRounds = 10;
    static constexpr float kResultPace = 0.5f;
    static constexpr float kLogWidth = 430;
    static constexpr float kLogHeight = 380;
    static constexpr float kLogViewHeight = 425;
    static constexpr float kEntryGap = 30;
    static constexpr float kIconStep = 100;
    static constexpr int kIconsPerRow = 4;
    static constexpr float kNarrowShift = 100;
    static constexpr int kFastCardItem = 180080;
    static constexpr int kSweepTicketItem = 180060;
    static constexpr int kItemInfoTag = helddrop::kTag;
    static constexpr int kAskCardsTag = 2;
    static constexpr int kVipSystem = 10;
    static constexpr int kVipSite = 3;

    static engine::Ref<CCBPopupFastBattle> createView() { return ::createView<CCBPopupFastBattle>(); }
    CCBPopupFastBattle();
    ~CCBPopupFastBattle() override;
    void onLoadCompleted() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Sets the popup up once: an empty list sweeps the chapter manager's current section.
    void initWithParent(const std::vector<int>& sections, int energy);
    // One routed reply: 1106, 1107, 1108, 1109 or 1574.
    void handleFightResult(const pb::Result& result);
    // The town scene hands it the replies of the commands its rows route here.
    static constexpr auto kTownReceiver = &CCBPopupFastBattle::handleFightResult;
    // Asks the server for the rounds finished so far (1107).
    void checkFastFight();
    void cleanBattleResultView();
    void updateResultView(float dt);

    void confirmTouched(int button, CCBPopupConfirmView* view) override;
    void startBattle(engine::Object* sender, unsigned event);
    void sellAllItem(engine::Object* sender, unsigned event);
    void onBackPressed(engine::Object* sender, unsigned event);
    void showItemInfo(engine::Object* sender, unsigned event);
    void closeItemInfo(engine::Object* sender, unsigned event);
    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;
    void sendStartBattle(int count);
    // The start request of that many rounds: of the current section, or one round of each of the first listed.
    pb::PbFastFight startRequest(int count) const;
    // Asks the town to close the popup.
    void scaleAni();

    // The log text of one reported round, shown as round index + 1.
    std::string getFastFightResultAttr(const pb::FightItem& item, int index) const;
    static std::string getGradeString(int grade);

    int getMode() const { return mMode; }
    bool isRunning() const { return mIsRunning; }
    bool isShowingResults() const { return mIsShowingResults; }
    bool isSellAllItem() const { return mIsSellAllItem; }
    int getBattleCount() const { return mBattleCount; }
    int getCurIndex() const { return mCurIndex; }
    const std::vector<int>& getSectionIds() const { return mSectionIds; }
    std::size_t getPendingCount() const { return mPendingResults.size(); }
    int getTotalGem() const { return mTotalGem; }
    int getTotalCoin() const { return mTotalCoin; }
    int getTotalExp() const { return mTotalExp; }
    const pb::PbFastBattleItem* getFastCardInfo() const { return mFastCardInfo.get(); }
    engine::LayerColor* getResultLayer() const { return mResultLayer.get(); }
    engine::Node* getHitNode() const { return hitNode; }
    engine::Button* getStartButton(int which) const { return which == 1 ? startButton1 : startButton2; }
    engine::Label* getLabel(const std::string& name) const;
    // The item ids of the reward icons, in the order shown.
    const std::vector<int>& getRewardIds() const { return rewardIds_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addMapName();
    void addBattleResultView();
    void addFastBattleRewardView(engine::Node* node, const engine::Point& start);
    void addItemButton(int itemId, engine::Node* node, const engine::Point& point);
    std::string getMonsterInfo() const;
    std::string getBossInfo() const;
    void addRewardView();
    void addVipLabel();
    void addLabel();
    void addSellAllButton();
    void refreshButton();
    void removeSectionID(int id);
    void refreshRewardView();
    void refreshTextView(const std::string& text);
    void onStartReply(const pb::Result& result);
    void guideToTheBackButton();
    void takeResults(const pb::PbFastFightItemList& list, int index);
    void requestFastCards();

    engine::Label* bagFullHitLabel = nullptr;
    engine::Label* cardLabel = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Sprite* fastCard = nullptr;
    engine::Label* fastLabel = nullptr;
    engine::Label* gemLabel = nullptr;
    engine::Label* hitLabel = nullptr;
    engine::Node* instanceLayer = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* lb_title = nullptr;
    engine::Label* monsterText = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Button* sellAllButton = nullptr;
    engine::Button* startButton1 = nullptr;
    engine::Button* startButton2 = nullptr;
    engine::Label* vipLabel = nullptr;
    engine::Node* hitNode = nullptr;

    std::vector<int> mSectionIds;
    int mEnergyPerRound = 0;
    int mMode = kSingleSection;
    bool mIsRunning = false;
    int mIndex = 0;
    bool mIsSellAllItem = false;
    int mBattleCount = 0;
    engine::Ref<engine::LayerColor> mResultLayer;
    int mCurIndex = -1;
    std::vector<pb::FightItem> mPendingResults;
    bool mIsShowingResults = false;
    float mResultTimer = 0;
    int mTotalGem = 0, mTotalCoin = 0, mTotalExp = 0;
    std::unique_ptr<pb::PbFastBattleItem> mFastCardInfo;
    std::vector<int> rewardIds_;
    // The sweep tutorial's start step ends as the start is tapped, so that nothing covers the popup while the
    // server answers; the answer to a start made in that step then points at the back button.
    bool startedInGuide_ = false;
};

using CCBPopupFastBattleLoader = CCBLoader<CCBPopupFastBattle>;

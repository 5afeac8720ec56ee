#pragma once

#include <map>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/selectPlayer/TeamEntries.h"
#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollViewDelegate.h"
#include "ui/scroll/ScrollItemDelegate.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Sprite;
class Touch;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBBagHead;
class CCBHpMpBar;
class CCBPopupConfirmView;
class ModelSprite;
class PageScrollView;
class ScrollItem;
class Sprite;

// The popup in which the player arranges the team before (or during) a fight: three fight slots, three reserves
// behind them and a paged list of character cards. The view mode chosen by the opener decides where the team comes
// from, which characters may be picked and what the fight button does. It also unlocks team slots (1048), saves the
// team (1019) and opens the pub.
//
// The list is tapped, not dragged: a tap on a free card flies it into the first open empty slot, a tap on a card in
// the team or on a filled slot takes it out again.
class CCBPopupSelectPlayer : public CCBBasePopup,
                             public ScrollItemDelegate,
                             public ConfirmViewDelegate,
                             public PageScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"selectPlayer", "selectPlayerView"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagSelectPlayer;

    // Where the team is chosen.
    enum ViewMode : int {
        kModeNone = -1,
        kModeNormal = 0,
        kModeCampaign = 1,
        kModeTrainingDuel = 2,
        kModeArena = 3,
        kModeChapter = 4,
        kModeSingleBoss = 5,
    };

    static constexpr int kSlots = 6;
    static constexpr int kUnlockTagBase = 1000;
    static constexpr int kInfoTagBase = 2000;
    static constexpr int kCoverTagBase = 3000;
    static constexpr int kBarHolderTagBase = 5000;
    static constexpr int kBlinkTagBase = 6000;
    // A card flying into or out of slot n carries kFlightTagBase + n, clear of the slot nodes' own tags.
    static constexpr int kFlightTagBase = 7000;
    static constexpr int kModelTag = -1000;
    static constexpr int kCardTag = -2000;
    static constexpr int kMarkerTag = -3000;
    static constexpr float kCardStep = 106;
    static constexpr int kCardsPerPage = 4;
    static constexpr int kPageHeight = 212;
    static constexpr float kSlotHitSize = 200;
    static constexpr float kFlySeconds = 0.2f;
    static constexpr int kTeamUnlockSystem = 3;
    static constexpr int kCharacterUnlockSystem = 2;

    static engine::Ref<CCBPopupSelectPlayer> createView() { return ::createView<CCBPopupSelectPlayer>(); }
    CCBPopupSelectPlayer();
    ~CCBPopupSelectPlayer() override;
    void onLoadCompleted() override;

    void initWith(int mode, int argument);
    void setGuideInSelectPlayer(int step);
    // Replies 1019 and 1048.
    void handleNetworkData(pb::Result* result);
    // The town scene hands it the replies of the commands its rows route here.
    static constexpr auto kTownReceiver = &CCBPopupSelectPlayer::handleNetworkData;

    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void onItemLongClick(ScrollItem* item, const engine::Point& point) override;
    void onItemMove(ScrollItem* item, engine::Touch* touch) override;
    void onItemClickEnd(ScrollItem* item, engine::Touch* touch) override;
    void scrollViewChangePage(PageScrollView* view, int oldPage, int newPage) override;
    void scrollViewClickPage(PageScrollView*, int) override {}
    void scrollViewScroll(PageScrollView*) override {}
    void confirmTouched(int result, CCBPopupConfirmView* confirm) override;

    engine::Touch* getTouch() const { return touch_.get(); }
    void setTouch(engine::Touch* touch);
    int getViewMode() const { return viewMode_; }
    void setViewMode(int mode) { viewMode_ = mode; }
    bool getIsInBattle() const { return isInBattle_; }
    void setIsInBattle(bool inBattle) { isInBattle_ = inBattle; }

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}

    // The job of the partner of a slot: fighter n and reserve n + 3.
    int getPartner(int slot) const;
    engine::Point getTeamPlayerViewCenter(int slot) const;
    // Marks a card as worn (in use) or not: the mark and a dimmed card.
    static void setEquiped(bool equiped, engine::Node* card);
    // Swaps two characters' team status and position.
    static void changeSelectedPlayerJob(int jobA, int jobB);

    // Slot n when the point lies in the square around slot node n, 0 inside the card list, else -1.
    int getIndexBy(const engine::Point& point) const;
    // The first empty open fight slot, then (but in single-boss mode) reserve slot; -1 when none.
    int getNextAvailableSlot() const;
    // False (after its toast) when the team may not fight.
    bool checkTeamLegal() const;
    // The campaign's lists into the slots; entries missing from a short list leave their slots empty.
    static void fillFromLists(TeamEntries& team, const std::vector<int>& fights, const std::vector<int>& reserves);
    // Writes the team into the characters' team status and position.
    static void setSelectedCharacter(const TeamEntries& team);
    int getStateOf(int job) const;
    const TeamEntries& getTeam() const { return team_; }
    TeamEntries& team() { return team_; }
    bool isTeamChanged() const { return teamChanged_; }
    bool isFlyingIn() const { return flyingIn_; }
    bool isFlyingOut() const { return flyingOut_; }
    bool isBlinking() const { return blinking_; }
    CCBBagHead* getCard(int job) const;
    ScrollItem* getListItem(int job) const;
    engine::Node* getSlotNode(int slot) const { return getChildByTag(slot); }
    ModelSprite* getSlotModel(int slot) const;
    CCBHpMpBar* getSlotBar(int job) const;
    PageScrollView* getPageView() const { return pageView_.get(); }
    engine::Label* getTeamPowerLabel() const { return teamPowerLabel; }
    engine::Button* getFightButton() const { return fightBtn; }
    engine::Button* getHireButton() const { return hire; }
    engine::Sprite* getBeforeArrow() const { return beforeAni; }
    engine::Sprite* getNextArrow() const { return nextAni; }
    int getArgument() const { return argument_; }

    // Button handlers, as the screen file names them.
    void onBackPressed(engine::Button* sender, unsigned event);
    void actionUnlock(engine::Button* sender, unsigned event);
    void initPlayerInfoView(engine::Button* sender, unsigned event);
    void openPubView(engine::Button* sender, unsigned event);
    void startFight(engine::Button* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void loadTeam(int mode);
    void initSelectedCharacter();
    void initCharacterState();
    int stateOfJob(int job) const;
    void addPlayerHeader();
    void initTeamHead();
    void refreshUnlockTeamButton();
    void setLightIndex(int index);
    void refreshTeamCombatPowerLabel();
    void hideCovers();
    void setCardState(int job, int state);
    engine::Ref<CCBBagHead> createCard(int job) const;
    void addModelToSlot(int slot, int job);
    engine::Ref<ModelSprite> createModelSprite(int job) const;
    void flyCardIn(ScrollItem* item, CCBBagHead* card, int slot);
    void appearAnimationDone(engine::Node* copy);
    bool didClickPlayerLocAt(int index);
    void disappearAnimationDone(engine::Node* card);
    void blinkOpenSlots();
    bool canDrag(int state) const;
    void changeTeamData(int target);
    void changeView(int target);
    void restoreView();
    void reinitHpMpBar();
    // A card of the campaign list gets the gauge of the character's campaign record (empty bars without one).
    static void addCampaignBar(CCBBagHead& card, int job);
    void cleanHpMpBar();
    void refreshAfterFlight();
    // A hero put into the place the unlock lesson opened ends that lesson: the tutorial points at the fight button.
    void endUnlockLessonOnAHero();
    // Whether the campaign popup may go. In battle it always may: an empty team abandons the run, any other resumes
    // it. On the map a changed team is sent first (1571) and the popup stays for the reply. The start asked for by the
    // fight button is kept only while that 1571 is on its way; every other way out drops it, so that a later back
    // never starts a run.
    bool closeSelectPlayerViewCampaign();
    void closeSelf();
    void saveTeam();
    bool reserveWithoutFighter() const;
    void confirmUnlock(int slot);
    void refuseUnlock(int slot);
    void unlockCharacter(int job);
    void unlockSlot(int index);
    void fillGuideTeam();
    void teamChanged(const pb::Result& result);
    void unlocked(const pb::Result& result);
    void continueGuideAfterUnlock();

    engine::Node* dragLayer = nullptr;
    engine::LayerColor* headScrollLayer = nullptr;
    engine::Sprite* lightImageView = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* teamPowerLabel = nullptr;
    engine::Sprite* beforeAni = nullptr;
    engine::Sprite* nextAni = nullptr;
    engine::Button* fightBtn = nullptr;
    engine::Node* allHpMpBar = nullptr;
    engine::Button* hire = nullptr;
    engine::Node* unUsed = nullptr;
    engine::Node* high_light = nullptr;

    int viewMode_ = kModeNone;
    int argument_ = 0;
    bool isInBattle_ = false;
    engine::Ref<engine::Touch> touch_;
    bool teamChanged_ = false;
    bool unlockLessonDone_ = false;  // the unlock lesson ended here; leaving for the fight reports it
    int dragSource_ = 0;
    int pendingUnlock_ = -1;
    TeamEntries team_;
    std::map<int, int> states_;
    std::map<int, engine::Ref<CCBHpMpBar>> bars_;
    std::vector<engine::Ref<ScrollItem>> items_;
    engine::Ref<Sprite> effect_;
    bool flyingIn_ = false;
    bool flyingOut_ = false;
    bool blinking_ = false;
    engine::Ref<PageScrollView> pageView_;
    engine::Ref<engine::Node> dragModel_;
};

using CCBPopupSelectPlayerLoader = CCBLoader<CCBPopupSelectPlayer>;

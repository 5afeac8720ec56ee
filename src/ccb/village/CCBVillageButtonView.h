#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "story/GuideHud.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class ClippingNode;
class Label;
class LabelAtlas;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class CCBChatText;
class CCBLeftVillageView;
class CCBVillage;
class GameButton;
class MissionData;
class Sprite;

// The buttons and status panels the town HUD lays over the town: the menu button in the bottom-right corner with
// the bottom row and right column of system buttons that slide out of it, the pet sub-menu, the top-left panel
// (leader head, name, energy, currencies, VIP level), the top-right row (mission and reward buttons), the shop and
// VIP buttons, the chat strip and the collapsible reminder list. Which system buttons exist follows the town's
// unlocked sites; a newly unlocked one is introduced by an animation that blocks the buttons and the town touch
// while it plays. Every button ends in the HUD's handleActionByTag or one of its open operations.
//
// The bars are drawn everywhere except in a circle around the menu button, so their buttons seem to come out of it.
class CCBVillageButtonView : public GuideHud {
public:
    static constexpr ScreenFile kScreenFile{"village", "villageButtonView"};

    // What the mission button does.
    enum BUTTON_TYPE : int { BUTTON_CUR_MISSION = 1, BUTTON_MISSION_LIST = 2 };

    // The town's HUD sites the bars place or treat apart (the unlock table's sites of the town system).
    enum VILLAGE_UI_SITE : int {
        SITE_PLAYER = 2,
        SITE_BAG = 3,
        SITE_TEAM = 4,
        SITE_FRIENDS = 5,
        SITE_EQUIPMENT = 6,
        SITE_FORGE = 7,
        SITE_UNION = 8,
        SITE_WORLD_MAP = 11,
        SITE_CHECK_IN = 12,
        SITE_MISSION = 13,
        SITE_SKILLS = 15,
        SITE_PETS = 22,
        SITE_CIRCUS = 23,
        SITE_UNDEAD_TOWER = 25,
        SITE_TIPS = 26,
        SITE_PUB = 34,
    };

    // Sites in the bars, in the order they are laid: the bottom row from right to left, the right column from
    // bottom to top.
    static const std::vector<int> m_horizontalSite;
    static const std::vector<int> m_verticalSite;

    // The leader head's tag in the top-left panel.
    static constexpr int kTeamIconTag = 1000;
    static constexpr float kScreenWidth = 1066;
    static constexpr float kScreenHeight = 640;
    static constexpr float kSlideSeconds = 0.2f;

    // Loads the screen and sets it up for the HUD; union towns and boss villages get fewer parts.
    // The bare screen, as the screen catalogue opens it; the game uses create.
    static engine::Ref<CCBVillageButtonView> createView() { return ::createView<CCBVillageButtonView>(); }
    static engine::Ref<CCBVillageButtonView> create(CCBVillage* hud, bool unionOrBoss);

    CCBVillageButtonView();
    ~CCBVillageButtonView() override;

    void onLoadCompleted() override;
    void update(float dt) override;
    // The cover of a touch lock still under way goes with the HUD: its timer stops here, and a cover put on the
    // scene that replaces the town would take that scene's touches for good.
    void onExit() override;

    bool getIsHidingAll() const { return hidingAll_; }
    void setIsHidingAll(bool hiding) { hidingAll_ = hiding; }
    bool getIsShowingLeft() const { return showingLeft_; }
    void setIsShowingLeft(bool showing) { showingLeft_ = showing; }
    bool getIsShowingMenu() const { return showingMenu_; }
    void setIsShowingMenu(bool showing) { showingMenu_ = showing; }
    bool getEffIsPlaying() const { return effPlaying_; }
    void setEffIsPlaying(bool playing) { effPlaying_ = playing; }
    BUTTON_TYPE getMissionButtonType() const { return missionButtonType_; }
    void setMissionButtonType(BUTTON_TYPE type) { missionButtonType_ = type; }
    bool getIsGettingLevelPack() const { return gettingLevelPack_; }
    void setIsGettingLevelPack(bool getting) { gettingLevelPack_ = getting; }
    bool getIsLock() const { return lock_; }
    void setIsLock(bool lock) { lock_ = lock; }
    bool isUnionOrBoss() const { return unionOrBoss_; }
    bool isPetMenuOpen() const { return petMenuOpen_; }

    // The bottom row and right column slide out of (or back into) the menu button.
    void showMenu(bool show);
    // Expands or collapses the reminder list.
    void showLeft();
    // Applies the hiding-all flag to every part of the HUD.
    void hideAll();
    void showPetMenu();
    // Adds a newly unlocked site's bar button and pushes the buttons after it aside to make room.
    void moveBesidesAndShowButton(int site);

    // The localised name of a site, or empty for a site without one.
    static std::string getUISiteName(int site);
    static std::string getIconFile1(int site);
    static std::string getIconFile2(int site);
    // Where the tutorial points for a site, in HUD coordinates; (0, 0) for a site without a button. A button of the
    // top panels is pointed at where it comes to rest: a step often starts while the panels slide back in.
    engine::Point getExistButtonPos(int site) override;
    // The same, or nothing for a site without a button (the tutorial then has nothing to point at).
    std::optional<engine::Point> findExistButtonPos(int site) override;
    void openMenuForGuide() override;
    float chatStripTopForGuide() const override;

    engine::Size getLeftTableSize() const;
    void refreshLeftTable();
    void refreshTeamIcon();
    void refreshTopLeftLabel();
    // Queues the sites opened since the last call for their animation.
    void refreshMenuAni();
    void addDailyCheckInButton();
    void playCompletedMissionSprite();
    // True when neither the mission-complete nor the level-up effect plays.
    bool addNewIconAniCanDo() const;

    // The button of a site in the bars or the top-right row, or null.
    engine::Button* getBarButton(int site) const;
    engine::Node* getTopRightButton(int site) const;
    const std::deque<int>& getNewSiteQueue() const { return newSites_; }
    int getAnimationSite() const { return aniSite_; }
    int getAnimationStep() const { return aniStep_; }
    CCBChatText* getChatText() const { return chatText_.get(); }
    // The reminder list; only normal towns have one.
    CCBLeftVillageView* getLeftView() const { return leftView_.get(); }

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    // Unlock rules read by the top-right row: system, then site 1 of it.
    static constexpr int kDailyTipsSystem = 37;
    static constexpr int kDailyRewardSystem = 38;
    // Neighbours in the top-right row overlap by this much of the mission button's width.
    static constexpr float kTopRightOverlap = 30;
    static constexpr const char* kMissionIcon = "mainmenu_icon_30.png";

    void initWith(CCBVillage* hud, bool unionOrBoss);
    void initChatText();
    void initLeftView();
    void initTopLeft();
    void refreshUserName();
    void initButtonLayer();
    void initButtons();
    bool rightColumnCounts(int site) const;
    // A bar's sites in the order its buttons are laid; the right column ends with the sites of neither bar.
    std::vector<int> barOrder(bool horizontal) const;
    engine::Ref<engine::Button> makeBarButton(int site);
    bool addButton(int site);
    void initTopRightLabel();
    void initMissionButton();
    void addTopRight(int tag, engine::Node* node);
    engine::Point nextTopRightSlot() const;
    void refreshVipNumber(int vipLevel);
    void refreshTopRight();
    void refreshMission();
    void showNoMission();
    void showMission(const MissionData& mission);
    void applyMissionButtonType();
    void refreshGuideImage();
    engine::Point topLeftShown() const;
    engine::Point topLeftHidden() const;
    void slideMenuBars(bool out);
    void slideMenuBarsAway(bool away);
    void slideButton(engine::Button* button, engine::Point collapsed, bool out);
    void avoidTouch(float seconds);
    void endTouchLock();
    engine::Point toHud(engine::Node* node, engine::Point inParent) const;
    // How far the top panel holding the node still has to slide to its resting place; zero for other nodes and
    // while the left list pushes the panels aside. Behind a popup the panels are hidden, and a button is pointed at
    // where it comes back: it takes its tap only once the popup has closed.
    engine::Point restingShift(const engine::Node* node) const;
    engine::Point fromParent(engine::Node* node, engine::Point inParent) const;

    void initCompletionEffects();
    void initNewButtonAnimation();
    void playLevelUpSprite();
    void updateEffects(float dt);
    void updateNewButtonAnimation(float dt);
    void stepNewButtonAnimation(float dt);
    void startNextNewSite();
    void closeMissionDialog();
    void addNewMenuButton(int site);
    void stepFirstEffect(float dt);
    void stepCentreHold(float dt);
    void stepFly();
    void stepArrived();
    void stepLastEffect(float dt);
    void endNewButtonAnimation();
    void addNewMenuButtonDone(int site);
    std::optional<engine::Point> getNewButtonPos(int site);
    void fixAnimationBug();

    void btnPressed(engine::Object* sender, unsigned event);
    void btnLong(engine::Object* sender, unsigned event);
    void refreshMenu(engine::Object* sender, unsigned event);
    void leftBtnPressed(engine::Object* sender, unsigned event);
    void openPowerChargeView(engine::Object* sender, unsigned event);
    void openAlchemyView(engine::Object* sender, unsigned event);
    void addGem(engine::Object* sender, unsigned event);
    void openVipLearn(engine::Object* sender, unsigned event);
    void nextStep(engine::Object* sender, unsigned event);

    bool guideRunning() const;

    bool hidingAll_ = false;
    bool showingLeft_ = false;
    bool showingMenu_ = false;
    bool effPlaying_ = false;
    BUTTON_TYPE missionButtonType_ = BUTTON_MISSION_LIST;
    bool gettingLevelPack_ = false;
    bool lock_ = false;
    bool coverHeld_ = false;
    bool unionOrBoss_ = false;
    bool petMenuOpen_ = false;
    engine::Size buttonSize_{94, 104};
    float step_ = 94 * 0.95f;

    std::map<int, engine::Ref<engine::Button>> bottomRow_;
    std::map<int, engine::Ref<engine::Button>> rightColumn_;
    std::map<int, engine::Ref<engine::Node>> topRight_;
    // Where each bar button rests while the bars are out; a slide in or out starts from or ends there.
    std::map<int, engine::Point> homes_;
    // Sites of neither bar that got a button, in the order they came.
    std::vector<int> otherSites_;
    // Sites whose introduction placed their button and has still to push the buttons after it aside.
    std::set<int> awaitingRoom_;
    std::deque<int> newSites_;
    // The tutorial step of the last introduced site, started once the queue's last button has slid in: the buttons
    // still to come push the bars' buttons aside, and its pointer must stand where its button comes to rest.
    int waitingGuideStep_ = -1;
    int aniSite_ = 0;
    int aniStep_ = -1;
    float aniTimer_ = 0;
    int lastMissionId_ = -1;
    int lastMissionStatus_ = -1;
    float onlineRewardSeconds_ = 0;
    int listStillFrames_ = 0;
    int listOutFrames_ = 0;
    float lastListX_ = 0;
    bool animationReady_ = false;
    std::string missionPicture_;

    CCBVillage* hud_ = nullptr;
    engine::Ref<CCBChatText> chatText_;
    engine::Ref<CCBLeftVillageView> leftView_;
    engine::Ref<engine::LabelAtlas> vipNumber_;
    engine::Ref<GameButton> missionBtn_;
    engine::Ref<engine::Layer> barLayer_;
    engine::Ref<engine::LayerColor> verticalLayer_;
    engine::Ref<engine::LayerColor> horizontalLayer_;
    engine::Ref<engine::ClippingNode> clipper_;
    engine::Ref<Sprite> effects_[4];
    engine::Ref<Sprite> missionCompleteEff_;
    engine::Ref<Sprite> levelUpEff_;
    engine::Ref<engine::Sprite> highlight_;
    engine::Point topRightHidden_;
    engine::Point btnLayerTopHidden_;
    engine::Point verticalHome_;
    engine::Point horizontalHome_;

    // Bound from the screen file.
    engine::Button* activityBtn = nullptr;
    engine::Layer* activityLayer = nullptr;
    engine::Layer* activityAni = nullptr;
    engine::LayerColor* bottomLayer = nullptr;
    engine::LayerColor* btnLayerTop = nullptr;
    engine::Button* openPowerChargeBtn = nullptr;
    engine::Button* openAlchemyBtn = nullptr;
    engine::Button* addGemBtn = nullptr;
    engine::Button* dailyBtn = nullptr;
    engine::Label* gemLabel = nullptr;
    engine::Label* giftGemLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Layer* levelPackAni = nullptr;
    engine::Button* levelPackBtn = nullptr;
    engine::Label* levelPackLabel = nullptr;
    engine::Sprite* levelPackLabelSpr = nullptr;
    engine::Layer* levelPackLayer = nullptr;
    engine::Button* menuBtn = nullptr;
    engine::Sprite* missionAni1 = nullptr;
    engine::Sprite* missionAni2 = nullptr;
    engine::Button* missionBtnFake = nullptr;
    engine::Layer* missionLayer = nullptr;
    engine::Sprite* missionNameBg = nullptr;
    engine::Label* missionNameLabel = nullptr;
    engine::Button* nextStepBtn = nullptr;
    engine::Layer* onlineRewardAni = nullptr;
    engine::Button* onlineRewardBtn = nullptr;
    engine::Label* onlineRewardLabel = nullptr;
    engine::Sprite* onlineRewardLabelSpr = nullptr;
    engine::Layer* onlineRewardLayer = nullptr;
    engine::Button* openChestBtn = nullptr;
    engine::Button* openMallBtn = nullptr;
    engine::Button* openVipBtn = nullptr;
    engine::Button* petBagBtn = nullptr;
    engine::Button* petMergeBtn = nullptr;
    engine::Button* petSacriBtn = nullptr;
    engine::LayerColor* petMenu = nullptr;
    engine::Label* physicalPowerLabel = nullptr;
    engine::Node* teamIconMainNode = nullptr;
    engine::LayerColor* topLeftLayer = nullptr;
    engine::Button* topLeftVipLearnBtn = nullptr;
    engine::Button* topLeftFirstChargeBtn = nullptr;
    engine::LayerColor* topRightLayer = nullptr;
    engine::Sprite* vipSpr = nullptr;
    engine::Label* userNameLabel = nullptr;
    engine::Node* spriteNode = nullptr;
    engine::Sprite* guideImage = nullptr;
    engine::Layer* chestLayer = nullptr;
    engine::Layer* chestAni = nullptr;
};

using CCBVillageButtonViewLoader = CCBLoader<CCBVillageButtonView>;

#pragma once

#include <string>
#include <vector>

#include "action/Animate.h"
#include "app/action/Action.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/CCBWorldBossGold.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "ccb/village/CCBWorldBossTops.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "town/TouchHandlerPro.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbAlchemyStatus;
class PbCheckinStatus;
class PbEnergyBuyStatus;
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBWorldBossTopsExt;
class CCBMissionDialog;
class CCBPopupDailyTipsView;
class CCBVipView;
class PopupChatButtonView;
class CCBVillageButtonView;
class ChatData;
class MissionData;
class VillageNpc;
class VillageTouchLayer;

// The heads-up display over the town map. The town scene makes one for its whole life: it holds the layer the town
// model draws its characters into, draws the map through the town camera, walks the leader where the player taps and
// opens what the leader reaches, holds the buttons that open the town's screens and the popup it opens itself (one
// at a time: opening one closes the other and hides the HUD), and forwards the replies those popups wait for. It
// also asks before paid refreshes, drops a finished mission's rewards into the town, shows the auto-walk indicator,
// the system notices and the city's name, and in a boss town the boss's widgets.
// Screens that the town scene owns are asked for by posting an action; the HUD never holds them.
class CCBVillage : public CCBBase, public TouchHandlerPro, public CloseViewDelegate, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "villageView"};
    static constexpr float kScreenWidth = 1066;
    static constexpr float kScreenHeight = 640;
    static constexpr float kHalfScreenWidth = 533;
    static constexpr float kHalfScreenHeight = 320;

    // Button tags: a site number of the town, or one of the HUD's own entries.
    enum ButtonTag : int {
        TAG_PLAYER = 2,
        TAG_BAG = 3,
        TAG_TEAM = 4,
        TAG_FRIENDS = 5,
        TAG_EQUIPMENT = 6,
        TAG_UNION = 8,
        TAG_SETTINGS = 10,
        TAG_WORLD_MAP = 11,
        TAG_CHECK_IN = 12,
        TAG_MISSION = 13,
        TAG_SKILLS = 15,
        TAG_PETS = 22,
        TAG_DAILY_REWARDS = 27,
        TAG_TIPS = 31,
        TAG_PUB = 34,
        TAG_LOGOUT = 35,
        TAG_UNION_CHECK_IN = 100,
        TAG_PET_SACRIFICE = 101,
        TAG_PET_MERGE = 102,
        TAG_PET_EQUIP = 103,
        TAG_DRAW = 108,
        TAG_SHOP = 109,
        TAG_VIP = 110,
        TAG_LEVEL_PACK = 111,
        TAG_ONLINE_REWARD = 112,
        TAG_USER_INFO = 113,
        TAG_TIPS_GUIDE = 114,
        TAG_DAILY_REWARDS_2 = 115,
        TAG_ARENA = 1000,
        TAG_WORLD_BOSS = 1001,
        TAG_SINGLE_BOSS = 1002,
    };

    // Tags of the confirm dialogs: the boss town's own three, the fast-battle restart, and 1000 + a paid refresh's
    // kind for the price questions.
    enum ConfirmTag : int {
        CONFIRM_CLEAR_BOSS_CD = 1,
        CONFIRM_BURN_WITH_REVIVAL = 2,
        CONFIRM_BURN_WITH_GEMS = 3,
        CONFIRM_RESTART_FAST_BATTLE = 4,
    };
    static constexpr int CONFIRM_REFRESH_BASE = 1000;

    // Chapter kinds of the chapter-select action an NPC opens.
    enum ChapterKind : int { kNormalChapters = 1, kEliteChapters = 2 };
    // What the team-selection action opens when the leader reaches the single boss.
    static constexpr int kTeamSelectForSingleBoss = 5;
    static constexpr float kWalkSpeed = 300;
    // The boss's walk target lies this share of its collision box's height above its feet.
    static constexpr float kBossTargetLift = 0.2f;
    // Each reward drop lies this much above the one before it, the first this much above the screen centre.
    static constexpr float kRewardDropRise = 60;
    static constexpr float kRewardExpShift = 10;
    static constexpr float kCityNameY = 448;
    static constexpr int kNoticeZ = 1;
    static constexpr float kNoticeFontSize = 30;
    static constexpr float kNoticeMargin = 80;
    // A popup that opens while the buttons stay shown is drawn above them, and its questions above it.
    static constexpr int kShownPopupZ = 10;
    static constexpr int kShownPopupDialogZ = 11;

    static constexpr const char* kUnknownTagText = "未关联";

    // Loads the screen, then adds the button bars (fewer in a union or boss town).
    static engine::Ref<CCBVillage> createView();

    CCBVillage();
    ~CCBVillage() override;

    void onLoadCompleted() override;
    // One frame: the camera follows the leader, the touch effect ends with the walk, the next system notice, and in a
    // boss town the boss widgets.
    void update(float dt) override;
    // The town map through the town camera, unless a fight replay runs.
    void draw() override;

    // The layer the town model puts its characters, NPCs and pets into.
    engine::Layer* getMapLayer() const { return mapLayer_.get(); }
    CCBVillageButtonView* getButtonView() const { return buttonView_.get(); }

    // --- the camera ---------------------------------------------------------------------------------------------
    // The town camera on this map, at the top-left corner and zoom 1.
    void initCamera();
    void initChatButtonView();
    // The camera's x over the leader, then both axes kept on the map.
    static void followLeader();
    // A camera offset kept in [0, upper]; the lower bound is tested first, so a map smaller than the screen gives
    // the (negative) upper bound.
    static float clampCameraAxis(float value, float upper);

    // --- touches ------------------------------------------------------------------------------------------------
    // A tap walks the leader there, or to the NPC tapped; the touch effect shows whether the place can be walked to.
    void touchBegan(const std::vector<engine::Touch*>& touches) override;
    void touchMoved(const std::vector<engine::Touch*>& touches) override;
    void touchEnded(const std::vector<engine::Touch*>& touches) override;
    void touchCanceled(const std::vector<engine::Touch*>&) override {}
    // The leader has arrived: the boss's fight, the chapters, the world map or the NPC's mission dialog.
    void playerDidReachTarget();
    bool getLastClickCrossable() const { return lastClickCrossable_; }

    // --- dispatch and popups ------------------------------------------------------------------------------------
    // Turns a button tag into a screen, a request or a scene change; a tag the tutorial does not allow does nothing.
    void handleActionByTag(int tag);
    void menuAction(engine::Node* sender);
    // Closes every popup the HUD holds; null hides the HUD (a popup is about to open), a closing popup shows it.
    void closeView(engine::Node* node) override;

    // The HUD as a whole shown or hidden, as the town scene wants it around its own screens.
    void setAllMenuHide(bool hide);
    bool getIsHidingAll() const;
    bool isGuideInVillage() const;

    void openSettingView();
    void openUserInfoView();
    void openAlchemyView();
    void openPowerChargeView();
    void openActivityView();
    // The tips board opens over the shown HUD, without closing what is open; select opens it on its achievements.
    void openDailyTipsView(bool select);
    void closeDailyTipsView();
    CCBPopupDailyTipsView* getDailyTipsView() const { return tipsView_.get(); }
    void openEquipPetView();
    void openMergePetView();
    void openSacrificePetView();
    void openUnionListView();
    void openUnionView(int unionId);
    void openUnionCheckInView();
    void openUnionWarehouseView();
    void openUnionTrainingHouseView(VillageNpc* npc);
    void openUnionWorshipTowerView();
    void initMissionDialogView(VillageNpc* npc);
    // The NPC mission dialog while it is open, else null.
    CCBMissionDialog* getMissionDialog() const;
    void checkIn();
    void openVipView();
    // The slot of a VIP levels view placed into the HUD; no town control fills it.
    CCBVipView* getVipView() const { return vipView_.get(); }
    // The row of popup messages, made once the HUD has loaded.
    PopupChatButtonView* getChatButtonView() const { return chatButtonView_; }
    void setVipView(CCBVipView* view);
    // The HUD's own popup while it is open and of the class, else null.
    template <class Popup>
    Popup* openPopupOf() const {
        return dynamic_cast<Popup*>(popup_.get());
    }
    // Whether the town site is still locked by its unlock rule; then the player is told, as by a locked button, how
    // it opens. Every way into a locked system (a button, a tip's jump, a reminder) stops there; a site the unlock
    // table has no rule for holds nothing back.
    bool refuseLockedSite(int site);
    void openWorldBossView();
    void openSingleBossView();
    void requestOpenWorldMapView();
    void gotoUnionVillage(int unionId);
    void gotoDebug();
    void gotoRunnings();

    // The tutorial step running now, or GUIDE_STEP_NONE.
    int currentGuideStep() const;

    // --- pass-throughs to the button bars -----------------------------------------------------------------------
    void refreshMenuAni();
    void refreshLeftTable();
    void initTopLeftView();
    void refreshTeamIcon();
    void playCompletedMissionSprite();
    bool addNewIconAniCanDo();

    // --- reply forwarders: each reaches its popup when that is open, and does nothing otherwise -----------------
    void refreshUnionList(pb::Result* result);
    void refreshUnionView(pb::Result* result);
    void refreshUnionCheckInView(pb::Result* result);
    void refreshUnionWarehouseView(pb::Result* result);
    void refreshUnionTrainingHouseView(pb::Result* result);
    void refreshUnionWorshipTowerView(pb::Result* result);
    void refreshPetBag(pb::Result* result);
    void showDailyCheckInView(const pb::PbCheckinStatus& status);
    void refreshDailyCheckInView(const pb::PbCheckinStatus& status);
    void handleResponsePowerChargeUseGem(const pb::PbEnergyBuyStatus& status);
    void handleResponsePowerChargeDone(const pb::PbEnergyBuyStatus& status);
    // Without a status the popup shows the message instead.
    void handleResponseAlchemyShow(const pb::PbAlchemyStatus* status, const std::string& message);
    void handleResponseAlchemyDo(const pb::PbAlchemyStatus& status);
    void refreshDailyTipsView(pb::Result* result);
    void refreshUserInfoView();
    void refreshTopDesc();
    void openWorldBossTopExt();

    // --- paid refreshes -----------------------------------------------------------------------------------------
    // The price of a paid refresh has come: ask before spending it.
    void showUseMoney(const pb::Result& result);
    // A paid refresh went through: report the spend asked for, once.
    void sendRefreshCostData();
    void resetCostData();
    int getPendingSpend() const { return pendingSpend_; }
    const std::string& getPendingItemName() const { return pendingItemName_; }
    // The shared confirm dialog with this text, answered to the HUD and told apart by the tag.
    void addConfirmView(int tag, const std::string& text);
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    // --- effects ------------------------------------------------------------------------------------------------
    // A finished mission's team exp, money and item float up from the screen centre, one above the other.
    void refreshRewardWithMission(const MissionData* mission);
    void showAutoFindRoadAni(bool left);
    void hiddenAutoFindRoadAni();
    bool isAutoFindRoadAniShown() const;
    // Shows the oldest queued system notice once the one on screen has gone.
    void updateSystemChat();
    void showNotificationChat(const ChatData* chat);
    bool isNoticeShowing() const { return noticeShowing_; }

    // --- boss towns ---------------------------------------------------------------------------------------------
    void startBurnLifeAni(bool success);
    void burnLife();
    void clearCD();
    void resetSingleBoss();
    void backToVillage();

protected:
    // The screen file binds no member and no handler.
    void bind(engine::ScreenBindings&) override {}

private:
    // A button's effect; the table in the body maps tags to these.
    using TagHandler = void (CCBVillage::*)();
    static TagHandler handlerOf(int tag);

    void onPlayer();
    void onBag();
    void onTeam();
    void onFriends();
    void onEquipment();
    void onUnion();
    void onMission();
    void onSkills();
    void onPets();
    void onDailyRewards();
    void onTips();
    void onPub();
    void onLogout();
    void onDraw();
    void onShop();
    void onLevelPack();
    void onOnlineReward();
    void onUserInfo();
    void onTipsGuide();
    void onArena();

    // Posts an action of the type with the given first two arguments and tutorial step.
    static void post(int type, int first = -1, int second = -1, int guideStep = Action::kNoGuideStep);
    // The one way the HUD opens a popup of its own: the others close and the HUD hides, then the popup, made and
    // prepared, joins the HUD. Null when its screen cannot be made.
    template <class Popup, class Prepare>
    Popup* openPopup(Prepare&& prepare);
    void applyHiding(bool hide);

    bool walkLeaderFromTouch(const engine::Touch* touch);
    // The bars' part of a town tap: false when the tap ends there.
    bool barsLetTouchThrough(const engine::Touch* touch);
    engine::Point walkTargetOf(VillageNpc* npc) const;
    void reachBoss(VillageNpc* target);
    void reachNpc(VillageNpc* npc);
    void stopClickEffectAfterWalk();
    void answerRefreshConfirm(int kind, int code, bool remember);
    void initUI();
    void addCityName();
    void initAutoFindRoadAni();
    void initWorldBossUI();
    void addBurnLifeWidgets(float y);
    void addClearCdWidgets();
    void addBackButton();
    void updateBossUI(float dt);
    void requestBurn(bool withGems);

    engine::Ref<engine::Layer> mapLayer_;
    engine::Ref<VillageTouchLayer> touchLayer_;
    engine::Ref<CCBVillageButtonView> buttonView_;
    // The hiding state, kept here too for a HUD made without its bars.
    bool hidingAll_ = false;
    bool lastClickCrossable_ = true;
    bool noticeShowing_ = false;
    int missionDialogCount_ = 0;
    int pendingSpend_ = 0;
    std::string pendingItemName_;
    // The HUD's own popup: at most one is open, and opening one closes it.
    engine::Ref<CCBBasePopup> popup_;
    // The tips board, kept apart as it opens without closing the popup above.
    engine::Ref<CCBPopupDailyTipsView> tipsView_;
    engine::Ref<CCBVipView> vipView_;
    PopupChatButtonView* chatButtonView_ = nullptr;  // a child
    // The player information, which opens beside the popup and closes with it.
    engine::Ref<CCBBasePopup> userInfo_;

    // The auto-walk indicator, made on first show.
    engine::Ref<engine::Animation> autoWalkAni_;
    engine::Sprite* autoWalkBar_ = nullptr;
    engine::Sprite* autoWalkHolder_ = nullptr;
    engine::Sprite* leftArrow_ = nullptr;
    engine::Sprite* rightArrow_ = nullptr;

    // Boss towns.
    engine::Button* burnButton_ = nullptr;
    engine::Sprite* burnAniHolder_ = nullptr;
    engine::Label* burnLabel_ = nullptr;
    engine::Ref<engine::Animation> burnSuccessAni_, burnFailAni_;
    engine::Label* clearCdLabel_ = nullptr;
    engine::Button* clearCdButton_ = nullptr;
    engine::Ref<CCBWorldBossGold> bossGold_;
    engine::Ref<CCBWorldBossHpBar> bossHpBar_;
    engine::Ref<CCBWorldBossTops> bossTops_;
    // The full ranking removes itself when closed.
    engine::Weak<CCBWorldBossTopsExt> bossTopsExt_;
};

using CCBVillageLoader = CCBLoader<CCBVillage>;

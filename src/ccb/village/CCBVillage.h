#pragma once

#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

class Action;
class CCBBasePopup;

// The heads-up display over the town map. The town scene makes one for its whole life: it holds the layer the town
// model draws its characters into, the buttons that open the town's screens, the popups it opens itself (one of each
// kind, opening one closes the others and hides the HUD), and the forwarders of the replies those popups wait for.
// Screens that the town scene owns are asked for by posting an action; the HUD never holds them.
class CCBVillage : public CCBBase, public CloseViewDelegate, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "villageView"};
    static constexpr float kScreenWidth = 1066;
    static constexpr float kScreenHeight = 640;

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

    // Tutorial steps that change what a button posts or starts.
    enum GuideStep : int {
        GUIDE_NONE = -1,
        GUIDE_PLAYER_VIEW = 13,
        GUIDE_PLAYER_VIEW_2 = 14,
        GUIDE_EQUIP_FIRST = 24,
        GUIDE_EQUIP_SECOND = 25,
        GUIDE_EQUIP_THIRD = 26,
        GUIDE_PUB = 55,
        GUIDE_PUB_2 = 59,
        GUIDE_TEAM_2 = 62,
        GUIDE_DRAW = 63,
        GUIDE_TEAM = 77,
        GUIDE_SKILLS = 78,
        GUIDE_CHAPTERS = 84,
        GUIDE_WORLD_MAP = 96,
        GUIDE_FRIENDS = 98,
        GUIDE_MISSION_DIALOG = 106,
        GUIDE_TIPS = 108,
        GUIDE_BAG = 112,
        GUIDE_TIPS_2 = 118,
        GUIDE_SHOP = 123,
    };

    static constexpr const char* kUnknownTagText = "未关联";

    // Loads the screen, then adds the button bars (fewer in a union or boss town).
    static engine::Ref<CCBVillage> createView();

    CCBVillage();
    ~CCBVillage() override;

    void onLoadCompleted() override;
    void update(float dt) override;

    // The layer the town model puts its characters, NPCs and pets into.
    engine::Layer* getMapLayer() const { return mapLayer_.get(); }

    // Turns a button tag into a screen, a request or a scene change; a tag the tutorial does not allow does nothing.
    void handleActionByTag(int tag);
    // Closes every popup the HUD holds; null hides the HUD (a popup is about to open), a closing popup shows it.
    void closeView(engine::Node* node) override;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    // The HUD as a whole shown or hidden, as the town scene wants it around its own screens.
    void setAllMenuHide(bool hide);
    bool getIsHidingAll() const { return hidingAll_; }
    bool isGuideInVillage() const;

    void openSettingView();
    void openAlchemyView();
    void openPowerChargeView();
    void openActivityView();
    void openDailyTipsView(bool select);
    void closeDailyTipsView();
    void openEquipPetView();
    void openMergePetView();
    void openSacrificePetView();
    void openUnionListView();
    void openUnionView(int unionId);
    void openUnionCheckInView();
    void openUnionWarehouseView();
    void openUnionWorshipTowerView();
    void checkIn();
    void openVipView();
    void openWorldBossView();
    void openSingleBossView();
    void requestOpenWorldMapView();
    void gotoUnionVillage(int unionId);

    // The tutorial step running now, or GUIDE_NONE.
    int currentGuideStep() const;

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
    static void post(int type, int first = -1, int second = -1, int guideStep = -1);
    // Keeps a popup the HUD opened, added under the HUD.
    void keepPopup(engine::Ref<CCBBasePopup>& slot, engine::Ref<CCBBasePopup> popup);
    void applyHiding(bool hide);

    engine::Ref<engine::Layer> mapLayer_;
    bool hidingAll_ = false;
    bool lastClickCrossable_ = true;
    int pendingSpend_ = 0;
    std::string pendingItemName_;
    engine::Ref<engine::Node> userInfo_;
    engine::Ref<CCBBasePopup> missionDialog_;
    engine::Ref<CCBBasePopup> settingView_;
    engine::Ref<CCBBasePopup> alchemyView_;
    engine::Ref<CCBBasePopup> powerChargeView_;
    engine::Ref<CCBBasePopup> dailyTipsView_;
    engine::Ref<CCBBasePopup> activityView_;
    engine::Ref<CCBBasePopup> checkInView_;
    engine::Ref<CCBBasePopup> petViews_[3];
    engine::Ref<CCBBasePopup> unionViews_[6];
    engine::Ref<CCBBasePopup> vipView_;
};

using CCBVillageLoader = CCBLoader<CCBVillage>;

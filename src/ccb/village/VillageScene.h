#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"
#include "town/TownViewTag.h"

class CCBPopupFastBattle;
class CCBVillage;
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

// The scene of a stay in town (a normal town, a boss town or the union town). It hosts the town HUD, drives the
// town model and the managers that tick in town each frame, opens on its first frame the view chosen before it
// started, executes the actions the town screens post (opening and closing the popups it owns, chat clicks) and
// routes every server reply to the popup or HUD forwarder that owns its command.
//
// Both the actions and the replies are tables: a later screen is one row to complete. Until its screen exists, a
// row opens nothing, sends nothing and never leaves the busy indicator up.
class VillageScene : public BaseScene {
public:
    // The town popups are children of the scene under these tags, taken only when of the expected class.
    using enum town::ViewTag;
    // The auto-walk states the frame acts on.
    enum FindRoadState : int { kFindRoadToOtherVillage = 1, kFindRoadInVillage = 2 };
    // Open-view ids a town list or the tutorial leaves for the next town scene.
    enum OpenViewId : int {
        kOpenEquip = 1,
        kOpenArena = 2,
        kOpenSacrificePet = 4,
        kOpenFriends = 5,
        kOpenChapters = 6,
        kOpenFastBattle = 9,
        kOpenAlchemy = 10,
        kOpenPub = 11,
        kOpenEquipStage = 12,
        kOpenSkills = 13,
        kOpenEquipUpgrade = 14,
        kOpenFragmentDraw = 15,
        kOpenInstance = 16,
    };
    // Systems an open-view id checks beyond its HUD site, with their sites.
    static constexpr int kFastBattleSystem = 10;
    static constexpr int kFastBattleSite = 3;
    // The HUD site of the world map button, whose unlock the tutorial's analytics record.
    static constexpr int kWorldMapSite = 11;
    static constexpr int kEquipStageSystem = 36;
    static constexpr int kInstanceSystem = 44;
    static constexpr int kAnyJob = -1;
    // The society list of friends, and the chapter list kinds the open-view ids ask for.
    static constexpr int kFriendList = 2;
    static constexpr int kNormalInstance = 1;
    static constexpr int kEliteInstance = 2;
    // Missions the tutorial's analytics name.
    static constexpr int kFirstMission = 1;
    static constexpr int kSecondMission = 2;
    static constexpr int kSecondTownMission = 9;
    static constexpr int kColdstoneMission = 31;
    // Equipment tabs of action 25's arg 2.
    enum EquipTab : int { kTabEquip = 1, kTabUpgrade = 2, kTabStage = 3, kTabDefault = 4 };
    // Chat click kinds.
    enum ChatClick : int { kChatPlayer = 1, kChatUnion = 2, kChatJoinUnion = 3, kChatAddFriend = 5, kChatOwnUnion = 6 };
    // The battle world's modes of the fights the town starts.
    static constexpr int kBattleModeChapter = 1;
    static constexpr int kBattleModeTeaching = 7;
    static constexpr int kNewPlayerNpc = 1021;
    static constexpr int kDefaultEnergy = 2;
    // The sound of a sent gift: the music table row of this key, of the kind sound effects are looked up by.
    static constexpr int kDonateSoundKey = 2004;
    static constexpr int kMusicTableKind = 5;

    static engine::Ref<VillageScene> create();
    VillageScene();
    ~VillageScene() override;

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    using BaseScene::handleResponse;
    void handleResponse(Action* action);
    void handleAction(Action*) {}

    virtual bool getshowArenaPlayerInfo() const { return showArenaPlayerInfo_; }
    virtual void setshowArenaPlayerInfo(bool value) { showArenaPlayerInfo_ = value; }

    void openViewByOpenViewID();
    // The current server's bulletin page over the town; nothing without an entry for that server.
    void openBulletin();
    void openSelectChapterView(int chapterId, int instance);
    void openOtherPlayerView(int playerId);
    // The new sweep popup, or null when its screen cannot be loaded.
    CCBPopupFastBattle* openFastBattleView(int sectionId, const std::vector<int>& sections, int energy);
    void didReceiveChatViewClickEvent(int type, const std::string& text);

    // The HUD, made with the scene: a scene without it is not made.
    CCBVillage* getVillageView() const { return villageView_; }
    bool isFirstFrameDone() const { return firstFrameDone_; }
    // A HUD that a request hid for the screen its reply would open (the chapter select, another player's
    // information) comes back when that reply will not come or not open it, as long as no screen stands over the
    // town and no tutorial step holds it, instead of leaving the town without its controls.
    void showHudHiddenForAReply();
    // Whether a screen of the scene's own stands over the HUD: a town popup, the chat, a confirmation, but not the
    // busy indicator or the cover that holds touches while the HUD slides. What the HUD opens lies under it.
    bool hasScreenOverHud() const;

    // How a reply is treated before its success handling.
    enum class ReplyGate {
        kToast,              // toast on failure; the busy indicator stays
        kHideBusyToast,      // hide busy on every reply, toast on failure
        kFailHideBusyToast,  // on failure only: hide busy and toast
        kNone,               // no test of the code: the handler decides
    };
    using ReplyHandler = std::function<void(VillageScene&, pb::Result&)>;
    struct ReplyRoute {
        std::vector<int> commands;
        ReplyGate gate;
        ReplyHandler handler;
    };
    using ActionHandler = std::function<void(VillageScene&, Action&)>;
    struct ActionRoute {
        int type;
        ActionHandler handler;
    };
    // The town's own rows, in the order they are asked, for the screen tests that check every command and action
    // is routed.
    static const std::vector<ReplyRoute>& replyRoutes();
    static const std::vector<ActionRoute>& actionRoutes();
    // The row of the command or action type: the town's own first, then those added below.
    static const ReplyRoute* findReplyRoute(int cmd);
    static const ActionHandler* findActionHandler(int type);

    // Rows a screen outside the town's tables adds (a test screen does): asked after the town's own rows while
    // this object lives.
    class AddedRoutes {
    public:
        AddedRoutes(std::vector<ActionRoute> actions, std::vector<ReplyRoute> replies);
        ~AddedRoutes();
        AddedRoutes(const AddedRoutes&) = delete;
        AddedRoutes& operator=(const AddedRoutes&) = delete;
        const std::vector<ActionRoute>& actions() const { return actions_; }
        const std::vector<ReplyRoute>& replies() const { return replies_; }

    private:
        std::vector<ActionRoute> actions_;
        std::vector<ReplyRoute> replies_;
    };

private:
    void route(pb::Result& result);

    void onStartFight(pb::Result& result);
    void onMissionReceived(pb::Result& result);
    void onMissionCompleted(pb::Result& result);
    void onPositionSync(pb::Result& result);
    void onOtherPlayerInfo(pb::Result& result);
    void onOtherPlayerBuffer(pb::Result& result);
    void onFriendStatus(pb::Result& result);
    void onBossFightStart(pb::Result& result);
    void onMissionList(pb::Result& result);
    void onCanReceiveMissions(pb::Result& result);
    void onChangeTeamLeader(pb::Result& result);
    void onDebug(pb::Result& result);
    void onDonateLife(pb::Result& result);
    void onPlayerInfos(pb::Result& result);
    void onShopData(pb::Result& result);
    void onChapterStatus(pb::Result& result);
    void onArenaStatus(pb::Result& result);
    void onArenaFight(pb::Result& result);
    void onDonateCount(pb::Result& result);
    void onBossBurn(pb::Result& result);
    void onRefreshUse(pb::Result& result);
    // A sweep left running when the game last stopped opens again with its reported rounds.
    void onFastBattleRestart(pb::Result& result);

    void runFirstFrame();
    void followAutoWalk();
    int takePendingGuideStep();
    // A new role's first minutes: the first-meeting dialog of its NPC, or, in a town without that NPC, the
    // tutorial's walk to the first mission's NPC (the town then takes touches again at once).
    void greetNewRole();
    bool openLockedSite(int openId);
    // False, with the lock toasted and the open-view id reset, when a locked system stopped the view.
    bool openViewById(int id);
    bool refuseLockedSystem(int system, int site, const char* titleKey);
    void postEquipmentView(int tab, bool withGuideStep);
    void guideForReceiveMission(int missionId);
    void guideForCompleteMission(int missionId);

    CCBVillage* villageView_ = nullptr;
    bool firstFrameDone_ = false;
    bool showArenaPlayerInfo_ = false;
};

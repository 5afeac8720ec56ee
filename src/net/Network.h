#pragma once

#include <google/protobuf/message_lite.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "net/SocketListener.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace engine {
class Array;
}

// The paid refresh kinds of commands 1055 and 1056; the number travels as it is.
enum REFRESH_STATU : int {
    REFRESH_MYSTERY_SHOP = 1,
    REFRESH_CHAPTER = 4,
    REFRESH_ARENA_COOLDOWN = 6,
    REFRESH_FAST_BATTLE_TIME = 7,
    REFRESH_ARENA_CHALLENGES = 8,
    REFRESH_ONLINE_REWARD = 11,
    REFRESH_EQUIPMENT = 12,
    REFRESH_LEVEL_PACK = 13,
    REFRESH_TRAINING_ROOM_CHALLENGES = 16,
    REFRESH_KIND_17 = 17,
    REFRESH_KIND_18 = 18,
    REFRESH_SINGLE_BOSS = 27,
};

// The one entry point through which screens talk to the game server. It keeps the session (session id, serial
// counter, outside-account kind and token), wraps each request in a `Command` envelope, enciphers it and queues it on
// the socket manager; and, as the socket manager's listener, turns every reply body into a NetworkAction for the
// main thread. Everything but onData runs on the main thread.
//
// Each request function builds its message afresh and sets only the fields it names, so an absent argument is absent
// from the wire. Serials run 1..99, 0 and wrap: they only tell apart the last hundred requests, which is all one
// request in flight needs. Requests are serialised partially, as one of them (1131) goes out without a field the
// schema requires and the server expects it so.
class Network : public engine::Object, public SocketListener {
public:
    static constexpr int kDefaultPort = 8083;
    static constexpr std::int32_t kClientTypeAndroid = 2;
    static constexpr std::int32_t kNetworkKind = 1;
    static constexpr const char* kLoginDeviceId = "unknown udid";
    static constexpr const char* kRegisterDeviceId = "unkown udid";

    static Network* instance();

    // Settings: the endpoint of connect() without arguments, and the device address of the developer login.
    void setDefaultEndpoint(std::string host, int port);
    void setTestDeviceMac(std::string mac) { testDeviceMac_ = std::move(mac); }

    void connect(const std::string& host, int port);
    void connect();
    void disConnect();
    bool isConnected() const;

    virtual std::string getSid() const { return sid_; }
    virtual void setSid(std::string sid) { sid_ = std::move(sid); }
    void clearSid();
    int getThirdParty() const { return thirdParty_; }
    void setThirdParty(int kind) { thirdParty_ = kind; }
    // The outside account's token, sent at login and registration; never logged.
    void setThirdTokenKey(std::string token) { mThirdTokenKey = std::move(token); }
    const std::string& getThirdTokenKey() const { return mThirdTokenKey; }

    // Where the envelope's player id is kept: the player state above the connection, which the game installs before
    // main (startup/GameHooks). Without one a request carries player 0, and clearing the session resets nothing.
    struct PlayerIdStore {
        std::function<std::int32_t()> get;
        std::function<void(std::int32_t)> set;
    };
    static void setPlayerIdStore(PlayerIdStore store);

    int increaseCmdID();
    std::unique_ptr<pb::Command> buildCmd(int cmd);
    std::unique_ptr<pb::Command> buildCmd(int cmd, const google::protobuf::MessageLite& payload);
    std::unique_ptr<pb::Command> buildHeartCmd() { return buildCmd(pb::CmdTypeHeartbeat); }
    void sendCmd(int cmd);
    void sendCmd(int cmd, const google::protobuf::MessageLite& payload);
    void sendHeartCmd();
    // Serialises, enciphers and queues; the caller keeps the envelope. Dropped silently without a connector.
    void addCmdToQueue(const pb::Command* command);

    void onConnect() override;
    void onDisConnect() override;
    void onTimeout() override {}
    // Sender thread: one reply body becomes a NetworkAction on the general queue.
    void onData(const unsigned char* bytes, unsigned int length) override;
    void onError(int) override {}

    // Account and session.
    void login();
    void macLogin();
    void registerUser(const std::string& name, int gender);
    void logout();
    void updateAllPlayer();
    void debug(const std::string& code, long long num, long long num2, const std::string& text);
    void debug(const std::string& code, long long num, long long num2) { debug(code, num, num2, ""); }
    void debug(const std::string& code, const std::string& text) { debug(code, 0, 0, text); }
    void debug(const std::string& code, long long num) { debug(code, num, 0, ""); }
    void debug(const std::string& code) { debug(code, 0LL); }
    void unlock(int system, int index, int characterId);
    void unlock(int system, int index) { unlock(system, index, -1); }

    // Town.
    void uploadPlayerLocation(const engine::Point& position, const engine::Point& next, int cityId);
    void openCity(int cityId);
    void loadOtherPlayerLocation(int unionId, long long mark, int showPlayers, bool worldChat, bool cityChat,
                                 bool unionChat);
    void getCurMissionList();
    void getAllCanReceiveMissions();
    void receiveMission(int missionId);
    void completeMission(int missionId);
    void requestTeachingSection(int section);

    // Daily services.
    void loadRefreshUseMoney(REFRESH_STATU kind);
    void refreshUse(REFRESH_STATU kind);
    void requestLuckyBoxShow();
    void requestLuckyBoxDo(int choice);
    void requestEnergyBuyShow();
    void requestEnergyBuyDo();
    void requestAlchemyShow();
    void requestAlchemyDo(bool flag);
    void requestPubView();
    void requestVipLearnDo();
    void requestDailyCheckInShow();
    void requestDailyCheckInDo(int type);
    void requestMailBox();
    void requestReceiveMailBox(int mailId);
    void requestPromoteCodeCheck(const std::string& code);
    void requestInviteGem();
    void requestAchievementList();
    void requestAchievementReward(int achievementId);
    void requestPromotionList(int value);
    void requestPromotionDo(int promotionId, int index);
    void requestTeamRanking();
    void requestCharacterRanking();
    void loadDonateLifeCont();
    void donateLife(int num, int id, int index);
    void requestRunningShow();
    void requestRunningClean();
    void requestRunningDice();
    void requestRunningReward(bool flag);

    // Chat, friends and other players.
    void sendPlayerMessage(int receiverId, const std::string& message, int sendType, engine::Array* args);
    void loadSoceityList(int statu, int page, bool onlineFlag);
    void changeFriendStatu(int playerId, int statu, int index, const std::string& text);
    void changeFriendStatu(int playerId, int statu) { changeFriendStatu(playerId, statu, 0, ""); }
    void loadFriendChat(int partnerId, int page);
    void loadSysMessage(int page);
    void addFriendByName(const std::string& name);
    void loadPlayerInfo(engine::Array* playerIds);
    void loadOtherPlayerInfo(int playerId);
    void loadOtherPlayerBuffer(int playerId);

    // Union membership and officers.
    void loadUnionList(int page);
    void createUnion(const char* name);
    void destroyUnion(int num);
    void applyJoinUnion(int num);
    void inviteJoinUnion(int playerId);
    void showUnionInfo(int unionId);
    void cannelApproveUnion(int key);
    void approveInvite(const char* key);
    void searchUnion(const char* key, int page);
    void listMyUnionRequest(int page);
    void showUnionReq(int page);
    void refuseJoinUnionReq(int playerId);
    void approveJoinUnionReq(int playerId);
    void leaveUnion();
    void addDeputyLeader(int playerId);
    void deleteDeputyLeader(int playerId);
    void deleteMember(int playerId);
    void editUnionText(const char* text);
    void sendUnionInvite();
    void changeUnionLeader(int playerId);
    void loadUnionLog();
    void requestUnionPlayerList(int unionId);

    // Union facilities.
    void requestOpenUnion(int value);
    void requestUpgradeBuilding(int buildingId);
    void requestRaiseFunds(int coin, int gem);
    void requestClearBuildingCDTime(int buildingId);
    void requestUnionMissionList();
    void requestRefreshMission(const char* missionId);
    void requestTrainingRoomList(int unionId, int doorId);
    void requestTrainingRoomGoOut();
    void requestTrainingRoomPVP(const pb::PbTrainingRoomPvp& pvp);
    void requestTrainingRoomStatu(int unionId);
    void requestShowCheckiIn();
    void requestCheckIn(int slot, bool flag);
    void requestUnionBagData(int unionId);
    void requestUnionBagUse(const pb::PbUseUnionItem& items);
    void requestUnionBagAutoUse(const pb::PbUseUnionItem& items);
    void requestShowUnionSacifice();
    void requestUpgradeUnionSacifice();

    // Shop, bag and items.
    void loadShopData(int shopId);
    void buyItem(int shopId, int index);
    void sellItemByArray(const pb::PbNumArray& indexes);
    void sellItem(int index);
    void loadPlayerBagData(int value);
    void moveBagItem(int itemId, int srcIdx, int destIdx);
    void restoreBag(int value);
    void useItem(int itemId, int playerId, int index, bool useAll, int type, bool useGem);
    void useItem(int itemId, int playerId, int index, bool useAll) {
        useItem(itemId, playerId, index, useAll, 0, false);
    }
    void useItem(int itemId, int playerId, int index) { useItem(itemId, playerId, index, false); }
    void useItem(int itemId, int index) { useItem(itemId, -1, index); }
    void requestUpgradeItemInfo(int itemId, int playerId, int index, int type);
    void requestUpgradeItemInfo(int itemId, int playerId, int index) {
        requestUpgradeItemInfo(itemId, playerId, index, 0);
    }
    void requestUpgradeItemInfo(int itemId, int index) { requestUpgradeItemInfo(itemId, -1, index); }
    void levelUpItem(int itemId, int playerId, int index);
    void requestExpandBagUse();
    void requestExpandBagDo(int index, int id);

    // Equipment.
    void requestEquipChange(int jobId, int index, int bagSlot);
    void requestEquipQualityUpgradeShow(int jobId);
    void requestEquipQualityUpgradeDo(const pb::PbEquQualityUp& up);
    void loadPlayerEquBagData();

    // Skills.
    void requestUpgradeSkill(int characterId, int skillId);
    void requestSkillStuta(int characterId);
    void requestSupportSkillStatus(int characterId);
    void requestTeamSkillLearn(int skillId);
    void requestTeamSkillShow();
    void requestTeamSkillReset();
    void requestSupportSkillShow();
    void requestSupportSkillLearn(int characterId);
    void requestSupportSkillSave(const pb::PbNumArray& set);
    void requestTeamSkillSave(const pb::PbNumArray& set);

    // Characters and team. slots[0] is not sent; 1-3 fight, 4-6 wait in reserve.
    void characterTeamChang(const std::array<int, 7>& slots);
    void requestCharacterFramentStatus(int characterId, bool flag);
    void requestCharacterGradeAdd(int jobId);
    void requestCharacterUgradeShow(int jobId);
    void requestCharacterUgradeRandom(int characterId, int type, bool flag);
    void requestCharacterUgradeSave(int characterId, int type, int index);
    void requestChangeTeamLeader(int leader);

    // Pets.
    void requestPetBag();
    void requestMergePet(int mainCard, int damageCard, int rubyId, int sapphireId);
    void requestSacrificePet(const pb::PbPetCardUse& use);
    void requestEquipPetCard(int characterId, int site, int seqId);
    void requestEquipedPetCard(int characterId);
    void requestEquipedPetCardMove(int characterId, int srcSite, int distSite);
    void requestPetProperty(int characterId);
    void requestPetChanceShow();
    void requestPetChanceDo(int index);
    void requestPetDoOneKey();

    // Chapters, world boss, fast fights and arena.
    void startFight(int chapterId);
    void finishNormalBattleFight(const pb::FightResult& result);
    void loadChapterStatu(int chapterId, int instance);
    void joinWorldBoss();
    void startBossBattle();
    void requestBossInfo();
    void bossBattleBurnUseGem(bool flag);
    void sendBossFightResult(const pb::PbBossResult* result);
    void attackDesc();
    void refreshBossData();
    void requestBossAttackNum(long long value);
    void requestClearBossBattleCD();
    void startFastFight(const pb::PbFastFight& fight);
    void checkFastFight();
    void stopFastFight();
    void restartGameCheckFastFight();
    void requestFastCardCount();
    void requestOpenArenaView();
    void requestStartPvpBattle(const pb::PbPvpEnterObj& enter);

    // Classic battle map. `extra` of requestBattleCheck is not sent.
    void requestBattleStart(int battleId);
    void requestBattleCheck(const std::string& logId, int extra, const void* fog, int fogLength, const void* road,
                            int roadLength);
    void requestBattleEnter(const std::string& logId, int eventId);
    void returnBattleFight(const pb::FightResult& result);
    // The third and fourth arguments are not sent.
    void finishBattleFight(const std::string& logId, int status, int, int, int hpLeftAtEnd, int attackNumCount,
                           int deathNum, int useTime, int sectionId, const std::vector<int>& monsterIds,
                           const std::string& battleData, const std::vector<int>& appear, int eventId);
    void requestBattleFinish(const std::string& logId);
    void requestBattleList();
    void requestBattleStatus(const std::string& logId);
    void requestBattleRestore(const std::string& logId);
    void requestBattleAddMove(const std::string& logId);
    void requestBattleClassicFast(int battleId);
    void requestBattleClassicReset(int battleId);
    void requestBattleBoxOpen(const std::string& key);

    // Multi-player battle rooms. Leaving a room and logging out of the rooms share one command id.
    void requestBattleMultiStart();
    void requestBattleMutilCreateRoom(int id, const std::string& text, bool flag);
    void requestBattleMultiInto(int id, const std::string& text, bool flag);
    void requestBattleMutilQuitRoom();
    void requestBattleMultiLogout();
    void requestBattleMultiCheck(const std::string& logId, int eventId);
    void requestBattleMultiEnter(const std::string& logId, int eventId);
    void returnBattleMultiFight(const pb::FightResult& result);
    void requestBattleMultiKick(int playerId);
    void requestBattleMultiHeartbeat();
    void requestBattleMutilFastEnterRoom(int id, bool flag);
    void requestBattleMultiFinish(const std::string& logId);
    void requestBattleMultiInvite(const std::vector<int>& playerIds);
    void requestBattleMultiApplyIn(const std::string& text, bool flag);
    void requestBattleMultiRoomReview();
    void requestBattleMultiStatus(const std::string& logId);
    void requestBattleMultiLoad();

    // Campaigns and single boss.
    void requestCampaignShow();
    void requestCampaignTeam(const std::vector<int>& characterIds);
    void requestCampaignStart();
    void requestCampaignFight(const pb::FightResult& result);
    void requestCampaignReset();
    void requestCampaignFast();
    void requestSingleBossEnter();
    void requestSingleBossStart();
    void requestSingleBossFinish(const pb::PbBossResult* result);
    void singleBossBattleBurnUseGem(bool flag);
    void requestSingleBossData();

private:
    Network();
    ~Network() override;
    void sendNum(int cmd, int value);
    void sendString(int cmd, const std::string& value);
    void sendFlag(int cmd, bool flag);
    void fillAccount(pb::User& user, bool debugLogin) const;
    std::int32_t currentPlayerId() const;
    void resetPlayerId();

    std::string sid_;
    int serial_ = 0;
    int thirdParty_ = 0;
    std::string mThirdTokenKey;
    std::string defaultHost_ = "127.0.0.1";
    int defaultPort_ = kDefaultPort;
    std::string testDeviceMac_ = "00:00:00:00:00:00";
};

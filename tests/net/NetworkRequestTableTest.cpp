/*
 * Checks, call by call, which command id and payload bytes the Network methods put on the queue.
 * Each table row pairs a lambda with the expected id and obj; check() runs it, takeQueued()
 * deciphers and empties the queue, and the bytes are compared as hex. The payloads are in protobuf
 * wire format, so a row also fixes field numbers, field presence and integer encoding. Network and
 * SocketManager are singletons, so a value set by one row or test stays until something resets it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/util/DESUtil.h"
#include "core/Value.h"
#include "net/NetTestHost.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "protocol/ProtoCodec.h"

namespace {

using nettest::hexBytes;
using nettest::toHex;

// Can share Row::cmd with real ids because no row expects command id 0.
constexpr int kNothingSent = 0;
// "unknown udid" and "unkown udid"
#define LOGIN_UDID "75 6E 6B 6E 6F 77 6E 20 75 64 69 64"
// The texts are macros so that the compiler joins them with the literals around them in a row.
// This one has 11 bytes, so the registerUser row puts the length 0B in front of it, where the
// login rows put 0C for 12 bytes. A change to the text needs a new length byte too.
#define REGISTER_UDID "75 6E 6B 6F 77 6E 20 75 64 69 64"
// The varint of -1. Protobuf extends a negative int32 to 64 bits and writes seven bits per byte,
// low bits first. Nine FF bytes carry 63 of the one-bits, each with the continue flag, and 01
// carries the last.
#define MINUS_ONE "FF FF FF FF FF FF FF FF FF 01"

// One expected request. In obj, a tag is the field number times 8 plus the wire type, 0 for a
// varint and 2 for a length and bytes. So "08 05" is field 1 with 5, and "12 02 68 69" is field 2
// with the two bytes of hi. From field 16 on the tag takes two bytes: "80 01" is 0 + 1 * 128 = 16
// * 8.
struct Row {
    const char* call;
    // A std::function and not a function pointer, because some rows capture locals of the test by
    // reference. Those locals must live until the rows have run.
    std::function<void(Network&)> send;
    int cmd;          // kNothingSent: the call queues nothing
    // An empty string differs from null: it expects an obj that is present and has no bytes.
    const char* obj;  // null: the envelope has no obj at all
};

// The requests a call queued, deciphered, with the queue emptied.
class NetRequestTable : public ::testing::Test {
protected:
    // The order matters. disConnect drops what an earlier test left queued, the address is set
    // before the connector is made, and without the connector SocketManager would refuse the
    // requests and the rows would find an empty queue.
    void SetUp() override {
        SocketManager::instance()->disConnect();
        SocketManager::instance()->setAddress("127.0.0.1", 1);
        SocketManager::instance()->initSocket();
        Network::instance()->setSid("");
        // The rows are written for third party 1 and no token. With a token set, login() adds
        // field 15, as its second row shows.
        Network::instance()->setThirdParty(1);
        Network::instance()->setThirdTokenKey("");
    }
    void TearDown() override {
        SocketManager::instance()->disConnect();
        // Network outlives the fixture, so later tests would otherwise still see the 1.
        Network::instance()->setThirdParty(0);
    }

    // Empties the queue from the front. readFrist() leaves the request where it is, so the loop
    // ends only because removeCmd() takes it out. The serial used for that is the block's own and
    // not the deciphered one, so the queue empties even when the two differ or deciphering fails.
    std::vector<pb::Command> takeQueued() {
        std::vector<pb::Command> out;
        while (auto request = SocketManager::instance()->readFrist()) {
            std::unique_ptr<DataBlock> plain = DESUtil::decrypt(request.get());
            EXPECT_TRUE(plain != nullptr);
            pb::Command command;
            if (plain)
                protocol::parsePartial(command,
                                       std::string(reinterpret_cast<const char*>(plain->bytes()), plain->size()));
            EXPECT_EQ(command.seqid(), request->seqId()) << "the block is stamped with the envelope's serial";
            EXPECT_EQ(command.cmd(), request->cmd()) << "and with its command id";
            out.push_back(command);
            SocketManager::instance()->removeCmd(request->seqId());
        }
        return out;
    }

    // A failed ASSERT leaves only check(), so the test's loop goes on and one bad row does not
    // hide those after it. takeQueued() leaves the queue empty, so a row never sees the request of
    // the row before.
    void check(const Row& row) {
        row.send(*Network::instance());
        std::vector<pb::Command> sent = takeQueued();
        if (row.cmd == kNothingSent) {
            EXPECT_TRUE(sent.empty()) << row.call;
            return;
        }
        // Exactly one: a call that queued twice must not pass on its first request. The check also
        // guards sent[0] below.
        ASSERT_EQ(sent.size(), 1u) << row.call;
        EXPECT_EQ(sent[0].cmd(), row.cmd) << row.call;
        if (!row.obj) {
            EXPECT_FALSE(sent[0].has_obj()) << row.call;
            return;
        }
        ASSERT_TRUE(sent[0].has_obj()) << row.call;
        // Both sides pass through toHex so that a mismatch prints readable bytes. hexBytes drops
        // the spaces first, so the double spaces that set fields apart in the rows do not count.
        EXPECT_EQ(toHex(sent[0].obj()), toHex(hexBytes(row.obj))) << row.call;
    }

    nettest::NetTestHost device;
};

// Encodes as "0A 01 4C  10 01": field 1 with the text L and field 2 with 1. Four calls send it,
// and each row expects these same bytes under its own command id.
pb::FightResult shortFight() {
    pb::FightResult result;
    result.set_logid("L");
    result.set_status(1);
    return result;
}

// Encodes as "08 01  08 02". The repeated field is not packed: each number has its own tag, where
// a packed field would give "0A 02 01 02".
pb::PbNumArray oneTwo() {
    pb::PbNumArray array;
    array.add_num(1);
    array.add_num(2);
    return array;
}

pb::PbBossResult bossResult() {
    pb::PbBossResult result;
    result.set_attacknum(7);
    return result;
}

// The login rows depend on the constants of NetTestHost: "22 03 31 2E 32" is field 4 with the
// three bytes of 1.2, and "8A 01 02 6D 31" is field 17 with m1. Fields that hold 0, such as field
// 20 in "A0 01 00", are written out, so their presence is checked as well.
TEST_F(NetRequestTable, AccountTownAndDailyServices) {
    // The macLogin() row expects this address in field 17, "8A 01 02 74 30", where login() and
    // registerUser() send the host's.
    Network::instance()->setTestDeviceMac("t0");
    // Values that are not given are handled call by call. debug() sends all four fields in each
    // overload, with 0 or an empty text for the missing ones, while unlock(2, 3) leaves field 8
    // out. In loadOtherPlayerLocation a first argument of -1 leaves out field 7 and a second of 0
    // leaves out field 2. The 300 there becomes "10 AC 02": 300 = 2 * 128 + 44, so the low byte is
    // 44 + 128 = AC and the next is 02.
    const Row rows[] = {
        {"login()", [](Network& n) { n.login(); }, 1001,
         "22 03 31 2E 32  4A 02 75 61  60 02  80 01 01  8A 01 02 6D 31  90 01 01  9A 01 0C " LOGIN_UDID "  A0 01 00"},
        {"login() with a token",
         [](Network& n) {
             // The token adds field 15, "7A 02 74 6B", to the plain login bytes. It is cleared in
             // the same lambda because the rows share one Network and the ones below expect no
             // field 15.
             n.setThirdTokenKey("tk");
             n.login();
             n.setThirdTokenKey("");
         },
         1001,
         "22 03 31 2E 32  4A 02 75 61  60 02  7A 02 74 6B  80 01 01  8A 01 02 6D 31  90 01 01  9A 01 0C " LOGIN_UDID
         "  A0 01 00"},
        {"macLogin()", [](Network& n) { n.macLogin(); }, 1001,
         "22 03 31 2E 32  4A 02 75 61  60 02  80 01 00  8A 01 02 74 30  90 01 01  9A 01 0C " LOGIN_UDID "  A0 01 01"},
        {"registerUser(Al, 2)", [](Network& n) { n.registerUser("Al", 2); }, 1105,
         "22 03 31 2E 32  5A 02 41 6C  60 02  70 02  80 01 01  8A 01 02 6D 31  90 01 01  9A 01 0B " REGISTER_UDID
         "  A0 01 00"},
        {"logout()", [](Network& n) { n.logout(); }, 1002, nullptr},
        {"sendHeartCmd()", [](Network& n) { n.sendHeartCmd(); }, 1005, nullptr},
        {"updateAllPlayer()", [](Network& n) { n.updateAllPlayer(); }, 1012, nullptr},
        {"debug(ab, 3, 4, x)", [](Network& n) { n.debug("ab", 3, 4, "x"); }, 999,
         "0A 02 61 62  10 03  18 04  22 01 78"},
        {"debug(ab, 3, 4)", [](Network& n) { n.debug("ab", 3, 4); }, 999, "0A 02 61 62  10 03  18 04  22 00"},
        {"debug(ab, x)", [](Network& n) { n.debug("ab", "x"); }, 999, "0A 02 61 62  10 00  18 00  22 01 78"},
        {"debug(ab, 3)", [](Network& n) { n.debug("ab", 3LL); }, 999, "0A 02 61 62  10 03  18 00  22 00"},
        {"debug(ab)", [](Network& n) { n.debug("ab"); }, 999, "0A 02 61 62  10 00  18 00  22 00"},
        {"unlock(2, 3, 4)", [](Network& n) { n.unlock(2, 3, 4); }, 1048, "08 02  10 03  40 04"},
        {"unlock(2, 3)", [](Network& n) { n.unlock(2, 3); }, 1048, "08 02  10 03"},
        {"uploadPlayerLocation((10.9, -3.7), (1.5, 2.2))",
         [](Network& n) {
             // Coordinates are cut toward zero, not rounded: 10.9 gives 0A and -3.7 gives -3,
             // whose low seven bits 7D become FD with the continue flag. The second point gives 1
             // and 2 in fields 4 and 5. The last argument, 5, does not appear in the payload.
             n.uploadPlayerLocation(engine::Point{10.9f, -3.7f}, engine::Point{1.5f, 2.2f}, 5);
         },
         1041, "10 0A  18 FD FF FF FF FF FF FF FF FF 01  20 01  28 02"},
        {"openCity(6)", [](Network& n) { n.openCity(6); }, 1044, "08 06"},
        {"loadOtherPlayerLocation(-1, 0, 1, ...)",
         [](Network& n) { n.loadOtherPlayerLocation(-1, 0, 1, true, true, true); }, 1049, "18 01  20 01  28 01  30 01"},
        {"loadOtherPlayerLocation(9, 300, 0, ...)",
         [](Network& n) { n.loadOtherPlayerLocation(9, 300, 0, true, false, true); }, 1049,
         "10 AC 02  18 00  20 01  28 00  30 01  38 09"},
        {"getCurMissionList()", [](Network& n) { n.getCurMissionList(); }, 1045, nullptr},
        {"getAllCanReceiveMissions()", [](Network& n) { n.getAllCanReceiveMissions(); }, 1054, nullptr},
        {"receiveMission(7)", [](Network& n) { n.receiveMission(7); }, 1036, "08 07"},
        {"completeMission(7)", [](Network& n) { n.completeMission(7); }, 1037, "08 07"},
        {"requestTeachingSection(2)", [](Network& n) { n.requestTeachingSection(2); }, 1552, "08 02"},
        {"loadRefreshUseMoney(11)", [](Network& n) { n.loadRefreshUseMoney(REFRESH_ONLINE_REWARD); }, 1056, "08 0B"},
        {"refreshUse(13)", [](Network& n) { n.refreshUse(REFRESH_LEVEL_PACK); }, 1055, "08 0D"},
        {"requestLuckyBoxShow()", [](Network& n) { n.requestLuckyBoxShow(); }, 1565, nullptr},
        {"requestLuckyBoxDo(2)", [](Network& n) { n.requestLuckyBoxDo(2); }, 1566, "08 02"},
        {"requestEnergyBuyShow()", [](Network& n) { n.requestEnergyBuyShow(); }, 1534, nullptr},
        {"requestEnergyBuyDo()", [](Network& n) { n.requestEnergyBuyDo(); }, 1535, nullptr},
        {"requestAlchemyShow()", [](Network& n) { n.requestAlchemyShow(); }, 1527, nullptr},
        {"requestAlchemyDo(true)", [](Network& n) { n.requestAlchemyDo(true); }, 1528, "08 01"},
        {"requestPubView()", [](Network& n) { n.requestPubView(); }, 1543, nullptr},
        {"requestVipLearnDo()", [](Network& n) { n.requestVipLearnDo(); }, 1536, nullptr},
        {"requestDailyCheckInShow()", [](Network& n) { n.requestDailyCheckInShow(); }, 1143, nullptr},
        {"requestDailyCheckInDo(3)", [](Network& n) { n.requestDailyCheckInDo(3); }, 1144, "08 03"},
        {"requestMailBox()", [](Network& n) { n.requestMailBox(); }, 1539, nullptr},
        {"requestReceiveMailBox(8)", [](Network& n) { n.requestReceiveMailBox(8); }, 1540, "08 08"},
        {"requestPromoteCodeCheck(C9)", [](Network& n) { n.requestPromoteCodeCheck("C9"); }, 1145,
         "0A 02 43 39  10 01"},
        {"requestInviteGem()", [](Network& n) { n.requestInviteGem(); }, 1538, nullptr},
        {"requestAchievementList()", [](Network& n) { n.requestAchievementList(); }, 1549, nullptr},
        {"requestAchievementReward(4)", [](Network& n) { n.requestAchievementReward(4); }, 1550, "08 04"},
        {"requestPromotionList(-1)", [](Network& n) { n.requestPromotionList(-1); }, 1578, nullptr},
        {"requestPromotionList(5)", [](Network& n) { n.requestPromotionList(5); }, 1578, "08 05"},
        {"requestPromotionDo(3, 1)", [](Network& n) { n.requestPromotionDo(3, 1); }, 1581, "08 03  10 01"},
        {"requestTeamRanking()", [](Network& n) { n.requestTeamRanking(); }, 1579, nullptr},
        {"requestCharacterRanking()", [](Network& n) { n.requestCharacterRanking(); }, 1580, nullptr},
        {"loadDonateLifeCont()", [](Network& n) { n.loadDonateLifeCont(); }, 1142, nullptr},
        {"donateLife(5, 6, 7)", [](Network& n) { n.donateLife(5, 6, 7); }, 1057, "08 06  10 07  18 05"},
        {"requestRunningShow()", [](Network& n) { n.requestRunningShow(); }, 1522, nullptr},
        {"requestRunningClean()", [](Network& n) { n.requestRunningClean(); }, 1523, nullptr},
        {"requestRunningDice()", [](Network& n) { n.requestRunningDice(); }, 1524, nullptr},
        {"requestRunningReward(false)", [](Network& n) { n.requestRunningReward(false); }, 1525, "08 00"},
    };
    // Rows run in the order written, so one that changes a setting has to put it back before the
    // next.
    for (const Row& row : rows) check(row);
}

// Argument order is no guide to field numbers. searchUnion(ab, 2) puts the number in field 1 and
// the text in field 6, and requestRaiseFunds(100, 5) uses fields 1 and 3.
TEST_F(NetRequestTable, SocialAndUnion) {
    // Numbers with a text between them. loadPlayerInfo passes over the text and sends "08 05  08
    // 07  08 AC 02". sendPlayerMessage(4, ...) is given the same array, yet its expected payload
    // has none of the entries.
    engine::Ref<engine::Array> ids = engine::Array::create();
    ids->add(engine::Integer::create(5).get());
    ids->add(engine::String::create("x").get());
    ids->add(engine::Integer::create(7).get());
    ids->add(engine::Integer::create(300).get());
    // An empty list makes loadPlayerInfo queue nothing, the same as null does.
    engine::Ref<engine::Array> none = engine::Array::create();
    pb::PbTrainingRoomPvp pvp;
    pvp.set_unionid(3);
    pvp.set_trainingroomid(4);
    pb::PbUseUnionItem items;
    items.set_playerid(9);
    items.add_idx(1);
    // Several calls leave out an argument without a value: sendPlayerMessage(0, ...) has no field
    // 1, where 4 gives "08 04", and changeFriendStatu(9, 2) has no fields 3 and 6, which the
    // longer call fills.
    const Row rows[] = {
        {"sendPlayerMessage(0, hi, 2)", [](Network& n) { n.sendPlayerMessage(0, "hi", 2, nullptr); }, 1006,
         "12 02 68 69  18 02"},
        {"sendPlayerMessage(4, hi, 2)", [&](Network& n) { n.sendPlayerMessage(4, "hi", 2, ids.get()); }, 1006,
         "08 04  12 02 68 69  18 02"},
        {"loadSoceityList(1, 2, true)", [](Network& n) { n.loadSoceityList(1, 2, true); }, 1050, "08 01  10 02  28 01"},
        {"changeFriendStatu(9, 2)", [](Network& n) { n.changeFriendStatu(9, 2); }, 1051, "08 09  10 02"},
        {"changeFriendStatu(9, 2, 3, ok)", [](Network& n) { n.changeFriendStatu(9, 2, 3, "ok"); }, 1051,
         "08 09  10 02  18 03  32 02 6F 6B"},
        {"loadFriendChat(9, 1)", [](Network& n) { n.loadFriendChat(9, 1); }, 1053, "08 09  10 01"},
        {"loadSysMessage(2)", [](Network& n) { n.loadSysMessage(2); }, 1064, "08 02"},
        {"addFriendByName(Bo)", [](Network& n) { n.addFriendByName("Bo"); }, 1061, "0A 02 42 6F"},
        {"loadPlayerInfo([5, x, 7, 300])", [&](Network& n) { n.loadPlayerInfo(ids.get()); }, 1060,
         "08 05  08 07  08 AC 02"},
        {"loadPlayerInfo([])", [&](Network& n) { n.loadPlayerInfo(none.get()); }, kNothingSent, nullptr},
        {"loadPlayerInfo(null)", [](Network& n) { n.loadPlayerInfo(nullptr); }, kNothingSent, nullptr},
        {"loadOtherPlayerInfo(9)", [](Network& n) { n.loadOtherPlayerInfo(9); }, 1062, "08 09"},
        {"loadOtherPlayerBuffer(9)", [](Network& n) { n.loadOtherPlayerBuffer(9); }, 1063, "08 09"},
        {"loadUnionList(2)", [](Network& n) { n.loadUnionList(2); }, 1065, "08 02"},
        {"createUnion(Ux)", [](Network& n) { n.createUnion("Ux"); }, 1066, "0A 02 55 78"},
        {"destroyUnion(3)", [](Network& n) { n.destroyUnion(3); }, 1067, "08 03"},
        {"applyJoinUnion(3)", [](Network& n) { n.applyJoinUnion(3); }, 1068, "08 03"},
        {"inviteJoinUnion(9)", [](Network& n) { n.inviteJoinUnion(9); }, 1069, "08 09"},
        {"showUnionInfo(3)", [](Network& n) { n.showUnionInfo(3); }, 1070, "08 03"},
        {"cannelApproveUnion(4)", [](Network& n) { n.cannelApproveUnion(4); }, 1071, "08 04"},
        {"approveInvite(k1)", [](Network& n) { n.approveInvite("k1"); }, 1072, "0A 02 6B 31"},
        {"searchUnion(ab, 2)", [](Network& n) { n.searchUnion("ab", 2); }, 1073, "08 02  32 02 61 62"},
        {"listMyUnionRequest(1)", [](Network& n) { n.listMyUnionRequest(1); }, 1074, "08 01"},
        {"showUnionReq(1)", [](Network& n) { n.showUnionReq(1); }, 1075, "08 01"},
        {"refuseJoinUnionReq(9)", [](Network& n) { n.refuseJoinUnionReq(9); }, 1076, "08 09"},
        {"approveJoinUnionReq(9)", [](Network& n) { n.approveJoinUnionReq(9); }, 1077, "08 09"},
        {"leaveUnion()", [](Network& n) { n.leaveUnion(); }, 1078, nullptr},
        {"addDeputyLeader(9)", [](Network& n) { n.addDeputyLeader(9); }, 1079, "08 09"},
        {"deleteDeputyLeader(9)", [](Network& n) { n.deleteDeputyLeader(9); }, 1080, "08 09"},
        {"deleteMember(9)", [](Network& n) { n.deleteMember(9); }, 1081, "08 09"},
        {"editUnionText(hi)", [](Network& n) { n.editUnionText("hi"); }, 1082, "0A 02 68 69"},
        {"sendUnionInvite()", [](Network& n) { n.sendUnionInvite(); }, 1083, nullptr},
        {"changeUnionLeader(9)", [](Network& n) { n.changeUnionLeader(9); }, 1084, "08 09"},
        {"loadUnionLog()", [](Network& n) { n.loadUnionLog(); }, 1085, nullptr},
        {"requestUnionPlayerList(3)", [](Network& n) { n.requestUnionPlayerList(3); }, 1174, "08 03"},
        {"requestOpenUnion(1)", [](Network& n) { n.requestOpenUnion(1); }, 1157, "08 01"},
        {"requestUpgradeBuilding(2)", [](Network& n) { n.requestUpgradeBuilding(2); }, 1158, "08 02"},
        {"requestRaiseFunds(100, 5)", [](Network& n) { n.requestRaiseFunds(100, 5); }, 1159, "08 64  18 05"},
        {"requestClearBuildingCDTime(2)", [](Network& n) { n.requestClearBuildingCDTime(2); }, 1160, "08 02"},
        {"requestUnionMissionList()", [](Network& n) { n.requestUnionMissionList(); }, 1161, nullptr},
        {"requestRefreshMission(m7)", [](Network& n) { n.requestRefreshMission("m7"); }, 1162, "0A 02 6D 37"},
        {"requestTrainingRoomList(3, 2)", [](Network& n) { n.requestTrainingRoomList(3, 2); }, 1166, "08 03  18 02"},
        {"requestTrainingRoomGoOut()", [](Network& n) { n.requestTrainingRoomGoOut(); }, 1167, nullptr},
        {"requestTrainingRoomPVP(pvp)", [&](Network& n) { n.requestTrainingRoomPVP(pvp); }, 1168, "10 03  18 04"},
        {"requestTrainingRoomStatu(3)", [](Network& n) { n.requestTrainingRoomStatu(3); }, 1169, "08 03"},
        {"requestShowCheckiIn()", [](Network& n) { n.requestShowCheckiIn(); }, 1170, nullptr},
        {"requestCheckIn(2, true)", [](Network& n) { n.requestCheckIn(2, true); }, 1171, "10 02  28 01"},
        {"requestUnionBagData(3)", [](Network& n) { n.requestUnionBagData(3); }, 1172, "08 03"},
        {"requestUnionBagUse(items)", [&](Network& n) { n.requestUnionBagUse(items); }, 1173, "08 09  10 01"},
        {"requestUnionBagAutoUse(items)", [&](Network& n) { n.requestUnionBagAutoUse(items); }, 1504, "08 09  10 01"},
        {"requestShowUnionSacifice()", [](Network& n) { n.requestShowUnionSacifice(); }, 1501, nullptr},
        {"requestUpgradeUnionSacifice()", [](Network& n) { n.requestUpgradeUnionSacifice(); }, 1502, nullptr},
    };
    for (const Row& row : rows) check(row);
}

// The overloads of useItem and requestUpgradeItemInfo move their arguments. With two, the second
// goes to field 1: useItem(5, 3) starts with "08 03  10 05". With three, the last goes to field 1
// and the middle one to field 3, "18 02". useItem also writes fields 5 and 7 as 0 when they are
// not given, but field 6 only when it is.
TEST_F(NetRequestTable, ItemsEquipmentSkillsCharactersAndPets) {
    pb::PbEquQualityUp up;
    up.set_site(1);
    up.set_characterid(3);
    pb::PbPetCardUse use;
    use.set_maincard(10);
    use.add_damagecard(11);
    use.add_damagecard(12);
    // A -1 is not treated alike. requestEquipChange(3, 1, -1) leaves field 1 out, where 6 gives
    // "08 06", and requestMergePet leaves out fields 4 and 5 for its two. levelUpItem and
    // characterTeamChang send -1 as a value of ten bytes.
    const Row rows[] = {
        {"loadShopData(2)", [](Network& n) { n.loadShopData(2); }, 1014, "08 02"},
        {"buyItem(2, 3)", [](Network& n) { n.buyItem(2, 3); }, 1015, "08 02  10 03"},
        {"sellItemByArray([1, 2])", [](Network& n) { n.sellItemByArray(oneTwo()); }, 1016, "08 01  08 02"},
        {"sellItem(4)", [](Network& n) { n.sellItem(4); }, 1016, "08 04"},
        {"loadPlayerBagData(1)", [](Network& n) { n.loadPlayerBagData(1); }, 1017, "08 01"},
        {"moveBagItem(77, 1, 2)", [](Network& n) { n.moveBagItem(77, 1, 2); }, 1018, "08 01  10 02  18 4D"},
        {"restoreBag(1)", [](Network& n) { n.restoreBag(1); }, 1020, "08 01"},
        {"useItem(5, 3)", [](Network& n) { n.useItem(5, 3); }, 1022, "08 03  10 05  28 00  38 00"},
        {"useItem(5, 2, 3)", [](Network& n) { n.useItem(5, 2, 3); }, 1022, "08 03  10 05  18 02  28 00  38 00"},
        {"useItem(5, 2, 3, true)", [](Network& n) { n.useItem(5, 2, 3, true); }, 1022,
         "08 03  10 05  18 02  28 01  38 00"},
        {"useItem(5, 2, 3, true, 4, true)", [](Network& n) { n.useItem(5, 2, 3, true, 4, true); }, 1022,
         "08 03  10 05  18 02  28 01  30 04  38 01"},
        {"requestUpgradeItemInfo(5, 3)", [](Network& n) { n.requestUpgradeItemInfo(5, 3); }, 1023, "08 03  10 05"},
        {"requestUpgradeItemInfo(5, 2, 3)", [](Network& n) { n.requestUpgradeItemInfo(5, 2, 3); }, 1023,
         "08 03  10 05  18 02"},
        {"requestUpgradeItemInfo(5, 2, 3, 1)", [](Network& n) { n.requestUpgradeItemInfo(5, 2, 3, 1); }, 1023,
         "08 03  10 05  18 02  30 01"},
        {"levelUpItem(5, -1, 3)", [](Network& n) { n.levelUpItem(5, -1, 3); }, 1024, "08 03  10 05  18 " MINUS_ONE},
        {"requestExpandBagUse()", [](Network& n) { n.requestExpandBagUse(); }, 1532, nullptr},
        {"requestExpandBagDo(2, 9)", [](Network& n) { n.requestExpandBagDo(2, 9); }, 1533, "08 09  10 02"},
        {"requestEquipChange(3, 1, -1)", [](Network& n) { n.requestEquipChange(3, 1, -1); }, 1021, "10 01  40 03"},
        {"requestEquipChange(3, 1, 6)", [](Network& n) { n.requestEquipChange(3, 1, 6); }, 1021, "08 06  10 01  40 03"},
        {"requestEquipQualityUpgradeShow(3)", [](Network& n) { n.requestEquipQualityUpgradeShow(3); }, 1567, "08 03"},
        {"requestEquipQualityUpgradeDo(up)", [&](Network& n) { n.requestEquipQualityUpgradeDo(up); }, 1568,
         "08 01  10 03"},
        {"loadPlayerEquBagData()", [](Network& n) { n.loadPlayerEquBagData(); }, 1569, nullptr},
        {"requestUpgradeSkill(3, 40)", [](Network& n) { n.requestUpgradeSkill(3, 40); }, 1128, "08 28  40 03"},
        {"requestSkillStuta(3)", [](Network& n) { n.requestSkillStuta(3); }, 1129, "08 03"},
        {"requestSupportSkillStatus(3)", [](Network& n) { n.requestSupportSkillStatus(3); }, 1553, "08 03"},
        {"requestTeamSkillLearn(6)", [](Network& n) { n.requestTeamSkillLearn(6); }, 1555, "08 06"},
        {"requestTeamSkillShow()", [](Network& n) { n.requestTeamSkillShow(); }, 1556, nullptr},
        {"requestTeamSkillReset()", [](Network& n) { n.requestTeamSkillReset(); }, 1560, nullptr},
        {"requestSupportSkillShow()", [](Network& n) { n.requestSupportSkillShow(); }, 1561, nullptr},
        {"requestSupportSkillLearn(3)", [](Network& n) { n.requestSupportSkillLearn(3); }, 1562, "08 03"},
        {"requestSupportSkillSave([1, 2])", [](Network& n) { n.requestSupportSkillSave(oneTwo()); }, 1563,
         "08 01  08 02"},
        {"requestTeamSkillSave([1, 2])", [](Network& n) { n.requestTeamSkillSave(oneTwo()); }, 1564, "08 01  08 02"},
        {"characterTeamChang([9, 1, 2, 3, 4, 5, -1])",
         [](Network& n) {
             // The first entry, 9, is not sent. Counted from 0, entries 1 to 3 go to field 1 and
             // entries 4 to 6 to field 2, each with its own tag. The final -1 is sent too, so the
             // second group keeps three values.
             n.characterTeamChang({9, 1, 2, 3, 4, 5, -1});
         },
         1019, "08 01  08 02  08 03  10 04  10 05  10 " MINUS_ONE},
        {"requestCharacterFramentStatus(3, true)", [](Network& n) { n.requestCharacterFramentStatus(3, true); }, 1551,
         "08 03"},
        {"requestCharacterGradeAdd(3)", [](Network& n) { n.requestCharacterGradeAdd(3); }, 1554, "08 03"},
        {"requestCharacterUgradeShow(3)", [](Network& n) { n.requestCharacterUgradeShow(3); }, 1557, "08 03"},
        {"requestCharacterUgradeRandom(3, 2, true)", [](Network& n) { n.requestCharacterUgradeRandom(3, 2, true); },
         1558, "08 03  18 02  28 01"},
        {"requestCharacterUgradeSave(3, 2, 1)", [](Network& n) { n.requestCharacterUgradeSave(3, 2, 1); }, 1559,
         "08 03  10 01  18 02"},
        {"requestChangeTeamLeader(2)", [](Network& n) { n.requestChangeTeamLeader(2); }, 1577, "08 02"},
        {"requestPetBag()", [](Network& n) { n.requestPetBag(); }, 1147, nullptr},
        {"requestMergePet(10, 11, -1, -1)", [](Network& n) { n.requestMergePet(10, 11, -1, -1); }, 1148,
         "08 0A  10 0B"},
        {"requestMergePet(10, 11, 12, 13)", [](Network& n) { n.requestMergePet(10, 11, 12, 13); }, 1148,
         "08 0A  10 0B  20 0C  28 0D"},
        {"requestSacrificePet(use)", [&](Network& n) { n.requestSacrificePet(use); }, 1149, "08 0A  10 0B  10 0C"},
        {"requestEquipPetCard(3, 1, 20)", [](Network& n) { n.requestEquipPetCard(3, 1, 20); }, 1150,
         "08 03  10 01  18 14"},
        {"requestEquipedPetCard(3)", [](Network& n) { n.requestEquipedPetCard(3); }, 1151, "08 03"},
        {"requestEquipedPetCardMove(3, 1, 2)", [](Network& n) { n.requestEquipedPetCardMove(3, 1, 2); }, 1154,
         "08 03  10 01  18 02"},
        {"requestPetProperty(3)", [](Network& n) { n.requestPetProperty(3); }, 1155, "08 03"},
        {"requestPetChanceShow()", [](Network& n) { n.requestPetChanceShow(); }, 1506, nullptr},
        {"requestPetChanceDo(1)", [](Network& n) { n.requestPetChanceDo(1); }, 1507, "08 01"},
        {"requestPetDoOneKey()", [](Network& n) { n.requestPetDoOneKey(); }, 1508, nullptr},
    };
    for (const Row& row : rows) check(row);
}

// A command id does not always name one call: returnBattleFight and finishBattleFight both expect
// 1133, and requestBattleMutilQuitRoom and requestBattleMultiLogout both 1178. The label tells
// them apart in a failure.
TEST_F(NetRequestTable, BattlesAndCampaigns) {
    pb::PbBossResult boss = bossResult();
    pb::PbFastFight fast;
    fast.set_roundcount(2);
    pb::PbPvpEnterObj enter;
    enter.set_oplayerid(9);
    // Raw bytes without a terminator, so the length passed beside the pointer decides what is
    // sent: 2 gives "1A 02 01 02", field 3. A field is left out when its pointer is null, even
    // with length 1 as for road in the first row, or when its length is 0, as for fog in the
    // second. The 9 passed to both does not appear.
    const char fog[] = {1, 2};
    const char road[] = {3};
    // Zero and empty values depend on the call here too. requestBossAttackNum(0) sends no obj,
    // while 5000000000, too large for 32 bits, takes five varint bytes. An empty text is left out
    // by requestBattleMutilCreateRoom but sent by requestBattleMultiApplyIn as "32 00", field 6
    // with length 0.
    const Row rows[] = {
        {"startFight(101)", [](Network& n) { n.startFight(101); }, 1008, "08 65"},
        {"finishNormalBattleFight(fight)", [](Network& n) { n.finishNormalBattleFight(shortFight()); }, 1009,
         "0A 01 4C  10 01"},
        {"loadChapterStatu(4, 1)", [](Network& n) { n.loadChapterStatu(4, 1); }, 1035, "08 04  10 01"},
        {"joinWorldBoss()", [](Network& n) { n.joinWorldBoss(); }, 1096, nullptr},
        {"startBossBattle()", [](Network& n) { n.startBossBattle(); }, 1097, nullptr},
        {"requestBossInfo()", [](Network& n) { n.requestBossInfo(); }, 1098, nullptr},
        {"bossBattleBurnUseGem(true)", [](Network& n) { n.bossBattleBurnUseGem(true); }, 1099, "08 01"},
        {"sendBossFightResult(result)", [&](Network& n) { n.sendBossFightResult(&boss); }, 1100, "10 07"},
        {"sendBossFightResult(null)", [](Network& n) { n.sendBossFightResult(nullptr); }, kNothingSent, nullptr},
        {"attackDesc()", [](Network& n) { n.attackDesc(); }, 1101, nullptr},
        {"refreshBossData()", [](Network& n) { n.refreshBossData(); }, 1102, nullptr},
        {"requestBossAttackNum(0)", [](Network& n) { n.requestBossAttackNum(0); }, 1103, nullptr},
        {"requestBossAttackNum(5000000000)", [](Network& n) { n.requestBossAttackNum(5000000000LL); }, 1103,
         "08 80 E4 97 D0 12"},
        {"requestClearBossBattleCD()", [](Network& n) { n.requestClearBossBattleCD(); }, 1104, nullptr},
        {"startFastFight(fight)", [&](Network& n) { n.startFastFight(fast); }, 1106, "10 02"},
        {"checkFastFight()", [](Network& n) { n.checkFastFight(); }, 1107, nullptr},
        {"stopFastFight()", [](Network& n) { n.stopFastFight(); }, 1108, nullptr},
        {"restartGameCheckFastFight()", [](Network& n) { n.restartGameCheckFastFight(); }, 1109, nullptr},
        {"requestFastCardCount()", [](Network& n) { n.requestFastCardCount(); }, 1574, nullptr},
        {"requestOpenArenaView()", [](Network& n) { n.requestOpenArenaView(); }, 1111, nullptr},
        {"requestStartPvpBattle(enter)", [&](Network& n) { n.requestStartPvpBattle(enter); }, 1112, "10 09"},
        {"requestBattleStart(7)", [](Network& n) { n.requestBattleStart(7); }, 1130, "08 07"},
        {"requestBattleCheck(L, fog 2, road null)",
         [&](Network& n) { n.requestBattleCheck("L", 9, fog, 2, nullptr, 1); }, 1131, "0A 01 4C  1A 02 01 02"},
        {"requestBattleCheck(L, fog 0, road 1)", [&](Network& n) { n.requestBattleCheck("L", 9, fog, 0, road, 1); },
         1131, "0A 01 4C  22 01 03"},
        {"requestBattleEnter(L, 5)", [](Network& n) { n.requestBattleEnter("L", 5); }, 1132, "0A 01 4C  10 05"},
        {"returnBattleFight(fight)", [](Network& n) { n.returnBattleFight(shortFight()); }, 1133, "0A 01 4C  10 01"},
        {"finishBattleFight(no data, event 0)",
         [](Network& n) {
             // The values -5, 6 and 2 go to fields 16 to 18, whose tags take two bytes, and 30 and
             // 4 go to fields 6 and 7. The lists fill fields 8 and 10, one tag per entry. The
             // empty text and event 0 leave out fields 9 and 11, which the next row fills with "4A
             // 01 64" and "58 03"; its empty list leaves out field 10. The 8 and 9 are not sent.
             n.finishBattleFight("L", 1, 8, 9, -5, 6, 2, 30, 4, {11, 12}, "", {1}, 0);
         },
         1133,
         "0A 01 4C  10 01  30 1E  38 04  40 0B  40 0C  50 01  80 01 FB FF FF FF FF FF FF FF FF 01  88 01 06  90 01 02"},
        {"finishBattleFight(data d, event 3)",
         [](Network& n) { n.finishBattleFight("L", 1, 8, 9, 5, 6, 2, 30, 4, {11}, "d", {}, 3); }, 1133,
         "0A 01 4C  10 01  30 1E  38 04  40 0B  4A 01 64  58 03  80 01 05  88 01 06  90 01 02"},
        {"requestBattleFinish(L)", [](Network& n) { n.requestBattleFinish("L"); }, 1134, "0A 01 4C"},
        {"requestBattleList()", [](Network& n) { n.requestBattleList(); }, 1135, nullptr},
        {"requestBattleStatus(L)", [](Network& n) { n.requestBattleStatus("L"); }, 1136, "0A 01 4C"},
        {"requestBattleRestore(L)", [](Network& n) { n.requestBattleRestore("L"); }, 1137, "0A 01 4C"},
        {"requestBattleAddMove(L)", [](Network& n) { n.requestBattleAddMove("L"); }, 1503, "0A 01 4C"},
        {"requestBattleClassicFast(7)", [](Network& n) { n.requestBattleClassicFast(7); }, 1509, "08 07"},
        {"requestBattleClassicReset(7)", [](Network& n) { n.requestBattleClassicReset(7); }, 1515, "08 07"},
        {"requestBattleBoxOpen(k)", [](Network& n) { n.requestBattleBoxOpen("k"); }, 1548, "0A 01 6B"},
        {"requestBattleMultiStart()", [](Network& n) { n.requestBattleMultiStart(); }, 1175, nullptr},
        {"requestBattleMutilCreateRoom(7, , true)", [](Network& n) { n.requestBattleMutilCreateRoom(7, "", true); },
         1176, "08 07  28 01"},
        {"requestBattleMultiInto(7, ab, false)", [](Network& n) { n.requestBattleMultiInto(7, "ab", false); }, 1177,
         "08 07  28 00  32 02 61 62"},
        {"requestBattleMutilQuitRoom()", [](Network& n) { n.requestBattleMutilQuitRoom(); }, 1178, nullptr},
        {"requestBattleMultiLogout()", [](Network& n) { n.requestBattleMultiLogout(); }, 1178, nullptr},
        {"requestBattleMultiCheck(L, 5)", [](Network& n) { n.requestBattleMultiCheck("L", 5); }, 1179,
         "0A 01 4C  10 05"},
        {"requestBattleMultiEnter(L, 5)", [](Network& n) { n.requestBattleMultiEnter("L", 5); }, 1180,
         "0A 01 4C  10 05"},
        {"returnBattleMultiFight(fight)", [](Network& n) { n.returnBattleMultiFight(shortFight()); }, 1181,
         "0A 01 4C  10 01"},
        {"requestBattleMultiKick(9)", [](Network& n) { n.requestBattleMultiKick(9); }, 1182, "08 09"},
        {"requestBattleMultiHeartbeat()", [](Network& n) { n.requestBattleMultiHeartbeat(); }, 1183, nullptr},
        {"requestBattleMutilFastEnterRoom(7, true)", [](Network& n) { n.requestBattleMutilFastEnterRoom(7, true); },
         1185, "08 07  28 01"},
        {"requestBattleMultiFinish(L)", [](Network& n) { n.requestBattleMultiFinish("L"); }, 1505, "0A 01 4C"},
        {"requestBattleMultiInvite([])", [](Network& n) { n.requestBattleMultiInvite({}); }, 1513, ""},
        {"requestBattleMultiInvite([4, 5])",
         [](Network& n) {
             // Each entry becomes its own field 1. For an empty list, as in the row before, the
             // request still goes out with an obj of no bytes, unlike loadPlayerInfo, which then
             // queues nothing.
             n.requestBattleMultiInvite({4, 5});
         },
         1513, "08 04  08 05"},
        {"requestBattleMultiApplyIn(, true)", [](Network& n) { n.requestBattleMultiApplyIn("", true); }, 1526,
         "28 01  32 00"},
        {"requestBattleMultiRoomReview()", [](Network& n) { n.requestBattleMultiRoomReview(); }, 1529, nullptr},
        {"requestBattleMultiStatus(L)", [](Network& n) { n.requestBattleMultiStatus("L"); }, 1530, "0A 01 4C"},
        {"requestBattleMultiLoad()", [](Network& n) { n.requestBattleMultiLoad(); }, 1531, nullptr},
        {"requestCampaignShow()", [](Network& n) { n.requestCampaignShow(); }, 1570, nullptr},
        {"requestCampaignTeam([1, 2, 3])",
         [](Network& n) {
             n.requestCampaignTeam({1, 2, 3});
         },
         1571, "08 01  08 02  08 03"},
        {"requestCampaignStart()", [](Network& n) { n.requestCampaignStart(); }, 1572, nullptr},
        {"requestCampaignFight(fight)", [](Network& n) { n.requestCampaignFight(shortFight()); }, 1573,
         "0A 01 4C  10 01"},
        {"requestCampaignReset()", [](Network& n) { n.requestCampaignReset(); }, 1575, nullptr},
        {"requestCampaignFast()", [](Network& n) { n.requestCampaignFast(); }, 1576, nullptr},
        {"requestSingleBossEnter()", [](Network& n) { n.requestSingleBossEnter(); }, 1982, nullptr},
        {"requestSingleBossStart()", [](Network& n) { n.requestSingleBossStart(); }, 1983, nullptr},
        {"requestSingleBossFinish(result)", [&](Network& n) { n.requestSingleBossFinish(&boss); }, 1984, "10 07"},
        {"requestSingleBossFinish(null)", [](Network& n) { n.requestSingleBossFinish(nullptr); }, kNothingSent,
         nullptr},
        {"singleBossBattleBurnUseGem(false)", [](Network& n) { n.singleBossBattleBurnUseGem(false); }, 1985, "08 00"},
        {"requestSingleBossData()", [](Network& n) { n.requestSingleBossData(); }, 1986, nullptr},
    };
    // boss, fast, enter, fog and road are read through references while this loop runs, so the
    // table cannot move out of the function without them.
    for (const Row& row : rows) check(row);
}

}  // namespace

// The request functions of chat, friends, other players and the union.
#include "core/Log.h"
#include "core/Value.h"
#include "net/Network.h"

namespace {

// Packs two numbers into the generic ObjData body; what they mean depends on the command sent with
// it. changeFriendStatu puts a player id and a status in, loadFriendChat a partner id and a page.
pb::ObjData idAndIndex(int id, int index) {
    pb::ObjData data;
    data.set_id(id);
    data.set_index(index);
    return data;
}

}  // namespace

// The last parameter has no name and is not used: whatever array a caller passes has no effect on
// the request.
void Network::sendPlayerMessage(int receiverId, const std::string& message, int sendType, engine::Array*) {
    pb::PbSendChatMessage chat;
    // With a receiver of zero or less the field stays unset instead of carrying that number, so a
    // message without a single receiver is sent by passing 0.
    if (receiverId > 0) chat.set_receiverid(receiverId);
    chat.set_message(message);
    chat.set_sendtype(sendType);
    sendCmd(pb::CmdTypeSendChatMessage, chat);
}

// The generic body has no fields named for this request, so the status travels in id and the page
// in index: loadSoceityList(2, 1, true) sends id 2, index 1, flag true. Swapping the two would
// still compile and ask for another list.
void Network::loadSoceityList(int statu, int page, bool onlineFlag) {
    pb::ObjData data;
    data.set_flag(onlineFlag);
    data.set_id(statu);
    data.set_index(page);
    engine::logDebug("loadSoceityList:statu = %d, page=%d， onlineFlag = %d", statu, page, onlineFlag ? 1 : 0);
    sendCmd(pb::CmdTypeSocietyList, data);
}

// The status goes into index of the body, while the parameter called index goes into num. For
// example, (42, 3, 0, "") sends just id 42 and index 3.
void Network::changeFriendStatu(int playerId, int statu, int index, const std::string& text) {
    pb::ObjData data = idAndIndex(playerId, statu);
    // Values below 1 mean that there is nothing to send, and num stays unset.
    if (index >= 1) data.set_num(index);
    // An empty text is left out in the same way, so the body cannot tell it from a text that was
    // not given.
    if (!text.empty()) data.set_textvalue(text);
    engine::logDebug("changeFriendStatu:playerID = %d, statu=%d, index=%d, string=%s", playerId, statu, index,
                     text.c_str());
    sendCmd(pb::CmdTypeChangeFriendStatus, data);
}

// The partner goes into id and the page into index: loadFriendChat(42, 3) asks for page 3 of the
// chat with player 42.
void Network::loadFriendChat(int partnerId, int page) { sendCmd(pb::CmdTypeFriendChat, idAndIndex(partnerId, page)); }
void Network::loadSysMessage(int page) { sendNum(pb::CmdTypeSysMessage, page); }
void Network::addFriendByName(const std::string& name) { sendString(pb::CmdTypeAddFriendByName, name); }

// Asks for several players in one request. The array may hold mixed elements: from the integer 7,
// a string and the integer 9, the request carries 7 and 9.
void Network::loadPlayerInfo(engine::Array* playerIds) {
    // A null or empty array ends here and sends no command, so a caller must not wait for a reply
    // in that case.
    if (!playerIds || playerIds->empty()) return;
    engine::logDebug("loadOtherPlayerName:count = %d", static_cast<int>(playerIds->count()));
    pb::PbNumArray ids;
    engine::logDebug("loadPlayerInfo start");
    for (const auto& element : *playerIds) {
        // The cast gives null for a null element or one of another type, and such an element is
        // skipped without a log line.
        if (auto* id = dynamic_cast<engine::Integer*>(element.get())) {
            // The list holds 32-bit numbers, so ids have to fit in that range.
            ids.add_num(static_cast<std::int32_t>(id->value()));
            engine::logDebug("%d", static_cast<int>(id->value()));
        }
    }
    engine::logDebug("loadPlayerInfo end");
    // This is reached even when no element was an Integer; the request then goes out with an empty
    // list.
    sendCmd(pb::CmdTypePlayerInfoList, ids);
}

void Network::loadOtherPlayerInfo(int playerId) { sendNum(pb::CmdTypeOtherPlayerInfo, playerId); }
void Network::loadOtherPlayerBuffer(int playerId) { sendNum(pb::CmdTypeOtherPlayerBuffer, playerId); }

void Network::loadUnionList(int page) {
    engine::logDebug("loadUnionList:page = %d", page);
    sendNum(pb::CmdTypeUnionList, page);
}

// A null name is treated as an empty one, both here and in the request, because a null must not
// reach a %s format or be turned into a string. The command is still sent.
void Network::createUnion(const char* name) {
    engine::logDebug("createUnion:name = %s", name ? name : "");
    sendString(pb::CmdTypeCreateUnion, name ? name : "");
}

void Network::destroyUnion(int num) {
    engine::logDebug("destroyUnion:num = %d", num);
    sendNum(pb::CmdTypeDestroyUnion, num);
}

void Network::applyJoinUnion(int num) {
    engine::logDebug("applyJoinUnion:num = %d", num);
    sendNum(pb::CmdTypeApplyJoinUnion, num);
}

void Network::inviteJoinUnion(int playerId) {
    engine::logDebug("inviteJoinUnion:playerID = %d", playerId);
    sendNum(pb::CmdTypeInviteJoinUnion, playerId);
}

void Network::showUnionInfo(int unionId) {
    engine::logDebug("showUnionInfo:unionID = %d", unionId);
    sendNum(pb::CmdTypeShowPlayerUnion, unionId);
}

// The key here is a number, unlike the text key that approveInvite takes; the two are not
// interchangeable.
void Network::cannelApproveUnion(int key) {
    engine::logDebug("showCannelApproveUnion:key = %d", key);
    sendNum(pb::CmdTypeCancelApproveUnion, key);
}

// The key is passed on as text without being parsed; null becomes an empty text and the request
// still goes out.
void Network::approveInvite(const char* key) {
    engine::logDebug("approveInvite:key = %s", key ? key : "");
    sendString(pb::CmdTypeApproveInvite, key ? key : "");
}

// The page travels in id here, not in index as in loadSoceityList and loadFriendChat:
// searchUnion("abc", 2) sends id 2 and the text abc. A null key searches with an empty text.
void Network::searchUnion(const char* key, int page) {
    pb::ObjData data;
    data.set_id(page);
    data.set_textvalue(key ? key : "");
    engine::logDebug("searchUnion:key = %s, page = %d", key ? key : "", page);
    sendCmd(pb::CmdTypeSearchUnion, data);
}

void Network::listMyUnionRequest(int page) {
    engine::logDebug("listMyUnionRequest:page = %d", page);
    sendNum(pb::CmdTypeMyUnionRequestList, page);
}

void Network::showUnionReq(int page) {
    engine::logDebug("showUnionReq:page = %d", page);
    sendNum(pb::CmdTypeShowUnionReq, page);
}

void Network::refuseJoinUnionReq(int playerId) {
    engine::logDebug("refuseJoinUnionReq:playerID = %d", playerId);
    sendNum(pb::CmdTypeRefuseJoinUnionReq, playerId);
}

void Network::approveJoinUnionReq(int playerId) {
    engine::logDebug("approveJoinUnionReq:playerID = %d", playerId);
    sendNum(pb::CmdTypeApproveJoinUnionReq, playerId);
}

// The command goes out without a body, so nothing in the call names the union to leave.
void Network::leaveUnion() {
    engine::logDebug("leaveUnion");
    sendCmd(pb::CmdTypeLeaveUnion);
}

// Differs from deleteDeputyLeader in the command alone; both send just the player id, with no
// union id beside it.
void Network::addDeputyLeader(int playerId) {
    engine::logDebug("addDeputyLeader:playerID = %d", playerId);
    sendNum(pb::CmdTypeAddFubangzhu, playerId);
}

void Network::deleteDeputyLeader(int playerId) {
    engine::logDebug("deleteDeputyLeader:playerID = %d", playerId);
    sendNum(pb::CmdTypeDeleteFubangzhu, playerId);
}

void Network::deleteMember(int playerId) {
    engine::logDebug("deleteMember:playerID = %d", playerId);
    sendNum(pb::CmdTypeDeleteMember, playerId);
}

// Null and an empty text give the same request, so a caller that wants to leave the text as it is
// must not call this.
void Network::editUnionText(const char* text) {
    engine::logDebug("editUnionText:text = %s", text ? text : "");
    sendString(pb::CmdTypeEditUnionText, text ? text : "");
}

void Network::sendUnionInvite() {
    engine::logDebug("sendUnionInvite");
    sendCmd(pb::CmdTypeSendUnionInvite);
}

void Network::changeUnionLeader(int playerId) {
    engine::logDebug("changeUnionLeader:playerID = %d", playerId);
    sendNum(pb::CmdTypeChangeUnionLeader, playerId);
}

void Network::loadUnionLog() { sendCmd(pb::CmdTypePlayerUnionLog); }

void Network::requestUnionPlayerList(int unionId) {
    engine::logDebug("CmdTypeUnionPlayerList");
    sendNum(pb::CmdTypeUnionPlayerList, unionId);
}

void Network::requestOpenUnion(int value) { sendNum(pb::CmdTypeOpenUnion, value); }

void Network::requestUpgradeBuilding(int buildingId) {
    engine::logDebug("CmdTypeUnionBuildingUpgrade");
    sendNum(pb::CmdTypeUnionBuildingUpgrade, buildingId);
}

// Coins go into id and gems into num, so requestRaiseFunds(500, 20) sends id 500 and num 20. Both
// are set even when zero, and the order of the arguments decides which currency is which.
void Network::requestRaiseFunds(int coin, int gem) {
    pb::ObjData data;
    data.set_id(coin);
    data.set_num(gem);
    engine::logDebug("CmdTypeUnionRaiseFunds");
    sendCmd(pb::CmdTypeUnionRaiseFunds, data);
}

void Network::requestClearBuildingCDTime(int buildingId) {
    engine::logDebug("CmdTypeUnionBuildingUpgrade");
    sendNum(pb::CmdTypeUnionBuildingClearCD, buildingId);
}

void Network::requestUnionMissionList() {
    engine::logDebug("CmdTypeTransportListShow");
    sendCmd(pb::CmdTypeTransportListShow);
}

// The mission id is text, not a number as the building ids are; null is sent as an empty text.
void Network::requestRefreshMission(const char* missionId) {
    engine::logDebug("CmdTypeTransportMissionRefresh");
    sendString(pb::CmdTypeTransportMissionRefresh, missionId ? missionId : "");
}

void Network::requestTrainingRoomList(int unionId, int doorId) {
    pb::ObjData data;
    data.set_id(unionId);
    data.set_num(doorId);
    engine::logDebug("CmdTypeSearchPlayerUnion");
    sendCmd(pb::CmdTypeTrainingRoomList, data);
}

void Network::requestTrainingRoomGoOut() {
    engine::logDebug("CmdTypeTrainingRoomGoout");
    sendCmd(pb::CmdTypeTrainingRoomGoout);
}

// The caller fills in the message, which is passed on unchanged; the log shows just the union and
// the room.
void Network::requestTrainingRoomPVP(const pb::PbTrainingRoomPvp& pvp) {
    engine::logDebug("CmdTypeTrainingRoomPvp unionId = %d, roomId = %d", pvp.unionid(), pvp.trainingroomid());
    sendCmd(pb::CmdTypeTrainingRoomPvp, pvp);
}

void Network::requestTrainingRoomStatu(int unionId) {
    engine::logDebug("TRAINING_ROOM_TYPE");
    sendNum(pb::CmdTypeTrainingRoomType, unionId);
}

void Network::requestShowCheckiIn() {
    engine::logDebug("CmdTypeUnionCheckinShow");
    sendCmd(pb::CmdTypeUnionCheckinShow);
}

// The slot goes into index and the flag into flag; id stays unset.
void Network::requestCheckIn(int slot, bool flag) {
    pb::ObjData data;
    data.set_index(slot);
    data.set_flag(flag);
    engine::logDebug("CmdTypeUnionCheckinDo");
    sendCmd(pb::CmdTypeUnionCheckinDo, data);
}

void Network::requestUnionBagData(int unionId) {
    engine::logDebug("CmdTypeUnionBagData");
    sendNum(pb::CmdTypeUnionBagData, unionId);
}

// This and requestUnionBagAutoUse take the same message type and differ in the command alone, so a
// mix-up between them would not show at compile time.
void Network::requestUnionBagUse(const pb::PbUseUnionItem& items) { sendCmd(pb::CmdTypeUnionBagUse, items); }
void Network::requestUnionBagAutoUse(const pb::PbUseUnionItem& items) { sendCmd(pb::CmdTypeUnionBagAutoUse, items); }

void Network::requestShowUnionSacifice() {
    engine::logDebug("CmdTypeUnionSacificeShow");
    sendCmd(pb::CmdTypeUnionSacificeShow);
}

void Network::requestUpgradeUnionSacifice() {
    engine::logDebug("CmdTypeUnionSacificeUpgrade");
    sendCmd(pb::CmdTypeUnionSacificeUpgrade);
}

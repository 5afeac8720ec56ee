// The request functions of the account, town and daily-service commands.
#include <cmath>

#include "app/platform/GamePlatform.h"
#include "core/Log.h"
#include "net/Network.h"
#include "protocol/DebugProto.pb.h"

// Fills the fields that login, macLogin and registerUser have in common; each caller adds its own
// device id, third-party value and the rest before sending. debugLogin drives two fields together:
// true gives testDeviceMac_ with debug = true, false gives the platform's MAC address with debug =
// false, so the two always match.
void Network::fillAccount(pb::User& user, bool debugLogin) const {
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    user.set_macaddress(debugLogin ? testDeviceMac_ : GamePlatform::instance()->getMacAddress());
    user.set_ver(GamePlatform::instance()->getVersion());
    user.set_debug(debugLogin);
    user.set_network(kNetworkKind);
}

void Network::login() {
    // The sid is dropped before the request goes out, so sendCmd does not run with one left from
    // an earlier session. logout() needs the opposite order.
    clearSid();
    pb::User user;
    fillAccount(user, false);
    user.set_deviceid(kLoginDeviceId);
    user.set_thirdparty(thirdParty_);
    user.set_ua("ua");
    // The token is optional: when mThirdTokenKey is empty the field stays unset instead of being
    // sent as an empty string. The log line gives only the token's length, which keeps the token
    // itself out of the log.
    if (!mThirdTokenKey.empty()) {
        user.set_thirdpartydata(mThirdTokenKey);
        engine::logDebug("===== mThirdTokenKey set (%zu bytes)", mThirdTokenKey.size());
    }
    sendCmd(pb::CmdTypeLogin, user);
}

// Sends the same command as login(), but as a debug login: fillAccount puts in the test MAC
// address, thirdparty is fixed at 0 whatever thirdParty_ holds, and the token is not attached even
// when one is set.
void Network::macLogin() {
    clearSid();
    pb::User user;
    fillAccount(user, true);
    user.set_deviceid(kLoginDeviceId);
    user.set_thirdparty(0);
    user.set_ua("ua");
    sendCmd(pb::CmdTypeLogin, user);
}

// Differs from the two logins in keeping the current sid, using kRegisterDeviceId and sending no
// ua. The third-party value and the optional token are filled in as in login(), so a change to how
// they are sent has to be made in both places.
void Network::registerUser(const std::string& name, int gender) {
    pb::User user;
    fillAccount(user, false);
    user.set_deviceid(kRegisterDeviceId);
    user.set_name(name);
    user.set_gender(gender);
    user.set_thirdparty(thirdParty_);
    if (!mThirdTokenKey.empty()) user.set_thirdpartydata(mThirdTokenKey);
    sendCmd(pb::CmdTypeRegisterUser, user);
}

void Network::logout() {
    // The command is handed over while the sid is still set; clearing it first would leave sendCmd
    // without the sid of the session that is to end.
    sendCmd(pb::CmdTypeLogout);
    clearSid();
}

void Network::updateAllPlayer() { sendCmd(pb::CmdTypePlayerCharacterStatus); }

// The four fields are set on every call, so a zero number or an empty text is written as such and
// not left out.
void Network::debug(const std::string& code, long long num, long long num2, const std::string& text) {
    pb::DebugOp op;
    op.set_debugcode(code);
    op.set_debugnum(num);
    op.set_debugnum2(num2);
    op.set_text(text);
    engine::logDebug("debug: code = %s, num = %lld, num2= %lld, text = %s", code.c_str(), num, num2, text.c_str());
    sendCmd(pb::CmdTypeDebug, op);
}

void Network::unlock(int system, int index, int characterId) {
    pb::ObjData data;
    data.set_id(system);
    data.set_index(index);
    // 0 counts as a character id and is sent; a negative value such as -1 means no character and
    // leaves the field unset.
    if (characterId >= 0) data.set_characterid(characterId);
    engine::logDebug("CmdTypeUnlockRes");
    sendCmd(pb::CmdTypeUnlockRes, data);
}

// Coordinates are cut toward zero, not rounded: (3.7, -3.7) is sent as (3, -3). The cut values
// must fit a 32-bit integer, as the cast is undefined for larger ones. The log line shows the
// uncut values, so it can differ from what was sent by a fraction.
void Network::uploadPlayerLocation(const engine::Point& position, const engine::Point& next, int cityId) {
    pb::PbUploadLoc location;
    location.set_x(static_cast<std::int32_t>(std::trunc(position.x)));
    location.set_y(static_cast<std::int32_t>(std::trunc(position.y)));
    location.set_nextx(static_cast<std::int32_t>(std::trunc(next.x)));
    location.set_nexty(static_cast<std::int32_t>(std::trunc(next.y)));
    sendCmd(pb::CmdTypeUploadLocation, location);
    engine::logDebug("上传角色位置(%f,%f)->(%f,%f) city=%d", position.x, position.y, next.x, next.y, cityId);
}

void Network::openCity(int cityId) {
    engine::logDebug("openCity:cityID = %d", cityId);
    sendNum(pb::CmdTypeOpenCity, cityId);
}

void Network::loadOtherPlayerLocation(int unionId, long long mark, int showPlayers, bool worldChat, bool cityChat,
                                      bool unionChat) {
    pb::PbLocReq request;
    // mark and unionId are sent only when above zero, so 0 or a negative value means "not given".
    // The flags are written every time, false included.
    if (mark > 0) request.set_longvalue(mark);
    // Turns the int into a flag: 0 gives false, and every other value, such as 2 or -1, gives
    // true.
    request.set_locflag(showPlayers != 0);
    request.set_worldchatflag(worldChat);
    request.set_citychatflag(cityChat);
    request.set_unionchatflag(unionChat);
    if (unionId > 0) request.set_unionid(unionId);
    sendCmd(pb::CmdTypeOtherPlayerLocation, request);
}

void Network::getCurMissionList() { sendCmd(pb::CmdTypePlayerMissionList); }
void Network::getAllCanReceiveMissions() { sendCmd(pb::CmdTypePlayerCanRecMission); }

void Network::receiveMission(int missionId) {
    engine::logDebug("--- receive mission id =%d", missionId);
    sendNum(pb::CmdTypeReceiveMission, missionId);
}

void Network::completeMission(int missionId) { sendNum(pb::CmdTypeCompleteMission, missionId); }
void Network::requestTeachingSection(int section) { sendNum(pb::CmdTypeTeachingSection, section); }

// kind is passed to sendNum as a plain number here and in refreshUse, so renumbering REFRESH_STATU
// would change both requests.
void Network::loadRefreshUseMoney(REFRESH_STATU kind) { sendNum(pb::CmdTypeRefreshUseMoney, kind); }
void Network::refreshUse(REFRESH_STATU kind) { sendNum(pb::CmdTypeRefreshUse, kind); }
void Network::requestLuckyBoxShow() { sendCmd(pb::CmdTypeLuckyBoxShow); }
void Network::requestLuckyBoxDo(int choice) { sendNum(pb::CmdTypeLuckyBoxDo, choice); }
void Network::requestEnergyBuyShow() { sendCmd(pb::CmdTypeEnergyBuyShow); }
void Network::requestEnergyBuyDo() { sendCmd(pb::CmdTypeEnergyBuyDo); }
void Network::requestAlchemyShow() { sendCmd(pb::CmdTypeAlchemyShow); }
void Network::requestAlchemyDo(bool flag) { sendFlag(pb::CmdTypeAlchemyDo, flag); }
void Network::requestPubView() { sendCmd(pb::CmdTypePubViewShow); }

void Network::requestVipLearnDo() {
    engine::logDebug("requestVipLearnDo");
    sendCmd(pb::CmdTypeVipLearnDo);
}

void Network::requestDailyCheckInShow() {
    engine::logDebug("requestDailyCheckInShow");
    sendCmd(pb::CmdTypeDailyCheckInShow);
}

void Network::requestDailyCheckInDo(int type) {
    sendNum(pb::CmdTypeDailyCheckInDo, type);
    engine::logDebug("requestDailyCheckInDo type =%d", type);
}

void Network::requestMailBox() {
    engine::logDebug("CmdTypePlayerMailBoxShow");
    sendCmd(pb::CmdTypePlayerMailBoxShow);
}

void Network::requestReceiveMailBox(int mailId) {
    engine::logDebug("CmdTypePlayerMailBoxGet");
    sendNum(pb::CmdTypePlayerMailBoxGet, mailId);
}

void Network::requestPromoteCodeCheck(const std::string& code) {
    pb::PbPromoteCode promote;
    // The channel is the same thirdParty_ value that login() and registerUser() send, so the code
    // is checked under the channel the account uses there.
    promote.set_channelid(thirdParty_);
    promote.set_code(code);
    sendCmd(pb::CmdTypePromoteCodeCheck, promote);
}

void Network::requestInviteGem() { sendCmd(pb::CmdTypeInviteGem); }
void Network::requestAchievementList() { sendCmd(pb::CmdTypeAchievementList); }
void Network::requestAchievementReward(int achievementId) { sendNum(pb::CmdTypeAchievementReward, achievementId); }

void Network::requestPromotionList(int value) {
    // Only -1 means "no value" and sends the bare command. 0 and other negative numbers go out as
    // an argument, so requestPromotionList(0) and requestPromotionList(-1) are different requests.
    if (value == -1) {
        sendCmd(pb::CmdTypePromotionList);
        return;
    }
    sendNum(pb::CmdTypePromotionList, value);
}

void Network::requestPromotionDo(int promotionId, int index) {
    pb::ObjData data;
    data.set_id(promotionId);
    data.set_index(index);
    sendCmd(pb::CmdTypePromotionDo, data);
}

void Network::requestTeamRanking() { sendCmd(pb::CmdTypeTeamRanking); }
void Network::requestCharacterRanking() { sendCmd(pb::CmdTypeCharacterRanking); }
void Network::loadDonateLifeCont() { sendCmd(pb::CmdTypeDonateLifeCount); }

// The amount comes first in the parameter list, before id and index. All three are ints, so a call
// with swapped arguments still compiles and sends the wrong fields.
void Network::donateLife(int num, int id, int index) {
    pb::ObjData data;
    data.set_id(id);
    data.set_index(index);
    data.set_num(num);
    sendCmd(pb::CmdTypeDonateLife, data);
}

void Network::requestRunningShow() { sendCmd(pb::CmdTypeRunningShow); }
void Network::requestRunningClean() { sendCmd(pb::CmdTypeRunningClean); }
void Network::requestRunningDice() { sendCmd(pb::CmdTypeRunningDice); }
void Network::requestRunningReward(bool flag) { sendFlag(pb::CmdTypeRunningReward, flag); }

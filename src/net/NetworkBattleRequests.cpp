// The request functions of chapter fights, bosses, fast fights, the arena, the classic battle map, battle rooms and
// campaigns.
#include "core/Log.h"
#include "net/Network.h"

namespace {

// Builds the message for requestBattleEnter, requestBattleMultiCheck and requestBattleMultiEnter,
// which differ only in the command they send it under. eventId is written whatever its value,
// while finishBattleFight leaves out an id below 1.
pb::PbClassicBattleCheck battleEvent(const std::string& logId, int eventId) {
    pb::PbClassicBattleCheck check;
    check.set_logid(logId);
    check.set_eventid(eventId);
    return check;
}

// Shared by creating and entering a room, so both send the same fields for the same arguments. An
// empty text leaves textvalue unset, while flag is written even when false.
pb::ObjData room(int id, const std::string& text, bool flag) {
    pb::ObjData data;
    data.set_id(id);
    if (!text.empty()) data.set_textvalue(text);
    data.set_flag(flag);
    return data;
}

// Copies the values in order and keeps duplicates: {5, 5, 9} gives the three numbers 5, 5, 9. An
// empty vector gives an array without numbers, which the callers still send.
pb::PbNumArray numbers(const std::vector<int>& values) {
    pb::PbNumArray array;
    for (int value : values) array.add_num(value);
    return array;
}

}  // namespace

void Network::startFight(int chapterId) {
    engine::logDebug("startFight: chapterID = %d", chapterId);
    sendNum(pb::CmdTypeStartBattle, chapterId);
}

// FightResult is the message of four commands: this one, the classic battle, the multiplayer
// battle and the campaign. The command alone tells them apart, so a result passed to the wrong
// function still compiles and is sent as another kind of fight.
void Network::finishNormalBattleFight(const pb::FightResult& result) { sendCmd(pb::CmdTypeFinishBattle, result); }

void Network::loadChapterStatu(int chapterId, int instance) {
    pb::ObjData data;
    data.set_id(chapterId);
    data.set_index(instance);
    engine::logDebug("loadChapterStatu：chapterID = %d, instance = %d", chapterId, instance);
    sendCmd(pb::CmdTypeChapterStatus, data);
}

void Network::joinWorldBoss() { sendCmd(pb::CmdTypeJoinBossBattle); }
void Network::startBossBattle() { sendCmd(pb::CmdTypeStartBossBattle); }
void Network::requestBossInfo() { sendCmd(pb::CmdTypeBossInfo); }
void Network::bossBattleBurnUseGem(bool flag) { sendFlag(pb::CmdTypeBossBurnUseGem, flag); }

void Network::sendBossFightResult(const pb::PbBossResult* result) {
    // A null result sends nothing at all, so a caller that waits for a reply must not pass one.
    if (result) sendCmd(pb::CmdTypeBossFightResult, *result);
}

void Network::attackDesc() { sendCmd(pb::CmdTypeBossAttackDesc); }
void Network::refreshBossData() { sendCmd(pb::CmdTypeBossData); }

void Network::requestBossAttackNum(long long value) {
    // The same command has two forms: for 0 or less it goes out without a body, and for a positive
    // value, say 500, with numvalue = 500. The number is a long long in its own message, so it is
    // not narrowed to int.
    if (value <= 0) {
        sendCmd(pb::CmdTypeBossAttackNum);
        return;
    }
    pb::LongCmdObj number;
    number.set_numvalue(value);
    sendCmd(pb::CmdTypeBossAttackNum, number);
}

void Network::requestClearBossBattleCD() { sendCmd(pb::CmdTypeClearBossBattleCD); }

void Network::startFastFight(const pb::PbFastFight& fight) {
    engine::logDebug("startFastFight");
    sendCmd(pb::CmdTypeFastBattleOnTimer, fight);
}

void Network::checkFastFight() {
    engine::logDebug("checkFastFight");
    sendCmd(pb::CmdTypeFastBattleOnTimerCheck);
}

void Network::stopFastFight() {
    engine::logDebug("stopFastFight");
    sendCmd(pb::CmdTypeFastBattleOnTimerStop);
}

void Network::restartGameCheckFastFight() {
    engine::logDebug("restartGameCheckFastFight");
    sendCmd(pb::CmdTypeFastBattleRestartCheck);
}

void Network::requestFastCardCount() {
    engine::logDebug("requestFastCardCount");
    sendCmd(pb::CmdTypeFastCardCount);
}

void Network::requestOpenArenaView() { sendCmd(pb::CmdTypeArenaShow); }
void Network::requestStartPvpBattle(const pb::PbPvpEnterObj& enter) { sendCmd(pb::CmdTypeStartPvpBattle, enter); }

// Starting, fast-running and resetting a classic battle take the numeric battleId, while the
// check, enter, status, restore and finish requests take the string logId. The two are not
// interchangeable.
void Network::requestBattleStart(int battleId) { sendNum(pb::CmdTypeBattleClassicStart, battleId); }

// Sends the fog and road data as raw bytes, each with its own length, so zero bytes inside them
// are kept. Either part can be missing without holding back the other: with a null fog and 16
// bytes of road, the message holds the log id and the road only.
void Network::requestBattleCheck(const std::string& logId, int, const void* fog, int fogLength, const void* road,
                                 int roadLength) {
    pb::PbClassicBattleCheck check;
    check.set_logid(logId);
    // The length is tested before the cast to size_t, since a negative int would turn into a huge
    // unsigned length and make the setter read far beyond the buffer. A length of 0 leaves the
    // field unset instead of sending it empty.
    if (fog && fogLength >= 1) check.set_fog(fog, static_cast<std::size_t>(fogLength));
    if (road && roadLength >= 1) check.set_road(road, static_cast<std::size_t>(roadLength));
    sendCmd(pb::CmdTypeBattleClassicCheck, check);
}

void Network::requestBattleEnter(const std::string& logId, int eventId) {
    sendCmd(pb::CmdTypeBattleClassicEnter, battleEvent(logId, eventId));
}

void Network::returnBattleFight(const pb::FightResult& result) {
    engine::logDebug("提交单人战役结果!");
    sendCmd(pb::CmdTypeBattleClassicFight, result);
}

// Builds the FightResult from loose values and sends it under the same command as
// returnBattleFight, which takes a finished one. Use one or the other for a fight, as calling both
// submits it twice.
void Network::finishBattleFight(const std::string& logId, int status, int, int, int hpLeftAtEnd, int attackNumCount,
                                int deathNum, int useTime, int sectionId, const std::vector<int>& monsterIds,
                                const std::string& battleData, const std::vector<int>& appear, int eventId) {
    pb::FightResult result;
    result.set_logid(logId);
    result.set_status(status);
    result.set_usetime(useTime);
    result.set_sectionid(sectionId);
    result.set_hpleftatend(static_cast<std::int64_t>(hpLeftAtEnd));
    result.set_attacknumcount(attackNumCount);
    result.set_deathnum(deathNum);
    // Both lists are copied in order with duplicates, so two monsters with the same id appear as
    // two entries. An empty list simply adds none.
    for (int id : appear) result.add_appear(id);
    for (int id : monsterIds) result.add_monsterid(id);
    // The last two fields are optional: empty battle data is left out, and so is an event id below
    // 1. With eventId = 0 the receiver sees no event id, not an event 0.
    if (!battleData.empty()) result.set_battledata(battleData);
    if (eventId >= 1) result.set_eventid(eventId);
    sendCmd(pb::CmdTypeBattleClassicFight, result);
}

void Network::requestBattleFinish(const std::string& logId) { sendString(pb::CmdTypeBattleClassicFinish, logId); }
void Network::requestBattleList() { sendCmd(pb::CmdTypeBattleClassicShow); }
void Network::requestBattleStatus(const std::string& logId) { sendString(pb::CmdTypeBattleClassicStatus, logId); }
void Network::requestBattleRestore(const std::string& logId) { sendString(pb::CmdTypeBattleClassicRestore, logId); }
void Network::requestBattleAddMove(const std::string& logId) { sendString(pb::CmdTypeBattleClassicAddMove, logId); }
void Network::requestBattleClassicFast(int battleId) { sendNum(pb::CmdTypeBattleClassicFast, battleId); }
void Network::requestBattleClassicReset(int battleId) { sendNum(pb::CmdTypeBattleClassicReset, battleId); }
void Network::requestBattleBoxOpen(const std::string& key) { sendString(pb::CmdTypeBattleBoxOpen, key); }

void Network::requestBattleMultiStart() { sendCmd(pb::CmdTypeClassicMultiStart); }

void Network::requestBattleMutilCreateRoom(int id, const std::string& text, bool flag) {
    sendCmd(pb::CmdTypeClassicMultiCreateRoom, room(id, text, flag));
}

void Network::requestBattleMultiInto(int id, const std::string& text, bool flag) {
    sendCmd(pb::CmdTypeClassicMultiIntoRoom, room(id, text, flag));
}

void Network::requestBattleMutilQuitRoom() { sendCmd(pb::CmdTypeClassicMultiQuitRoom); }
// Sends the same command as requestBattleMutilQuitRoom, so the receiver cannot tell the two calls
// apart.
void Network::requestBattleMultiLogout() { sendCmd(pb::CmdTypeClassicMultiQuitRoom); }

void Network::requestBattleMultiCheck(const std::string& logId, int eventId) {
    sendCmd(pb::CmdTypeClassicMultiCheck, battleEvent(logId, eventId));
}

void Network::requestBattleMultiEnter(const std::string& logId, int eventId) {
    sendCmd(pb::CmdTypeClassicMultiEnter, battleEvent(logId, eventId));
}

void Network::returnBattleMultiFight(const pb::FightResult& result) {
    engine::logDebug("提交多人战役结果!");
    sendCmd(pb::CmdTypeClassicMultiFight, result);
}

void Network::requestBattleMultiKick(int playerId) { sendNum(pb::CmdTypeClassicMultiKick, playerId); }

// Each call sends a single room status request; nothing here repeats it, so the caller has to keep
// the rhythm.
void Network::requestBattleMultiHeartbeat() {
    engine::logDebug("CmdTypeClassicMultiRoomStatus");
    sendCmd(pb::CmdTypeClassicMultiRoomStatus);
}

// Carries no text, unlike the create and enter requests that go through room().
void Network::requestBattleMutilFastEnterRoom(int id, bool flag) {
    pb::ObjData data;
    data.set_flag(flag);
    data.set_id(id);
    sendCmd(pb::CmdTypeClassicMultiFastEnterRoom, data);
}

void Network::requestBattleMultiFinish(const std::string& logId) { sendString(pb::CmdTypeClassicMultiFinish, logId); }

// The whole list travels in one command, so inviting three players takes one call, whereas
// requestBattleMultiKick handles one player at a time.
void Network::requestBattleMultiInvite(const std::vector<int>& playerIds) {
    sendCmd(pb::CmdTypeClassicMultiInvite, numbers(playerIds));
}

void Network::requestBattleMultiApplyIn(const std::string& text, bool flag) {
    pb::ObjData data;
    // The text is written even when empty, so this message always has a textvalue; room() would
    // leave it out.
    data.set_textvalue(text);
    data.set_flag(flag);
    sendCmd(pb::CmdTypeClassicMultiApplyIn, data);
}

void Network::requestBattleMultiRoomReview() { sendCmd(pb::CmdTypeClassicMultiRoomReview); }
void Network::requestBattleMultiStatus(const std::string& logId) { sendString(pb::CmdTypeClassicMultiStatus, logId); }
void Network::requestBattleMultiLoad() { sendCmd(pb::CmdTypeClassicMultiLoad); }

void Network::requestCampaignShow() { sendCmd(pb::CmdTypeCampaignShow); }

void Network::requestCampaignTeam(const std::vector<int>& characterIds) {
    engine::logDebug("=========== requestCampaignTeam");
    // Writes one log line per id, in the order in which numbers() puts them into the message.
    for (int id : characterIds) engine::logDebug("%d", id);
    sendCmd(pb::CmdTypeCampaignTeam, numbers(characterIds));
}

void Network::requestCampaignStart() { sendCmd(pb::CmdTypeCampaignStart); }

void Network::requestCampaignFight(const pb::FightResult& result) {
    engine::logDebug("CAMPAIGN_FINISH11111======");
    sendCmd(pb::CmdTypeCampaignFinish, result);
}

void Network::requestCampaignReset() { sendCmd(pb::CmdTypeCampaignReset); }
void Network::requestCampaignFast() { sendCmd(pb::CmdTypeCampaignFast); }
void Network::requestSingleBossEnter() { sendCmd(pb::CmdTypeSingleBossEnter); }
void Network::requestSingleBossStart() { sendCmd(pb::CmdTypeSingleBossStart); }

void Network::requestSingleBossFinish(const pb::PbBossResult* result) {
    // As in sendBossFightResult, a null result means that no command is sent.
    if (result) sendCmd(pb::CmdTypeSingleBossFinish, *result);
}

void Network::singleBossBattleBurnUseGem(bool flag) { sendFlag(pb::CmdTypeSingleBossBurnUseGem, flag); }
void Network::requestSingleBossData() { sendCmd(pb::CmdTypeSingleBossData); }

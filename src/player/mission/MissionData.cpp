/*
 * Keeps one mission's fields and builds the texts that show it. parseFromData fills them from the
 * server's protobuf message and copyFrom from another mission; the text methods only read them.
 * getMissionReq, getMissionReqHtml and getMissionAttributedString each switch on missionType to
 * add the target, so a new type needs a case in all three. Names come from the item and monster
 * tables and from MissionPlaceNames. getMissionPriority gives the key that operator< compares.
 */
#include "player/mission/MissionData.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "player/mission/MissionPlaceNames.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {
constexpr int kClassWeight = 1000000;
constexpr int kStatusWeight = 100000;
constexpr int kFinishedPenalty = 10000000;
constexpr const char* kClassKeys[] = {"MISSION_INFO_9", "MISSION_INFO_10", "MISSION_INFO_11"};
constexpr const char* kLabelColor = "0xffe080";
constexpr const char* kTargetColor = "0x5b95ff";

std::string text(const char* key) { return Language::instance()->text(key, ""); }

std::string colored(const std::string& piece, const char* color) { return GameCommon::createColorString(piece, color); }

std::string progress(int done, int needed) {
    return TextFormat::format("(%d/%d)", {static_cast<long long>(done), static_cast<long long>(needed)});
}

// The item's name, or empty with a log line for an item the tables do not know.
std::string itemName(int itemId) {
    const ItemData* item = ItemDataMgr::instance().getItemData(itemId);
    if (item == nullptr) {
        engine::log("getMissionReq item is nil: item id=%d", itemId);
        return {};
    }
    return item->itemName;
}

std::string npcName(int npcId) {
    // installed() can return null, as long as no provider of names is set. The name is then empty
    // and the mission texts are built without it; cityName and chapterName work the same way.
    const MissionPlaceNames* names = MissionPlaceNames::installed();
    return names ? names->npcName(npcId) : std::string();
}

std::string cityName(int cityId) {
    const MissionPlaceNames* names = MissionPlaceNames::installed();
    return names ? names->cityName(cityId) : std::string();
}

std::string chapterName(int chapterId) {
    const MissionPlaceNames* names = MissionPlaceNames::installed();
    return names ? names->chapterName(chapterId) : std::string();
}
}  // namespace

// A null message returns false and leaves the mission unchanged. Otherwise the fields are
// overwritten, and one the message lacks takes its protobuf default. The two names are the
// exception: they are read only when present, so parsing into a used object can keep the earlier
// name.
bool MissionData::parseFromData(const pb::PbMissionData* data) {
    if (!data) return false;
    id = data->id();
    level = data->level();
    if (data->has_name()) name = data->name();
    descReady = data->descready();
    descUndone = data->descundone();
    descComplete = data->desccomplete();
    missionType = data->missiontype();
    missionTarget = data->missiontarget();
    missionValue = data->missionvalue();
    local = data->local();
    map1 = data->map1();
    map2 = data->map2();
    condition1 = data->condition1();
    condition2 = data->condition2();
    rewardMoney = data->rewardmoney();
    rewardExp = data->rewardexp();
    rewardItem = data->rewarditem();
    receiveNpc = data->receivenpc();
    arriveNpc = data->arrivenpc();
    arrive = data->arrive();
    status = data->status();
    targetNum = data->targetnum();
    primary = data->primary();
    if (data->has_arrivenpcname()) arriveNpcName = data->arrivenpcname();
    rewardTeamExp = data->rewardteamexp();
    engine::logDebug("新建任务  %d %s mRewardTeamExp=%d", id, name.c_str(), rewardTeamExp);
    return true;
}

// Copies field by field and leaves the engine::Object base alone. A field added to the class has
// to be added here too, or copies keep their old value for it.
void MissionData::copyFrom(const MissionData& other) {
    engine::logDebug("missionDaeta copyWithZone");
    id = other.id;
    level = other.level;
    name = other.name;
    descReady = other.descReady;
    descUndone = other.descUndone;
    descComplete = other.descComplete;
    missionType = other.missionType;
    missionTarget = other.missionTarget;
    missionValue = other.missionValue;
    local = other.local;
    map1 = other.map1;
    map2 = other.map2;
    condition1 = other.condition1;
    condition2 = other.condition2;
    rewardMoney = other.rewardMoney;
    rewardExp = other.rewardExp;
    rewardItem = other.rewardItem;
    receiveNpc = other.receiveNpc;
    arriveNpc = other.arriveNpc;
    arrive = other.arrive;
    status = other.status;
    targetNum = other.targetNum;
    primary = other.primary;
    arriveNpcName = other.arriveNpcName;
    rewardTeamExp = other.rewardTeamExp;
}

std::string MissionData::getMissionTypeStr() const {
    // The class counts from 1 and the keys from 0, so class 2 reads MISSION_INFO_10. The check
    // keeps the index inside the array.
    if (primary < 1 || primary > 3) return {};
    return Language::instance()->text(kClassKeys[primary - 1], "");
}

std::string MissionData::replaceAllSpeicalString(const std::string& text) {
    return StringUtil::replaceStr(text, "\\%\\@", "\\%s");
}

std::string MissionData::getMissionReq() const {
    std::string req = text("MISSION_INFO_1") + cityName(map1) + chapterName(map2);
    switch (missionType) {
        case kDefeatMonster:
            // An unknown monster adds nothing, not even its label. An unknown item below still
            // leaves the label and the progress, such as (3/10) for 3 of 10, with an empty name
            // between them.
            if (MonsterDataMgr::instance().getMonster(missionTarget) != nullptr)
                req += text("MISSION_INFO_2") + MonsterDataMgr::instance().getMonsterName(missionTarget);
            break;
        case kCollectItem:
            req += text("MISSION_INFO_3") + itemName(missionTarget) + progress(targetNum, missionValue);
            break;
        case kTalkToNpc:
            req += text("MISSION_INFO_4") + npcName(arriveNpc);
            break;
        default:
            break;
    }
    return req;
}

std::string MissionData::getMissionReqHtml() const {
    std::string html = colored(text("MISSION_INFO_1"), kLabelColor);
    const std::string city = cityName(map1);
    // An empty city name adds no coloured piece, while the chapter's piece is added even when its
    // name is empty.
    if (!city.empty()) html += colored(city, kTargetColor);
    html += colored(chapterName(map2), kTargetColor);
    switch (missionType) {
        case kDefeatMonster:
            if (MonsterDataMgr::instance().getMonster(missionTarget) != nullptr)
                html += colored(text("MISSION_INFO_2"), kLabelColor) +
                        colored(MonsterDataMgr::instance().getMonsterName(missionTarget), kTargetColor);
            break;
        case kCollectItem:
            html += colored(text("MISSION_INFO_3"), kLabelColor) + colored(itemName(missionTarget), kTargetColor) +
                    colored(progress(targetNum, missionValue), kTargetColor);
            break;
        case kTalkToNpc:
            // Uses the name received in the message, so it does not depend on MissionPlaceNames as
            // the plain text does.
            html += colored(text("MISSION_INFO_4"), kLabelColor) + colored(arriveNpcName, kTargetColor);
            break;
        default:
            break;
    }
    return html;
}

std::string MissionData::getMissionAttributedString() const {
    // The template is passed through replaceAllSpeicalString before it is formatted, and its
    // placeholders take the class name first and the mission name second.
    const std::string head =
        TextFormat::format(replaceAllSpeicalString(text("MISSION_INFO_12")), {getMissionTypeStr(), name});
    engine::logDebug("%s", head.c_str());
    std::string entry = head + colored(cityName(map1) + cityName(map2), kTargetColor);
    // Joins the target and its progress into one string, so both end up in a single coloured
    // piece. targetNum is the amount done and missionValue the amount needed.
    const auto counted = [this](const std::string& target) {
        return TextFormat::format("%s(%d/%d)",
                                  {target, static_cast<long long>(targetNum), static_cast<long long>(missionValue)});
    };
    switch (missionType) {
        case kDefeatMonster:
            entry += text("MISSION_INFO_2") +
                     colored(counted(MonsterDataMgr::instance().getMonsterName(missionTarget)), kTargetColor);
            break;
        case kCollectItem:
            entry += text("MISSION_INFO_3") + colored(counted(itemName(missionTarget)), kTargetColor);
            break;
        case kTalkToNpc:
            entry += text("MISSION_INFO_4") + colored(arriveNpcName, kTargetColor);
            break;
        default:
            break;
    }
    return entry;
}

std::string MissionData::description() const {
    return name + "(ID:" + std::to_string(id) + ")[" + getMissionTypeStr() + "]\n" +
           "奖励金币: " + std::to_string(rewardMoney) + " \n" + "奖励经验: " + std::to_string(rewardTeamExp) + " \n" +
           getMissionReq();
}

// Class 2, status 1 and id 345 give 2000000 - 100000 + 345 = 1900345. With status 2 the key is
// 1800345 - 10000000 = -8199655, which drops it below the open missions of classes 1 to 3. Within
// a class the status outweighs the id while ids differ by less than 100000. operator< puts the
// smaller key first, so an ascending sort ends with the largest.
int MissionData::getMissionPriority() const {
    int key = primary * kClassWeight - status * kStatusWeight + id;
    if (status == kStatusFinished) key -= kFinishedPenalty;
    return key;
}

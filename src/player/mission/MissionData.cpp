#include "player/mission/MissionData.h"

#include "app/text/Language.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {
constexpr int kClassWeight = 1000000;
constexpr int kStatusWeight = 100000;
constexpr int kFinishedPenalty = 10000000;
constexpr const char* kClassKeys[] = {"MISSION_INFO_9", "MISSION_INFO_10", "MISSION_INFO_11"};
}  // namespace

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
    engine::log("新建任务  %d %s mRewardTeamExp=%d", id, name.c_str(), rewardTeamExp);
    return true;
}

void MissionData::copyFrom(const MissionData& other) {
    engine::log("missionDaeta copyWithZone");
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
    if (primary < 1 || primary > 3) return {};
    return Language::instance()->text(kClassKeys[primary - 1], "");
}

std::string MissionData::replaceAllSpeicalString(const std::string& text) {
    return StringUtil::replaceStr(text, "\\%\\@", "\\%s");
}

// The requirement text needs the chapter, monster, item and NPC names, which are not wired yet.
std::string MissionData::description() const {
    return name + "(ID:" + std::to_string(id) + ")[" + getMissionTypeStr() + "]\n" +
           "奖励金币: " + std::to_string(rewardMoney) + " \n" + "奖励经验: " + std::to_string(rewardTeamExp) + " \n";
}

int MissionData::getMissionPriority() const {
    int key = primary * kClassWeight - status * kStatusWeight + id;
    if (status == kStatusFinished) key -= kFinishedPenalty;
    return key;
}

#pragma once

#include <climits>
#include <string>

#include "core/Object.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbMissionData;
}

// One mission of the town's list as the server sends it, and the texts the mission dialogs and lists build from it.
class MissionData : public engine::Object {
public:
    enum Type { kDefeatMonster = 1, kCollectItem = 2, kTalkToNpc = 3 };
    enum Status { kStatusFinished = 2 };

    bool parseFromData(const com::zelno::veltrane::kr5::protocol::PbMissionData* data);
    void copyFrom(const MissionData& other);

    // The localised name of the mission class; empty for a class outside 1-3.
    std::string getMissionTypeStr() const;
    bool isDailogMission() const { return missionType == kTalkToNpc && receiveNpc == arriveNpc; }
    static std::string replaceAllSpeicalString(const std::string& text);
    // What the mission asks, as plain text: where (city and chapter), then the monster, the item with its progress
    // or the NPC to talk to.
    std::string getMissionReq() const;
    // The same pieces as coloured markup; a talk mission names the NPC the server gave.
    std::string getMissionReqHtml() const;
    // The mission list's entry: class and name, the places, then the target with its progress.
    std::string getMissionAttributedString() const;
    std::string description() const;

    // Larger first: class, then open before finished, then id; a finished mission sorts below every open one.
    int getMissionPriority() const;
    bool operator<(const MissionData& other) const { return getMissionPriority() < other.getMissionPriority(); }

    int id = 0;
    int level = INT_MAX;
    std::string name;
    int descReady = 0, descUndone = 0, descComplete = 0;
    int missionType = 0, missionTarget = 0, missionValue = 0;
    int local = 0;
    int map1 = 0, map2 = 0;
    int condition1 = 0, condition2 = 0;
    int rewardMoney = 0, rewardExp = 0, rewardItem = 0;
    int receiveNpc = 0, arriveNpc = 0;
    int arrive = 0;
    int status = 0;
    int targetNum = 0;
    int primary = 0;
    std::string arriveNpcName;
    int rewardTeamExp = 0;
};

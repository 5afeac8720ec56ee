#pragma once

#include <memory>
#include <optional>

namespace engine {
class Node;
}
class MissionStatus;

// The town as the town tutorial sees it: the NPCs its steps point at and the leader's missions that decide what a
// step shows. The town installs it when the game starts; without one, a step that looks for an NPC or the leader
// finds nothing and ends, as in a town not loaded yet.
class GuideTown {
public:
    virtual ~GuideTown() = default;

    static void install(std::unique_ptr<GuideTown> town);
    // The installed town, or null.
    static GuideTown* installed();

    // The NPC of the id standing in the town, or null.
    virtual engine::Node* npcNode(int npcId) = 0;
    // The leader's status of the mission; null without a leader or without that status.
    virtual const MissionStatus* leaderMissionStatus(int missionId) = 0;
    // The leader's current mission; none without a leader.
    virtual std::optional<int> leaderMissionId() = 0;
    // The NPC that leads to the chapter map.
    virtual int generalMapNpc() = 0;
    // One NPC of the type; none when the town's tables have none.
    virtual std::optional<int> npcOfType(int type) = 0;
};

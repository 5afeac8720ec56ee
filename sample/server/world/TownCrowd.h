#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace standin::world {

// The other players of the sample town: three figures that walk to and fro between two points, one leg a poll; the
// third leaves on every fourth poll and comes back on the next; on every poll one walker who is there says a line in
// the town's chat, on every third a walker speaks to the world and on every fifth to the union. Lines queued for a
// player (a walker's answer to a private line, or what a test puts there) go out with that player's next poll. It
// also keeps the last point each own player uploaded and the town he last entered. Safe to use from every connection
// thread.
class TownCrowd {
public:
    static constexpr int kFirstWalkerId = 90001;
    static constexpr int kWalkers = 3;
    // The tutorial's friend: an account of every server, known by name and id, that never walks the town.
    static constexpr int kTutorialFriendId = 90000;
    // The poll on which the coming-and-going walker is away, counted modulo this.
    static constexpr int kLeaveEvery = 4;

    // One position list: every walker's current point and the point it heads for, or the leave marker, and the
    // town chat of this poll.
    pb::PbPlayerLocList poll(long long stamp);
    pb::PbPlayerInfosList infos(const std::vector<int>& ids) const;
    static bool isWalker(int playerId);
    // A walker or the tutorial's friend.
    static bool isPlayer(int playerId);
    // A walker's or the tutorial friend's level, which every list and window of him shows; 0 for anybody else.
    static int levelOf(int playerId);
    // The jobs of his heroes, his own hero first; none for anybody else.
    static std::vector<int> teamOf(int playerId);
    // The walker of that name, or 0.
    static int walkerNamed(const std::string& name);
    // The walker or the tutorial's friend of that name, or 0.
    static int playerNamed(const std::string& name);
    // A walker's line to another player, as the chat carries it.
    static pb::PbChatMessage lineOf(int walkerId, const std::string& text, int channel);
    // Chat lines for the player's next poll: each list of the given one is added to that poll's.
    void queueChat(int playerId, const pb::PbPlayerLocList& lines);
    // Adds the chat lists of the lines to those of the list.
    static void merge(pb::PbPlayerLocList& into, const pb::PbPlayerLocList& lines);
    // The lines queued for the player, taken out of the queue.
    pb::PbPlayerLocList takeQueued(int playerId);
    void upload(int playerId, const pb::PbUploadLoc& location);
    // The last target the player uploaded; (-1, -1) after it left, nothing before its first upload.
    bool lastUpload(int playerId, pb::PbUploadLoc& out) const;
    void enterTown(int playerId, int cityId);
    // The city id of the town the player last entered; 0 before his first.
    int townOf(int playerId) const;
    int polls() const;
    // True for the first poll of a session, false ever after: that poll carries the session's welcome.
    bool firstPollOf(const std::string& session);

private:
    mutable std::mutex mutex_;
    int polls_ = 0;
    std::map<int, pb::PbUploadLoc> uploads_;
    std::map<int, int> towns_;
    std::map<int, pb::PbPlayerLocList> queued_;
    std::set<std::string> welcomed_;
};

}  // namespace standin::world

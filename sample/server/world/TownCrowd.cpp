#include "world/TownCrowd.h"

#include <array>
#include <string>

namespace standin::world {

namespace {
struct Walker {
    int job;
    int gender;
    const char* name;
    int ax, ay, bx, by;
    int pet;  // 0: none
    int level;
    std::array<int, 3> team;  // the jobs of his heroes, his own hero first
};

// Points of the sample town's open ground, in map points: lanes along its lowest rows, below the NPCs, so that
// their name plates pass clear of the NPCs' plates and of the spot where a new role enters the town. Wren turns back
// before the HUD's right column, which stands over the lane's east end while the camera shows the town's west end.
constexpr std::array<Walker, TownCrowd::kWalkers> kWalkersOfTown{{
    {0, 0, "Rowan", 420, 530, 700, 530, 1001, 5, {0, 1, 11}},
    {0, 1, "Wren", 760, 530, 900, 530, 0, 6, {0, 2, 4}},
    {0, 0, "Tamsin", 1420, 540, 1160, 540, 1002, 7, {0, 3, 5}},
}};

// The elder's own account, which every server has and which never walks the town: the tutorial's friends lesson adds
// him by the name it fills in (the sample's tutorial speaker).
constexpr Walker kTutorialFriend{0, 0, "Elder Bram", 0, 0, 0, 0, 0, 30, {0, 6, 7}};

// The walker or the tutorial's friend of that id, or null.
const Walker* playerOf(int playerId) {
    if (playerId == TownCrowd::kTutorialFriendId) return &kTutorialFriend;
    if (!TownCrowd::isWalker(playerId)) return nullptr;
    return &kWalkersOfTown[static_cast<std::size_t>(playerId - TownCrowd::kFirstWalkerId)];
}

bool away(int index, int poll) { return index == TownCrowd::kWalkers - 1 && poll % TownCrowd::kLeaveEvery == 0; }

// What the walkers say in the town's chat, one line a poll, in turn.
constexpr std::array<const char*, 4> kTownTalk{{
    "Anyone for the meadow path?",
    "Old Tobin's mill wheel is still stuck.",
    "Selling slime jelly, cheap.",
    "Emberhold lies east of Brightwater.",
}};
// What they say to the whole world and to their union, now and then. Each line, after the channel tag and the
// speaker's name, fits the first line of the town's chat strip, which breaks a longer line between any two letters.
constexpr std::array<const char*, 3> kWorldTalk{{
    "Who is off to hunt slimes today?",
    "Who will party up for Ember Gate?",
    "Mushrooms are up on the meadow path.",
}};
constexpr std::array<const char*, 2> kUnionTalk{{
    "Union hall meeting at dusk.",
    "The union store needs more timber.",
}};
constexpr int kWorldEvery = 3;
constexpr int kUnionEvery = 5;
constexpr int kWorldChannel = 1;
constexpr int kCityChannel = 2;
constexpr int kUnionChannel = 3;

template <class Field>
void append(Field* to, const Field& from) {
    for (const auto& line : from) *to->Add() = line;
}

void addTalk(pb::PbPlayerLocList& list, int poll) {
    const int speaker = poll % TownCrowd::kWalkers;
    if (away(speaker, poll)) return;
    const Walker& w = kWalkersOfTown[static_cast<std::size_t>(speaker)];
    pb::PbChatMessage* chat = list.add_citychat();
    chat->set_senderid(TownCrowd::kFirstWalkerId + speaker);
    chat->set_sendername(w.name);
    chat->set_message(kTownTalk[static_cast<std::size_t>(poll) % kTownTalk.size()]);
    chat->set_sendtype(kCityChannel);
    chat->set_sendercharacterid(w.job);
    chat->set_gender(w.gender);
    if (poll % kWorldEvery == 0) {
        const int talker = (poll / kWorldEvery) % TownCrowd::kWalkers;
        *list.add_worldchat() = TownCrowd::lineOf(
            TownCrowd::kFirstWalkerId + talker,
            kWorldTalk[static_cast<std::size_t>(poll / kWorldEvery) % kWorldTalk.size()], kWorldChannel);
    }
    if (poll % kUnionEvery == 0) {
        *list.add_unionchat() = TownCrowd::lineOf(
            TownCrowd::kFirstWalkerId, kUnionTalk[static_cast<std::size_t>(poll / kUnionEvery) % kUnionTalk.size()],
            kUnionChannel);
    }
}
}  // namespace

bool TownCrowd::isWalker(int playerId) { return playerId >= kFirstWalkerId && playerId < kFirstWalkerId + kWalkers; }

bool TownCrowd::isPlayer(int playerId) { return playerOf(playerId) != nullptr; }

int TownCrowd::levelOf(int playerId) {
    const Walker* known = playerOf(playerId);
    return known ? known->level : 0;
}

std::vector<int> TownCrowd::teamOf(int playerId) {
    const Walker* known = playerOf(playerId);
    return known ? std::vector<int>(known->team.begin(), known->team.end()) : std::vector<int>{};
}

int TownCrowd::walkerNamed(const std::string& name) {
    for (int i = 0; i < kWalkers; ++i)
        if (name == kWalkersOfTown[static_cast<std::size_t>(i)].name) return kFirstWalkerId + i;
    return 0;
}

int TownCrowd::playerNamed(const std::string& name) {
    if (name == kTutorialFriend.name) return kTutorialFriendId;
    return walkerNamed(name);
}

pb::PbChatMessage TownCrowd::lineOf(int walkerId, const std::string& text, int channel) {
    pb::PbChatMessage chat;
    const Walker* known = playerOf(walkerId);
    const Walker& w = known ? *known : kWalkersOfTown[0];
    chat.set_senderid(walkerId);
    chat.set_sendername(w.name);
    chat.set_message(text);
    chat.set_sendtype(channel);
    chat.set_sendercharacterid(w.job);
    chat.set_gender(w.gender);
    return chat;
}

void TownCrowd::queueChat(int playerId, const pb::PbPlayerLocList& lines) {
    std::lock_guard lock(mutex_);
    merge(queued_[playerId], lines);
}

void TownCrowd::merge(pb::PbPlayerLocList& queued, const pb::PbPlayerLocList& lines) {
    append(queued.mutable_worldchat(), lines.worldchat());
    append(queued.mutable_citychat(), lines.citychat());
    append(queued.mutable_unionchat(), lines.unionchat());
    append(queued.mutable_playerchat(), lines.playerchat());
    append(queued.mutable_syschat(), lines.syschat());
}

pb::PbPlayerLocList TownCrowd::takeQueued(int playerId) {
    std::lock_guard lock(mutex_);
    auto it = queued_.find(playerId);
    if (it == queued_.end()) return {};
    pb::PbPlayerLocList lines = std::move(it->second);
    queued_.erase(it);
    return lines;
}

pb::PbPlayerLocList TownCrowd::poll(long long stamp) {
    std::lock_guard lock(mutex_);
    ++polls_;
    pb::PbPlayerLocList list;
    list.set_reqtime(stamp);
    for (int i = 0; i < kWalkers; ++i) {
        const Walker& w = kWalkersOfTown[static_cast<std::size_t>(i)];
        pb::PbPlayerLoc* loc = list.add_playerloc();
        loc->set_playerid(kFirstWalkerId + i);
        loc->set_character(w.job);
        loc->set_gender(w.gender);
        const bool there = polls_ % 2 == 0;
        if (away(i, polls_)) {
            loc->set_x(-1);
            loc->set_y(-1);
            loc->set_nextx(-1);
            loc->set_nexty(-1);
            continue;
        }
        loc->set_x(there ? w.bx : w.ax);
        loc->set_y(there ? w.by : w.ay);
        loc->set_nextx(there ? w.ax : w.bx);
        loc->set_nexty(there ? w.ay : w.by);
    }
    addTalk(list, polls_);
    return list;
}

pb::PbPlayerInfosList TownCrowd::infos(const std::vector<int>& ids) const {
    pb::PbPlayerInfosList list;
    for (int id : ids) {
        const Walker* known = playerOf(id);
        if (!known) continue;
        const Walker& w = *known;
        pb::PbPlayerInfos* info = list.add_playerinfos();
        info->set_playerid(id);
        info->set_characterid(w.job);
        info->set_playerlevel(w.level);
        info->set_playername(w.name);
        info->set_online(true);
        info->set_eququality(0);
        info->set_gender(w.gender);
        if (w.pet != 0) info->add_followmonsterid(w.pet);
    }
    return list;
}

void TownCrowd::upload(int playerId, const pb::PbUploadLoc& location) {
    std::lock_guard lock(mutex_);
    uploads_[playerId] = location;
}

bool TownCrowd::lastUpload(int playerId, pb::PbUploadLoc& out) const {
    std::lock_guard lock(mutex_);
    auto it = uploads_.find(playerId);
    if (it == uploads_.end()) return false;
    out = it->second;
    return true;
}

void TownCrowd::enterTown(int playerId, int cityId) {
    std::lock_guard lock(mutex_);
    towns_[playerId] = cityId;
}

int TownCrowd::townOf(int playerId) const {
    std::lock_guard lock(mutex_);
    auto it = towns_.find(playerId);
    return it == towns_.end() ? 0 : it->second;
}

bool TownCrowd::firstPollOf(const std::string& session) {
    std::lock_guard lock(mutex_);
    return welcomed_.insert(session).second;
}

int TownCrowd::polls() const {
    std::lock_guard lock(mutex_);
    return polls_;
}

}  // namespace standin::world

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
};

// Points of the sample town's open ground, in map points: lanes along its lowest rows, below the NPCs and
// beside the fountain, so that their name plates pass clear of the NPCs' plates and of the spot where a new role
// enters the town.
constexpr std::array<Walker, TownCrowd::kWalkers> kWalkersOfTown{{
    {0, 0, "Rowan", 420, 530, 700, 530, 1001},
    {0, 1, "Wren", 820, 530, 1080, 530, 0},
    {0, 0, "Tamsin", 1420, 540, 1160, 540, 1002},
}};

bool away(int index, int poll) { return index == TownCrowd::kWalkers - 1 && poll % TownCrowd::kLeaveEvery == 0; }

// What the walkers say in the town's chat, one line a poll, in turn.
constexpr std::array<const char*, 4> kTownTalk{{
    "Anyone for the meadow path?",
    "The mill wheel turns again!",
    "Selling slime jelly, cheap.",
    "Emberhold lies east of here.",
}};
constexpr int kCityChannel = 2;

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
}
}  // namespace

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
        const int index = id - kFirstWalkerId;
        if (index < 0 || index >= kWalkers) continue;
        const Walker& w = kWalkersOfTown[static_cast<std::size_t>(index)];
        pb::PbPlayerInfos* info = list.add_playerinfos();
        info->set_playerid(id);
        info->set_characterid(w.job);
        info->set_playerlevel(5 + index);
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

int TownCrowd::polls() const {
    std::lock_guard lock(mutex_);
    return polls_;
}

}  // namespace standin::world

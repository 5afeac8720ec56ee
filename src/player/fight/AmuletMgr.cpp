/*
 * Keeps a process-wide list of effects for each job, in order of arrival, and looks effects up by
 * type.
 */
#include "player/fight/AmuletMgr.h"

#include "protocol/FightProto.pb.h"

AmuletMgr& AmuletMgr::instance() {
    static AmuletMgr manager;
    return manager;
}

// Entries of the same type are not merged: after values 10 and then 30 for one type,
// getAmuletDefense returns 10.
void AmuletMgr::addAmulet(const com::zelno::veltrane::kr5::protocol::PbAmuletEffect* effect, int job) {
    if (effect == nullptr) return;
    amulets_[job].push_back({effect->effecttype(), static_cast<int>(effect->effectvalue())});
}

std::vector<Amulet> AmuletMgr::getAmulet(int job) const {
    const auto found = amulets_.find(job);
    return found == amulets_.end() ? std::vector<Amulet>() : found->second;
}

int AmuletMgr::getAmuletDefense(int job, int type) const {
    const auto found = amulets_.find(job);
    if (found == amulets_.end()) return 0;
    for (const Amulet& amulet : found->second)
        if (amulet.effectType == type) return amulet.effectValue;
    return 0;
}

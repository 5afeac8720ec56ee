#pragma once

#include <map>
#include <vector>

namespace com::zelno::veltrane::kr5::protocol {
class PbAmuletEffect;
}

// One amulet effect of a character: a status type it resists and by how much.
struct Amulet {
    int effectType = 0;
    int effectValue = 0;
};

// The amulet effects of each character (by job), read by the battle as a status resistance when a status is about
// to be put on a unit. No server message fills it today, so every resistance is 0.
class AmuletMgr {
public:
    static AmuletMgr& instance();

    void addAmulet(const com::zelno::veltrane::kr5::protocol::PbAmuletEffect* effect, int job);
    std::vector<Amulet> getAmulet(int job) const;
    // The value of the job's first amulet of that type; 0 without one.
    int getAmuletDefense(int job, int type) const;
    void clean() { amulets_.clear(); }

private:
    AmuletMgr() = default;
    std::map<int, std::vector<Amulet>> amulets_;
};

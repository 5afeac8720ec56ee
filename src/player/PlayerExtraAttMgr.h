#pragma once

#include <map>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbExtraAtt;
}

// One extra attribute effect of a character for the coming fight.
class ExtraAttData : public engine::Object {
public:
    float extraRate = 0.0f;
    float extraValue = 0.0f;
    int extraType = 0;
    int extraAtt = 0;
    float extraDuration = 0.0f;
    int skillId = 0;
};

// Each job's extra attribute effects for the coming fight.
class PlayerExtraAttMgr {
public:
    using List = std::vector<engine::Ref<ExtraAttData>>;

    static PlayerExtraAttMgr* instance();

    void addPlayerExtraAtt(const com::zelno::veltrane::kr5::protocol::PbExtraAtt* extra, int job);
    List getPlayerExtraAtt(int job) const;
    void clean() { effects_.clear(); }

private:
    PlayerExtraAttMgr() = default;
    std::map<int, List> effects_;
};

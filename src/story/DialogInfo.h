#pragma once

#include <string>

#include "core/Object.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbDialogInfo;
}

// One line of a town NPC's conversation; lines chain by their next id.
class DialogInfo : public engine::Object {
public:
    bool parseFromData(const com::zelno::veltrane::kr5::protocol::PbDialogInfo& info);
    std::string description() const;

    int id = 0;
    int nextId = 0;
    int group = 0;
    int speaker = 0;
    int type = 0;
    std::string dialog;
    std::string dialog2;
};

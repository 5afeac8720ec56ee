#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbMsgArg;
}

// One argument of a chat message: the text shown in place of its "%s", and the type and value of its link.
class MsgArg : public engine::Object {
public:
    static engine::Ref<MsgArg> initWith(const com::zelno::veltrane::kr5::protocol::PbMsgArg& message);

    int typeId = 0;
    std::string display;
    std::string argValue;
};

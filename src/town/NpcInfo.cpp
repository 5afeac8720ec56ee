/*
 * Copies one NPC record of the city message into plain fields, so later code needs no protobuf
 * type, and prints those fields for the logs.
 */
#include "town/NpcInfo.h"

#include "core/Log.h"
#include "protocol/MissionProto.pb.h"

bool NpcInfo::parseFromData(const com::zelno::veltrane::kr5::protocol::PbNpcInfo* data) {
    if (data == nullptr) {
        engine::log("NpcInfo::parseFromData data = NULL");
        return false;
    }
    npcId_ = data->id();
    // Name and chat are copied only when present, so parsing again into the same object can keep
    // an older text. The numbers below are always overwritten, an absent one with the message's
    // default.
    if (data->has_name()) name_ = data->name();
    if (data->has_chat()) chat_ = data->chat();
    type_ = data->type();
    value_ = data->value();
    chatId_ = data->chatid();
    monsterId_ = data->monsterid();
    gx_ = data->gx();
    gy_ = data->gy();
    headIcon_ = data->headicon();
    dir_ = data->dir();
    disappearMission_ = data->disappearmission();
    appearMission_ = data->appearmission();
    return true;
}

std::string NpcInfo::description() const {
    auto n = [](int v) { return std::to_string(v); };
    return "NpcInfo: NpcId=" + n(npcId_) + " Name=" + name_ + " Chat=" + chat_ + " Type=" + n(type_) +
           " Value=" + n(value_) + " ChatId=" + n(chatId_) + " MonsterId=" + n(monsterId_) + " Gx=" + n(gx_) +
           " Gy=" + n(gy_) + " HeadIcon=" + n(headIcon_) + " Dir=" + n(dir_) +
           " DisappearMission=" + n(disappearMission_) + " AppearMission=" + n(appearMission_);
}

#pragma once

#include <google/protobuf/message_lite.h>

#include <string_view>

#include "protocol/ProtoCodec.h"

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

// How a screen or scene takes a server reply, written once so that no receiver repeats it:
//
//     pb::PbCheckinStatus status;
//     if (!reply::take(result, status, "CCBPopupCheckInView")) return;
//
// A refusal is toasted with the server's message; a payload that does not parse is dropped with a logged reason
// (the command and the receiver); only an accepted, readable reply hands its message on.
namespace reply {

// Whether the busy indicator comes down with the reply (its sender raised it) or stays.
enum class Busy : bool { kKeep, kHide };

// True when the server accepted; a refusal is toasted with its message.
bool accepted(const pb::Result& result, Busy busy = Busy::kKeep);

// The payload into message, for a reply whose code the caller has already judged: false, logged and with the busy
// indicator down, when it does not parse.
bool parse(const pb::Result& result, google::protobuf::MessageLite& message, std::string_view receiver);

// accepted(), then parse().
bool take(const pb::Result& result, google::protobuf::MessageLite& message, std::string_view receiver,
          Busy busy = Busy::kKeep);

}  // namespace reply

/*
 * Judges a reply in two steps, the server's code and then the payload, and tells the user or the
 * log why it stopped.
 */
#include "ui/net/Reply.h"

#include <string>

#include "core/Log.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "ui/view/ViewHelper.h"

namespace reply {

bool accepted(const pb::Result& result, Busy busy) {
    // Comes before the code is looked at, so a refusal takes the indicator down too.
    if (busy == Busy::kHide) ViewHelper::stopLoading();
    if (result.code() == pb::CODE_SUCCESS) return true;
    ViewHelper::showToastText(result.msg());
    return false;
}

bool parse(const pb::Result& result, google::protobuf::MessageLite& message, std::string_view receiver) {
    if (protocol::parsePartial(message, result.obj())) return true;
    // A string_view need not end in a null character, which %s relies on.
    const std::string who(receiver);
    engine::log("%s: the payload of command %d does not parse, dropped", who.c_str(), result.cmd());
    ViewHelper::stopLoading();
    return false;
}

bool take(const pb::Result& result, google::protobuf::MessageLite& message, std::string_view receiver, Busy busy) {
    return accepted(result, busy) && parse(result, message, receiver);
}

}  // namespace reply

/*
 * Copies one conversation line out of its protocol message and formats it as text for logging.
 */
#include "story/DialogInfo.h"

#include "app/text/TextFormat.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

bool DialogInfo::parseFromData(const pb::PbDialogInfo& info) {
    id = info.id();
    nextId = info.nextid();
    group = info.group();
    speaker = info.speaker();
    type = info.type();
    // A text the message lacks is left as it was, so a record parsed for the first time keeps its
    // empty string.
    if (info.has_dialog()) dialog = info.dialog();
    if (info.has_dialog2()) dialog2 = info.dialog2();
    return true;
}

std::string DialogInfo::description() const {
    using Args = std::vector<TextFormat::Arg>;
    return TextFormat::format("%d %d %d %d %s %s",
                              Args{static_cast<long long>(id), static_cast<long long>(nextId),
                                   static_cast<long long>(group), static_cast<long long>(speaker), dialog, dialog2});
}

#pragma once

#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"
#include "player/chat/MsgArg.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbChatMessage;
}

// One chat message as the server sends it. Everything in it but the channel comes from another player or the
// server and is outside text: it is escaped before it enters markup (ChatTextHelper).
class ChatData : public engine::Object {
public:
    enum Channel { kWorld = 1, kCity = 2, kUnion = 3, kPrivate = 4, kSystem = 5 };
    enum PopupKind { kPopupQueue = 1, kSystemQueue = 2 };

    static engine::Ref<ChatData> initWith(const com::zelno::veltrane::kr5::protocol::PbChatMessage* message);

    int senderId = -1;
    int gender = -1;
    std::string senderName;
    std::string text;
    std::string timeText;
    int channel = 0;
    int senderCharacterId = -1;
    std::vector<engine::Ref<MsgArg>> args;
    int popupKind = -1;
    bool shown = false;
    bool secondFlag = false;
    engine::Ref<MsgArg> button;
};

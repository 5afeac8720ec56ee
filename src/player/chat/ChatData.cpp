/*
 * Copies one received chat message field by field into a new ChatData, wrapping its arguments and
 * optional button as MsgArg objects; a null message gives an empty Ref.
 */
#include "player/chat/ChatData.h"

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

engine::Ref<ChatData> ChatData::initWith(const pb::PbChatMessage* message) {
    if (!message) return {};
    auto chat = engine::make<ChatData>();
    chat->senderId = message->senderid();
    chat->gender = message->gender();
    chat->senderName = message->sendername();
    chat->text = message->message();
    chat->timeText = message->timetext();
    chat->channel = message->sendtype();
    chat->senderCharacterId = message->sendercharacterid();
    for (const auto& arg : message->msgarg()) chat->args.push_back(MsgArg::initWith(arg));
    chat->popupKind = message->popuptype();
    // The Ref stays empty when the message has no button, so test it before use.
    if (message->has_button()) chat->button = MsgArg::initWith(message->button());
    return chat;
}

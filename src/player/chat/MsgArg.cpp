/*
 * Copies one chat argument out of its message into an object of its own.
 */
#include "player/chat/MsgArg.h"

#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

engine::Ref<MsgArg> MsgArg::initWith(const pb::PbMsgArg& message) {
    auto arg = engine::make<MsgArg>();
    // The accessor ends in an underscore because typeid is a C++ keyword.
    arg->typeId = message.typeid_();
    arg->display = message.display();
    arg->argValue = message.argvalue();
    return arg;
}

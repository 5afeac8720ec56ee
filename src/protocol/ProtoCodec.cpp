/*
 * Wraps protobuf's partial calls, which skip the required-field test, and adds that test back as a
 * separate step in parseChecked.
 */
#include "protocol/ProtoCodec.h"

#include <climits>

#include "core/Log.h"

namespace protocol {

std::string serializePartial(const google::protobuf::MessageLite& message) {
    std::string out;
    message.AppendPartialToString(&out);
    return out;
}

bool parsePartial(google::protobuf::MessageLite& message, std::string_view bytes) {
    // ParsePartialFromArray takes an int length, which a larger size would not fit; clearing here
    // keeps old contents from surviving a refused read.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        message.Clear();
        return false;
    }
    return message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

ParseStatus parseChecked(google::protobuf::MessageLite& message, std::string_view bytes) {
    if (!parsePartial(message, bytes)) {
        engine::logError("[Proto]%s: invalid encoding of %zu bytes\n", message.GetTypeName().c_str(), bytes.size());
        return ParseStatus::Malformed;
    }
    // Asked only after the bytes were read, so a bad encoding is reported as Malformed even if
    // fields are missing too.
    if (!message.IsInitialized()) {
        engine::logError("[Proto]%s: a required field is missing\n", message.GetTypeName().c_str());
        return ParseStatus::MissingRequired;
    }
    return ParseStatus::Ok;
}

}  // namespace protocol

#pragma once

#include <google/protobuf/message_lite.h>

#include <string>
#include <string_view>

// The generated message classes live in the schema's package namespace; game code names it `pb`.
namespace com::zelno::veltrane::kr5::protocol {}
namespace pb = com::zelno::veltrane::kr5::protocol;

// Serialising and parsing of protocol messages. The peer accepts requests that lack a required field (one command
// is sent that way on purpose), so serialising never refuses a message; parsing comes in a partial form, which keeps
// whatever a reply holds, and a checked form that also demands every required field.
//
// Game code serialises through serializePartial only: the runtime's own SerializeToString and SerializeAsString end
// the process on a message with a missing required field.
namespace protocol {

enum class ParseStatus {
    Ok,
    Malformed,        // the bytes are not a valid encoding (or too long to read)
    MissingRequired,  // the encoding is valid, but a required field is absent
};

// Every present field in field-number order, whether or not the required fields are all there.
std::string serializePartial(const google::protobuf::MessageLite& message);

// Clears `message` and reads `bytes` into it without the required-field test. False on an invalid encoding; what was
// read before the fault stays in the message either way.
bool parsePartial(google::protobuf::MessageLite& message, std::string_view bytes);

// As parsePartial, then demands the required fields. A failure is logged with the message's type name.
ParseStatus parseChecked(google::protobuf::MessageLite& message, std::string_view bytes);

}  // namespace protocol

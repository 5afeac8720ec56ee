#pragma once

#include <optional>
#include <string>

namespace host {

// A made-up MAC address that stands for this installation: six random bytes, the first marked locally administered
// and unicast, written as "02:1a:..." to an owner-only file in the storage root on first use and read back after, so
// it is stable across runs and says nothing about the machine's real network cards.
class DeviceId {
public:
    static constexpr const char* kFileName = "device-id";

    static std::optional<std::string> macAddress(const std::string& storageRoot);
    // True for the form written here: six two-digit lower-case hexadecimal groups joined by ":".
    static bool isWellFormed(const std::string& text);
};

}  // namespace host

#pragma once

#include <string>

namespace host {
class Host;
}

namespace readerfuzz {

// While it lives, the game's host is a desktop host whose storage root is a folder of the scratch folder, with a
// protocol key, so that readers that need a key store or the frame cipher reach the real ones. The host before it
// comes back afterwards, and the game forgets the storage root it resolved.
class HostScope {
public:
    static constexpr const char* kProtocolKey = "fuzzkey8";

    HostScope();
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

    // The host's storage root, ending in "/".
    static std::string storageRoot();

private:
    host::Host* previous_;
};

}  // namespace readerfuzz
